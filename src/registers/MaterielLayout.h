#pragma once
// The archive layout of one Materiel: every item of every stored class version, in stream order, with the
// versions that carry it. Encoding, decoding, the old-version fixtures and key access all walk this table.
// A record read from an old version keeps its date texts: one that parses ("dd/M/yyyy", local time) fills its
// date; one that does not goes to the end of the notes.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "registers/Materiel.h"

namespace MaterielLayout {

const RecordLayout::Layout<Materiel> &layout();

// Key access by property name: the 29 fields, and "progress", the elapsed share of the inspection interval
// at the clock's now (the list's gauge column sorts by it).
const KeyValue<Materiel> &keyValue();

} // namespace MaterielLayout

template <>
struct ArchivedClass<Materiel> : RecordLayout::ArchivedRecord<Materiel, MaterielLayout::layout> {};
