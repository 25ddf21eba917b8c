#pragma once
// The archive layout of one Compresseur: its one layout, whatever class version a file records.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "registers/Compresseur.h"

namespace CompresseurLayout {

const RecordLayout::Layout<Compresseur> &layout();
const KeyValue<Compresseur> &keyValue();

} // namespace CompresseurLayout

template <>
struct ArchivedClass<Compresseur> : RecordLayout::ArchivedRecord<Compresseur, CompresseurLayout::layout> {};
