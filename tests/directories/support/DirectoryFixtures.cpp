// Builds firms, structures and their stored layouts for the directory tests from the layout tables.
#include "DirectoryFixtures.h"

#include "directories/EntreprisesLayout.h"
#include "directories/StructuresLayout.h"
#include "platform/archive/Archiver.h"

#include <QTimeZone>

using RecordLayout::Kind;

namespace {

template <typename R, int V>
struct AtVersion {
    R record;
};

std::span<const RecordLayout::Field<Entreprises>> fieldsOf(const Entreprises *) { return EntreprisesLayout::fields(); }
std::span<const RecordLayout::Field<Structures>> fieldsOf(const Structures *) { return StructuresLayout::fields(); }
const KeyValue<Entreprises> &keysOf(const Entreprises *) { return EntreprisesLayout::keyValue(); }
const KeyValue<Structures> &keysOf(const Structures *) { return StructuresLayout::keyValue(); }

} // namespace

template <typename R, int V>
struct ArchivedClass<AtVersion<R, V>> {
    static constexpr ArchiveClassLevel chain[] = {{R::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const AtVersion<R, V> &r)
    {
        RecordLayout::encodeItems<R>(fieldsOf(static_cast<const R *>(nullptr)), coder, r.record, V);
    }
    static void decode(ArchiveDecoder &, AtVersion<R, V> &) {}
};

namespace DirectoryFixtures {
namespace {

template <typename R, int V>
QByteArray archiveAs(const QList<R> &records)
{
    QList<AtVersion<R, V>> items;
    for (const R &r : records)
        items.append({r});
    return archivedDataWithRootObject(items);
}

template <typename R>
R distinct(int seed)
{
    R r;
    int n = 0;
    for (const auto &f : fieldsOf(static_cast<const R *>(nullptr))) {
        ++n;
        const int v = seed * 100 + n;
        switch (f.kind) {
        case Kind::String: r.*(f.string) = QStringLiteral("%1 %2 é").arg(QLatin1StringView(f.name)).arg(seed); break;
        case Kind::Date:
            r.*(f.date) = QDateTime(QDate(2000 + seed, n % 12 + 1, seed + 3), QTime(n % 24, seed * 7, 30), QTimeZone::utc());
            break;
        case Kind::Int: r.*(f.integer) = v; break;
        case Kind::Float: r.*(f.real) = float(v) + 0.3f; break;
        case Kind::IntAsFloat:
        case Kind::IntAsText:
        case Kind::Image: break;
        case Kind::Texts: {
            int i = 0;
            for (QString &text : f.texts.of(r))
                text = QStringLiteral("%1h%2").arg(i++).arg(seed);
            break;
        }
        }
    }
    return r;
}

template <typename R>
QString difference(const R &actual, const R &expected)
{
    const KeyValue<R> &keys = keysOf(static_cast<const R *>(nullptr));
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

Entreprises distinctFirm(int seed)
{
    Entreprises f = distinct<Entreprises>(seed);
    // Old files stored the postcode as a number; one without a leading zero of its own reads back the same.
    f.codePostal = seed == 2 ? QStringLiteral("1200") : QStringLiteral("%1").arg(6000 + seed);
    f.cotation = seed % 6;
    return f;
}

Structures distinctStructure(int seed) { return distinct<Structures>(seed); }

QByteArray firmsAtVersion(const QList<Entreprises> &firms, int version)
{
    switch (version) {
    case 0: return archiveAs<Entreprises, 0>(firms);
    case 1: return archiveAs<Entreprises, 1>(firms);
    case 2: return archiveAs<Entreprises, 2>(firms);
    case 3: return archiveAs<Entreprises, 3>(firms);
    case 4: return archiveAs<Entreprises, 4>(firms);
    }
    qFatal("no firm layout for version %d", version);
}

Entreprises expectedAfterReading(const Entreprises &written, int version)
{
    Entreprises e = written;
    if (version <= 1)
        e.codePostal = QString::number(written.codePostal.toInt());
    if (version <= 2)
        e.cotation = 0;
    return e;
}

QByteArray structuresAtVersion(const QList<Structures> &structures, int version)
{
    switch (version) {
    case 0: return archiveAs<Structures, 0>(structures);
    case 3: return archiveAs<Structures, 3>(structures);
    }
    qFatal("no structure layout for version %d", version);
}

QString firstDifference(const Entreprises &actual, const Entreprises &expected) { return difference(actual, expected); }
QString firstDifference(const Structures &actual, const Structures &expected) { return difference(actual, expected); }

QString fixturePath(const QString &name)
{
    return QStringLiteral(LUMARE_FIXTURES "/directories/") + name;
}

} // namespace DirectoryFixtures
