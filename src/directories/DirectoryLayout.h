#pragma once
// The archive layout of a firm or structure record, as one table: each item in stream order, its kind, the
// class versions that carry it and the record member it fills. The coder, key access by property name and the
// old-version fixtures of the tests all walk the same table.

#include "directories/WeeklyHours.h"
#include "platform/KeyValue.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"
#include "register/RecordLayout.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <limits>
#include <span>

namespace DirectoryLayout {

enum class Kind {
    String,       // object: string (or nil)
    Date,         // object: date (or nil)
    Int,          // "i" item
    Float,        // "f" item
    IntAsText,    // a text field that old versions stored as an "i" item, read back as its decimal text
    Hours,        // the week's 28 hour texts, 28 objects
};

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
    WeeklyHours R::*hours = nullptr;

    bool readIn(qint32 version) const { return version >= firstVersion && version <= lastVersion; }
};

template <typename R>
constexpr Field<R> text(const char *n, QString R::*m, qint32 from = 0)
{
    return {n, Kind::String, from, kAnyVersion, m};
}
template <typename R>
constexpr Field<R> date(const char *n, QDateTime R::*m)
{
    return {n, Kind::Date, 0, kAnyVersion, nullptr, m};
}
template <typename R>
constexpr Field<R> integer(const char *n, qint32 R::*m, qint32 from = 0)
{
    return {n, Kind::Int, from, kAnyVersion, nullptr, nullptr, m};
}
template <typename R>
constexpr Field<R> real(const char *n, float R::*m)
{
    return {n, Kind::Float, 0, kAnyVersion, nullptr, nullptr, nullptr, m};
}
template <typename R>
constexpr Field<R> integerAsText(const char *n, QString R::*m, qint32 to)
{
    return {n, Kind::IntAsText, 0, to, m};
}
template <typename R>
constexpr Field<R> hours(WeeklyHours R::*m)
{
    return {"horaires", Kind::Hours, 0, kAnyVersion, nullptr, nullptr, nullptr, nullptr, m};
}

using RecordLayout::decodeDate;
using RecordLayout::decodeText;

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
        case Kind::IntAsText: break;   // the same field as its object item
        case Kind::Hours:
            for (int i = 0; i < WeeklyHours::kCount; ++i) {
                WeeklyHours R::*week = f.hours;
                kv.add(QString::fromLatin1(WeeklyHours::key(i)), ValueKind::String,
                       [week, i](const R &r) { return QVariant((r.*week).hours[size_t(i)]); },
                       [week, i](R &r, const QVariant &v) {
                           if (v.isValid() && !v.canConvert<QString>())
                               return false;
                           (r.*week).hours[size_t(i)] = v.isValid() ? v.toString() : QString();
                           return true;
                       });
            }
            break;
        }
    }
    return kv;
}

template <typename R>
void encodeItems(ArchiveEncoder &coder, const R &r, std::span<const Field<R>> fields, qint32 version)
{
    for (const Field<R> &f : fields) {
        if (!f.readIn(version))
            continue;
        switch (f.kind) {
        case Kind::String: coder.encodeObject(r.*(f.string)); break;
        case Kind::Date: coder.encodeObject(r.*(f.date)); break;
        case Kind::Int: coder.encodeValueOfObjCType("i", r.*(f.integer)); break;
        case Kind::Float: coder.encodeValueOfObjCType("f", r.*(f.real)); break;
        case Kind::IntAsText:
            // Only old-version fixtures write this item.
            coder.encodeValueOfObjCType("i", (r.*(f.string)).toInt());
            break;
        case Kind::Hours:
            for (const QString &hour : (r.*(f.hours)).hours)
                coder.encodeObject(hour);
            break;
        }
    }
}

template <typename R>
void decodeItems(ArchiveDecoder &coder, R &r, std::span<const Field<R>> fields, qint32 version)
{
    for (const Field<R> &f : fields) {
        if (!f.readIn(version))
            continue;
        switch (f.kind) {
        case Kind::String: decodeText(coder, r.*(f.string)); break;
        case Kind::Date: decodeDate(coder, r.*(f.date)); break;
        case Kind::Int: coder.decodeValueOfObjCType("i", r.*(f.integer)); break;
        case Kind::Float: coder.decodeValueOfObjCType("f", r.*(f.real)); break;
        case Kind::IntAsText: {
            qint32 number = 0;
            if (coder.decodeValueOfObjCType("i", number))
                r.*(f.string) = QString::number(number);
            break;
        }
        case Kind::Hours:
            for (QString &hour : (r.*(f.hours)).hours)
                decodeText(coder, hour);
            break;
        }
        if (coder.failed())
            return;
    }
}

} // namespace DirectoryLayout
