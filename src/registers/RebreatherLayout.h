#pragma once
// The archive layout of one Rebreather intervention: versions 1 to 4, the fourth written.

#include "platform/KeyValue.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "registers/Rebreather.h"
#include "register/RecordLayout.h"

#include <span>

namespace RebreatherLayout {
std::span<const RecordLayout::Field<Rebreather>> fields();
const KeyValue<Rebreather> &keyValue();
// The items of one stored version; below 2 (also 0) reads as 1, above 4 as 4.
qint32 layoutVersion(qint32 storedVersion);
void encodeItems(ArchiveEncoder &coder, const Rebreather &r, qint32 version);
void decodeItems(ArchiveDecoder &coder, Rebreather &r, qint32 version);
} // namespace RebreatherLayout

template <>
struct ArchivedClass<Rebreather> {
    static constexpr ArchiveClassLevel chain[] = {{Rebreather::kClassName, Rebreather::kClassVersion},
                                                  {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Rebreather &r);
    static void decode(ArchiveDecoder &coder, Rebreather &r);
};
