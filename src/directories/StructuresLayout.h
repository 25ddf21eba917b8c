#pragma once
// The archive layout of one Structures, in stream order.

#include "directories/Structures.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "register/RecordLayout.h"

namespace StructuresLayout {

std::span<const RecordLayout::Field<Structures>> fields();
const KeyValue<Structures> &keyValue();
void encodeItems(ArchiveEncoder &coder, const Structures &structure);
void decodeItems(ArchiveDecoder &coder, Structures &structure);

} // namespace StructuresLayout

template <>
struct ArchivedClass<Structures> {
    static constexpr ArchiveClassLevel chain[] = {{Structures::kClassName, Structures::kClassVersion},
                                                  {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Structures &structure);
    static void decode(ArchiveDecoder &coder, Structures &structure);
};
