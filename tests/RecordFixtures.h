#pragma once
// What every register's and directory's fixtures build from a record-layout table: a record whose fields all
// differ, the record a version that lacks some items reads back, old-version archives, and the first field in
// which two records differ.

#include "platform/KeyValue.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/RecordLayout.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <span>

namespace RecordFixtures {

// Every field differs from every other and from the same field of another seed; `fraction` keeps the floats
// off whole numbers, `image` fills the image fields.
template <typename R>
R distinct(std::span<const RecordLayout::Field<R>> fields, int seed, float fraction, const QByteArray &image = {})
{
    using RecordLayout::Kind;
    R r;
    int n = 0;
    for (const RecordLayout::Field<R> &f : fields) {
        ++n;
        const int v = seed * 100 + n;
        switch (f.kind) {
        case Kind::String: r.*(f.string) = QStringLiteral("%1 %2 é").arg(QLatin1StringView(f.name)).arg(seed); break;
        case Kind::Date:
            r.*(f.date) = QDateTime(QDate(2000 + seed, n % 12 + 1, seed + 3), QTime(n % 24, seed * 7, 30), QTimeZone::utc());
            break;
        case Kind::Int: r.*(f.integer) = v; break;
        case Kind::Float:
        case Kind::FloatBits: r.*(f.real) = float(v) + fraction; break;
        case Kind::Samples: {
            NumberArray numbers;
            for (int k = 0; k < n % 5 + 1; ++k)
                numbers.append(v + k * 0.5, 'd');
            r.*(f.samples) = numbers;
            break;
        }
        case Kind::Image: r.*(f.bytes) = image; break;
        case Kind::Texts: {
            int i = 0;
            for (QString &text : f.texts.of(r))
                text = QStringLiteral("%1h%2").arg(i++).arg(seed);
            break;
        }
        case Kind::IntAsFloat:   // their fields are a later item's too
        case Kind::IntAsText:
            break;
        }
    }
    return r;
}

// The fields of `written` that a file of `version` does not hold, back to a new record's.
template <typename R>
R withUnreadBlank(std::span<const RecordLayout::Field<R>> fields, const R &written, qint32 version)
{
    using RecordLayout::Kind;
    const R blank;
    R e = written;
    for (const RecordLayout::Field<R> &f : fields) {
        if (f.readIn(version))
            continue;
        switch (f.kind) {
        case Kind::String: e.*(f.string) = blank.*(f.string); break;
        case Kind::Date: e.*(f.date) = blank.*(f.date); break;
        case Kind::Int: e.*(f.integer) = blank.*(f.integer); break;
        case Kind::Float:
        case Kind::FloatBits: e.*(f.real) = blank.*(f.real); break;
        case Kind::Samples: e.*(f.samples) = blank.*(f.samples); break;
        case Kind::Image: e.*(f.bytes) = blank.*(f.bytes); break;
        case Kind::Texts: {
            const auto from = f.texts.ofConst(blank);
            const auto to = f.texts.of(e);
            std::copy(from.begin(), from.end(), to.begin());
            break;
        }
        case Kind::IntAsFloat:   // their fields are a later item's too
        case Kind::IntAsText:
            break;
        }
    }
    return e;
}

// The records, each wrapped in a type whose archived class writes one old version.
template <typename Wrapped, typename R>
QByteArray archiveAs(const QList<R> &records)
{
    QList<Wrapped> items;
    for (const R &r : records)
        items.append({r});
    return archivedDataWithRootObject(items);
}

// The first key whose values differ (a null text against an empty one included), else whether the records
// differ outside the key table; empty when they are the same. A computed key holds nothing of the record's own.
template <typename R>
QString firstDifference(const KeyValue<R> &keys, const R &actual, const R &expected)
{
    for (const QString &key : keys.keys()) {
        if (!keys.field(key)->set)
            continue;
        const QVariant a = keys.value(actual, key);
        const QVariant e = keys.value(expected, key);
        const bool nullsDiffer = a.typeId() == QMetaType::QString && a.toString().isNull() != e.toString().isNull();
        if (a != e || nullsDiffer)
            return QStringLiteral("%1: %2 against %3").arg(key, a.toString(), e.toString());
    }
    return actual == expected ? QString() : QStringLiteral("records differ outside the key table");
}

// The records of archived data that must read; a refusal is said and reads as no records, so the comparison
// that follows fails with the reason beside it.
template <typename R>
QList<R> readOk(const QByteArray &data)
{
    ReadResult<QList<R>> r = unarchiveObjectWithData<R>(data);
    if (!r.value)
        qWarning().noquote() << "unexpected refusal:" << r.error.detail << "at" << r.error.offset;
    return r.value.value_or(QList<R>());
}

// The stored fixture files (tests/fixtures/FOLDER/NAME) are compared with what the code makes now;
// LUMARE_WRITE_FIXTURES=1 writes them again from the code, which the fixtures' READMEs say how to run.
inline QString fixturePath(const char *folder, const QString &name)
{
    return QStringLiteral(LUMARE_FIXTURES "/%1/").arg(QLatin1String(folder)) + name;
}

inline bool rewritingFixtures() { return qEnvironmentVariableIsSet("LUMARE_WRITE_FIXTURES"); }

// A stored fixture's bytes; empty when the file cannot be read.
inline QByteArray fixtureBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stored fixture file, to compare with what its builder makes now; written first when rewriting.
inline QByteArray storedFixture(const QString &path, const QByteArray &built)
{
    if (rewritingFixtures()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(built);
    }
    return fixtureBytes(path);
}

} // namespace RecordFixtures
