#pragma once
// The archive layout of one Epaves: every item of every stored class version, in stream order, with the
// versions that carry it. Encoding, decoding, the old-version fixtures and key access all walk this table.

#include "directories/Epaves.h"
#include "platform/KeyValue.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "register/RecordLayout.h"

#include <span>

namespace EpavesLayout {

using Kind = RecordLayout::Kind;
using Field = RecordLayout::Field<Epaves>;

std::span<const Field> fields();

// Key access by property name (the 48 fields; the photo as its bytes, kind Data).
const KeyValue<Epaves> &keyValue();

// The items of one stored version, in order. A version above the current one reads as the current one.
void encodeItems(ArchiveEncoder &coder, const Epaves &wreck, qint32 version);
void decodeItems(ArchiveDecoder &coder, Epaves &wreck, qint32 version);

} // namespace EpavesLayout

template <>
struct ArchivedClass<Epaves> {
    static constexpr ArchiveClassLevel chain[] = {{Epaves::kClassName, Epaves::kClassVersion}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Epaves &wreck);
    static void decode(ArchiveDecoder &coder, Epaves &wreck);
};
