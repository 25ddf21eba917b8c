#pragma once
// The archive layout of one Epaves: every item of every stored class version, in stream order, with the
// versions that carry it. Encoding, decoding, the old-version fixtures and key access all walk this table.

#include "directories/Epaves.h"
#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"

namespace EpavesLayout {

const RecordLayout::Layout<Epaves> &layout();

// Key access by property name (the 48 fields; the photo as its bytes, kind Data).
const KeyValue<Epaves> &keyValue();

} // namespace EpavesLayout

template <>
struct ArchivedClass<Epaves> : RecordLayout::ArchivedRecord<Epaves, EpavesLayout::layout> {};
