// Builds wrecks and old-version archives for the directory tests from the one layout table.
#include "EpavesFixtures.h"

#include "directories/EpavesLayout.h"
#include "RecordFixtures.h"

using Field = RecordLayout::Field<Epaves>;
using RecordLayout::Kind;

namespace {

// Builds wreck archives for versions 0 to 7 and works out the record a reader should return for
// each. The wrapper type carries the version into the archive's class chain and into the layout's
// encoder. The prediction walks the same layout table field by field, so a field added there is
// normally covered without a change here, unless it brings a new kind.
template <int V>
struct EpavesAtVersion {
    Epaves wreck;
};

} // namespace

// Gives the wrapper the class name of Epaves at version V, and encodes with the same V so that the
// recorded version and the fields written agree.
template <int V>
struct ArchivedClass<EpavesAtVersion<V>> {
    static constexpr ArchiveClassLevel chain[] = {{Epaves::kClassName, V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const EpavesAtVersion<V> &r)
    {
        RecordLayout::encode(EpavesLayout::layout(), coder, r.wreck, V);
    }
    static void decode(ArchiveDecoder &, EpavesAtVersion<V> &) {}
};

namespace EpavesFixtures {
namespace {

template <int V>
QByteArray archiveAs(const QList<Epaves> &wrecks)
{
    return RecordFixtures::archiveAs<EpavesAtVersion<V>>(wrecks);
}

} // namespace

QByteArray smallPng()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73000000124944415478da63"
                               "f8cf0004ff41e8ffffff001fee05fb97ae1c510000000049454e44ae426082");
}

Epaves distinctWreck(int seed)
{
    return RecordFixtures::distinct(EpavesLayout::layout().fields, seed, 0.25f, smallPng());
}

QByteArray archiveAtVersion(const QList<Epaves> &wrecks, int version)
{
    // The run-time number has to be mapped to a template argument by hand, so each supported
    // version needs its case.
    switch (version) {
    case 0: return archiveAs<0>(wrecks);
    case 1: return archiveAs<1>(wrecks);
    case 2: return archiveAs<2>(wrecks);
    case 3: return archiveAs<3>(wrecks);
    case 4: return archiveAs<4>(wrecks);
    case 5: return archiveAs<5>(wrecks);
    case 6: return archiveAs<6>(wrecks);
    case 7: return archiveAs<7>(wrecks);
    }
    qFatal("no fixture layout for version %d", version);
}

Epaves expectedAfterReading(const Epaves &written, int version)
{
    const Epaves blank;
    // Starts as a full copy; the loop then changes only the fields that this version alters or
    // does not read.
    Epaves e = written;
    for (const Field &f : EpavesLayout::layout().fields) {
        if (f.kind == Kind::IntAsFloat) {
            if (f.readIn(version))
                e.*(f.real) = float(qint32(written.*(f.real)));
            continue;
        }
        // Version 7 is judged as 6, so a field that is read at 7 but not at 6 counts as unread and
        // is reset below.
        if (f.readIn(std::min(version, 6)))
            continue;
        switch (f.kind) {
        // An unread text depends on the version: up to 4 it gets the literal, from 5 on the value
        // of a default-constructed record.
        case Kind::String: e.*(f.string) = version <= 4 ? QString(u""_qs) : blank.*(f.string); break;
        case Kind::Date: e.*(f.date) = blank.*(f.date); break;
        case Kind::Image: e.*(f.bytes) = blank.*(f.bytes); break;
        case Kind::Int: e.*(f.integer) = blank.*(f.integer); break;
        // These kinds keep the written value even when unread. IntAsFloat is dealt with before the
        // switch; naming every kind without a default lets the compiler warn when one is added.
        case Kind::Float:
        case Kind::FloatBits:
        case Kind::Samples:
        case Kind::IntAsFloat:
        case Kind::IntAsText:
        case Kind::Texts: break;
        }
    }
    return e;
}

QString firstDifference(const Epaves &actual, const Epaves &expected)
{
    return RecordFixtures::firstDifference(EpavesLayout::keyValue(), actual, expected);
}

QString fixturePath(int version)
{
    // The version is part of the file name: 3 gives epaves-v3.epaves.
    return QStringLiteral(LUMARE_FIXTURES "/directories/epaves-v%1.epaves").arg(version);
}

} // namespace EpavesFixtures
