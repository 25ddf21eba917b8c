#pragma once
// The archive layout of a record with one stored layout, as one table: each item in stream order, its kind and
// the record member it fills. The coder, key access by property name and the tests' fixtures all walk the same
// table. Files of any class version read in this one layout.

#include "platform/KeyValue.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "platform/archive/ArchiveValue.h"
#include "register/RecordLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <span>

namespace FlatLayout {

enum class Kind {
    String,   // object: string (or nil)
    Date,     // object: date (or nil)
    Int,      // "i" item
    Float,    // "f" item
    Image,    // object: image (or nil), kept as the image file's bytes
};

template <typename R>
struct Field {
    const char *name;
    Kind kind;
    QString R::*string = nullptr;
    QDateTime R::*date = nullptr;
    qint32 R::*integer = nullptr;
    float R::*real = nullptr;
    QByteArray R::*bytes = nullptr;
};

template <typename R>
constexpr Field<R> text(const char *n, QString R::*m) { return {n, Kind::String, m}; }
template <typename R>
constexpr Field<R> date(const char *n, QDateTime R::*m) { return {n, Kind::Date, nullptr, m}; }
template <typename R>
constexpr Field<R> integer(const char *n, qint32 R::*m) { return {n, Kind::Int, nullptr, nullptr, m}; }
template <typename R>
constexpr Field<R> real(const char *n, float R::*m) { return {n, Kind::Float, nullptr, nullptr, nullptr, m}; }
template <typename R>
constexpr Field<R> image(const char *n, QByteArray R::*m)
{
    return {n, Kind::Image, nullptr, nullptr, nullptr, nullptr, m};
}

template <typename R>
KeyValue<R> keyValue(std::span<const Field<R>> fields)
{
    KeyValue<R> kv;
    for (const Field<R> &f : fields) {
        const QString key = QString::fromLatin1(f.name);
        switch (f.kind) {
        case Kind::String: kv.add(key, f.string); break;
        case Kind::Date: kv.add(key, f.date); break;
        case Kind::Int: kv.add(key, f.integer); break;
        case Kind::Float: kv.add(key, f.real); break;
        case Kind::Image: kv.add(key, f.bytes); break;
        }
    }
    return kv;
}

template <typename R>
void encodeItems(ArchiveEncoder &coder, const R &r, std::span<const Field<R>> fields)
{
    for (const Field<R> &f : fields) {
        switch (f.kind) {
        case Kind::String: coder.encodeObject(r.*(f.string)); break;
        case Kind::Date: coder.encodeObject(r.*(f.date)); break;
        case Kind::Int: coder.encodeValueOfObjCType("i", r.*(f.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", r.*(f.real)); break;
        case Kind::Image:
            if ((r.*(f.bytes)).isNull())
                coder.encodeNil();
            else
                coder.encodeObject(ArchiveValue::encodedImage(r.*(f.bytes)));
            break;
        }
    }
}

// A string, date or image slot holding an object of another class reads as absent: the field never takes a
// value of the wrong kind, and the rest of the record is still read. An image's bytes are kept as stored; the
// bounded reader looks at them only when they are shown.
template <typename R>
void decodeItems(ArchiveDecoder &coder, R &r, std::span<const Field<R>> fields)
{
    for (const Field<R> &f : fields) {
        ArchiveValue v;
        switch (f.kind) {
        case Kind::String: RecordLayout::decodeText(coder, r.*(f.string)); break;
        case Kind::Date: RecordLayout::decodeDate(coder, r.*(f.date)); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", r.*(f.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", r.*(f.real)); break;
        case Kind::Image:
            if (coder.decodeObject(v))
                r.*(f.bytes) = v.kind() == ArchiveValue::Kind::Image ? v.toByteArray() : QByteArray();
            break;
        }
        if (coder.failed())
            return;
    }
}

} // namespace FlatLayout
