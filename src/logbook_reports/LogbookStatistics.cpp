/*
 * Counts and sums a list of dives and words the outcome for the statistics window. compute starts
 * from the stored earlier totals, unless told to leave them out, and adds the dives on top;
 * fieldTexts then formats the finished Result without looking at a dive again. Both walk one table
 * of 29 counts, and compute reaches into it through fixed index constants, so the order of that
 * table must not change on its own. Sums go through a saturating addition, so damaged totals end
 * at the limits of qint64.
 */
#include "logbook_reports/LogbookStatistics.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <limits>

namespace LogbookStatistics {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
// Marks a dive without a water temperature; such a dive takes no part in the minimum, maximum or
// average.
constexpr qint32 kNoTemperature = -50;

// Stored totals are whatever the editor held; sums of them must not wrap.
qint64 add(qint64 a, qint64 b)
{
    qint64 r = 0;
    // An addition overflows only when both operands have the same sign, so the sign of b alone
    // tells which limit was passed: kMax + 1 stays kMax.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? kMax : kMin;
    return r;
}

// Cuts towards zero, so 18.9 gives 18. The limits are tested first because casting a double
// outside the range of qint64 is undefined in C++.
qint64 truncated(double v)
{
    if (std::isnan(v))
        return 0;
    // This literal rounds to 2^63 as a double, the first value past the range, hence >= and not >.
    if (v >= 9223372036854775807.0)
        return kMax;
    if (v <= -9223372036854775808.0)
        return kMin;
    return qint64(v);
}

// Positions matter: 0 to 12 are dive types, 13 night, 14 tek, 15 to 17 circuits, 18 to 21 gases,
// 22 to 28 depth bands. kTypeIndex and the constants after it repeat these numbers, so an entry
// inserted here shifts them all.
const std::array<CountKey, kCountKeys> kCounts = {{
    {"epaves", "statEpavesField", "statP_EpavesField", "statSumEpavesField"},
    {"explo", "statExploField", "statP_ExploField", "statSumExploField"},
    {"photo", "statPhotoField", "statP_PhotoField", "statSumPhotoField"},
    {"speleo", "statSpeleoField", "statP_SpeleoField", "statSumSpeleoField"},
    {"video", "statVideoField", "statP_VideoField", "statSumVideoField"},
    {"travail", "statTravailField", "statP_TravailField", "statSumTravailField"},
    {"autre", "statAutreField", "statP_AutreField", "statSumAutreField"},
    {"derivante", "statDerivanteField", "statP_DerivanteField", "statSumDerivanteField"},
    {"glace", "statGlaceField", "statP_GlaceField", "statSumGlaceField"},
    {"formation", "statFormationField", "statP_FormationField", "statSumFormationField"},
    {"bio", "statBioField", "statP_BioField", "statSumBioField"},
    {"carriere", "statCarriereField", "statP_CarriereField", "statSumCarriereField"},
    {"recuperation", "statRecupField", "statP_RecupField", "statSumRecupField"},
    {"nocturne", "statNocturneField", "statP_NocturneField", "statSumNocturneField"},
    {"tek", "statTekField", "statP_TekField", "statSumTekField"},
    {"co", "statCOField", "statP_COField", "statSumCOField"},
    {"scr", "statSCRField", "statP_SCRField", "statSumSCRField"},
    {"ccr", "statCCRField", "statP_CCRField", "statSumCCRField"},
    {"air", "statAirField", "statP_AirField", "statSumAirField"},
    {"nitrox", "statNitroxField", "statP_NitroxField", "statSumNitroxField"},
    {"trimix", "statTrimixField", "statP_TrimixField", "statSumTrimixField"},
    {"heliox", "statHelioxField", "statP_HelioxField", "statSumHelioxField"},
    {"prof_1", "statProf_1Field", "statP_Prof_1Field", "statSumProf_1Field"},
    {"prof_2", "statProf_2Field", "statP_Prof_2Field", "statSumProf_2Field"},
    {"prof_3", "statProf_3Field", "statP_Prof_3Field", "statSumProf_3Field"},
    {"prof_4", "statProf_4Field", "statP_Prof_4Field", "statSumProf_4Field"},
    {"prof_5", "statProf_5Field", "statP_Prof_5Field", "statSumProf_5Field"},
    {"prof_6", "statProf_6Field", "statP_Prof_6Field", "statSumProf_6Field"},
    {"prof_7", "statProf_7Field", "statP_Prof_7Field", "statSumProf_7Field"},
}};

// compute and the two editor orders spell these keys out again, so a changed key must change there
// too.
const std::array<FigureKey, 7> kFigures = {{
    {"prof max", "statProfMaxField", "statSumProfMaxField"},
    {"temps max", "statTempsMaxField", "statSumTempsMaxField"},
    {"temperature min", "statTempEauMinField", "statSumTempMinField"},
    {"temperature max", "statTempEauMaxField", "statSumTempMaxField"},
    {"total profondeur", "statProfTotalField", "statSumProfField"},
    {"total temps", "statTempsTotalField", "statSumTempsField"},
    {"total plongees", "statStateField", "statSumDivesField"},
}};

// Index into the counts by `typePlongee` code; codes 2 and 4 count in no dive type.
constexpr int kTypeIndex[15] = {0, 1, -1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// kAir is the first of four gases in the order of GasClass, and kProf1 the first of seven bands in
// the order of depthBand; compute adds the class or band to them.
constexpr int kNocturne = 13, kTek = 14, kCo = 15, kScr = 16, kCcr = 17, kAir = 18, kProf1 = 22;

// Takes whole metres, already truncated: 9.9 m arrives as 9 and falls in band 0, 10 gives 1, 59
// gives 5, and 60 or more gives 6. Negative depths land in band 0.
int depthBand(qint64 metres)
{
    if (metres <= 9)
        return 0;
    if (metres >= 60)
        return 6;
    return int(metres / 10);
}

} // namespace

const std::array<CountKey, kCountKeys> &countKeys() { return kCounts; }
const std::array<FigureKey, 7> &figureKeys() { return kFigures; }

// Compares the text of the keys, not their addresses. Keys of figures, such as "prof max", are not
// found here and give -1.
int countIndex(const char *key)
{
    for (int i = 0; i < kCountKeys; ++i)
        if (qstrcmp(kCounts[size_t(i)].key, key) == 0)
            return i;
    return -1;
}

const QList<const char *> &editorReadOrder()
{
    static const QList<const char *> order = {
        "bio", "carriere", "derivante", "epaves", "explo", "formation", "nocturne", "photo", "recuperation",
        "glace", "speleo", "tek", "travail", "video", "autre", "co", "scr", "ccr", "air", "nitrox", "trimix",
        "heliox", "prof_1", "prof_2", "prof_3", "prof_4", "prof_5", "prof_6", "prof_7", "prof max", "temps max",
        "temperature min", "temperature max", "total profondeur", "total temps", "total plongees"};
    return order;
}

// Holds the same 36 keys as editorReadOrder, but puts circuits, gases, bands and extremes ahead of
// the dive types; a new key belongs in both lists.
const QList<const char *> &editorStoreOrder()
{
    static const QList<const char *> order = {
        "co", "scr", "ccr", "air", "nitrox", "trimix", "heliox", "prof_1", "prof_2", "prof_3", "prof_4",
        "prof_5", "prof_6", "prof_7", "prof max", "temps max", "temperature min", "temperature max", "bio",
        "carriere", "derivante", "epaves", "explo", "formation", "nocturne", "photo", "recuperation", "glace",
        "speleo", "tek", "travail", "video", "autre", "total profondeur", "total temps", "total plongees"};
    return order;
}

GasClass gasClass(qint32 gaz, qint32 rebreather)
{
    // The circuit only matters for gas code 0: with rebreather 3 it counts as nitrox, with
    // rebreather 1 as air.
    const bool closedCircuit = rebreather >= 2 && rebreather <= 4;
    switch (gaz) {
    case 0:
        return closedCircuit ? GasClass::Nitrox : GasClass::Air;
    case 1:
        return GasClass::Nitrox;
    // Codes 4 and 5, which the dive card words as Helitrox and Heliair, count as trimix.
    case 2:
    case 4:
    case 5:
        return GasClass::Trimix;
    default:
        // Heliox, and the end of the decision chain for codes no form offers.
        return GasClass::Heliox;
    }
}

qint64 integerValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return Numbers::longLongValue(value.toString());
    case QMetaType::QByteArray:
        return Numbers::longLongValue(QString::fromUtf8(value.toByteArray()));
    // QVariant's own integer conversion rounds a double, so 18.7 would become 19; truncated gives
    // 18 and also handles NaN and huge values.
    case QMetaType::Double:
    case QMetaType::Float:
        return truncated(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        // A missing key reaches this as an invalid variant and gives 0, which is why hasValue
        // exists for figures where 0 is a real value.
        return value.canConvert<qlonglong>() ? value.toLongLong() : 0;
    }
}

