/*
 * Keeps each number as a 64-bit pattern with a type letter, in bytes while they suffice and in
 * wide slots after. The floating and integer appends bring a value into the form its letter asks
 * for and pass it to appendSlot; what that cannot take directly goes to appendGeneral, which picks
 * the layout, widens it or starts the letter list. Reading goes through typeAt and bitsAt, so it
 * does not depend on the layout.
 */
#include "platform/Numbers.h"
#include "platform/archive/NumberArray.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

bool isUnsignedType(char t)
{
    return t == 'C' || t == 'S' || t == 'I' || t == 'L' || t == 'Q';
}

qint64 narrowSigned(qint64 v, char type)
{
    // The result is widened back to 64 bits: 200 becomes -56 as 'c' and stays 200 as 'C'. Both 'l'
    // and 'L' are 32 bits here, whatever the size of long.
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
    // Before the first element the layout is not known, so the count is remembered for
    // appendGeneral and widen to use.
    _reserved = n;
    if (_wide)
        _slots.reserve(size_t(n));
    else if (_size > 0)
        _bytes.reserve(size_t(n));
    if (!_types.empty())
        _types.reserve(size_t(n));
}

void NumberArray::clear()
{
    _size = 0;
    _type = 0;
    _wide = false;
    _bytes.clear();
    _slots.clear();
    _types.clear();
    _exponents.clear();
}

double NumberArray::at(qsizetype i) const
{
    const char t = typeAt(i);
    const quint64 bits = bitsAt(i);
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
    const char t = typeAt(i);
    if (t == 'f' || t == 'd' || t == kDecimal) {
        return Numbers::saturated<qint64>(at(i));
    }
    return qint64(bitsAt(i));
}

int NumberArray::decimalExponentAt(qsizetype i) const
{
    return _exponents.empty() ? 0 : _exponents[size_t(i)];
}

void NumberArray::widen()
{
    _slots.reserve(size_t(std::max(_reserved, _size + 1)));
    // Sign extension keeps what bitsAt returned before: a byte of -1 becomes a slot of all ones.
    for (qint8 b : _bytes)
        _slots.push_back(quint64(qint64(b)));
    // The swap frees the byte storage, which clear() would keep allocated.
    std::vector<qint8>().swap(_bytes);
    _wide = true;
}

void NumberArray::appendGeneral(quint64 bits, char type)
{
    if (_size == 0) {
        _type = type;
        _wide = !fitsByte(bits, type);
        if (_wide)
            _slots.reserve(size_t(std::max<qsizetype>(_reserved, 1)));
        else
            _bytes.reserve(size_t(std::max<qsizetype>(_reserved, 1)));
    } else if (!_wide && !fitsByte(bits, type)) {
        widen();
    }
    // The elements so far get the shared letter before the new one is added: after three 'i', a
    // 'd' makes the list i, i, i, d. This relies on _size not yet counting the new element.
    if (_types.empty() && type != _type) {
        _types.reserve(size_t(std::max(_reserved, _size + 1)));
        _types.assign(size_t(_size), _type);
    }
    if (_wide)
        _slots.push_back(bits);
    else
        _bytes.push_back(qint8(qint64(bits)));
    if (!_types.empty())
        _types.push_back(type);
    if (!_exponents.empty())
        _exponents.push_back(0);
    ++_size;
}

void NumberArray::append(double value, char type)
{
    if (type != 'f')
        type = 'd';
    else
        value = double(float(value));
    appendSlot(std::bit_cast<quint64>(value), type);
}

void NumberArray::appendInteger(qint64 value, char type)
{
    appendSlot(type == 'i' ? quint64(qint64(qint32(value))) : quint64(narrowSigned(value, type)), type);
}

void NumberArray::appendUnsigned(quint64 value, char type)
{
    if (!isUnsignedType(type))
        type = 'Q';
    appendSlot(type == 'Q' ? value : quint64(narrowSigned(qint64(value), type)), type);
}

void NumberArray::appendDecimal(qint64 mantissa, int exponent)
{
    appendGeneral(quint64(mantissa), kDecimal);
    // For the first decimal this gives earlier elements exponent 0; later, appendGeneral has
    // already added the entry that is overwritten here.
    _exponents.resize(size_t(_size), 0);
    _exponents.back() = qint8(exponent);
}

bool operator==(const NumberArray &a, const NumberArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Patterns are compared, not values, so 0.0 and -0.0 differ.
        if (a.typeAt(i) != b.typeAt(i) || a.bitsAt(i) != b.bitsAt(i))
            return false;
        if (a.typeAt(i) == NumberArray::kDecimal && a.decimalExponentAt(i) != b.decimalExponentAt(i))
            return false;
    }
    return true;
}
