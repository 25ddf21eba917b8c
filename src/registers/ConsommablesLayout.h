#pragma once
// The archive layout of one Consommables: every item of every stored class version, in stream order, with
// the versions that carry it. Encoding, decoding, the old-version fixtures and key access walk this table.

#include "platform/KeyValue.h"
#include "register/RecordLayout.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "registers/Consommables.h"

#include <span>

class ArchiveDecoder;
class ArchiveEncoder;

namespace ConsommablesLayout {

using Kind = RecordLayout::Kind;
using Field = RecordLayout::Field<Consommables>;

std::span<const Field> fields();

// Key access by property name: the ten fields, and "progress", the fill level the list's gauge column
// shows and sorts by.
const KeyValue<Consommables> &keyValue();

// A stored version below 1 reads as 1, one above 3 as 3.
void encodeItems(ArchiveEncoder &coder, const Consommables &item, qint32 version);
void decodeItems(ArchiveDecoder &coder, Consommables &item, qint32 version);

} // namespace ConsommablesLayout

template <>
struct ArchivedClass<Consommables> {
    static constexpr ArchiveClassLevel chain[] = {{Consommables::kClassName, Consommables::kClassVersion},
                                                  {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Consommables &item);
    static void decode(ArchiveDecoder &coder, Consommables &item);
};
