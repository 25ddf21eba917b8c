#pragma once
// The archive layout of one Plongee: every field the record archives or once archived, in stream order,
// with the item kind and the stored versions that carry it. Encoding, decoding, the older-layout fixture
// builder and key access by property name all walk this one table.

#include "logbook/Plongee.h"
#include "platform/KeyValue.h"

#include <QAnyStringView>
#include <QVariant>

#include <span>

namespace PlongeeLayout {

enum class Kind {
    Samples,     // object: mutable array of numbers (or nil)
    String,      // object: string (or nil)
    Date,        // object: date (or nil)
    Int,         // "i" item
    Float,       // "f" item
    FloatBits,   // float field carried as an "i" item holding its 32-bit pattern
};

struct Field {
    const char *name;   // property name = key
    Kind kind;
    qint32 firstVersion;   // oldest stored version that carries the item (0: every version)
    qint32 lastVersion;    // newest stored version that carries it
    std::optional<NumberArray> Plongee::*samples = nullptr;
    QString Plongee::*string = nullptr;
    QDateTime Plongee::*date = nullptr;
    qint32 Plongee::*integer = nullptr;
    float Plongee::*real = nullptr;   // Float and FloatBits

    bool readIn(qint32 version) const { return version >= firstVersion && version <= lastVersion; }
    bool isObject() const { return kind == Kind::Samples || kind == Kind::String || kind == Kind::Date; }
};

// Every item in stream order, including those that only older versions carry.
std::span<const Field> fields();

// The field of a property name, or nullptr.
const Field *field(QAnyStringView name);

// Key access by property name, for tables, sorting, find, exports and cards: numbers as int or
// float, strings as QString (null = absent), dates as QDateTime, sample arrays as NumberArray
// (kind Object; an absent array reads as an empty one, and storing no value stores an empty one).
const KeyValue<Plongee> &keyValue();
// Shorthands of keyValue(): an unknown key reads as an invalid QVariant and writes nothing.
QVariant value(const Plongee &dive, QAnyStringView name);
bool setValue(Plongee &dive, QAnyStringView name, const QVariant &value);

// Files of version 26 and older: each pony value of 1 or more replaces its bail-out value.
void foldPonies(Plongee &dive);

} // namespace PlongeeLayout
