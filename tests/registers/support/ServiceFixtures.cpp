// Builds service records and old-version archives for the service-log tests from the one layout table.
#include "ServiceFixtures.h"

#include "platform/archive/Archiver.h"
#include "registers/CompresseurLayout.h"
#include "registers/RebreatherLayout.h"

#include <QTimeZone>

using RecordLayout::Field;
using RecordLayout::Kind;

namespace {

template <int V>
struct CompresseurAtVersion {
    Compresseur service;
};
template <int V>
struct RebreatherAtVersion {
    Rebreather service;
};

} // namespace

template <int V>
struct ArchivedClass<CompresseurAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Compresseur::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const CompresseurAtVersion<V> &r)
    {
        ArchivedClass<Compresseur>::encode(coder, r.service);
    }
    static void decode(ArchiveDecoder &, CompresseurAtVersion<V> &) {}
};

template <int V>
struct ArchivedClass<RebreatherAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Rebreather::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const RebreatherAtVersion<V> &r)
    {
        RebreatherLayout::encodeItems(coder, r.service, V);
    }
    static void decode(ArchiveDecoder &, RebreatherAtVersion<V> &) {}
};

namespace ServiceFixtures {
namespace {

template <typename R>
R distinct(std::span<const Field<R>> fields, int seed)
{
    R r;
    int n = 0;
    for (const Field<R> &f : fields) {
        ++n;
        switch (f.kind) {
        case Kind::String: r.*(f.string) = QStringLiteral("%1 %2 é").arg(QLatin1StringView(f.name)).arg(seed); break;
        case Kind::Date:
            r.*(f.date) = QDateTime(QDate(2000 + seed, n % 12 + 1, seed + 3), QTime(n % 24, seed * 7, 30), QTimeZone::utc());
            break;
        case Kind::Int: r.*(f.integer) = seed * 100 + n; break;
        case Kind::Float: r.*(f.real) = float(seed * 100 + n) + 0.25f; break;
        case Kind::IntAsFloat: break;   // its field is an "f" item's too
        case Kind::IntAsText:
        case Kind::Image:
        case Kind::Texts: break;
        }
    }
    return r;
}

template <template <int> class AtVersion, int V, typename R>
QByteArray archiveAs(const QList<R> &services)
{
    QList<AtVersion<V>> records;
    for (const R &r : services)
        records.append({r});
    return archivedDataWithRootObject(records);
}

template <typename R>
QString difference(const KeyValue<R> &keys, const R &actual, const R &expected)
{
    for (const QString &key : keys.keys()) {
        const QVariant a = keys.value(actual, key);
        const QVariant e = keys.value(expected, key);
        const bool nullsDiffer = a.typeId() == QMetaType::QString && a.toString().isNull() != e.toString().isNull();
        if (a != e || nullsDiffer)
            return QStringLiteral("%1: %2 against %3").arg(key, a.toString(), e.toString());
    }
    return actual == expected ? QString() : QStringLiteral("records differ outside the key table");
}

} // namespace

Compresseur distinctService(int seed) { return distinct(CompresseurLayout::fields(), seed); }
Rebreather distinctIntervention(int seed) { return distinct(RebreatherLayout::fields(), seed); }

QByteArray compressorArchiveAtVersion(const QList<Compresseur> &services, int version)
{
    switch (version) {
    case 0: return archiveAs<CompresseurAtVersion, 0>(services);
    case 1: return archiveAs<CompresseurAtVersion, 1>(services);
    case 2: return archiveAs<CompresseurAtVersion, 2>(services);
    }
    qFatal("no fixture layout for version %d", version);
}

QByteArray rebreatherArchiveAtVersion(const QList<Rebreather> &services, int version)
{
    switch (version) {
    case 0: return archiveAs<RebreatherAtVersion, 0>(services);
    case 1: return archiveAs<RebreatherAtVersion, 1>(services);
    case 2: return archiveAs<RebreatherAtVersion, 2>(services);
    case 3: return archiveAs<RebreatherAtVersion, 3>(services);
    case 4: return archiveAs<RebreatherAtVersion, 4>(services);
    case 5: return archiveAs<RebreatherAtVersion, 5>(services);
    }
    qFatal("no fixture layout for version %d", version);
}

Rebreather expectedAfterReading(const Rebreather &written, int version)
{
    const Rebreather blank;
    Rebreather e = written;
    for (const Field<Rebreather> &f : RebreatherLayout::fields()) {
        if (f.readIn(RebreatherLayout::layoutVersion(version)))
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
    return e;
}

QString firstDifference(const Compresseur &actual, const Compresseur &expected)
{
    return difference(CompresseurLayout::keyValue(), actual, expected);
}

QString firstDifference(const Rebreather &actual, const Rebreather &expected)
{
    return difference(RebreatherLayout::keyValue(), actual, expected);
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(LUMARE_FIXTURES "/registers/") + name;
}

} // namespace ServiceFixtures
