// The fifteen calculator openers of the menu target: each window is made on first use and kept,
// with the values it last showed, until the application quits.
#include "app/AppDelegate.h"

#include "calculators/GpsController.h"
#include "calculators/NitroxController.h"
#include "calculators/PhysiqueController.h"
#include "calculators/SCRCCRController.h"
#include "calculators/TrimixController.h"
#include "platform/ToolWindows.h"

namespace {

// The controller is a child of the menu target, which owns it until the application quits; its window gets the
// application's menu and keeps its frame as every tool window does.
template <typename Controller>
void openCalculator(AppDelegate *target, Controller *&controller, const char *windowFile)
{
    if (!controller) {
        controller = new Controller(QString::fromLatin1(windowFile), target);
        ToolWindows::install(controller->window(), QString::fromLatin1(windowFile));
    }
    controller->showWindow(target);
}

} // namespace

void AppDelegate::displayConversionsWindow(QObject *) { openCalculator(this, _physiqueController, "Physique"); }
void AppDelegate::displayConversionsGPSWindow(QObject *) { openCalculator(this, _gpsController, "Gps"); }
void AppDelegate::displayProfMaxWindow(QObject *) { openCalculator(this, _profMaxNitroxController, "Nitrox Prof Max"); }
void AppDelegate::displayBestMixWindow(QObject *) { openCalculator(this, _bestMixNitroxController, "Nitrox Best Mix"); }
void AppDelegate::displayEquivalentDepthWindow(QObject *)
{
    openCalculator(this, _equivalentDepthNitroxController, "Nitrox Equivalent Depth");
}
void AppDelegate::displayOxygenWindow(QObject *)
{
    openCalculator(this, _oxygenWindowNitroxController, "Nitrox Oxygen Window");
}
void AppDelegate::displayBlendNitroxWindow(QObject *) { openCalculator(this, _blendNitroxController, "Blend Nitrox"); }
void AppDelegate::displayTrimixEAD_ENDWindow(QObject *) { openCalculator(this, _trimixEAD_ENDController, "Trimix"); }
void AppDelegate::displayTrimixProfMinWindow(QObject *)
{
    openCalculator(this, _trimixProfMinController, "Trimix Prof Min");
}
void AppDelegate::displayBestTrimix(QObject *) { openCalculator(this, _bestTrimixController, "Best Trimix"); }
void AppDelegate::displaySodaTimeWindow(QObject *) { openCalculator(this, _sodaTimeController, "Soda Time"); }
void AppDelegate::displayCCRBestTrimixWindow(QObject *)
{
    openCalculator(this, _ccrBestTrimixController, "CCR Best Trimix");
}
void AppDelegate::displayLoopFlushWindow(QObject *) { openCalculator(this, _loopFlushController, "Loop Flush"); }
void AppDelegate::displaySCRBreathedFracO2Window(QObject *)
{
    openCalculator(this, _scrBreathedFracO2Controller, "SCR Breathed Frac O2");
}
void AppDelegate::displaySCRIdealFlowWindow(QObject *)
{
    openCalculator(this, _scrIdealFlowController, "SCR Flow Calc");
}
