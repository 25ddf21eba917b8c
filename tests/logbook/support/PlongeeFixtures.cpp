// Builds dives and old-layout archives for the logbook tests from the one layout table.
#include "PlongeeFixtures.h"

#include "RecordFixtures.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/PlongeeLayout.h"
#include "platform/archive/Archiver.h"

#include <QTimeZone>

using Field = RecordLayout::Field<Plongee>;
using RecordLayout::Kind;

namespace {

// A dive seen as a record of an older class version: same items, other class record.
template <int V>
struct PlongeeAtVersion {
    Plongee dive;
};

} // namespace

// Lets the archiver write the wrapper under Plongee's own class name while recording V as its
// version, so the bytes read back as a plain Plongee of that age.
template <int V>
struct ArchivedClass<PlongeeAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Plongee::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const PlongeeAtVersion<V> &r)
    {
        // Passing V as well as the table is what limits the items written; the chain above only
        // sets the recorded version number, so the two must agree.
        RecordLayout::encode(PlongeeLayout::layout(), coder, r.dive, V);
    }
    static void decode(ArchiveDecoder &, PlongeeAtVersion<V> &) {}
};

namespace PlongeeFixtures {
namespace {

// V is a template argument because the class chain is a compile-time constant. Wrapping each dive
// selects the specialization above instead of Plongee's current one.
template <int V>
QByteArray archiveAs(const QList<Plongee> &dives)
{
    QList<PlongeeAtVersion<V>> records;
    for (const Plongee &d : dives)
        records.append({d});
    return archivedDataWithRootObject(records);
}

// Seed 1, field 2 gives the reals 12.0, 12.5, 13.0 and the integers 3, 4, 0, 1. A count of zero or
// less gives an array that is present but empty.
NumberArray samples(int seed, int field, char type, int count)
{
    NumberArray a;
    for (int k = 0; k < count; ++k) {
        if (type == 'd' || type == 'f')
            a.append(seed * 10.0 + field + k * 0.5, type);
        else
            a.appendInteger((seed + field + k) % 5, type);
    }
    return a;
}

} // namespace

Plongee distinctDive(int seed)
{
    Plongee d;
    int n = 0;
    for (const Field &f : PlongeeLayout::layout().fields) {
        ++n;
        // Seed 2, third table entry gives 2003. Since n is the position in the table, inserting or
        // moving an entry changes the values of those after it, and fixture files written earlier
        // no longer match.
        const int v = seed * 1000 + n;
        switch (f.kind) {
        case Kind::Samples: {
            const bool real = QByteArrayView(f.name) == "profilProfondeur" || QByteArrayView(f.name) == "PRESS_Data";
            // Lengths differ by array: the other arrays may be shorter than the depths.
            d.*(f.samples) = samples(seed, n, real ? 'd' : 'i', 12 - n);
            break;
        }
        case Kind::String:
            d.*(f.string) = QStringLiteral("%1 %2 é").arg(QLatin1StringView(f.name)).arg(seed);
            break;
        case Kind::Date:
            // Seeds up to 8 keep the minutes in range (8 * 7 = 56). UTC keeps the result
            // independent of the machine's time zone.
            d.*(f.date) = QDateTime(QDate(2020 + seed, n % 12 + 1, seed + 3), QTime(n % 24, seed * 7, 30),
                                    QTimeZone::utc());
            break;
        case Kind::Int: d.*(f.integer) = v; break;
        // Quarters and halves are exact in a float at this size, so equality can be tested
        // directly, and a value cut to an integer on the way shows up.
        case Kind::Float: d.*(f.real) = float(v) + 0.25f; break;
        case Kind::FloatBits: d.*(f.real) = float(seed * 3 + n) + 0.5f; break;
        case Kind::IntAsFloat:   // the dive has no such items
        case Kind::IntAsText:
        case Kind::Image:
        case Kind::Texts:
            break;
        }
    }
    if (seed % 2 == 0) {
        // Ponies of 0 or less leave their bail-outs as read, so old layouts show both paths.
        d.volPony1 = 0;
        d.pressDepartPony2 = -5;
        d.pressFinPony3 = 0;
    }
    return d;
}

QByteArray archiveAtVersion(const QList<Plongee> &dives, int version)
{
    // Turns a run-time version into the matching template instance; another number ends the test
    // program.
    switch (version) {
    case 23: return archiveAs<23>(dives);
    case 24: return archiveAs<24>(dives);
    case 25: return archiveAs<25>(dives);
    case 26: return archiveAs<26>(dives);
    case 27: return archiveAs<27>(dives);
    }
    qFatal("no fixture layout for version %d", version);
}

Plongee expectedAfterReading(const Plongee &written, int version)
{
    Plongee e = RecordFixtures::withUnreadBlank(PlongeeLayout::layout().fields, written, version);
    // An array absent from the dive is expected back as present and empty, which firstDifference
    // tells apart from absent.
    for (auto *a : {&e.profilProfondeur, &e.ASC_Flag, &e.SLOW_Flag, &e.SURF_Flag, &e.CEIL_Flag, &e.GAZ_Flag,
                    &e.PRESS_Data})
        if (!*a)
            a->emplace();
    // Comes after the blanking, so the folding starts from what the old file could hold. Version
    // 27 keeps its pony values as they are.
    if (version <= 26)
        PlongeeLayout::foldPonies(e);
    return e;
}

QString firstDifference(const Plongee &actual, const Plongee &expected)
{
    for (const Field &f : PlongeeLayout::layout().fields) {
        const QVariant a = PlongeeLayout::value(actual, QLatin1StringView(f.name));
        const QVariant e = PlongeeLayout::value(expected, QLatin1StringView(f.name));
        bool same = false;
        switch (f.kind) {
        case Kind::Samples: {
            const auto &x = actual.*(f.samples);
            const auto &y = expected.*(f.samples);
            // Absent and empty count as different here: the message then reports -1 against 0
            // elements.
            same = x == y;
            if (!same)
                return QStringLiteral("%1: %2 elements (%3) against %4 elements (%5)")
                    .arg(QLatin1StringView(f.name))
                    .arg(x ? x->size() : -1).arg(x ? "array" : "absent")
                    .arg(y ? y->size() : -1).arg(y ? "array" : "absent");
            break;
        }
        // Qt treats a null and an empty string as equal, so nullness is compared separately.
        case Kind::String:
            same = actual.*(f.string) == expected.*(f.string)
                   && (actual.*(f.string)).isNull() == (expected.*(f.string)).isNull();
            break;
        default: same = a == e; break;
        }
        if (!same)
            return QStringLiteral("%1: %2 against %3").arg(QLatin1StringView(f.name), a.toString(), e.toString());
    }
    // Whole-record equality catches a member that has no entry in the table.
    return actual == expected ? QString() : QStringLiteral("records differ outside the layout table");
}

QString fixturePath(int version)
{
    return QStringLiteral(LUMARE_FIXTURES "/logbook/plongee-v%1.carnet").arg(version);
}

} // namespace PlongeeFixtures