bool hasValue(const QVariantMap &stored, const char *key)
{
    const auto it = stored.constFind(QLatin1String(key));
    if (it == stored.constEnd() || !it->isValid())
        return false;
    // Text made of blanks counts as no value, while "0" or a stored number 0 does count.
    return it->typeId() != QMetaType::QString || !it->toString().trimmed().isEmpty();
}

qint64 Result::count(const char *key) const
{
    const int i = countIndex(key);
    return i < 0 ? 0 : counts[size_t(i)];
}

// 3 dives out of 8 give 37.5. An index outside the table gives 0, which also covers the -1 that
// countIndex returns for an unknown key.
float Result::share(int index) const
{
    if (index < 0 || index >= kCountKeys)
        return 0;
    return float(counts[size_t(index)]) / float(divisor) * 100.0f;
}

Result compute(const QList<Plongee> &dives, const QVariantMap &stored, bool leaveOutEarlier)
{
    Result r;
    const auto storedValue = [&](const char *key) { return integerValue(stored.value(QLatin1String(key))); };
    r.total = qint64(dives.size());
    // The stored totals are the starting point, so the loop over the dives can go on adding and
    // comparing as if the earlier dives had been in the list.
    if (!leaveOutEarlier) {
        r.total = add(r.total, storedValue("total plongees"));
        for (int i = 0; i < kCountKeys; ++i)
            r.counts[size_t(i)] = storedValue(kCounts[size_t(i)].key);
        r.profMax = storedValue("prof max");
        r.tempsMax = storedValue("temps max");
        r.sumProf = storedValue("total profondeur");
        r.sumTemps = storedValue("total temps");
        // Only a stored temperature takes part: an absent one is not 0 °C.
        if (hasValue(stored, "temperature min"))
            r.tempMin = storedValue("temperature min");
        if (hasValue(stored, "temperature max"))
            r.tempMax = storedValue("temperature max");
    }
    // Taken after the stored total has been added. An empty logbook, or a negative stored total
    // that outweighs the dives, still leaves 1, so shares and averages can divide without a test.
    r.divisor = std::max<qint64>(r.total, 1);

    const auto bump = [&r](int index) { r.counts[size_t(index)] = add(r.counts[size_t(index)], 1); };
    for (const Plongee &d : dives) {
        // The range is checked before the code is used as an index; a code outside 0 to 14, or one
        // mapped to -1, adds to no dive type.
        if (d.typePlongee >= 0 && d.typePlongee <= 14 && kTypeIndex[d.typePlongee] >= 0)
            bump(kTypeIndex[d.typePlongee]);
        // Night and tek are counted besides the dive type, so one dive can raise several counts.
        if (d.nocturne == 1)
            bump(kNocturne);
        if (d.configuration == 1)
            bump(kTek);
        // A rebreather code outside 0 to 4 adds to none of the three circuits.
        if (d.rebreather >= 2 && d.rebreather <= 4)
            bump(kCcr);
        else if (d.rebreather == 1)
            bump(kScr);
        else if (d.rebreather == 0)
            bump(kCo);
        // Trimix is 2 in GasClass, so it lands on 18 + 2 = 20, the "trimix" entry.
        bump(kAir + int(gasClass(d.gaz, d.rebreather)));

        // Truncated before it is summed: two dives to 18.9 m add 36 to the total, not 37.
        const qint64 depth = truncated(double(d.profondeur));
        bump(kProf1 + depthBand(depth));
        r.profMax = std::max(r.profMax, depth);
        r.sumProf = add(r.sumProf, depth);
        r.sumTemps = add(r.sumTemps, d.temps);
        r.tempsMax = std::max<qint64>(r.tempsMax, d.temps);

        // Stored extremes take part in the minimum and maximum, but tempSum and tempCount see only
        // these dives, because no stored sum of temperatures is read.
        if (d.tempEau != kNoTemperature) {
            r.tempSum = add(r.tempSum, d.tempEau);
            ++r.tempCount;
            // The first known temperature is taken as it is; starting from 0 would hide a maximum
            // below zero and a minimum above it.
            r.tempMin = r.tempMin ? std::min<qint64>(*r.tempMin, d.tempEau) : d.tempEau;
            r.tempMax = r.tempMax ? std::max<qint64>(*r.tempMax, d.tempEau) : d.tempEau;
        }
    }
    return r;
}

