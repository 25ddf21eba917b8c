// Builds service records and old-version archives for the service-log tests from the one layout table.
#include "ServiceFixtures.h"

#include "RecordFixtures.h"
#include "registers/CompresseurLayout.h"
#include "registers/RebreatherLayout.h"

namespace {

// Builds compressor and rebreather service records, archives them under a chosen class version and
// works out what reading a rebreather file gives back. A switch turns the run-time version into a
// template argument, and the wrapper chosen by it puts the version in the class chain. The two
// wrappers differ in how they encode: the compressor's fields ignore the version, while the
// rebreather's are written for it.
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
        // The record's ordinary encoder is used, so two compressor archives of the same services
        // differ only in the version named by the chain.
        ArchivedClass<Compresseur>::encode(coder, r.service);
    }
    static void decode(ArchiveDecoder &, CompresseurAtVersion<V> &) {}
};

template <int V>
struct ArchivedClass<RebreatherAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Rebreather::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const RebreatherAtVersion<V> &r)
    {
        // The layout gets the same V as the chain; with two different numbers the archive would
        // announce one version and hold the fields of another.
        RecordLayout::encode(RebreatherLayout::layout(), coder, r.service, V);
    }
    static void decode(ArchiveDecoder &, RebreatherAtVersion<V> &) {}
};

namespace ServiceFixtures {
namespace {

// R stands last so that it is deduced from the list, and callers name just the wrapper and the
// version.
template <template <int> class AtVersion, int V, typename R>
QByteArray archiveAs(const QList<R> &services)
{
    return RecordFixtures::archiveAs<AtVersion<V>>(services);
}

} // namespace

Compresseur distinctService(int seed)
{
    return RecordFixtures::distinct(CompresseurLayout::layout().fields, seed, 0.25f);
}

Rebreather distinctIntervention(int seed)
{
    return RecordFixtures::distinct(RebreatherLayout::layout().fields, seed, 0.25f);
}

QByteArray compressorArchiveAtVersion(const QList<Compresseur> &services, int version)
{
    switch (version) {
    case 0: return archiveAs<CompresseurAtVersion, 0>(services);
    case 1: return archiveAs<CompresseurAtVersion, 1>(services);
    case 2: return archiveAs<CompresseurAtVersion, 2>(services);
    }
    // qFatal does not return, so no value is needed after the switch.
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
    const auto &layout = RebreatherLayout::layout();
    // versionRead comes first because the fields to blank depend on the version the reader works
    // by. Nothing is converted here: a field either comes back as written or is blank.
    return RecordFixtures::withUnreadBlank(layout.fields, written, layout.versionRead(version));
}

QString firstDifference(const Compresseur &actual, const Compresseur &expected)
{
    return RecordFixtures::firstDifference(CompresseurLayout::keyValue(), actual, expected);
}

QString firstDifference(const Rebreather &actual, const Rebreather &expected)
{
    return RecordFixtures::firstDifference(RebreatherLayout::keyValue(), actual, expected);
}

QString fixturePath(const QString &name)
{
    return RecordFixtures::fixturePath("registers", name);
}

} // namespace ServiceFixtures
