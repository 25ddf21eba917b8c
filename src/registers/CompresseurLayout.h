#pragma once
// The archive layout of one Compresseur. Every stored class version is read in the one layout.

#include "platform/KeyValue.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "registers/Compresseur.h"
#include "register/RecordLayout.h"

#include <span>

namespace CompresseurLayout {
std::span<const RecordLayout::Field<Compresseur>> fields();
const KeyValue<Compresseur> &keyValue();
} // namespace CompresseurLayout

template <>
struct ArchivedClass<Compresseur> {
    static constexpr ArchiveClassLevel chain[] = {{Compresseur::kClassName, Compresseur::kClassVersion},
                                                  {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Compresseur &service);
    static void decode(ArchiveDecoder &coder, Compresseur &service);
};
