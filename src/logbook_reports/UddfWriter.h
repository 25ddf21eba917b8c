#pragma once
// The UDDF 3.2 document of a logbook, as the official schema wants it: SI units, one mix per distinct
// gas, one repetition group holding every dive in array order. Written from the dive records alone.

#include "logbook/Plongee.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace UddfWriter {

inline constexpr const char *kNamespace = "http://www.streit.cc/uddf/3.2/";

QByteArray write(const QList<Plongee> &dives, const QDateTime &now);

} // namespace UddfWriter
