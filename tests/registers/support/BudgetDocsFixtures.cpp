// Builds budget entries, personal documents and their stored layouts from the layout tables.
#include "BudgetDocsFixtures.h"

#include "platform/archive/Archiver.h"
#include "registers/BudgetLayout.h"
#include "registers/DiversDocsLayout.h"

#include <QFile>
#include <QTimeZone>

using RecordLayout::Kind;

namespace {

std::span<const RecordLayout::Field<Budget>> fieldsOf(const Budget *) { return BudgetLayout::fields(); }
const KeyValue<Budget> &keysOf(const Budget *) { return BudgetLayout::keyValue(); }
std::span<const RecordLayout::Field<DiversDocs>> fieldsOf(const DiversDocs *) { return DiversDocsLayout::fields(); }
const KeyValue<DiversDocs> &keysOf(const DiversDocs *) { return DiversDocsLayout::keyValue(); }

} // namespace

template <typename R, int V>
struct Versioned {
    R record;
};

template <typename R, int V>
struct ArchivedClass<Versioned<R, V>> {
    static constexpr ArchiveClassLevel chain[] = {{R::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Versioned<R, V> &r)
    {
        RecordLayout::encodeItems<R>(fieldsOf(static_cast<const R *>(nullptr)), coder, r.record, V);
    }
    static void decode(ArchiveDecoder &, Versioned<R, V> &) {}
};

namespace BudgetDocsFixtures {
namespace {

template <typename R, int V>
QByteArray archiveAs(const QList<R> &records)
{
    QList<Versioned<R, V>> items;
    for (const R &r : records)
        items.append({r});
    return archivedDataWithRootObject(items);
}

template <typename R>
QByteArray archiveAtVersion(const QList<R> &records, int version)
{
    switch (version) {
    case 0: return archiveAs<R, 0>(records);
    case 1: return archiveAs<R, 1>(records);
    case 7: return archiveAs<R, 7>(records);
    }
    qFatal("no layout for version %d", version);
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
        case Kind::Image: r.*(f.bytes) = smallPng(); break;
        case Kind::IntAsFloat:
        case Kind::IntAsText:
        case Kind::Texts: break;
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

QByteArray smallPng()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73000000124944415478da63"
                               "f8cf0004ff41e8ffffff001fee05fb97ae1c510000000049454e44ae426082");
}

Budget distinctBudget(int seed) { return distinct<Budget>(seed); }

DiversDocs distinctDoc(int seed)
{
    DiversDocs d = distinct<DiversDocs>(seed);
    d.type = seed % 6;
    d.renouveler = seed % 2;
    return d;
}

QByteArray docsAtVersion(const QList<DiversDocs> &docs, int version) { return archiveAtVersion(docs, version); }

QByteArray budgetsAtVersion(const QList<Budget> &entries, int version) { return archiveAtVersion(entries, version); }

QString firstDifference(const Budget &actual, const Budget &expected) { return difference(actual, expected); }
QString firstDifference(const DiversDocs &actual, const DiversDocs &expected) { return difference(actual, expected); }

QString fixturePath(const QString &name)
{
    return QStringLiteral(LUMARE_FIXTURES "/registers/") + name;
}

QByteArray fixture(const QString &name, const QByteArray &bytes)
{
    QFile file(fixturePath(name));
    if (qEnvironmentVariableIsSet("LUMARE_WRITE_FIXTURES") && file.open(QIODevice::WriteOnly))
        file.write(bytes);
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace BudgetDocsFixtures
