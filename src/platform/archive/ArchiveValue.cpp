/*
 * Builds and reads the values that stand for archived objects. Each factory sets the kind and just
 * the fields that kind uses, and each reader checks the kind first, giving a null, zero or invalid
 * result for a wrong one. Numbers and dates share the 64-bit _bits, so its meaning depends on the
 * kind and, for numbers, on the type letter. Plain numbers pass through a one-element NumberArray,
 * which keeps both classes to the same narrowing rules.
 */
#include "platform/Numbers.h"
#include "platform/archive/ArchiveValue.h"

#include "platform/archive/NumberArray.h"

#include <QBuffer>
#include <QTimeZone>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// NSDate counts seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 kReferenceMSecs = 978307200000;

} // namespace

ArchiveValue ArchiveValue::string(const QString &text, bool isMutable)
{
    ArchiveValue v;
    v._kind = isMutable ? Kind::MutableString : Kind::String;
    // A null text becomes an empty one: nil has a kind of its own, so a String value never holds a
    // null QString.
    v._string = text.isNull() ? QString(QLatin1String("")) : text;
    return v;
}

ArchiveValue ArchiveValue::date(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    // The subtraction is done in whole milliseconds, before the change to double. 1.5 s after the
    // reference gives 1500 / 1000.0 = 1.5.
    return dateSinceReference(double(when.toMSecsSinceEpoch() - kReferenceMSecs) / 1000.0);
}

ArchiveValue ArchiveValue::dateSinceReference(double seconds)
{
    ArchiveValue v;
    v._kind = Kind::Date;
    v._bits = std::bit_cast<quint64>(seconds);
    return v;
}

// The array must hold at least one element; only the first is read.
ArchiveValue ArchiveValue::fromSingleNumber(const NumberArray &one)
{
    ArchiveValue v;
    v._kind = Kind::Number;
    v._numberType = one.typeAt(0);
    v._bits = one.bitsAt(0);
    return v;
}

ArchiveValue ArchiveValue::number(double value, char type)
{
    NumberArray one;
    one.append(value, type);
    return fromSingleNumber(one);
}

// The value is wrapped to the width of its type letter: integer(300, 'c') holds 300 - 256 = 44.
ArchiveValue ArchiveValue::integer(qint64 value, char type)
{
    NumberArray one;
    one.appendInteger(value, type);
    return fromSingleNumber(one);
}

// A letter that is not an unsigned type is replaced by 'Q', so numberType() may differ from the
// one passed in.
ArchiveValue ArchiveValue::unsignedInteger(quint64 value, char type)
{
    NumberArray one;
    one.appendUnsigned(value, type);
    return fromSingleNumber(one);
}

// The mantissa is kept as its two's complement bits and the exponent in eight signed bits, so it
// must lie within -128 to 127. decimal(125, -2) stands for 1.25.
ArchiveValue ArchiveValue::decimal(qint64 mantissa, int exponent)
{
    ArchiveValue v;
    v._kind = Kind::DecimalNumber;
    v._numberType = NumberArray::kDecimal;
    v._bits = quint64(mantissa);
    v._exponent = qint8(exponent);
    return v;
}

ArchiveValue ArchiveValue::array(std::vector<ArchiveValue> items, bool isMutable)
{
    ArchiveValue v;
    v._kind = isMutable ? Kind::MutableArray : Kind::Array;
    v._items = std::move(items);
    return v;
}

ArchiveValue ArchiveValue::dictionary(std::vector<std::pair<ArchiveValue, ArchiveValue>> entries, bool isMutable)
{
    ArchiveValue v;
    v._kind = isMutable ? Kind::MutableDictionary : Kind::Dictionary;
    v._entries = std::move(entries);
    return v;
}

ArchiveValue ArchiveValue::data(const QByteArray &bytes, bool isMutable)
{
    ArchiveValue v;
    v._kind = isMutable ? Kind::MutableData : Kind::Data;
    v._bytes = bytes.isNull() ? QByteArray("") : bytes;
    return v;
}

ArchiveValue ArchiveValue::color(const ArchiveColor &color)
{
    ArchiveValue v;
    v._kind = Kind::Color;
    v._color = color;
    return v;
}

