#pragma once
// The application menu's target: opens the tool windows (list editors, calculators) and asks the
// open logbooks to renumber their dives. One instance, made at start-up, kept until the program ends.
#include <QObject>
#include <QPointer>

#include <memory>

class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The one menu target, while it exists.
    static AppDelegate *shared();

    // The menu enables an opener item when this object has a slot of that name taking the sender
    // (e.g. "displayProfMaxWindow(QObject*)"); an item whose slot is not there shows disabled.
    bool hasOpener(const char *slotName) const;
    bool invokeOpener(const char *slotName, QObject *sender);

public slots:
    // Posts "renumDives" with the sender as its object: every open logbook shows its renumbering panel.
    void sendRenumDivesNotification(QObject *sender = nullptr);

    // ---- List editors --------------------------------------------------------------------------
    // The sixteen openers (showLieuWindow, showSacWindow, ...) are declared here by the list
    // editors' work; until then their menu items show disabled.

    // ---- Calculators (declared and implemented by the calculators' work) ------------------------
    // Openers go here as public slots taking the sender, e.g.
    //     void displayProfMaxWindow(QObject *sender = nullptr);
    // implemented in src/app/AppDelegateCalculators.cpp, with their controllers below.
    // ---- End of calculators ----------------------------------------------------------------------

private:
    // ---- Calculator window controllers (calculators' work) ---------------------------------------
    // ---- End of calculator window controllers ----------------------------------------------------
};
