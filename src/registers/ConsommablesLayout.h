#pragma once
// The archive layout of one Consommables: every item of every stored class version, in stream order, with
// the versions that carry it. Encoding, decoding, the old-version fixtures and key access walk this table.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "registers/Consommables.h"

namespace ConsommablesLayout {

const RecordLayout::Layout<Consommables> &layout();

// Key access by property name: the ten fields, and "progress", the fill level the list's gauge column
// shows and sorts by.
const KeyValue<Consommables> &keyValue();

} // namespace ConsommablesLayout

template <>
struct ArchivedClass<Consommables> : RecordLayout::ArchivedRecord<Consommables, ConsommablesLayout::layout> {};
