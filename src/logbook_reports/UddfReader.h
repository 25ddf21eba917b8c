#pragma once
// Dives of a UDDF file. Three layouts are read, in this order: UDDF 3.x (profiledata, repetitiongroup,
// dive with informationbeforedive and informationafterdive), the older layout with date, time and the
// temperatures directly under each dive, and the logbook's own first export (REPGROUP and DIVE holding a
// UDCF dive). SI units: kelvin, pascal, seconds, metres.

#include "logbook_reports/ImportedDive.h"

#include <QByteArrayView>

namespace UddfReader {

ImportResult read(QByteArrayView bytes);

} // namespace UddfReader
