#pragma once
// The archive layout of a record class as one table: every item of every stored class version in stream
// order, with the versions that carry it. Encoding, decoding, the old-version fixtures and key access all walk
// the same table. A record with one stored layout leaves every range at its default and reads every version
// alike.

#include "platform/KeyValue.h"
#include "platform/ReadError.h"
#include "platform/archive/ArchiveClassLevel.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/ArchiveValue.h"
#include "platform/archive/NumberArray.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <span>

namespace RecordLayout {

enum class Kind {
    Samples,      // object: mutable array of numbers (or nil, read back as an empty array); refused when of
                  // another class, whatever the misfit rule
    String,       // object: string (or nil)
    Date,         // object: date (or nil)
    Int,          // "i" item
    Float,        // "f" item
    FloatBits,    // a float field carried as an "i" item holding its 32-bit pattern
    IntAsFloat,   // a float field that an older version stored as an "i" item
    IntAsText,    // a text field that an older version stored as an "i" item, read back as its decimal text
    Image,        // object: image (or nil), kept as the image file's bytes, or any other object as stored
    Texts,        // a fixed group of texts, one object each, each with its own key
};

// What a string or date slot holding an object of another class does to the read.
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
    float R::*real = nullptr;   // Float, FloatBits and IntAsFloat
    QByteArray R::*bytes = nullptr;
    std::optional<NumberArray> R::*samples = nullptr;
    TextGroup<R> texts = {};

    bool readIn(qint32 version) const { return version >= firstVersion && version <= lastVersion; }
};