QHash<QString, QString> fieldTexts(const Result &r)
{
    QHash<QString, QString> t;
    const auto word = [](const char *key) { return Strings::localized(key, "Carnet", "error !"); };
    t.insert(QStringLiteral("statStateField"), TextFormat::format(word("Total dives"), {r.total}));
    for (int i = 0; i < kCountKeys; ++i) {
        const CountKey &k = kCounts[size_t(i)];
        t.insert(QLatin1String(k.countField), QString::number(r.counts[size_t(i)]));
        t.insert(QLatin1String(k.shareField), TextFormat::format(QStringLiteral("%.1f %%"), {double(r.share(i))}));
    }
    const QString metres = QStringLiteral("%d m");
    const QString minutes = QStringLiteral("%d min.");
    t.insert(QStringLiteral("statProfMaxField"), TextFormat::format(metres, {r.profMax}));
    // Whole-number division: 100 m over 3 dives shows as 33 m. The divisor is at least 1.
    t.insert(QStringLiteral("statProfMoyField"), TextFormat::format(metres, {r.sumProf / r.divisor}));
    t.insert(QStringLiteral("statTempsMaxField"), TextFormat::format(minutes, {r.tempsMax}));
    t.insert(QStringLiteral("statProfTotalField"), TextFormat::format(metres, {r.sumProf}));
    // 125 minutes give 2 hours and a rest of 5, shown as "2 h 05 min." with "(125 min.)" on the
    // next line.
    const qint64 hours = r.sumTemps / 60;
    t.insert(QStringLiteral("statTempsTotalField"),
             TextFormat::format(QStringLiteral("%d h %.2d min.\r(%d min.)"), {hours, r.sumTemps - 60 * hours, r.sumTemps}));
    t.insert(QStringLiteral("statTempsMoyField"), TextFormat::format(minutes, {r.sumTemps / r.divisor}));

    // A figure with no temperature behind it shows "-", as the list does for a dive without one.
    const QString celsius = word("Celsius");
    const auto temperature = [&](std::optional<qint64> v) {
        return v ? TextFormat::format(celsius, {*v}) : QStringLiteral("-");
    };
    t.insert(QStringLiteral("statTempEauMinField"), temperature(r.tempMin));
    t.insert(QStringLiteral("statTempEauMaxField"), temperature(r.tempMax));
    // The count is tested before the division, so a logbook without any temperature shows "-". The
    // average drops its fraction: 37 over 2 dives gives 18.
    t.insert(QStringLiteral("statTempEauMoyField"),
             temperature(r.tempCount > 0 ? std::optional<qint64>(r.tempSum / r.tempCount) : std::nullopt));
    return t;
}

} // namespace LogbookStatistics
