#pragma once
// How a dive is archived: the record class "Plongee" with its version, the items of any stored version, and
// the logbook file (one root array of dives).

#include "logbook/Plongee.h"
#include "platform/ReadError.h"
#include "platform/archive/ArchiveClassLevel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class ArchiveDecoder;
class ArchiveEncoder;

template <>
struct ArchivedClass<Plongee> {
    static constexpr ArchiveClassLevel chain[] = {{Plongee::kClassName, Plongee::kClassVersion}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Plongee &dive);
    static void decode(ArchiveDecoder &coder, Plongee &dive);
};

namespace PlongeeArchive {

// The items a record of the given stored version carries, in order. The writer uses 27; the older versions
// serve the fixtures of old files.
void encodeItems(ArchiveEncoder &coder, const Plongee &dive, qint32 version);
// Reads the items of the version recorded for "Plongee", then folds the pony tanks of old files into the
// bail-outs. Absent sample arrays become empty ones, as the record's setters make them.
void decodeItems(ArchiveDecoder &coder, Plongee &dive, qint32 version);

// The native logbook file.
QByteArray archive(const QList<Plongee> &dives);
struct Result {
    std::optional<QList<Plongee>> dives;   // all the dives, or none
    ReadError error;                       // why not: the decoder's refusal, kind and byte
};
Result unarchive(QByteArrayView data);

} // namespace PlongeeArchive
