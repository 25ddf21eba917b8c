// Builds firms, structures and their stored layouts for the directory tests from the layout tables.
#include "DirectoryFixtures.h"

#include "directories/EntreprisesLayout.h"
#include "directories/StructuresLayout.h"
#include "RecordFixtures.h"

namespace {

// Builds test records and writes them in the layout of a chosen class version. The version is part
// of this wrapper's type because the class chain that goes with an archive is a compile-time
// constant; the public functions therefore turn a run-time version into one template instance per
// case. Reading back is not done through the wrapper: its decode leaves the record as it is.
template <typename R, int V>
struct AtVersion {
    R record;
};

// These overloads are chosen by the pointer's type alone and never look at its value, so templates
// pass a null pointer cast to the record type to find the matching table.
const RecordLayout::Layout<Entreprises> &layoutOf(const Entreprises *) { return EntreprisesLayout::layout(); }
const RecordLayout::Layout<Structures> &layoutOf(const Structures *) { return StructuresLayout::layout(); }
const KeyValue<Entreprises> &keysOf(const Entreprises *) { return EntreprisesLayout::keyValue(); }
const KeyValue<Structures> &keysOf(const Structures *) { return StructuresLayout::keyValue(); }

} // namespace

template <typename R, int V>
struct ArchivedClass<AtVersion<R, V>> {
    static constexpr ArchiveClassLevel chain[] = {{R::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const AtVersion<R, V> &r)
    {
        RecordLayout::encode(layoutOf(static_cast<const R *>(nullptr)), coder, r.record, V);
    }
    static void decode(ArchiveDecoder &, AtVersion<R, V> &) {}
};

namespace DirectoryFixtures {
namespace {

template <typename R, int V>
QByteArray archiveAs(const QList<R> &records)
{
    return RecordFixtures::archiveAs<AtVersion<R, V>>(records);
}

template <typename R>
R distinct(int seed)
{
    return RecordFixtures::distinct(layoutOf(static_cast<const R *>(nullptr)).fields, seed, 0.3f);
}

template <typename R>
QString difference(const R &actual, const R &expected)
{
    return RecordFixtures::firstDifference(keysOf(static_cast<const R *>(nullptr)), actual, expected);
}

} // namespace

Entreprises distinctFirm(int seed)
{
    Entreprises f = distinct<Entreprises>(seed);
    // Old files stored the postcode as a number; one without a leading zero of its own reads back the same.
    f.codePostal = seed == 2 ? QStringLiteral("1200") : QStringLiteral("%1").arg(6000 + seed);
    // Keeps the rating between 0 and 5, whatever the generated value was: seed 7 gives 1.
    f.cotation = seed % 6;
    return f;
}

Structures distinctStructure(int seed) { return distinct<Structures>(seed); }

QByteArray firmsAtVersion(const QList<Entreprises> &firms, int version)
{
    // A version without a case ends the test program through qFatal(), which does not return. A
    // new version needs its case here and its rule in expectedAfterReading().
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
    // Versions 0 and 1 pass the postcode through a number, so "01200" comes back as "1200" and a
    // text that is no number as "0". Versions 0 to 2 also lose the rating; from version 3 on the
    // firm is expected unchanged.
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
    return RecordFixtures::fixturePath("directories", name);
}

} // namespace DirectoryFixtures
