#pragma once
// Dives of a UDCF file: the last REPGROUP's DIVE elements, element names in either case, metric or
// imperial units, gas shares as fractions or percentages, tank pressures in bar or pascal.

#include "logbook_reports/ImportedDive.h"

#include <QByteArrayView>

struct _xmlNode;
struct XmlError;

namespace UdcfReader {

ImportResult read(QByteArrayView bytes);

// One DIVE element (also what the UDDF reader finds in files of the logbook's first UDDF export).
ImportedDive readDive(const _xmlNode *dive, bool imperial);

// Why a document that could not be parsed imports nothing (for both readers).
ImportError importErrorOf(const XmlError &error);

} // namespace UdcfReader
