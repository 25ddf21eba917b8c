#pragma once
// The UDDF 3.2 document of a logbook, as the official schema wants it: SI units, one mix per distinct
// gas, one repetition group holding every dive in array order. Written from the dive records alone.

#include "logbook/Plongee.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <functional>

namespace UddfWriter {

inline constexpr const char *kNamespace = "http://www.streit.cc/uddf/3.2/";

// progress is told the dives written before each dive; false stops the document there, cut short, for the
// caller to drop.
QByteArray write(const QList<Plongee> &dives, const QDateTime &now,
                 const std::function<bool(qint64 done, qint64 total)> &progress = {});

} // namespace UddfWriter
