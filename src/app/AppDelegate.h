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
    // Implemented in src/app/AppDelegateLists.cpp. Each editor is made on first use and kept until
    // the application quits; the editors of the lists that the registers own read them again first.
    void showSacWindow(QObject *sender = nullptr);
    void showLieuWindow(QObject *sender = nullptr);
    void showSiteWindow(QObject *sender = nullptr);
    void showPaysWindow(QObject *sender = nullptr);
    void showPalanqueeWindow(QObject *sender = nullptr);
    void showEpaveWindow(QObject *sender = nullptr);
    void showStructureWindow(QObject *sender = nullptr);
    void showOrdiWindow(QObject *sender = nullptr);
    void showTypesMatosWindow(QObject *sender = nullptr);
    void showMagasinsWindow(QObject *sender = nullptr);
    void showMarquesWindow(QObject *sender = nullptr);
    void showTankMakerWindow(QObject *sender = nullptr);
    void showPrestationWindow(QObject *sender = nullptr);
    void showActiviteWindow(QObject *sender = nullptr);
    void showTypeEpaveWindow(QObject *sender = nullptr);
    void showNaufrageWindow(QObject *sender = nullptr);

    // ---- Calculators (declared and implemented by the calculators' work) ------------------------
    // Implemented in src/app/AppDelegateCalculators.cpp; each window is made on first use and kept.
    void displayConversionsWindow(QObject *sender = nullptr);
    void displayConversionsGPSWindow(QObject *sender = nullptr);
    void displayProfMaxWindow(QObject *sender = nullptr);
    void displayBestMixWindow(QObject *sender = nullptr);
    void displayEquivalentDepthWindow(QObject *sender = nullptr);
    void displayOxygenWindow(QObject *sender = nullptr);
    void displayBlendNitroxWindow(QObject *sender = nullptr);
    void displayTrimixEAD_ENDWindow(QObject *sender = nullptr);
    void displayTrimixProfMinWindow(QObject *sender = nullptr);
    void displayBestTrimix(QObject *sender = nullptr);
    void displaySodaTimeWindow(QObject *sender = nullptr);
    void displayCCRBestTrimixWindow(QObject *sender = nullptr);
    void displayLoopFlushWindow(QObject *sender = nullptr);
    void displaySCRBreathedFracO2Window(QObject *sender = nullptr);
    void displaySCRIdealFlowWindow(QObject *sender = nullptr);
    // ---- End of calculators ----------------------------------------------------------------------

public:
    // The editor opened by that opener, or null before its first opening.
    class ComboListController *listEditor(const char *opener) const;

private:
    class ComboListController *showListEditor(const char *opener);

    // ---- Calculator window controllers (calculators' work) ---------------------------------------
    // Children of this object: empty until their opener first runs, then kept until it goes.
    class PhysiqueController *_physiqueController = nullptr;
    class GpsController *_gpsController = nullptr;
    class NitroxController *_profMaxNitroxController = nullptr;
    class NitroxController *_bestMixNitroxController = nullptr;
    class NitroxController *_equivalentDepthNitroxController = nullptr;
    class NitroxController *_oxygenWindowNitroxController = nullptr;
    class NitroxController *_blendNitroxController = nullptr;
    class TrimixController *_trimixEAD_ENDController = nullptr;
    class TrimixController *_trimixProfMinController = nullptr;
    class TrimixController *_bestTrimixController = nullptr;
    class SCRCCRController *_sodaTimeController = nullptr;
    class SCRCCRController *_ccrBestTrimixController = nullptr;
    class SCRCCRController *_loopFlushController = nullptr;
    class SCRCCRController *_scrBreathedFracO2Controller = nullptr;
    class SCRCCRController *_scrIdealFlowController = nullptr;
    // ---- End of calculator window controllers ----------------------------------------------------
};
