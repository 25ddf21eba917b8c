// Builds budget entries, personal documents and their stored layouts from the layout tables.
#include "BudgetDocsFixtures.h"

#include "RecordFixtures.h"
#include "registers/BudgetLayout.h"
#include "registers/DiversDocsLayout.h"

#include <QFile>

namespace {

// Makes test records from the layout tables and archives them under a chosen class version. The
// overloads here pick a record type's table from a typed null pointer, so the templates below need
// only the type. A version known at run time goes through archiveAtVersion to a Versioned wrapper,
// whose ArchivedClass puts that version in the class chain and hands it to the layout's encoder.
const RecordLayout::Layout<Budget> &layoutOf(const Budget *) { return BudgetLayout::layout(); }
const KeyValue<Budget> &keysOf(const Budget *) { return BudgetLayout::keyValue(); }
const RecordLayout::Layout<DiversDocs> &layoutOf(const DiversDocs *) { return DiversDocsLayout::layout(); }
const KeyValue<DiversDocs> &keysOf(const DiversDocs *) { return DiversDocsLayout::keyValue(); }

} // namespace

template <typename R, int V>
struct Versioned {
    R record;
};

template <typename R, int V>
struct ArchivedClass<Versioned<R, V>> {
    // The chain carries the record's real class name with V as its version, so a reader takes the
    // data for a file of that version.
    static constexpr ArchiveClassLevel chain[] = {{R::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Versioned<R, V> &r)
    {
        RecordLayout::encode(layoutOf(static_cast<const R *>(nullptr)), coder, r.record, V);
    }
    // The wrapper serves writing; the data is read back as the plain record type, so there is
    // nothing to decode into it.
    static void decode(ArchiveDecoder &, Versioned<R, V> &) {}
};

namespace BudgetDocsFixtures {
namespace {

template <typename R, int V>
QByteArray archiveAs(const QList<R> &records)
{
    return RecordFixtures::archiveAs<Versioned<R, V>>(records);
}

template <typename R>
QByteArray archiveAtVersion(const QList<R> &records, int version)
{
    // V must be a constant, so each version that a test asks for needs its own case; any other
    // number ends the run in qFatal.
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
    return RecordFixtures::distinct(layoutOf(static_cast<const R *>(nullptr)).fields, seed, 0.3f, smallPng());
}

template <typename R>
QString difference(const R &actual, const R &expected)
{
    return RecordFixtures::firstDifference(keysOf(static_cast<const R *>(nullptr)), actual, expected);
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
    // Replaces the generated values with ones the form can hold: for seeds from zero up, type
    // stays within 0 to 5 and renouveler is 0 or 1. Seed 7 gives type 1 and renouveler 1.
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
    return RecordFixtures::fixturePath("registers", name);
}

QByteArray fixture(const QString &name, const QByteArray &bytes)
{
    return RecordFixtures::storedFixture(fixturePath(name), bytes);
}

} // namespace BudgetDocsFixtures
