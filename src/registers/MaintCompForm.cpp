// Compressor maintenance log: the form's field table with its analysis rule, and the dependent enabling.
#include "registers/MaintComp.h"

#include "platform/Numbers.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/Switch.h"

#include <QDate>
#include <QTime>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

// Form to record: the typed text goes through the same public rule as any other analysis text, and
// the float it returns is what the record keeps.
QVariant analysisToRecord(const QVariant &shown) { return MaintComp::analysisFromText(shown.toString()); }

// Record to form, the reverse of analysisToRecord. The stored -1 appears as a dash, and
// analysisFromText turns that dash back into -1, so an unmeasured gas survives being shown and
// saved again.
QVariant analysisText(const QVariant &stored)
{
    // An exact float comparison is enough here: -1 has an exact float form and analysisFromText
    // returns that very value.
    const float value = stored.toFloat();
    return value == -1.0f ? QStringLiteral("-") : Numbers::description(value);
}

// The text converts to -1 in toFloat, so analysisText shows it as a dash; a blank of "0" would
// read as a measured zero.
QVariant notMeasured() { return QStringLiteral("-1"); }

// The time picker has no empty text: the blank form gives it midnight, which the card shows as 00 h 00.
QVariant blankTime() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0)); }

// Columns are positional: control name, kind, record key, then the optional conversion to the
// record, conversion to the form and blank value. connectForm and refreshForm find several of
// these controls by the same names, so a rename has to be made there too.
const FormField kFields[] = {
    {"marqueField", K::Text, "marque"},
    {"modeleField", K::Text, "modele"},
    {"cumulTempsField", K::Text, "cumulTemps"},
    {"dateField", K::Date, "date"},
    {"tempsField", K::Date, "temps", nullptr, nullptr, blankTime},
    {"vidangeSwitch", K::Switch, "vidange"},
    {"typeHuileMatrix", K::Popup, "typeHuile"},
    {"filtreAirSwitch", K::Switch, "filtreAir"},
    {"operationFiltreMatrix", K::Popup, "operationFiltre"},
    {"cartoucheSwitch", K::Switch, "cartouche"},
    {"charbonSwitch", K::Switch, "charbon"},
    {"alumineSwitch", K::Switch, "alumine"},
    {"tamisSwitch", K::Switch, "tamis"},
    {"depoussierageSwitch", K::Switch, "depoussierage"},
    {"controlesSwitch", K::Switch, "controles"},
    {"soupapesSwitch", K::Switch, "soupapes"},
    {"intSoupapeMatrix", K::Popup, "intSoupape"},
    {"anHuileField", K::Text, "anHuile", analysisToRecord, analysisText, notMeasured, false, nullptr, true},
    {"anCO2Field", K::Text, "anCO2", analysisToRecord, analysisText, notMeasured, false, nullptr, true},
    {"anCOField", K::Text, "anCO", analysisToRecord, analysisText, notMeasured, false, nullptr, true},
    {"anH2OField", K::Text, "anH2O", analysisToRecord, analysisText, notMeasured, false, nullptr, true},
    {"anCO2UnitPopUp", K::Popup, "anCO2Unit"},
    {"anCOUnitPopUp", K::Popup, "anCOUnit"},
    {"notesField", K::Text, "notes"},
};

} // namespace

// The span points into a static array, so callers may keep it for the life of the program.
std::span<const FormField> MaintComp::serviceFormFields()
{
    return kFields;
}

// Gives -1 for a dash and for anything whose integer reading is below -1; other texts give their
// float reading. "-5" is stored as -1, while "12.5" keeps its fraction.
float MaintComp::analysisFromText(const QString &text)
{
    // The dash is matched as a whole text, before any number is read from it.
    if (text == u"-")
        return -1;
    if (Numbers::typedIntValue(text) < -1)
        return -1;
    return Numbers::typedFloatValue(text);
}

// Only the switches that other controls depend on are connected; each toggle recomputes the whole
// enabling. A name that finds no switch is skipped.
void MaintComp::connectForm()
{
    for (const char *name : {"vidangeSwitch", "filtreAirSwitch", "cartoucheSwitch", "soupapesSwitch"})
        if (auto *s = control<Switch>(name))
            connect(s, &QAbstractButton::toggled, this, [this] { refreshForm(); });
}

// Works from the switches' current state alone, so it can run at any moment and as often as needed
// with the same outcome.
void MaintComp::refreshForm()
{
    // Disabling leaves the values as they are: a service may hold a filling with its cartridge.
    const std::pair<const char *, const char *> dependents[] = {
        {"vidangeSwitch", "typeHuileMatrix"}, {"filtreAirSwitch", "operationFiltreMatrix"},
        {"soupapesSwitch", "intSoupapeMatrix"}};
    // An option group is usable only while its switch is on.
    for (const auto &[switchName, groupName] : dependents)
        if (auto *s = control<Switch>(switchName))
            if (auto *group = control<RadioGroup>(groupName))
                group->setEnabled(s->isChecked());
    // The cartridge works the other way round: switched on, it disables the three separate
    // fillings; switched off, it frees them.
    if (auto *cartridge = control<Switch>("cartoucheSwitch"))
        for (const char *name : {"charbonSwitch", "alumineSwitch", "tamisSwitch"})
            if (auto *s = control<Switch>(name))
                s->setEnabled(!cartridge->isChecked());
}