ArchiveValue ArchiveValue::namedColor(const QString &catalog, const QString &name, const ArchiveColor &value)
{
    ArchiveValue v;
    v._kind = Kind::Color;
    v._color.space = ArchiveColor::Space::Named;
    // The order is catalog, name, value, and readers of items() rely on it. _color itself only
    // marks the colour as named; the actual colour is the third item.
    v._items = {string(catalog), string(name), color(value)};
    return v;
}

ArchiveValue ArchiveValue::image(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return encodedImage(png);
}

ArchiveValue ArchiveValue::encodedImage(const QByteArray &bytes)
{
    ArchiveValue v;
    v._kind = Kind::Image;
    v._bytes = bytes.isNull() ? QByteArray("") : bytes;
    return v;
}

QString ArchiveValue::toString() const
{
    return isString() ? _string : QString();
}

double ArchiveValue::secondsSinceReference() const
{
    return _kind == Kind::Date ? std::bit_cast<double>(_bits) : 0.0;
}

QDateTime ArchiveValue::toDateTime() const
{
    if (_kind != Kind::Date)
        return {};
    // Rounded, not cut off: seconds times 1000 may land just below the whole millisecond that
    // date() started from.
    const double ms = std::round(secondsSinceReference() * 1000.0);
    // QDateTime covers far more than any date a file holds, but not every double: out of range reads as no date.
    if (!(std::fabs(ms) < 1e17))
        return {};
    return QDateTime::fromMSecsSinceEpoch(kReferenceMSecs + qint64(ms), Qt::UTC);
}

double ArchiveValue::toDouble() const
{
    if (!isNumber())
        return 0.0;
    if (_kind == Kind::DecimalNumber)
        return double(qint64(_bits)) * std::pow(10.0, _exponent);
    switch (_numberType) {
    // An 'f' is held as the bits of a double as well, so both letters are read alike.
    case 'f': case 'd': return std::bit_cast<double>(_bits);
    // Needs its own case: read as signed, values from 2^63 up would turn negative. The narrower
    // unsigned types fit in a qint64.
    case 'Q': return double(_bits);
    default: return double(qint64(_bits));
    }
}

qint64 ArchiveValue::toInteger() const
{
    if (!isNumber())
        return 0;
    if (_kind == Kind::DecimalNumber || _numberType == 'f' || _numberType == 'd') {
        // A plain cast of a double outside qint64's range is undefined in C++, so it goes through
        // Numbers::saturated.
        return Numbers::saturated<qint64>(toDouble());
    }
    return qint64(_bits);
}

QByteArray ArchiveValue::toByteArray() const
{
    return isData() || _kind == Kind::Image ? _bytes : QByteArray();
}

QImage ArchiveValue::toImage() const
{
    if (_kind != Kind::Image)
        return {};
    return QImage::fromData(_bytes);
}

ArchiveValue ArchiveValue::object(std::vector<ClassLevel> chain, std::vector<ArchiveGroup> groups)
{
    ArchiveValue v;
    v._kind = Kind::Object;
    // The chain and groups are const behind a shared pointer, so copies of the value share one
    // tree and none can change it for another.
    v._generic = std::make_shared<const Generic>(Generic{std::move(chain), std::move(groups)});
    return v;
}

ArchiveValue ArchiveValue::classValue(std::vector<ClassLevel> chain)
{
    ArchiveValue v;
    v._kind = Kind::Class;
    v._generic = std::make_shared<const Generic>(Generic{std::move(chain), {}});
    return v;
}

const std::vector<ArchiveValue::ClassLevel> &ArchiveValue::chain() const
{
    // Values without a tree return this shared empty list, so callers may take the reference
    // before they check the kind.
    static const std::vector<ClassLevel> none;
    return _generic ? _generic->chain : none;
}

const std::vector<ArchiveGroup> &ArchiveValue::groups() const
{
    static const std::vector<ArchiveGroup> none;
    return _generic ? _generic->groups : none;
}

bool operator==(const ArchiveValue &a, const ArchiveValue &b)
{
    // Numbers and dates are compared by their bits, so an 'i' 1 differs from a 'd' 1, and 0.0 from
    // -0.0. Trees are compared by content, not by pointer.
    return a._kind == b._kind && a._numberType == b._numberType && a._exponent == b._exponent && a._bits == b._bits
        && a._string == b._string && a._bytes == b._bytes && a._color == b._color && a._items == b._items
        && a._entries == b._entries && a.chain() == b.chain() && a.groups() == b.groups();
}