template <typename R>
constexpr Field<R> s(const char *n, QString R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::String, .firstVersion = from, .lastVersion = to, .string = m};
}
template <typename R>
constexpr Field<R> d(const char *n, QDateTime R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::Date, .firstVersion = from, .lastVersion = to, .date = m};
}
template <typename R>
constexpr Field<R> i(const char *n, qint32 R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::Int, .firstVersion = from, .lastVersion = to, .integer = m};
}
template <typename R>
constexpr Field<R> f(const char *n, float R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::Float, .firstVersion = from, .lastVersion = to, .real = m};
}
template <typename R>
constexpr Field<R> bits(const char *n, float R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::FloatBits, .firstVersion = from, .lastVersion = to, .real = m};
}
template <typename R>
constexpr Field<R> samples(const char *n, std::optional<NumberArray> R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::Samples, .firstVersion = from, .lastVersion = to, .samples = m};
}
// The "i" item of the versions up to `to`, for a field the later versions store as "f".
template <typename R>
constexpr Field<R> intAsFloat(const char *n, float R::*m, qint32 to)
{
    return {.name = n, .kind = Kind::IntAsFloat, .lastVersion = to, .real = m};
}
// The "i" item of the versions up to `to`, for a field the later versions store as a string.
template <typename R>
constexpr Field<R> intAsText(const char *n, QString R::*m, qint32 to)
{
    return {.name = n, .kind = Kind::IntAsText, .lastVersion = to, .string = m};
}
template <typename R>
constexpr Field<R> image(const char *n, QByteArray R::*m, qint32 from = 0, qint32 to = kAnyVersion)
{
    return {.name = n, .kind = Kind::Image, .firstVersion = from, .lastVersion = to, .bytes = m};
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

// A record class's whole layout: its table, the stored versions it tells apart (a version outside them reads
// as the nearer one: a record of one layout gives both as its class version), the misfit rule, and what a
// read of an old version leaves to mend in the record.
template <typename R>
struct Layout {
    std::span<const Field<R>> fields;
    qint32 oldest = 0;
    qint32 newest = R::kClassVersion;
    Misfit misfit = Misfit::Fails;
    void (*afterRead)(R &record, qint32 version) = nullptr;

    qint32 versionRead(qint32 stored) const { return std::clamp(stored, oldest, newest); }
};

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

// A photo slot keeps whatever object it holds (ArchiveImage): a photo is never lost because its object is not
// one we know; the bounded image reader looks at it only when it is shown.
inline void decodeImage(ArchiveDecoder &coder, QByteArray &out)
{
    ArchiveImage::decode(coder, out);
}

// Key access by property name: numbers as int or float, strings as QString (null = absent), dates as
// QDateTime, images as their bytes, sample arrays as NumberArray (kind Object; an absent array reads as an
// empty one, and storing no value stores an empty one, as the record's setters do), each text of a group
// by its own key.
template <typename R>
KeyValue<R> keyValueOf(std::span<const Field<R>> fields)
{
    KeyValue<R> kv;
    for (const Field<R> &field : fields) {
        const QString key = QString::fromLatin1(field.name);
        switch (field.kind) {
        case Kind::Samples: {
            const auto member = field.samples;
            kv.add(
                key, ValueKind::Object,
                [member](const R &r) { return QVariant::fromValue((r.*member).value_or(NumberArray())); },
                [member](R &r, const QVariant &v) {
                    if (!v.isValid() || v.isNull()) {
                        r.*member = NumberArray();
                        return true;
                    }
                    if (!v.canConvert<NumberArray>())
                        return false;
                    r.*member = v.value<NumberArray>();
                    return true;
                });
            break;
        }
        case Kind::String: kv.add(key, field.string); break;
        case Kind::Date: kv.add(key, field.date); break;
        case Kind::Int: kv.add(key, field.integer); break;
        case Kind::Float:
        case Kind::FloatBits: kv.add(key, field.real); break;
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
        case Kind::Samples: coder.encodeObject(r.*(field.samples)); break;
        case Kind::String: coder.encodeObject(r.*(field.string)); break;
        case Kind::Date: coder.encodeObject(r.*(field.date)); break;
        case Kind::Int: coder.encodeValueOfObjCType("i", r.*(field.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", r.*(field.real)); break;
        // 3.0 is stored as 0x40400000, not as 3.
        case Kind::FloatBits: coder.encodeValueOfObjCType("i", std::bit_cast<qint32>(r.*(field.real))); break;
        // Only old-version fixtures write these two: those versions kept whole numbers.
        case Kind::IntAsFloat: coder.encodeValueOfObjCType("i", qint32(r.*(field.real))); break;
        case Kind::IntAsText: coder.encodeValueOfObjCType("i", (r.*(field.string)).toInt()); break;
        case Kind::Image: ArchiveImage::encode(coder, r.*(field.bytes)); break;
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
        case Kind::Samples: {
            std::optional<NumberArray> &numbers = r.*(field.samples);
            coder.decodeObject(numbers);
            if (!numbers)
                numbers.emplace();
            break;
        }
        case Kind::String: decodeText(coder, r.*(field.string), misfit); break;
        case Kind::Date: decodeDate(coder, r.*(field.date), misfit); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", r.*(field.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", r.*(field.real)); break;
        case Kind::FloatBits: {
            qint32 pattern = 0;
            coder.decodeValueOfObjCType("i", pattern);
            r.*(field.real) = std::bit_cast<float>(pattern);
            break;
        }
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
        case Kind::Image: decodeImage(coder, r.*(field.bytes)); break;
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

// The items of a stored version, in the layout that version reads as.
template <typename R>
void encode(const Layout<R> &layout, ArchiveEncoder &coder, const R &r, qint32 version)
{
    encodeItems(layout.fields, coder, r, layout.versionRead(version));
}

template <typename R>
void decode(const Layout<R> &layout, ArchiveDecoder &coder, R &r, qint32 storedVersion)
{
    const qint32 version = layout.versionRead(storedVersion);
    decodeItems(layout.fields, coder, r, version, layout.misfit);
    if (layout.afterRead && !coder.failed())
        layout.afterRead(r, version);
}

// The archived class of a record with a layout: written in its class version, read in the version its file
// records for the class.
//
//     template <> struct ArchivedClass<Note> : RecordLayout::ArchivedRecord<Note, NoteLayout::layout> {};
template <typename R, const Layout<R> &(*layoutOf)()>
struct ArchivedRecord {
    static constexpr ArchiveClassLevel chain[] = {{R::kClassName, R::kClassVersion}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const R &r)
    {
        RecordLayout::encode(layoutOf(), coder, r, R::kClassVersion);
    }
    static void decode(ArchiveDecoder &coder, R &r)
    {
        RecordLayout::decode(layoutOf(), coder, r, coder.versionForClassName(R::kClassName));
    }
    // Every item takes a byte at least: no record of any version the layout reads is shorter than its
    // items, so a file holds at most its size divided by this many records.
    static qsizetype fewestBytes()
    {
        static const qsizetype fewest = [] {
            const auto &layout = layoutOf();
            qsizetype least = std::numeric_limits<qsizetype>::max();
            for (qint32 version = layout.oldest; version <= layout.newest; ++version) {
                qsizetype items = 0;
                for (const Field<R> &f : layout.fields)
                    if (f.readIn(version))
                        items += f.kind == Kind::Texts ? f.texts.count : 1;
                least = std::min(least, items);
            }
            return std::max<qsizetype>(least, 1);
        }();
        return fewest;
    }
};

} // namespace RecordLayout
