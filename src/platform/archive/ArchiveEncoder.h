#pragma once

#include "platform/archive/ArchiveClassLevel.h"
#include "platform/archive/ArchiveScalar.h"
#include "platform/archive/ArchiveValue.h"
#include "platform/archive/NumberArray.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <iterator>
#include <optional>

// Writes a classic typed-stream archive ("streamtyped", little-endian, streamer 4, system 1000), byte for
// byte as the platform's archiver does. Values made in code have no identity, so each is written anew; values
// read from an archive are written once per identity they were read with (ArchiveValue::identity). Class
// records, type strings and C strings are shared as the platform shares them.
class ArchiveEncoder
{
public:
    ArchiveEncoder();   // the header is written at once

    // Object items, one "@" group each. A null QString, an invalid QDateTime, a null QByteArray and an
    // empty optional are nil. Strings are written as NSString, arrays of numbers as NSMutableArray of
    // NSNumber, bytes as NSData.
    void encodeObject(const QString &text);
    void encodeObject(const QDateTime &when);
    void encodeObject(const NumberArray &numbers);
    void encodeObject(const std::optional<NumberArray> &numbers);
    void encodeObject(const QByteArray &bytes);
    void encodeObject(const ArchiveValue &value);
    void encodeNil();
    // An object that may stand in several places: the first time under a key it is written, after that referred
    // to. The key is the caller's and must stay valid until finish().
    void encodeShared(const void *key, const ArchiveValue &value);

    template <typename R>
    void encodeRecord(const R &record)
    {
        using Traits = ArchivedClass<R>;
        beginObjectGroup();
        beginObject(Traits::chain, std::size(Traits::chain));
        Traits::encode(*this, record);
        endObject();
    }

    // One group holding one scalar; type is a single code (c C s S i I l L q Q f d B).
    template <typename T>
    void encodeValueOfObjCType(const char *type, T value)
    {
        const ArchiveScalar s = ArchiveScalar::from(value);
        encodeScalars(type, &s, 1);
    }
    // One group holding several scalars: encodeValuesOfObjCTypes("fi", 3.0f, 7).
    template <typename... T>
    void encodeValuesOfObjCTypes(const char *types, T... values)
    {
        const ArchiveScalar s[] = {ArchiveScalar::from(values)...};
        encodeScalars(types, s, sizeof...(T));
    }

    // A whole top-level group of any mix of scalars and objects (colour lists are written this way).
    void encodeGroup(const ArchiveGroup &group);

    QByteArray finish();   // the archive so far; the encoder is empty afterwards

    // Building blocks of encodeRecord: the "@" type of a group, an object of the given chain (most derived
    // first), its groups, its end.
    void beginObjectGroup();
    void beginObject(const ArchiveClassLevel *chain, size_t levels);
    void endObject();

private:
    void encodeScalars(const char *types, const ArchiveScalar *values, size_t count);
    void writeScalar(char type, const ArchiveScalar &value);
    void writeValueObject(const ArchiveValue &value, int depth);
    void writeNumberObject(char type, quint64 bits, int exponent);
    bool writeKnownNumber(char type, quint64 bits);
    void writeClassChain(const ArchiveClassLevel *chain, size_t levels);
    void writeClassChain(const std::vector<ArchiveValue::ClassLevel> &chain);
    void writeGroup(const ArchiveGroup &group, int depth);
    void writeItem(QByteArrayView code, const ArchiveValue &value, int depth);
    void writeCString(QByteArrayView text);
    void writeSharedString(QByteArrayView text);
    void writeInteger(qint64 v);
    void writeUnsigned(quint64 v);
    void writeReal(double v, bool single);
    void writeRef(qint64 index);
    void writeBytes(const char *p, qsizetype n);
    void writeByte(char c);
    char *reserveBytes(qsizetype n);

    QByteArray _buf;
    char *_data = nullptr;   // _buf's bytes, kept so that a write does not go through QByteArray's detach check
    qsizetype _cap = 0;
    qsizetype _len = 0;
    qint64 _numberClass = -1;
    qint64 _nextObject = 0;
    qint64 _nextString = 0;
    QHash<QByteArray, qint64> _strings;   // shared strings by content
    QHash<QByteArray, qint64> _classes;   // class records by name
    QHash<QByteArray, qint64> _cstrings;  // C strings by content
    QHash<quint64, qint64> _identities;   // objects read from an archive, by identity, once written
    QHash<const void *, qint64> _shared;   // encodeShared's objects, by key
    qint64 _oneCharString[256];           // shared strings of one byte: every type code, looked up per item
    qint64 _oneCharCString[256];
};
