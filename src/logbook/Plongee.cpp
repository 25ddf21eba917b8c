// The dive record's archive: its items by stored version, and the logbook file of an array of dives.
#include "logbook/Plongee.h"

#include "logbook/PlongeeArchive.h"
#include "logbook/PlongeeLayout.h"
#include "platform/archive/Archiver.h"

#include <bit>

using PlongeeLayout::Field;
using PlongeeLayout::Kind;

void ArchivedClass<Plongee>::encode(ArchiveEncoder &coder, const Plongee &dive)
{
    // The version is fixed at 27, so a dive read from an older file is saved in the current
    // layout, without its pony tanks and stop switches.
    PlongeeArchive::encodeItems(coder, dive, Plongee::kClassVersion);
}

void ArchivedClass<Plongee>::decode(ArchiveDecoder &coder, Plongee &dive)
{
    // The version comes from the file, since it decides which items are there to be read.
    PlongeeArchive::decodeItems(coder, dive, coder.versionForClassName(Plongee::kClassName));
}

namespace PlongeeArchive {

void encodeItems(ArchiveEncoder &coder, const Plongee &dive, qint32 version)
{
    // The calls pass a type and a value but no name, so the order of the table is what ties an
    // item to its field. decodeItems has to walk it with the same version test.
    for (const Field &f : PlongeeLayout::fields()) {
        if (!f.readIn(version))
            continue;
        switch (f.kind) {
        case Kind::Samples: coder.encodeObject(dive.*(f.samples)); break;
        case Kind::String: coder.encodeObject(dive.*(f.string)); break;
        case Kind::Date: coder.encodeObject(dive.*(f.date)); break;
        case Kind::Int: coder.encodeValueOfObjCType("i", dive.*(f.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", dive.*(f.real)); break;
        // The stop depths are "i" items carrying the float's bits: 3.0 m is 0x40400000, not 3.
        case Kind::FloatBits: coder.encodeValueOfObjCType("i", std::bit_cast<qint32>(dive.*(f.real))); break;
        }
    }
}

void decodeItems(ArchiveDecoder &coder, Plongee &dive, qint32 version)
{
    for (const Field &f : PlongeeLayout::fields()) {
        if (!f.readIn(version))
            continue;
        switch (f.kind) {
        case Kind::Samples: {
            std::optional<NumberArray> &samples = dive.*(f.samples);
            coder.decodeObject(samples);
            // An array stored as nil becomes an empty one, so a dive saved with nullopt does not
            // compare equal after reopening.
            if (!samples)
                samples.emplace();
            break;
        }
        case Kind::String: coder.decodeObject(dive.*(f.string)); break;
        case Kind::Date: coder.decodeObject(dive.*(f.date)); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", dive.*(f.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", dive.*(f.real)); break;
        case Kind::FloatBits: {
            qint32 bits = 0;
            coder.decodeValueOfObjCType("i", bits);
            dive.*(f.real) = std::bit_cast<float>(bits);
            break;
        }
        }
        // Stops at the first failure, leaving the dive partly filled and its ponies unfolded.
        if (coder.failed())
            return;
    }
    // Runs after the loop, once both the pony and the bail-out values have been read.
    if (version <= 26)
        PlongeeLayout::foldPonies(dive);
}

QByteArray archive(const QList<Plongee> &dives)
{
    return archivedDataWithRootObject(dives);
}

Result unarchive(QByteArrayView data)
{
    ReadResult<QList<Plongee>> read = unarchiveObjectWithData<Plongee>(data);
    // One failure gives up the whole list, and only the reason is passed on.
    if (!read.value)
        return {std::nullopt, read.error};
    return {std::move(read.value), {}};
}

} // namespace PlongeeArchive
