#pragma once
// Dives of a UDDF file. Three layouts are read: UDDF 3.x (profiledata, repetitiongroup, dive with
// informationbeforedive and informationafterdive), the older layout with date, time and the temperatures
// directly under each dive, and the logbook's own first export (REPGROUP and DIVE holding a UDCF dive).
// SI units: kelvin, pascal, seconds, metres. The file is read as a stream, one dive at a time.

#include "logbook_reports/ImportedDive.h"

#include <QByteArrayView>

class QIODevice;

namespace UddfReader {

// Hands each dive to the sink as it is read; an error once some dives were handed means the file is broken
// further on, and the caller drops what it was given.
ImportError read(QIODevice &in, const DiveSink &sink, const ImportProgress &progress = {});
// Every dive of the bytes at once.
ImportResult read(QByteArrayView bytes);

} // namespace UddfReader
