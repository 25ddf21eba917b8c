#pragma once
// The profile window's controller: turns each pointer movement over the view into the depth-time
// readout, and runs the page set-up and the printing of the view.

#include "logbook/Profil.h"

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPointF>
#include <QPointer>

class PrintSettings;
class QWidget;

class ProfilWindowController : public QObject {
    Q_OBJECT
public:
    ProfilWindowController(QWidget *window, Profil *myView, QLabel *myTextField, QObject *parent = nullptr);

    // The sampling-interval popup whose selected tag times the readout; none reads as index 0.
    void setSamplingRatePopUp(QComboBox *popup) { samplingRatePopUp = popup; }

    // A pointer position in the view's widget coordinates; outside the view the text stays as it was.
    void mouseMoved(const QPointF &position);

    void runPageLayout();
    // Prints the view with the profile's print settings; true when printed.
    bool print();
    // Portrait, centred horizontally only, margins 20 / 20 / 10 / 10, scaling 0.75.
    static void applyPrintSettings(PrintSettings &settings);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> _window;
    QPointer<Profil> myView;
    QPointer<QLabel> myTextField;
    QPointer<QComboBox> samplingRatePopUp;
};
