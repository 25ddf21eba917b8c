#pragma once

#include <QtGlobal>

#include <utility>

// An archived mutable array of number objects, kept dense: no boxed number per element, only its value and
// its type letter. The letter is the number's own type ("c", "s", "i", "l", "q", their unsigned capitals,
// "f", "d", or kDecimal), so writing the array back gives the bytes it was read from.
//
// A logbook holds millions of samples, most of them small integer flags of one type: while every element
// fits a signed byte the values take one byte each, and while they share one type letter it is kept once.
// The first element that does not fit widens the array to 8-byte slots (and a letter each) for good.
//
// A dive holds seven such arrays, often of a few dozen samples: the array is one pointer to one heap block
// (its counts, then the values, then the letters and exponents when it has them), or null while it has
// never held an element, so an array costs a word and one allocation at most.
class NumberArray
{
public:
    // Not an Objective-C type code: marks a decimal number (mantissa x 10^exponent).
    static constexpr char kDecimal = 'D';

    NumberArray() = default;
    NumberArray(const NumberArray &other);
    NumberArray(NumberArray &&other) noexcept : _d(other._d) { other._d = nullptr; }
    NumberArray &operator=(const NumberArray &other);
    NumberArray &operator=(NumberArray &&other) noexcept
    {
        std::swap(_d, other._d);
        return *this;
    }
    ~NumberArray();

    qsizetype size() const { return _d ? _d->size : 0; }
    bool isEmpty() const { return size() == 0; }
    void reserve(qsizetype n);
    void clear();

    // The numeric value whatever the element's type, as readers of samples want it.
    double at(qsizetype i) const;
    // Integers exactly (64-bit values beyond 2^53 included); floating elements truncated towards zero.
    qint64 integerAt(qsizetype i) const;
    char typeAt(qsizetype i) const { return _d->mixed ? types()[i] : _d->type; }
    // Raw 64-bit pattern of the slot (integer value, or the double's bits for "f", "d" and decimals'
    // mantissa): what the writer needs to reproduce the element exactly.
    quint64 bitsAt(qsizetype i) const { return _d->wide ? wideValues()[i] : quint64(qint64(narrowValues()[i])); }
    // Decimal elements only: the power of ten applied to integerAt().
    int decimalExponentAt(qsizetype i) const { return _d->decimals ? exponents()[i] : 0; }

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
        Block *b = _d;
        if (b && b->size > 0 && b->size < b->capacity && type == b->type && !b->mixed && !b->decimals) {
            if (b->wide) {
                wideValues()[b->size++] = bits;
                return;
            }
            if (fitsByte(bits, type)) {
                narrowValues()[b->size++] = qint8(qint64(bits));
                return;
            }
        }
        appendGeneral(bits, type, 0);
    }

    friend bool operator==(const NumberArray &a, const NumberArray &b);

private:
    // The values (capacity of them, a byte or a slot each), then capacity letters while mixed, then capacity
    // exponents while it holds decimals.
    struct alignas(quint64) Block {
        qsizetype size;
        qsizetype capacity;
        char type;       // the letter of every element while not mixed
        bool wide;
        bool mixed;
        bool decimals;
    };

    static bool fitsByte(quint64 bits, char type)
    {
        return type != 'f' && type != 'd' && type != kDecimal && qint64(bits) >= -128 && qint64(bits) <= 127;
    }
    char *values() const { return reinterpret_cast<char *>(_d) + sizeof(Block); }
    qint8 *narrowValues() const { return reinterpret_cast<qint8 *>(values()); }
    quint64 *wideValues() const { return reinterpret_cast<quint64 *>(values()); }
    char *types() const { return values() + _d->capacity * (_d->wide ? 8 : 1); }
    qint8 *exponents() const
    {
        return reinterpret_cast<qint8 *>(types() + (_d->mixed ? _d->capacity : 0));
    }
    // A block of the given capacity and storage holding the elements of this one.
    static Block *copyOf(const Block *from, qsizetype capacity, bool wide, bool mixed, bool decimals);
    void relayout(qsizetype capacity, bool wide, bool mixed, bool decimals);
    void appendGeneral(quint64 bits, char type, int exponent);

    Block *_d = nullptr;
};
