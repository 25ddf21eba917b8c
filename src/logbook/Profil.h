#pragma once
// The dive profile view: draws what the logbook last gave it, in its own points (origin bottom left,
// y upward), through one transform that the screen, the printer and a PDF share.

#include "logbook/ProfilGeometry.h"

#include <QTransform>
#include <QWidget>

class Profil : public QWidget {
    Q_OBJECT
public:
    explicit Profil(QWidget *parent = nullptr);

    // Each keeps its own copy; later changes to the caller's array do not reach the view.
    void setProfilData(const NumberArray &samples);
    void setPalierFlag(const NumberArray &flags);
    void setVitesseFlag(const NumberArray &flags);
    void setCeilingFlag(const NumberArray &flags);
    void setSurfaceFlag(const NumberArray &flags);
    void setGazFlag(const NumberArray &flags);
    void setPressData(const NumberArray &pressures);

    void setSamplingRate(int v) { _in.samplingRate = v; }
    void setFracO2(int v) { _in.fracO2 = v; }
    void setPpO2(int v) { _in.ppO2 = v; }
    void setPressDepart(int v) { _in.pressDepart = v; }
    void setPressFin(int v) { _in.pressFin = v; }
    void setBailout_1_O2(int v) { _in.bailout_1_O2 = v; }
    void setBailout_1_He(int v) { _in.bailout_1_He = v; }
    void setBailout_2_O2(int v) { _in.bailout_2_O2 = v; }
    void setBailout_2_He(int v) { _in.bailout_2_He = v; }
    void setBailout_3_O2(int v) { _in.bailout_3_O2 = v; }
    void setBailout_3_He(int v) { _in.bailout_3_He = v; }

    const ProfilInput &input() const { return _in; }
    const NumberArray &profilData() const { return _in.profilData; }
    int samplingRate() const { return _in.samplingRate; }
    int fracO2() const { return _in.fracO2; }
    int ppO2() const { return _in.ppO2; }
    int pressDepart() const { return _in.pressDepart; }
    int pressFin() const { return _in.pressFin; }
    // The depth scale of the last drawing (or of the last samples given, before any drawing).
    float maxDepth() const { return _maxDepth; }

    // The shapes of a drawing with the current preferences. Like a drawing, it first completes a single
    // pressure to one per sample, and keeps that array until the next setPressData().
    ProfilShapes shapes();

    // The view's points to the device of target: the whole view fitted into target, y turned upward.
    static QTransform viewToDevice(const QRectF &target);
    // Draws the whole view into target (the widget's rectangle on screen, the content rectangle on paper).
    void drawProfile(QPainter &painter, const QRectF &target);
    static void paintShapes(QPainter &painter, const ProfilShapes &shapes, const ProfilPreferences &preferences);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProfilShapes shapesWith(const ProfilPreferences &preferences);

    ProfilInput _in;
    float _maxDepth = 0;
};
