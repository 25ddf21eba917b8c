#pragma once
// The profile of the dive in the form: the profile view and its window, and the profile data editor that
// shows and replaces the form's working samples as text.

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QMainWindow;
class QWidget;
class Carnet;
class CarnetForm;
class NumberArray;
class Profil;
class ProfilWindowController;

class CarnetProfile : public QObject {
    Q_OBJECT
public:
    CarnetProfile(Carnet &carnet, CarnetForm &form);

    void setupProfilWindows(QMainWindow *editWindow);   // with the logbook's other windows
    void displayProfilWindow();
    void profilInfo();
    void updateProfilInfo();
    // Replaces the switched-on working arrays by their texts and stores them in the selected dive; false
    // (and nothing changed) when a depth or pressure line is not a number.
    bool importProfil();
    void profilArraysDefaultContent();
    void selectAllSwitches();
    static QString editProfil(const NumberArray &array, int precision);
    // The form's share of loading a dive: the view's samples and figures, the window's title and place line.
    void loadProfilView();

    Profil *profilViewWidget() const;
    QWidget *profilWindowWidget() const { return profilWindow; }
    QWidget *editProfilWindowWidget() const { return editProfilWindow; }
    ProfilWindowController *profilWindowController() const { return _profilController; }

private:
    // The working array of the profile data window's column (0 depth ... 6 pressures), in its order.
    NumberArray &workingSampleArray(int column);

    Carnet &_carnet;
    CarnetForm &_form;
    QPointer<Profil> profilView;
    QPointer<QWidget> profilWindow;
    QPointer<QWidget> editProfilWindow;
    QPointer<QLabel> profilLocationField;
    ProfilWindowController *_profilController = nullptr;   // a child of this controller
};
