#include "platform/Numbers.h"
#include "platform/archive/NumberArray.h"

#include <bit>
#include <cmath>

namespace {

bool isUnsignedType(char t)
{
    return t == 'C' || t == 'S' || t == 'I' || t == 'L' || t == 'Q';
}

qint64 narrowSigned(qint64 v, char type)
{
    switch (type) {
    case 'c': return qint8(v);
    case 's': return qint16(v);
    case 'i': case 'l': return qint32(v);
    case 'C': return quint8(v);
    case 'S': return quint16(v);
    case 'I': case 'L': return quint32(v);
    default: return v;
    }
}

} // namespace

void NumberArray::reserve(qsizetype n)
{
    _slots.reserve(size_t(n));
    _types.reserve(size_t(n));
}

void NumberArray::clear()
{
    _slots.clear();
    _types.clear();
    _exponents.clear();
}

double NumberArray::at(qsizetype i) const
{
    const char t = _types[size_t(i)];
    const quint64 bits = _slots[size_t(i)];
    if (t == 'f' || t == 'd')
        return std::bit_cast<double>(bits);
    if (t == kDecimal)
        return double(qint64(bits)) * std::pow(10.0, _exponents[size_t(i)]);
    if (t == 'Q')
        return double(bits);
    return double(qint64(bits));
}

qint64 NumberArray::integerAt(qsizetype i) const
{
    const char t = _types[size_t(i)];
    if (t == 'f' || t == 'd' || t == kDecimal) {
        return Numbers::saturated<qint64>(at(i));
    }
    return qint64(_slots[size_t(i)]);
}

int NumberArray::decimalExponentAt(qsizetype i) const
{
    return _exponents.empty() ? 0 : _exponents[size_t(i)];
}

void NumberArray::append(double value, char type)
{
    if (type != 'f')
        type = 'd';
    else
        value = double(float(value));
    _slots.push_back(std::bit_cast<quint64>(value));
    _types.push_back(type);
    if (!_exponents.empty())
        _exponents.push_back(0);
}

void NumberArray::appendInteger(qint64 value, char type)
{
    _slots.push_back(type == 'i' ? quint64(qint64(qint32(value))) : quint64(narrowSigned(value, type)));
    _types.push_back(type);
    if (!_exponents.empty())
        _exponents.push_back(0);
}

void NumberArray::appendUnsigned(quint64 value, char type)
{
    if (!isUnsignedType(type))
        type = 'Q';
    _slots.push_back(type == 'Q' ? value : quint64(narrowSigned(qint64(value), type)));
    _types.push_back(type);
    if (!_exponents.empty())
        _exponents.push_back(0);
}

void NumberArray::appendDecimal(qint64 mantissa, int exponent)
{
    if (_exponents.empty())
        _exponents.resize(_types.size(), 0);
    _slots.push_back(quint64(mantissa));
    _types.push_back(kDecimal);
    _exponents.push_back(qint8(exponent));
}

bool operator==(const NumberArray &a, const NumberArray &b)
{
    if (a._types != b._types || a._slots != b._slots)
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.typeAt(i) == NumberArray::kDecimal && a.decimalExponentAt(i) != b.decimalExponentAt(i))
            return false;
    }
    return true;
}
