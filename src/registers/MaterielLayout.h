#pragma once
// The archive layout of one Materiel: every item of every stored class version, in stream order, with the
// versions that carry it. Encoding, decoding, the old-version fixtures and key access all walk this table.

#include "platform/KeyValue.h"
#include "register/RecordLayout.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "registers/Materiel.h"

#include <span>

class ArchiveDecoder;
class ArchiveEncoder;

namespace MaterielLayout {

using Kind = RecordLayout::Kind;
using Field = RecordLayout::Field<Materiel>;

std::span<const Field> fields();

// The stored version a file's number reads as: below 2 as 1, above 5 as 5.
qint32 effectiveVersion(qint32 stored);

// Key access by property name: the 29 fields, and "progress", the elapsed share of the inspection interval
// at the clock's now (the list's gauge column sorts by it).
const KeyValue<Materiel> &keyValue();

// The items of one stored version, in order, as they stand in the stream.
void encodeItems(ArchiveEncoder &coder, const Materiel &item, qint32 version);
void decodeItems(ArchiveDecoder &coder, Materiel &item, qint32 version);

// What a record read from an old version keeps of its texts: a date text that parses ("dd/M/yyyy", local
// time) fills its date; one that does not goes to the end of the notes. Run by decodeItems.
void keepOldDateTexts(Materiel &item, qint32 version);

} // namespace MaterielLayout

template <>
struct ArchivedClass<Materiel> {
    static constexpr ArchiveClassLevel chain[] = {{Materiel::kClassName, Materiel::kClassVersion}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const Materiel &item);
    static void decode(ArchiveDecoder &coder, Materiel &item);
};
