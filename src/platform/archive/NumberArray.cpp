/*
 * Stores numbers in one heap block: a header, the values, then, only where needed, a type letter
 * and an exponent per element. The block starts in its smallest form, one byte per value and a
 * single letter for all. The append methods narrow a value to its type and pass its 64-bit slot
 * on; appendGeneral widens the form when a new element does not fit it, through relayout and
 * copyOf. Readers go by the type letter, so the storage form never shows in a result.
 */
#include "platform/Numbers.h"
#include "platform/archive/NumberArray.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

bool isUnsignedType(char t)
{
    return t == 'C' || t == 'S' || t == 'I' || t == 'L' || t == 'Q';
}

// Wraps to the type's width, then extends back to 64 bits: 70000 as 's' gives 70000 - 65536 =
// 4464, and -1 as 'C' gives 255. 'l' and 'L' are 32 bits wide here; letters not listed pass
// unchanged.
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

namespace {

struct Parts {
    char *values;
    char *types;
    qint8 *exponents;
};

} // namespace

// The block of `capacity` elements in the storage asked for, holding the elements of `from` (which may be
// null): bytes widen to slots, a single letter becomes one per element, exponents start at zero.
NumberArray::Block *NumberArray::copyOf(const Block *from, qsizetype capacity, bool wide, bool mixed, bool decimals)
{
    // Elements can be widened but not narrowed back, and all of them must fit in the new capacity.
    Q_ASSERT(!from || (from->size <= capacity && (wide || !from->wide)));
    const qsizetype width = wide ? 8 : 1;
    // The flags count as 0 or 1 byte per element: four wide, mixed elements without exponents take
    // 4 * (8 + 1) = 36 bytes after the header.
    auto *to = static_cast<Block *>(::operator new(sizeof(Block) + size_t(capacity * (width + mixed + decimals))));
    const qsizetype n = from ? from->size : 0;
    *to = Block{n, capacity, from ? from->type : char(0), wide, mixed, decimals};
    if (n == 0)
        return to;
    // The offsets follow from capacity, not size. Types and exponents therefore move when the
    // capacity changes, and each part has to be copied on its own.
    auto parts = [](const Block *b) {
        char *values = reinterpret_cast<char *>(const_cast<Block *>(b)) + sizeof(Block);
        char *types = values + b->capacity * (b->wide ? 8 : 1);
        return Parts{values, types, reinterpret_cast<qint8 *>(types + (b->mixed ? b->capacity : 0))};
    };
    const Parts src = parts(from), dst = parts(to);
    if (from->wide || !wide) {
        std::memcpy(dst.values, src.values, size_t(n * width));
    } else {
        auto *wideTo = reinterpret_cast<quint64 *>(dst.values);
        const auto *narrowFrom = reinterpret_cast<const qint8 *>(src.values);
        // Goes through qint64 to extend the sign: a stored byte of -1 must become a slot with all
        // bits set, not 255.
        for (qsizetype i = 0; i < n; ++i)
            wideTo[i] = quint64(qint64(narrowFrom[i]));
    }
    if (mixed) {
        if (from->mixed)
            std::memcpy(dst.types, src.types, size_t(n));
        else
            std::memset(dst.types, from->type, size_t(n));
    }
    if (decimals) {
        if (from->decimals)
            std::memcpy(dst.exponents, src.exponents, size_t(n));
        else
            std::memset(dst.exponents, 0, size_t(n));
    }
    return to;
}

// The copy is allocated for the size alone, so spare capacity is not carried over, and an empty
// array gets no block even if the other had reserved one.
NumberArray::NumberArray(const NumberArray &other)
    : _d(other.isEmpty() ? nullptr
                         : copyOf(other._d, other._d->size, other._d->wide, other._d->mixed, other._d->decimals))
{
}

NumberArray &NumberArray::operator=(const NumberArray &other)
{
    if (this != &other) {
        // The copy is made before anything is given up, so a failed allocation leaves this array
        // as it was. The old block is freed with the local copy.
        NumberArray copy(other);
        std::swap(_d, copy._d);
    }
    return *this;
}

NumberArray::~NumberArray()
{
    ::operator delete(_d);
}

void NumberArray::relayout(qsizetype capacity, bool wide, bool mixed, bool decimals)
{
    // The old block is the source, so it is freed only after the copy. Pointers into it are
    // invalid from then on.
    Block *to = copyOf(_d, capacity, wide, mixed, decimals);
    ::operator delete(_d);
    _d = to;
}

// Never shrinks, and keeps the present storage form. A first block starts narrow, with neither
// letters nor exponents per element.
void NumberArray::reserve(qsizetype n)
{
    if (n <= (_d ? _d->capacity : 0))
        return;
    if (_d)
        relayout(n, _d->wide, _d->mixed, _d->decimals);
    else
        relayout(n, false, false, false);
}

void NumberArray::clear()
{
    ::operator delete(_d);
    _d = nullptr;
}

double NumberArray::at(qsizetype i) const
{
    // bitsAt gives a bare 64-bit slot; the letter decides whether it is a double, a decimal's
    // mantissa, or an unsigned or signed integer.
    const char t = typeAt(i);
    const quint64 bits = bitsAt(i);
    if (t == 'f' || t == 'd')
        return std::bit_cast<double>(bits);
    if (t == kDecimal)
        return double(qint64(bits)) * std::pow(10.0, decimalExponentAt(i));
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

void NumberArray::appendGeneral(quint64 bits, char type, int exponent)
{
    const qsizetype n = size();
    const qsizetype capacity = _d ? _d->capacity : 0;
    const bool first = n == 0;
    // Once elements are stored, each flag can only turn on: one wide value keeps the whole array
    // wide.
    const bool wide = (!first && _d->wide) || !fitsByte(bits, type);
    const bool mixed = !first && (_d->mixed || type != _d->type);
    const bool decimals = (!first && _d->decimals) || type == kDecimal;
    // Doubles when full: capacities run 1, 2, 4, 8 from an empty array, and a full block of 3
    // grows to 6.
    const qsizetype wanted = n < capacity ? capacity : std::max(n + 1, capacity * 2);
    // A change of form needs a new block even when there is room. A 'd' after three 'i' makes
    // copyOf write out "iii" before the new letter goes in.
    if (!_d || wanted != capacity || wide != _d->wide || mixed != _d->mixed || decimals != _d->decimals)
        relayout(wanted, wide, mixed, decimals);
    // Set after relayout, which may have replaced the block.
    if (first)
        _d->type = type;
    if (wide)
        wideValues()[n] = bits;
    else
        narrowValues()[n] = qint8(qint64(bits));
    if (mixed)
        types()[n] = type;
    if (decimals)
        exponents()[n] = type == kDecimal ? qint8(exponent) : 0;
    ++_d->size;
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
    // Goes straight to appendGeneral, which takes the exponent along with the slot.
    appendGeneral(quint64(mantissa), kDecimal, exponent);
}

// Compares elements, not storage, so a wide and a narrow array can be equal. Decimals must match
// in both parts: 10 x 10^0 differs from 1 x 10^1.
bool operator==(const NumberArray &a, const NumberArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.typeAt(i) != b.typeAt(i) || a.bitsAt(i) != b.bitsAt(i))
            return false;
        if (a.typeAt(i) == NumberArray::kDecimal && a.decimalExponentAt(i) != b.decimalExponentAt(i))
            return false;
    }
    return true;
}
