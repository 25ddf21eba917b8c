#pragma once
// How a dive is archived: the record class "Plongee" with its version, its items by the one layout table,
// and the logbook file (one root array of dives).

#include "logbook/Plongee.h"
#include "logbook/PlongeeLayout.h"
#include "platform/ReadError.h"
#include "platform/archive/RecordLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>

// Written in version 27, read in the version the file records for "Plongee". Absent sample arrays read as
// empty ones, as the record's setters make them.
template <>
struct ArchivedClass<Plongee> : RecordLayout::ArchivedRecord<Plongee, PlongeeLayout::layout> {};

namespace PlongeeArchive {

// The native logbook file.
QByteArray archive(const QList<Plongee> &dives);
struct Result {
    std::optional<QList<Plongee>> dives;   // all the dives, or none
    ReadError error;                       // why not: the decoder's refusal, kind and byte
};
// readUpTo: see unarchiveObjectWithData.
Result unarchive(QByteArrayView data, const std::function<void(qint64)> &readUpTo = {});

} // namespace PlongeeArchive
