/*
 * Keeps one table that gives each key of the preferences window two independent values: the
 * default registered with the store and the value a reset puts into the control. Registration
 * walks that table, archives the colours, adds empty lists for the reference lists and hands the
 * result to the defaults store. Look-ups by key search the same table. The tables are built at the
 * first call and then shared by reference, so pointers into them stay valid for the run.
 */
#include "settings/PreferenceDefaults.h"

#include "platform/Defaults.h"
#include "platform/archive/StoredColor.h"
#include "settings/PreferenceKeys.h"

#include <QStringList>

namespace {

using K = PreferenceKind;
namespace P = PreferenceKeys;

// Components run from 0 to 1; the casts narrow them to the float that fromRgbF takes.
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

// These colours are copied into the table at the first call of windowKeys(), so that call must not
// come from another file's static initialiser, which could run before they are set.
const QColor kBlue = rgb(0, 0, 1);
const QColor kRed = rgb(1, 0, 0);
const QColor kGrey = rgb(0.5, 0.5, 0.5);
const QColor kPurple = rgb(0.5, 0, 0.5);
const QColor kOrange = rgb(1, 0.5, 0);

} // namespace

const QList<PreferenceEntry> &PreferenceDefaults::windowKeys()
{
    // Each row reads key, kind, registered default, reset value; {} is an invalid QVariant and
    // means nothing is registered. The last two often differ: "tank volume" registers nothing but
    // resets to 15, and "depth color" registers blue but resets to purple.
    static const QList<PreferenceEntry> table = {
        {P::tankVolume, K::Number, {}, 15},
        {P::tankPressure, K::Number, {}, 230},
        {P::defaultWeight, K::Number, {}, QString()},
        {P::usUnits, K::Boolean, {}, false},
        {P::displayUnits, K::Boolean, true, true},
        {P::depthTimeInColor, K::Boolean, true, true},
        {P::depthColor, K::Colour, kBlue, kPurple},
        {P::timeColor, K::Colour, kBlue, rgb(0, 0, 0.6)},
        {P::colorItem, K::Boolean, false, false},
        {P::colouredText, K::Text, QStringLiteral(""), QStringLiteral("")},
        // The popup's first item carries tag 0.
        {P::colouredTheme, K::Number, 0, 0},
        {P::lowTemperatureInColor, K::Boolean, false, false},
        {P::lowTemperatureValue, K::Text, QStringLiteral(""), QStringLiteral("")},
        {P::lowTemperatureColor, K::Colour, kBlue, kBlue},
        {P::mixInColor, K::Boolean, {}, true},
        {P::foreignInColor, K::Boolean, {}, true},
        {P::foreignColor, K::Colour, {}, rgb(0.725, 1, 0.674)},
        {P::countryCode, K::Text, {}, QStringLiteral("FRA")},
        {P::columnNumero, K::Boolean, {}, true},
        {P::columnDate, K::Boolean, {}, true},
        {P::columnLieu, K::Boolean, {}, true},
        {P::columnSite, K::Boolean, {}, true},
        {P::columnHeure, K::Boolean, {}, true},
        {P::columnProfondeur, K::Boolean, {}, true},
        {P::columnTemps, K::Boolean, {}, true},
        {P::columnTempEau, K::Boolean, {}, true},
        {P::columnDeco, K::Boolean, {}, true},
        {P::columnCoeff, K::Boolean, {}, true},
        {P::columnVisibilite, K::Boolean, {}, true},
        {P::columnInoubliable, K::Boolean, {}, true},
        {P::columnGaz, K::Boolean, {}, false},
        {P::columnScaph, K::Boolean, {}, false},
        {P::plotColor, K::Colour, kBlue, kOrange},
        {P::backgroundColor, K::Colour, kGrey, rgb(0.855, 0.49, 0.149)},
        // Registered as text, read as a number.
        {P::alphaBackgroundColor, K::Number, QStringLiteral("0.5"), 0.2},
        {P::fillPlot, K::Boolean, true, true},
        {P::fillColor, K::Colour, kRed, rgb(0.1, 0.1, 1)},
        {P::alphaFillColor, K::Number, QStringLiteral("0.5"), 0.4},
        {P::gradientYes, K::Boolean, {}, true},
        {P::gradientLinesColor, K::Colour, {}, rgb(0.702, 0.702, 0.702)},
        {P::xMinorTicks, K::Boolean, true, true},
        {P::yMinorTicks, K::Boolean, true, true},
        {P::dashedLines, K::Boolean, {}, true},
        {P::ppO2Line, K::Boolean, {}, false},
        {P::stopInterval, K::Number, QStringLiteral("3"), 3},
        {P::lowGF, K::Number, {}, 0},
        {P::highGF, K::Number, {}, 0},
        {P::sodaLime, K::Number, {}, QString()},
        {P::cellLife, K::Number, {}, 18},
    };
    return table;
}

const PreferenceEntry *PreferenceDefaults::entry(QLatin1String key)
{
    // A linear search; a key with no row, such as those of the reference lists, ends in the null
    // return.
    for (const PreferenceEntry &e : windowKeys())
        if (e.key == key)
            return &e;
    return nullptr;
}

QVariant PreferenceDefaults::resetValue(QLatin1String key)
{
    const PreferenceEntry *e = entry(key);
    // An unknown key gives an invalid QVariant. A colour comes back as a plain QColor, not in the
    // archived form used for registration.
    return e ? e->reset : QVariant();
}

const QList<QLatin1String> &PreferenceDefaults::listKeys()
{
    static const QList<QLatin1String> keys = {
        P::lieux, P::sites, P::pays, P::countryCodeList, P::partenaires, P::epaves,
        P::structures, P::ordinateurs, P::sacDePlongee, P::typeEpave, P::causeNaufrage,
        P::typeMateriel, P::fabricants, P::tankMakers, P::magasins, P::prestations, P::activite,
    };
    return keys;
}

QVariantMap PreferenceDefaults::registrationDictionary()
{
    QVariantMap dictionary;
    for (const PreferenceEntry &e : windowKeys()) {
        // Tests whether a default exists, not whether it is true: "color item" with false is
        // registered, "us units" with {} is skipped.
        if (!e.registered.isValid())
            continue;
        // The store receives colours in archived form, so whoever reads one back has to unarchive
        // it, registered default or not.
        if (e.kind == K::Colour)
            dictionary.insert(e.key, archivedColor(e.registered.value<QColor>()));
        else
            dictionary.insert(e.key, e.registered);
    }
    // "sac de plongee" is left out on purpose: with nothing stored it reads as absent.
    for (QLatin1String key : listKeys())
        if (key != P::sacDePlongee)
            dictionary.insert(key, QStringList());
    return dictionary;
}

void PreferenceDefaults::registerDefaults()
{
    // Has to run before the first read that relies on a default, since earlier reads cannot see
    // these values.
    Defaults::standard().registerDefaults(registrationDictionary());
}
