#pragma once
// The archive layout of one Rebreather intervention: versions 1 to 4, the fourth written.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "registers/Rebreather.h"

namespace RebreatherLayout {
const RecordLayout::Layout<Rebreather> &layout();
const KeyValue<Rebreather> &keyValue();
} // namespace RebreatherLayout

template <>
struct ArchivedClass<Rebreather> : RecordLayout::ArchivedRecord<Rebreather, RebreatherLayout::layout> {};
