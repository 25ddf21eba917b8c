#pragma once
// The archive layout of one Structures, in stream order: its one layout, whatever class version a file
// records.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "directories/Structures.h"

namespace StructuresLayout {

const RecordLayout::Layout<Structures> &layout();
const KeyValue<Structures> &keyValue();

} // namespace StructuresLayout

template <>
struct ArchivedClass<Structures> : RecordLayout::ArchivedRecord<Structures, StructuresLayout::layout> {};
