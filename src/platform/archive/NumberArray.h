#pragma once

#include <QtGlobal>

#include <vector>

// An archived mutable array of number objects, kept dense: no boxed number per element, only its value and
// its type letter. The letter is the number's own type ("c", "s", "i", "l", "q", their unsigned capitals,
// "f", "d", or kDecimal), so writing the array back gives the bytes it was read from.
//
// A logbook holds millions of samples, most of them small integer flags of one type: while every element
// fits a signed byte the values take one byte each, and while they share one type letter it is kept once.
// The first element that does not fit widens the array to 8-byte slots (and a letter each) for good.
class NumberArray
{
public:
    // Not an Objective-C type code: marks a decimal number (mantissa x 10^exponent).
    static constexpr char kDecimal = 'D';

    NumberArray() = default;

    qsizetype size() const { return _size; }
    bool isEmpty() const { return _size == 0; }
    void reserve(qsizetype n);
    void clear();

    // The numeric value whatever the element's type, as readers of samples want it.
    double at(qsizetype i) const;
    // Integers exactly (64-bit values beyond 2^53 included); floating elements truncated towards zero.
    qint64 integerAt(qsizetype i) const;
    char typeAt(qsizetype i) const { return _types.empty() ? _type : _types[size_t(i)]; }
    // Raw 64-bit pattern of the slot (integer value, or the double's bits for "f", "d" and decimals'
    // mantissa): what the writer needs to reproduce the element exactly.
    quint64 bitsAt(qsizetype i) const
    {
        return _wide ? _slots[size_t(i)] : quint64(qint64(_bytes[size_t(i)]));
    }
    // Decimal elements only: the power of ten applied to integerAt().
    int decimalExponentAt(qsizetype i) const;

    // type: "f" stores the value rounded to single precision (what an "f" number holds), "d" as given.
    void append(double value, char type = 'd');
    // type: one of c C s S i I l L q Q; the value is narrowed to the type as the platform's number would be.
    void appendInteger(qint64 value, char type = 'i');
    void appendUnsigned(quint64 value, char type = 'Q');
    void appendDecimal(qint64 mantissa, int exponent);
    // A slot already in the form bitsAt gives back (narrowed integer, or a double's bits), as a reader
    // that has checked the value against its type has it.
    void appendSlot(quint64 bits, char type)
    {
        if (_size > 0 && type == _type && _types.empty() && _exponents.empty()) {
            if (_wide) {
                _slots.push_back(bits);
                ++_size;
                return;
            }
            if (fitsByte(bits, type)) {
                _bytes.push_back(qint8(qint64(bits)));
                ++_size;
                return;
            }
        }
        appendGeneral(bits, type);
    }

    friend bool operator==(const NumberArray &a, const NumberArray &b);

private:
    static bool fitsByte(quint64 bits, char type)
    {
        return type != 'f' && type != 'd' && type != kDecimal && qint64(bits) >= -128 && qint64(bits) <= 127;
    }
    void appendGeneral(quint64 bits, char type);
    void widen();

    qsizetype _size = 0;
    char _type = 0;                  // the letter of every element while _types is empty
    bool _wide = false;
    std::vector<qint8> _bytes;       // the values while every one fits a byte
    std::vector<quint64> _slots;     // the values once one did not (_wide)
    std::vector<char> _types;        // empty until a second letter arrives, then one per element
    std::vector<qint8> _exponents;   // empty until the first decimal arrives, then one per element
    qsizetype _reserved = 0;         // what reserve() asked for, for the storage chosen later
};
