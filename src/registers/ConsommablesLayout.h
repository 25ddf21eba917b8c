#pragma once
// The archive layout of one Consommables: every item of every stored class version, in stream order, with
// the versions that carry it. Encoding, decoding, the old-version fixtures and key access walk this table.

#include "platform/KeyValue.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "registers/Consommables.h"

#include <span>

class ArchiveDecoder;
class ArchiveEncoder;

namespace ConsommablesLayout {

enum class Kind {
    String,       // object: string (or nil)
    Date,         // object: date (or nil)
    Int,          // "i" item
    Float,        // "f" item
    IntAsFloat,   // a float field that version 1 stored as an "i" item
};

struct Field {
    const char *name;
    Kind kind;
    qint32 firstVersion;
    qint32 lastVersion;
    QString Consommables::*string = nullptr;
    QDateTime Consommables::*date = nullptr;
    qint32 Consommables::*integer = nullptr;
    float Consommables::*real = nullptr;

    bool readIn(qint32 version) const { return version >= firstVersion && version <= lastVersion; }
};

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
