#pragma once

#include <QtGlobal>

#include <vector>

// An archived mutable array of number objects, kept dense: one 8-byte slot and one type letter per element
// instead of a boxed number each. The letter is the number's own type ("c", "s", "i", "l", "q", their
// unsigned capitals, "f", "d", or kDecimal), so writing the array back gives the bytes it was read from.
class NumberArray
{
public:
    // Not an Objective-C type code: marks a decimal number (mantissa x 10^exponent).
    static constexpr char kDecimal = 'D';

    NumberArray() = default;

    qsizetype size() const { return qsizetype(_types.size()); }
    bool isEmpty() const { return _types.empty(); }
    void reserve(qsizetype n);
    void clear();

    // The numeric value whatever the element's type, as readers of samples want it.
    double at(qsizetype i) const;
    // Integers exactly (64-bit values beyond 2^53 included); floating elements truncated towards zero.
    qint64 integerAt(qsizetype i) const;
    char typeAt(qsizetype i) const { return _types[size_t(i)]; }
    // Raw 64-bit pattern of the slot (integer value, or the double's bits for "f", "d" and decimals'
    // mantissa): what the writer needs to reproduce the element exactly.
    quint64 bitsAt(qsizetype i) const { return _slots[size_t(i)]; }
    // Decimal elements only: the power of ten applied to integerAt().
    int decimalExponentAt(qsizetype i) const;

    // type: "f" stores the value rounded to single precision (what an "f" number holds), "d" as given.
    void append(double value, char type = 'd');
    // type: one of c C s S i I l L q Q; the value is narrowed to the type as the platform's number would be.
    void appendInteger(qint64 value, char type = 'i');
    void appendUnsigned(quint64 value, char type = 'Q');
    void appendDecimal(qint64 mantissa, int exponent);

    friend bool operator==(const NumberArray &a, const NumberArray &b);

private:
    std::vector<quint64> _slots;
    std::vector<char> _types;
    std::vector<qint8> _exponents;   // empty until the first decimal arrives, then one per element
};
