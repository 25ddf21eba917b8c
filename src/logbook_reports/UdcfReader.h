#pragma once
// Dives of a UDCF file: the REPGROUP's DIVE elements, element names in either case, metric or imperial
// units, gas shares as fractions or percentages, tank pressures in bar or pascal. Read as a stream.

#include "logbook_reports/ImportedDive.h"

#include <QByteArrayView>

#include <functional>

class QIODevice;
class XmlStream;
struct _xmlNode;
struct XmlError;

namespace UdcfReader {

ImportError read(QIODevice &in, const DiveSink &sink, const ImportProgress &progress = {});
ImportResult read(QByteArrayView bytes);

// One DIVE element (also what the UDDF reader finds in files of the logbook's first UDDF export).
ImportedDive readDive(const _xmlNode *dive, bool imperial);

// What both readers share: the stream over the file, each element handed to `visit` (the root first), which
// says whether to enter it, skip it, or stop; the progress after each element; the refusals.
// Moved: the visit moved the stream on itself; the element it stands on (if any) is the next one visited.
enum class Visit { Enter, Skip, Stop, Moved };
ImportError readStream(QIODevice &in, const std::function<Visit(XmlStream &)> &visit, const ImportProgress &progress,
                       const char *noDive, const int &dives);
// Every dive of the bytes, through a reader of the device form.
ImportResult readAll(QByteArrayView bytes, ImportError (*read)(QIODevice &, const DiveSink &, const ImportProgress &));

} // namespace UdcfReader
