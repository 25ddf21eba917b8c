#pragma once
// The archive layout of one Entreprises: every item of every stored class version, in stream order.

#include "directories/Entreprises.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "register/RecordLayout.h"

namespace EntreprisesLayout {

std::span<const RecordLayout::Field<Entreprises>> fields();
// Key access by property name; the hours by their own keys ("horaireLundi_1" ...).
const KeyValue<Entreprises> &keyValue();
// The items of one stored version. A version above the current one reads as the current one.
void encodeItems(ArchiveEncoder &coder, const Entreprises &firm, qint32 version);
void decodeItems(ArchiveDecoder &coder, Entreprises &firm, qint32 version);

} // namespace EntreprisesLayout

template <>
struct ArchivedClass<Entreprises> {
    static constexpr ArchiveClassLevel chain[] = {{Entreprises::kClassName, Entreprises::kClassVersion},
                                                  {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Entreprises &firm);
    static void decode(ArchiveDecoder &coder, Entreprises &firm);
};
