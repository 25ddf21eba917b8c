/*
 * Finds a calculator's window by name in a fixed table and builds its controls. Each row pairs a
 * name with an instance of the setUp template for one uic-generated class, and both load and names
 * walk that same table, so a new window needs its header and one row.
 */
#include "calculators/CalculatorWindowFiles.h"

#include "ui_BestTrimix.h"
#include "ui_BlendNitrox.h"
#include "ui_CCRBestTrimix.h"
#include "ui_Gps.h"
#include "ui_LoopFlush.h"
#include "ui_NitroxBestMix.h"
#include "ui_NitroxEquivalentDepth.h"
#include "ui_NitroxOxygenWindow.h"
#include "ui_NitroxProfMax.h"
#include "ui_Physique.h"
#include "ui_SCRBreathedFracO2.h"
#include "ui_SCRFlowCalc.h"
#include "ui_SodaTime.h"
#include "ui_Trimix.h"
#include "ui_TrimixProfMin.h"

#include <QWidget>

namespace CalculatorWindowFiles {

namespace {

// The generated classes share no base class, so the template gives each one a plain function with
// the same signature, which the table can hold.
template <typename Ui> void setUp(QWidget *window)
{
    Ui ui;   // only pointers to the controls, which the window owns
    ui.setupUi(window);
}

struct WindowFile {
    const char *name;
    void (*setUp)(QWidget *);
};

// The file names drop the spaces of the window names: the build's generated headers cannot carry them.
constexpr WindowFile kWindowFiles[] = {
    {"Physique", setUp<Ui::Physique>},
    {"Gps", setUp<Ui::Gps>},
    {"Nitrox Prof Max", setUp<Ui::NitroxProfMax>},
    {"Nitrox Best Mix", setUp<Ui::NitroxBestMix>},
    {"Nitrox Equivalent Depth", setUp<Ui::NitroxEquivalentDepth>},
    {"Nitrox Oxygen Window", setUp<Ui::NitroxOxygenWindow>},
    {"Blend Nitrox", setUp<Ui::BlendNitrox>},
    {"Trimix", setUp<Ui::Trimix>},
    {"Trimix Prof Min", setUp<Ui::TrimixProfMin>},
    {"Best Trimix", setUp<Ui::BestTrimix>},
    {"Soda Time", setUp<Ui::SodaTime>},
    {"CCR Best Trimix", setUp<Ui::CCRBestTrimix>},
    {"Loop Flush", setUp<Ui::LoopFlush>},
    {"SCR Breathed Frac O2", setUp<Ui::SCRBreathedFracO2>},
    {"SCR Flow Calc", setUp<Ui::SCRFlowCalc>},
};

} // namespace

bool load(const QString &name, QWidget *window)
{
    for (const WindowFile &file : kWindowFiles) {
        // The match is exact, case and spaces included: "Blend Nitrox" is found, "BlendNitrox" is
        // not.
        if (name == QLatin1String(file.name)) {
            // Nothing already in window is removed first, so callers pass a bare widget.
            file.setUp(window);
            return true;
        }
    }
    // An unknown name leaves window untouched.
    return false;
}

QStringList names()
{
    QStringList list;
    for (const WindowFile &file : kWindowFiles)
        list << QString::fromLatin1(file.name);
    return list;
}

} // namespace CalculatorWindowFiles
