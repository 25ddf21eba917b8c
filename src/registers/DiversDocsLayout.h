#pragma once
// The archive layout of one DiversDocs: its one layout, whatever class version a file records.

#include "platform/archive/ArchiveClassLevel.h"
#include "register/RecordLayout.h"
#include "registers/DiversDocs.h"

namespace DiversDocsLayout {

std::span<const RecordLayout::Field<DiversDocs>> fields();
const KeyValue<DiversDocs> &keyValue();

} // namespace DiversDocsLayout

template <>
struct ArchivedClass<DiversDocs> {
    static constexpr ArchiveClassLevel chain[] = {{DiversDocs::kClassName, DiversDocs::kClassVersion}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const DiversDocs &doc);
    static void decode(ArchiveDecoder &coder, DiversDocs &doc);
};
