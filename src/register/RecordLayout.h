#pragma once
// The archive layout of a register record as one table: every item of every stored class version in
// stream order, with the versions that carry it. Encoding, decoding, the old-version fixtures and key
// access all walk the same table.

#include "platform/KeyValue.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "platform/archive/ArchiveValue.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <limits>
#include <span>

namespace RecordLayout {

enum class Kind {
    String,   // object: string (or nil)
    Date,     // object: date (or nil)
    Int,      // "i" item
    Float,    // "f" item
    IntAsFloat,   // a float field that an older version stored as an "i" item
};

// An item that no later version dropped carries on to the newest.
constexpr qint32 kAnyVersion = std::numeric_limits<qint32>::max();

template <typename R>
struct Field {
    const char *name;
    Kind kind;
    qint32 firstVersion = 0;
    qint32 lastVersion = kAnyVersion;
    QString R::*string = nullptr;
    QDateTime R::*date = nullptr;
    qint32 R::*integer = nullptr;
    float R::*real = nullptr;

    bool readIn(qint32 version) const { return version >= firstVersion && version <= lastVersion; }
};

template <typename R>
constexpr Field<R> s(const char *n, QString R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {n, Kind::String, from, to, m};
}
template <typename R>
constexpr Field<R> d(const char *n, QDateTime R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {n, Kind::Date, from, to, nullptr, m};
}
template <typename R>
constexpr Field<R> i(const char *n, qint32 R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {n, Kind::Int, from, to, nullptr, nullptr, m};
}
template <typename R>
constexpr Field<R> f(const char *n, float R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {n, Kind::Float, from, to, nullptr, nullptr, nullptr, m};
}

// For the readers that keep the rest of a record when one slot is wrong: a string or a date slot holding
// an object of another class reads as absent, so the field never takes a value of the wrong kind.
inline void decodeText(ArchiveDecoder &coder, QString &out)
{
    ArchiveValue v;
    if (coder.decodeObject(v))
        out = v.isString() ? v.toString() : QString();
}

inline void decodeDate(ArchiveDecoder &coder, QDateTime &out)
{
    ArchiveValue v;
    if (coder.decodeObject(v))
        out = v.kind() == ArchiveValue::Kind::Date ? v.toDateTime() : QDateTime();
}

template <typename R>
KeyValue<R> keyValueOf(std::span<const Field<R>> fields)
{
    KeyValue<R> kv;
    for (const Field<R> &field : fields) {
        const QString key = QString::fromLatin1(field.name);
        switch (field.kind) {
        case Kind::String: kv.add(key, field.string); break;
        case Kind::Date: kv.add(key, field.date); break;
        case Kind::Int: kv.add(key, field.integer); break;
        case Kind::Float: kv.add(key, field.real); break;
        case Kind::IntAsFloat: break;   // the same field as its "f" item
        }
    }
    return kv;
}

template <typename R>
void encodeItems(std::span<const Field<R>> fields, ArchiveEncoder &coder, const R &r, qint32 version)
{
    for (const Field<R> &field : fields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: coder.encodeObject(r.*(field.string)); break;
        case Kind::Date: coder.encodeObject(r.*(field.date)); break;
        case Kind::Int: coder.encodeValueOfObjCType("i", r.*(field.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", r.*(field.real)); break;
        case Kind::IntAsFloat:
            // Only old-version fixtures write this: those versions kept whole numbers.
            coder.encodeValueOfObjCType("i", qint32(r.*(field.real)));
            break;
        }
    }
}

template <typename R>
void decodeItems(std::span<const Field<R>> fields, ArchiveDecoder &coder, R &r, qint32 version)
{
    for (const Field<R> &field : fields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: coder.decodeObject(r.*(field.string)); break;
        case Kind::Date: coder.decodeObject(r.*(field.date)); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", r.*(field.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", r.*(field.real)); break;
        case Kind::IntAsFloat: {
            qint32 whole = 0;
            coder.decodeValueOfObjCType("i", whole);
            r.*(field.real) = float(whole);
            break;
        }
        }
        if (coder.failed())
            return;
    }
}

} // namespace RecordLayout
