#pragma once
// The archive layout of one Epaves: every item of every stored class version, in stream order, with the
// versions that carry it. Encoding, decoding, the old-version fixtures and key access all walk this table.

#include "directories/Epaves.h"
#include "platform/KeyValue.h"
#include "platform/archive/ArchiveClassLevel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <span>

class ArchiveDecoder;
class ArchiveEncoder;

namespace EpavesLayout {

enum class Kind {
    String,       // object: string (or nil)
    Date,         // object: date (or nil)
    Image,        // object: image (or nil)
    Int,          // "i" item
    Float,        // "f" item
    IntAsFloat,   // a float field that old versions stored as an "i" item
};

struct Field {
    const char *name;
    Kind kind;
    qint32 firstVersion;
    qint32 lastVersion;
    QString Epaves::*string = nullptr;
    QDateTime Epaves::*date = nullptr;
    QByteArray Epaves::*bytes = nullptr;
    qint32 Epaves::*integer = nullptr;
    float Epaves::*real = nullptr;

    bool readIn(qint32 version) const { return version >= firstVersion && version <= lastVersion; }
};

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
