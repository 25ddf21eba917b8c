#pragma once

#include "platform/archive/ArchiveColor.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class NumberArray;
struct ArchiveGroup;

// One decoded object of the value classes an archive may hold, or nil. Used where the content is not a
// record: colour lists, preferences, and any archive read or rewritten as a whole. The kind remembers the
// archived class (immutable or mutable) and a number its type letter, so writing a value back gives the
// bytes it was read from.
class ArchiveValue
{
public:
    enum class Kind {
        Nil,
        String, MutableString,
        Date,
        Number,          // NSNumber with its type letter
        DecimalNumber,   // mantissa x 10^exponent
        Array, MutableArray,
        Dictionary, MutableDictionary,
        Data, MutableData,
        Color,           // a named colour holds catalog, name and value in items()
        Image,           // encoded image bytes (PNG when made from a QImage)
        Object,          // an object read as it stands: its class chain and its groups, whatever its class
        Class,           // a class value ("#" item): its chain
    };
    // One level of a class chain, most derived first.
    struct ClassLevel {
        QByteArray name;
        int version = 0;
        friend bool operator==(const ClassLevel &, const ClassLevel &) = default;
    };

    ArchiveValue() = default;   // nil

    static ArchiveValue string(const QString &text, bool isMutable = false);
    static ArchiveValue date(const QDateTime &when);
    static ArchiveValue dateSinceReference(double seconds);   // seconds since 2001-01-01 00:00:00 UTC
    static ArchiveValue number(double value, char type = 'd');
    static ArchiveValue integer(qint64 value, char type = 'i');
    static ArchiveValue unsignedInteger(quint64 value, char type = 'Q');
    static ArchiveValue decimal(qint64 mantissa, int exponent);
    static ArchiveValue array(std::vector<ArchiveValue> items, bool isMutable = false);
    static ArchiveValue dictionary(std::vector<std::pair<ArchiveValue, ArchiveValue>> entries,
                                   bool isMutable = false);
    static ArchiveValue data(const QByteArray &bytes, bool isMutable = false);
    static ArchiveValue color(const ArchiveColor &color);
    static ArchiveValue namedColor(const QString &catalog, const QString &name, const ArchiveColor &value);
    static ArchiveValue image(const QImage &image);             // stored as PNG
    static ArchiveValue encodedImage(const QByteArray &bytes);  // bytes kept as given
    static ArchiveValue object(std::vector<ClassLevel> chain, std::vector<ArchiveGroup> groups);
    static ArchiveValue classValue(std::vector<ClassLevel> chain);

    Kind kind() const { return _kind; }
    bool isNil() const { return _kind == Kind::Nil; }
    bool isString() const { return _kind == Kind::String || _kind == Kind::MutableString; }
    bool isArray() const { return _kind == Kind::Array || _kind == Kind::MutableArray; }
    bool isDictionary() const { return _kind == Kind::Dictionary || _kind == Kind::MutableDictionary; }
    bool isData() const { return _kind == Kind::Data || _kind == Kind::MutableData; }
    bool isNumber() const { return _kind == Kind::Number || _kind == Kind::DecimalNumber; }

    QString toString() const;                 // strings; null otherwise
    double secondsSinceReference() const;     // dates
    QDateTime toDateTime() const;             // dates, in UTC; invalid otherwise
    double toDouble() const;                  // numbers (decimals approximated)
    qint64 toInteger() const;                 // numbers; floating values truncated
    char numberType() const { return _numberType; }   // numbers: the type letter, NumberArray::kDecimal for decimals
    quint64 numberBits() const { return _bits; }      // numbers: the slot as NumberArray keeps it
    int decimalExponent() const { return _exponent; }
    QByteArray toByteArray() const;           // data and image bytes
    QImage toImage() const;
    const ArchiveColor &colorValue() const { return _color; }
    const std::vector<ArchiveValue> &items() const { return _items; }   // arrays; named colour parts
    const std::vector<std::pair<ArchiveValue, ArchiveValue>> &entries() const { return _entries; }
    // Objects and class values: the chain; objects: the groups their class wrote, in order. Inside a group,
    // "@" items are values, scalars numbers, byte arrays ("[Nc]", "+") and C strings, selectors data, structs
    // and other arrays arrays of their items, "#" class values, "!" nil.
    const std::vector<ClassLevel> &chain() const;
    const std::vector<ArchiveGroup> &groups() const;

    // The archived object this value was read as. The platform writes one instance once and refers to it
    // after (a colour list shares equal colours so); a value read from an archive keeps that identity and the
    // encoder writes values of one identity once, then references. Values made in code have none. Equality
    // ignores it.
    quint64 identity() const { return _identity; }
    void setIdentity(quint64 identity) { _identity = identity; }

    friend bool operator==(const ArchiveValue &a, const ArchiveValue &b);

private:
    // A number value holding the one element of that array, with the type it was stored as.
    static ArchiveValue fromSingleNumber(const NumberArray &one);

    Kind _kind = Kind::Nil;
    char _numberType = 0;
    qint8 _exponent = 0;
    quint64 _bits = 0;        // number slot, or the date's double bits
    quint64 _identity = 0;    // 0: none
    QString _string;
    QByteArray _bytes;
    ArchiveColor _color;
    std::vector<ArchiveValue> _items;
    std::vector<std::pair<ArchiveValue, ArchiveValue>> _entries;
    struct Generic;
    std::shared_ptr<const Generic> _generic;   // objects and class values
};

// One top-level group of an archive: its type string and one value per type code. Scalars ("i", "f", "c"
// and the others) are Number values carrying the group's letter; "@" items are objects or nil.
struct ArchiveGroup {
    QByteArray types;
    std::vector<ArchiveValue> values;
    friend bool operator==(const ArchiveGroup &, const ArchiveGroup &) = default;
};

struct ArchiveValue::Generic {
    std::vector<ClassLevel> chain;
    std::vector<ArchiveGroup> groups;
};
