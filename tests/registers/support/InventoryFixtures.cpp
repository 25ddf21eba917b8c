// Builds equipment items, consumables and their old-version archives from the one layout table of each.
#include "InventoryFixtures.h"

#include "platform/archive/Archiver.h"
#include "registers/ConsommablesLayout.h"
#include "registers/MaterielLayout.h"

#include <QTimeZone>

namespace {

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
    static constexpr ArchiveClassLevel chain[] = {{Materiel::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const MaterielAtVersion<V> &r) { MaterielLayout::encodeItems(coder, r.item, V); }
    static void decode(ArchiveDecoder &, MaterielAtVersion<V> &) {}
};
template <int V>
struct ArchivedClass<ConsommablesAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Consommables::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const ConsommablesAtVersion<V> &r)
    {
        ConsommablesLayout::encodeItems(coder, r.item, V);
    }
    static void decode(ArchiveDecoder &, ConsommablesAtVersion<V> &) {}
};

namespace InventoryFixtures {
namespace {

template <template <int> class At, typename R, int V>
QByteArray archiveAs(const QList<R> &items)
{
    QList<At<V>> records;
    for (const R &r : items)
        records.append({r});
    return archivedDataWithRootObject(records);
}

template <typename Keys, typename R>
QString difference(const Keys &keys, const R &actual, const R &expected)
{
    for (const QString &key : keys.keys()) {
        // A computed key ("progress") holds nothing of the record's own.
        if (!keys.field(key)->set)
            continue;
        const QVariant a = keys.value(actual, key);
        const QVariant e = keys.value(expected, key);
        const bool nullsDiffer = a.typeId() == QMetaType::QString && a.toString().isNull() != e.toString().isNull();
        if (a != e || nullsDiffer)
            return QStringLiteral("%1: %2 against %3").arg(key, a.toString(), e.toString());
    }
    return actual == expected ? QString() : QStringLiteral("records differ outside the key table");
}

} // namespace

Materiel distinctItem(int seed)
{
    using namespace MaterielLayout;
    Materiel m;
    int n = 0;
    for (const Field &f : fields()) {
        const int v = seed * 100 + ++n;
        switch (f.kind) {
        case Kind::String: m.*(f.string) = QStringLiteral("%1 %2 é").arg(QLatin1StringView(f.name)).arg(seed); break;
        case Kind::Date:
            m.*(f.date) = QDateTime(QDate(2000 + seed, n % 12 + 1, seed + 3), QTime(n % 24, seed * 7, 30), QTimeZone::utc());
            break;
        case Kind::Int: m.*(f.integer) = v; break;
        case Kind::Float: m.*(f.real) = float(v) + 0.25f; break;
        case Kind::IntAsFloat: break;   // its field is an "f" item's too
        case Kind::IntAsText:
        case Kind::Image:
        case Kind::Texts: break;
        }
    }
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
    using namespace MaterielLayout;
    const int v = effectiveVersion(version);
    const Materiel blank;
    Materiel e = written;
    for (const Field &f : fields()) {
        if (f.readIn(v))
            continue;
        switch (f.kind) {
        case Kind::String: e.*(f.string) = blank.*(f.string); break;
        case Kind::Date: e.*(f.date) = blank.*(f.date); break;
        case Kind::Int: e.*(f.integer) = blank.*(f.integer); break;
        case Kind::Float: e.*(f.real) = blank.*(f.real); break;
        case Kind::IntAsFloat: break;   // its field is an "f" item's too
        case Kind::IntAsText:
        case Kind::Image:
        case Kind::Texts: break;
        }
    }
    // The old texts, read as the dates they are ("dd/M/yyyy", local midnight).
    if (v <= 2)
        e.dateAchat = QDateTime(QDate::fromString(written.dateAchatMatos, QStringLiteral("dd/M/yyyy")), QTime(0, 0));
    if (v <= 3)
        e.firstRequalificationDate =
            QDateTime(QDate::fromString(written.firstRequalification, QStringLiteral("dd/M/yyyy")), QTime(0, 0));
    return e;
}

QString firstDifference(const Materiel &actual, const Materiel &expected)
{
    return difference(MaterielLayout::keyValue(), actual, expected);
}

Consommables distinctConsumable(int seed)
{
    Consommables c;
    c.reference = QStringLiteral("Joint torique %1 é").arg(seed);
    c.marque = QStringLiteral("Marque %1").arg(seed);
    c.utilisation = QStringLiteral("Robinet %1").arg(seed);
    c.stock = 4.5f + float(seed);
    c.reserve = 2.25f + float(seed);
    c.reserveMax = 10.5f + float(seed);
    c.rangement = QStringLiteral("Caisse %1").arg(seed);
    c.noInventaire = seed % 2;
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
    if (version <= 2)
        e.reserveMax = 0;
    return e;
}

QString firstDifference(const Consommables &actual, const Consommables &expected)
{
    return difference(ConsommablesLayout::keyValue(), actual, expected);
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(LUMARE_FIXTURES "/registers/") + name;
}

} // namespace InventoryFixtures
