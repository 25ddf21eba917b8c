#pragma once
// The archive layout of one DiversDocs: its one layout, whatever class version a file records.

#include "platform/KeyValue.h"
#include "platform/archive/RecordLayout.h"
#include "registers/DiversDocs.h"

namespace DiversDocsLayout {

const RecordLayout::Layout<DiversDocs> &layout();
const KeyValue<DiversDocs> &keyValue();

} // namespace DiversDocsLayout

template <>
struct ArchivedClass<DiversDocs> : RecordLayout::ArchivedRecord<DiversDocs, DiversDocsLayout::layout> {};
