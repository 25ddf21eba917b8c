// Builds equipment items, consumables and their old-version archives from the one layout table of each.
#include "InventoryFixtures.h"

#include "RecordFixtures.h"
#include "registers/ConsommablesLayout.h"
#include "registers/MaterielLayout.h"

#include <QTimeZone>

namespace {

// Builds equipment and consumable records, archives them under a chosen class version and works
// out what a reader should give back. A switch turns the run-time version into a template argument
// and so picks the wrapper, whose ArchivedClass puts that version in the class chain and passes it
// to the layout's encoder. The expectedAfterReading functions take the same record and version and
// model what old files lose or convert, ready for firstDifference to compare.
template <int V>
struct MaterielAtVersion {
    Materiel item;
};
template <int V>
struct ConsommablesAtVersion {
    Consommables item;
};

} // namespace

template <int V>
struct ArchivedClass<MaterielAtVersion<V>> {
    // The class name is the record's own and only the version is replaced, so the archive reads as
    // an ordinary file of version V.
    static constexpr ArchiveClassLevel chain[] = {{Materiel::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const MaterielAtVersion<V> &r)
    {
        RecordLayout::encode(MaterielLayout::layout(), coder, r.item, V);
    }
    static void decode(ArchiveDecoder &, MaterielAtVersion<V> &) {}
};
template <int V>
struct ArchivedClass<ConsommablesAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Consommables::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const ConsommablesAtVersion<V> &r)
    {
        RecordLayout::encode(ConsommablesLayout::layout(), coder, r.item, V);
    }
    static void decode(ArchiveDecoder &, ConsommablesAtVersion<V> &) {}
};

namespace InventoryFixtures {
namespace {

// Takes the wrapper as a template, so one helper serves both record types. V follows R in the
// list, so callers have to spell out R as well.
template <template <int> class At, typename R, int V>
QByteArray archiveAs(const QList<R> &items)
{
    return RecordFixtures::archiveAs<At<V>>(items);
}

} // namespace

Materiel distinctItem(int seed)
{
    Materiel m = RecordFixtures::distinct(MaterielLayout::layout().fields, seed, 0.25f);
    // Dates replace the generated texts because expectedAfterReading parses them: seed 1 gives
    // 05/3/2001 and 11/7/1999. A seed above 9 gives texts that no longer fit dd/M/yyyy.
    m.dateAchatMatos = QStringLiteral("05/3/200%1").arg(seed);
    m.firstRequalification = QStringLiteral("1%1/7/1999").arg(seed);
    return m;
}

QByteArray materielAtVersion(const QList<Materiel> &items, int version)
{
    switch (version) {
    case 0: return archiveAs<MaterielAtVersion, Materiel, 0>(items);
    case 1: return archiveAs<MaterielAtVersion, Materiel, 1>(items);
    case 2: return archiveAs<MaterielAtVersion, Materiel, 2>(items);
    case 3: return archiveAs<MaterielAtVersion, Materiel, 3>(items);
    case 4: return archiveAs<MaterielAtVersion, Materiel, 4>(items);
    case 5: return archiveAs<MaterielAtVersion, Materiel, 5>(items);
    case 6: return archiveAs<MaterielAtVersion, Materiel, 6>(items);
    }
    qFatal("no fixture layout for version %d", version);
}

Materiel expectedAfterReading(const Materiel &written, int version)
{
    // The layout decides by which version's rules a file is read, so the steps below use its
    // answer and not the number passed in.
    const int v = MaterielLayout::layout().versionRead(version);
    // Blanking comes before the conversions, so that the dates filled in below are kept.
    Materiel e = RecordFixtures::withUnreadBlank(MaterielLayout::layout().fields, written, v);
    // The old texts, read as the dates they are ("dd/M/yyyy", local midnight).
    if (v <= 2)
        e.dateAchat = QDateTime(QDate::fromString(written.dateAchatMatos, QStringLiteral("dd/M/yyyy")), QTime(0, 0));
    // This text is converted for one version longer: at 3 only the requalification date comes from
    // its text. Both texts are taken from written, since e may have had them blanked.
    if (v <= 3)
        e.firstRequalificationDate =
            QDateTime(QDate::fromString(written.firstRequalification, QStringLiteral("dd/M/yyyy")), QTime(0, 0));
    return e;
}

QString firstDifference(const Materiel &actual, const Materiel &expected)
{
    return RecordFixtures::firstDifference(MaterielLayout::keyValue(), actual, expected);
}

Consommables distinctConsumable(int seed)
{
    Consommables c;
    c.reference = QStringLiteral("Joint torique %1 é").arg(seed);
    c.marque = QStringLiteral("Marque %1").arg(seed);
    c.utilisation = QStringLiteral("Robinet %1").arg(seed);
    // These fractions are exact in a float, so they compare equal after a round trip, and they
    // make truncation visible: seed 1 gives a stock of 5.5, expected back as 5 from version 1.
    c.stock = 4.5f + float(seed);
    c.reserve = 2.25f + float(seed);
    c.reserveMax = 10.5f + float(seed);
    c.rangement = QStringLiteral("Caisse %1").arg(seed);
    c.noInventaire = seed % 2;
    // A fixed UTC time keeps the archive's bytes independent of the machine's time zone.
    c.dateInventaire = QDateTime(QDate(2020 + seed, 6, 7), QTime(8, 9, 10), QTimeZone::utc());
    c.notes = QStringLiteral("ligne 1\nligne %1").arg(seed);
    return c;
}

QByteArray consommablesAtVersion(const QList<Consommables> &items, int version)
{
    switch (version) {
    case 0: return archiveAs<ConsommablesAtVersion, Consommables, 0>(items);
    case 1: return archiveAs<ConsommablesAtVersion, Consommables, 1>(items);
    case 2: return archiveAs<ConsommablesAtVersion, Consommables, 2>(items);
    case 3: return archiveAs<ConsommablesAtVersion, Consommables, 3>(items);
    // One above the version that is written, to check that a newer file still reads.
    case 4: return archiveAs<ConsommablesAtVersion, Consommables, 4>(items);
    }
    qFatal("no fixture layout for version %d", version);
}

Consommables expectedAfterReading(const Consommables &written, int version)
{
    Consommables e = written;
    if (version <= 1) {
        e.stock = float(qint32(written.stock));
        e.reserve = float(qint32(written.reserve));
    }
    // Files up to version 2 give no full reserve, so zero is expected whatever was written.
    if (version <= 2)
        e.reserveMax = 0;
    return e;
}

QString firstDifference(const Consommables &actual, const Consommables &expected)
{
    return RecordFixtures::firstDifference(ConsommablesLayout::keyValue(), actual, expected);
}

QString fixturePath(const QString &name)
{
    return RecordFixtures::fixturePath("registers", name);
}

} // namespace InventoryFixtures
