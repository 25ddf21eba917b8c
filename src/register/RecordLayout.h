#pragma once
// The archive layout of a register record as one table: every item of every stored class version in
// stream order, with the versions that carry it. Encoding, decoding, the old-version fixtures and key
// access all walk the same table. A record with one stored layout leaves every range at its default and
// reads every version alike.

#include "platform/KeyValue.h"
#include "platform/ReadError.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "platform/archive/ArchiveValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <limits>
#include <span>

namespace RecordLayout {

enum class Kind {
    String,       // object: string (or nil)
    Date,         // object: date (or nil)
    Int,          // "i" item
    Float,        // "f" item
    IntAsFloat,   // a float field that an older version stored as an "i" item
    IntAsText,    // a text field that an older version stored as an "i" item, read back as its decimal text
    Image,        // object: image (or nil), kept as the image file's bytes
    Texts,        // a fixed group of texts, one object each, each with its own key
};

// What a string, date or image slot holding an object of another class does to the read.
enum class Misfit {
    Fails,           // the file is refused
    ReadsAsAbsent,   // the field reads as absent and the rest of the record is still read
};

// An item that no later version dropped carries on to the newest.
constexpr qint32 kAnyVersion = std::numeric_limits<qint32>::max();

// A group of texts inside the record (a week of opening hours): its texts in archive order and their keys.
template <typename R>
struct TextGroup {
    std::span<QString> (*of)(R &) = nullptr;
    std::span<const QString> (*ofConst)(const R &) = nullptr;
    const char *(*key)(int index) = nullptr;
    int count = 0;
};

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
    QByteArray R::*bytes = nullptr;
    TextGroup<R> texts = {};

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
// The "i" item of the versions up to `to`, for a field the later versions store as "f".
template <typename R>
constexpr Field<R> intAsFloat(const char *n, float R::*m, qint32 to)
{
    return {n, Kind::IntAsFloat, 0, to, nullptr, nullptr, nullptr, m};
}
// The "i" item of the versions up to `to`, for a field the later versions store as a string.
template <typename R>
constexpr Field<R> intAsText(const char *n, QString R::*m, qint32 to)
{
    return {n, Kind::IntAsText, 0, to, m};
}
template <typename R>
constexpr Field<R> image(const char *n, QByteArray R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {n, Kind::Image, from, to, nullptr, nullptr, nullptr, nullptr, m};
}

namespace detail {
template <auto Member>
struct MemberOf;
template <typename R, typename G, G R::*Member>
struct MemberOf<Member> {
    using Record = R;
    using Group = G;
};
} // namespace detail

// A member whose type gives its texts (texts()), their number (kCount) and their keys (static key(int)).
template <auto Member>
constexpr Field<typename detail::MemberOf<Member>::Record> texts(const char *n, qint32 from = 0,
                                                                 qint32 to = kAnyVersion)
{
    using R = typename detail::MemberOf<Member>::Record;
    using G = typename detail::MemberOf<Member>::Group;
    Field<R> field{n, Kind::Texts, from, to};
    field.texts = {[](R &r) { return std::span<QString>((r.*Member).texts()); },
                   [](const R &r) { return std::span<const QString>((r.*Member).texts()); }, &G::key, G::kCount};
    return field;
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

inline void decodeText(ArchiveDecoder &coder, QString &out, Misfit misfit)
{
    if (misfit == Misfit::Fails)
        coder.decodeObject(out);
    else
        decodeText(coder, out);
}

inline void decodeDate(ArchiveDecoder &coder, QDateTime &out, Misfit misfit)
{
    if (misfit == Misfit::Fails)
        coder.decodeObject(out);
    else
        decodeDate(coder, out);
}

// An image's bytes are kept as stored; the bounded image reader looks at them only when they are shown.
inline void decodeImage(ArchiveDecoder &coder, QByteArray &out, const char *name, Misfit misfit)
{
    ArchiveValue v;
    if (!coder.decodeObject(v))
        return;
    if (v.kind() == ArchiveValue::Kind::Image)
        out = v.toByteArray();
    else if (v.isNil() || misfit == Misfit::ReadsAsAbsent)
        out = QByteArray();
    else
        coder.fail(ReadError::Code::WrongFormat, QStringLiteral("the %1 is not an image").arg(QLatin1String(name)));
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
        case Kind::IntAsFloat:   // the same field as its "f" item
        case Kind::IntAsText:    // the same field as its object item
            break;
        case Kind::Image: kv.add(key, field.bytes); break;
        case Kind::Texts: {
            const TextGroup<R> group = field.texts;
            for (int at = 0; at < group.count; ++at)
                kv.add(QString::fromLatin1(group.key(at)), ValueKind::String,
                       [group, at](const R &r) { return QVariant(group.ofConst(r)[size_t(at)]); },
                       [group, at](R &r, const QVariant &v) {
                           if (v.isValid() && !v.canConvert<QString>())
                               return false;
                           group.of(r)[size_t(at)] = v.isValid() ? v.toString() : QString();
                           return true;
                       });
            break;
        }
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
        // Only old-version fixtures write these two: those versions kept whole numbers.
        case Kind::IntAsFloat: coder.encodeValueOfObjCType("i", qint32(r.*(field.real))); break;
        case Kind::IntAsText: coder.encodeValueOfObjCType("i", (r.*(field.string)).toInt()); break;
        case Kind::Image:
            if ((r.*(field.bytes)).isNull())
                coder.encodeNil();
            else
                coder.encodeObject(ArchiveValue::encodedImage(r.*(field.bytes)));
            break;
        case Kind::Texts:
            for (const QString &text : field.texts.ofConst(r))
                coder.encodeObject(text);
            break;
        }
    }
}

template <typename R>
void decodeItems(std::span<const Field<R>> fields, ArchiveDecoder &coder, R &r, qint32 version,
                 Misfit misfit = Misfit::Fails)
{
    for (const Field<R> &field : fields) {
        if (!field.readIn(version))
            continue;
        switch (field.kind) {
        case Kind::String: decodeText(coder, r.*(field.string), misfit); break;
        case Kind::Date: decodeDate(coder, r.*(field.date), misfit); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", r.*(field.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", r.*(field.real)); break;
        case Kind::IntAsFloat: {
            qint32 whole = 0;
            coder.decodeValueOfObjCType("i", whole);
            r.*(field.real) = float(whole);
            break;
        }
        case Kind::IntAsText: {
            qint32 number = 0;
            if (coder.decodeValueOfObjCType("i", number))
                r.*(field.string) = QString::number(number);
            break;
        }
        case Kind::Image: decodeImage(coder, r.*(field.bytes), field.name, misfit); break;
        case Kind::Texts:
            for (QString &text : field.texts.of(r)) {
                decodeText(coder, text, misfit);
                if (coder.failed())
                    break;
            }
            break;
        }
        if (coder.failed())
            return;
    }
}

} // namespace RecordLayout
