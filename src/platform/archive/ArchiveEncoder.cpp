/*
 * Serialises scalars, strings, dates, byte arrays, number lists and ArchiveValue trees into the
 * tagged "streamtyped" byte format, growing a single buffer. The public encode calls write a type
 * string that announces what follows, then the values, and compound values recurse through
 * writeValueObject, writeGroup and writeItem. Repeated strings, C strings, classes and identified
 * objects become references to the number they got when first written. Shared strings count in
 * _nextString, while objects, classes and C strings share _nextObject, so both counters must
 * advance in exactly the order a reader meets the records. finish() hands over the bytes and
 * starts a fresh archive.
 */
#include "platform/archive/ArchiveEncoder.h"

#include "platform/archive/ArchiveClasses.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// These tags have the signed values -124 to -122, just below the -110 where writeInteger's
// one-byte form starts. A small integer or reference can therefore never be mistaken for a tag.
constexpr char kNew = char(0x84);
constexpr char kNil = char(0x85);
constexpr char kEnd = char(0x86);

} // namespace

ArchiveEncoder::ArchiveEncoder()
{
    // A negative slot means the character has not been written yet. Zero cannot serve for that,
    // since the lookups accept any slot >= 0 as a real number.
    std::fill(std::begin(_oneCharString), std::end(_oneCharString), -1);
    std::fill(std::begin(_oneCharCString), std::end(_oneCharCString), -1);
    static const char header[] = "\x04\x0bstreamtyped\x81\xe8\x03";
    // The length is given by hand: 2 bytes, 11 letters and 3 bytes make 16, which leaves out the
    // literal's terminating zero.
    writeBytes(header, 16);
}

QByteArray ArchiveEncoder::finish()
{
    // The buffer is grown ahead of need, so its size is the capacity; only the first _len bytes
    // are archive.
    _buf.truncate(_len);
    QByteArray out = std::move(_buf);
    *this = ArchiveEncoder();
    // The assignment before this also resets the reference tables and counters, so nothing in the
    // next archive can refer to a record in this one. The constructor has already put a new header
    // in the buffer.
    return out;
}

// Claims n bytes at the end and returns where they start. The caller must fill them all, and must
// do so before the next reservation, which may move the buffer.
char *ArchiveEncoder::reserveBytes(qsizetype n)
{
    if (_len + n > _cap) {
        // Capacity doubles from at least 4096, so appends stay cheap on average. With _cap 4096,
        // _len 4000 and n 10000, grown goes from 8192 to 16384.
        qsizetype grown = std::max<qsizetype>(_cap * 2, 4096);
        while (grown < _len + n)
            grown *= 2;
        _buf.resize(grown);
        // _data caches the buffer's address to avoid a call per byte. Whatever resizes _buf must
        // refresh _data and _cap with it.
        _data = _buf.data();
        _cap = grown;
    }
    char *at = _data + _len;
    _len += n;
    return at;
}

void ArchiveEncoder::writeByte(char c)
{
    // The common case stores directly; only a full buffer takes the slower route through
    // reserveBytes.
    if (_len < _cap) {
        _data[_len++] = c;
        return;
    }
    *reserveBytes(1) = c;
}

// The source must not point into the archive's own buffer, because the reservation may reallocate
// it before the copy. An empty input is skipped, so p may then be null.
void ArchiveEncoder::writeBytes(const char *p, qsizetype n)
{
    if (n > 0)
        std::memcpy(reserveBytes(n), p, size_t(n));
}

// Picks the shortest form: one bare byte, or a tag followed by 2, 4 or 8 bytes, least significant
// first. 127 is written as 7f, 128 as 81 80 00 and -111 as 81 91 ff.
void ArchiveEncoder::writeInteger(qint64 v)
{
    // The range stops at -110 rather than -128 to keep the byte values 0x80 to 0x91 free for tags.
    if (v >= -110 && v <= 127) {
        writeByte(char(v));
    } else if (v >= -32768 && v <= 32767) {
        char *p = reserveBytes(3);
        p[0] = char(0x81);
        p[1] = char(v & 0xff);
        p[2] = char((v >> 8) & 0xff);
    } else if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
        char *p = reserveBytes(5);
        p[0] = char(0x82);
        // The shift is done on the unsigned value, so negative numbers give their two's complement
        // bytes.
        for (int i = 0; i < 4; ++i)
            p[1 + i] = char((quint64(v) >> (8 * i)) & 0xff);
    } else {
        char *p = reserveBytes(9);
        p[0] = char(0x87);
        for (int i = 0; i < 8; ++i)
            p[1 + i] = char((quint64(v) >> (8 * i)) & 0xff);
    }
}

void ArchiveEncoder::writeUnsigned(quint64 v)
{
    if (v <= quint64(std::numeric_limits<qint64>::max()))
        writeInteger(qint64(v));
    else {
        // Values above the signed maximum keep their full bit pattern. Cast and passed to
        // writeInteger, 2^64 - 1 would become -1 and shrink to the single byte ff.
        char *p = reserveBytes(9);
        p[0] = char(0x87);
        for (int i = 0; i < 8; ++i)
            p[1 + i] = char((v >> (8 * i)) & 0xff);
    }
}

void ArchiveEncoder::writeReal(double v, bool single)
{
    // Integral values in the 32-bit range go as integers, as the platform writes them; -0.0 keeps its sign
    // in IEEE form, since an integer 0 would read back as +0.0.
    if (std::isfinite(v) && v == std::trunc(v) && v >= -2147483648.0 && v <= 2147483647.0
        && !(v == 0 && std::signbit(v))) {
        // 3.0 takes just the byte 03. NaN and the infinities fail the isfinite test and go out in
        // IEEE form.
        writeInteger(qint64(v));
        return;
    }
    // Both widths use the tag 0x83, so a reader can only tell 4 bytes from 8 by the type code
    // written earlier; single must agree with that code. 0.5 as a single is 83 00 00 00 3f.
    if (single) {
        char *p = reserveBytes(5);
        p[0] = char(0x83);
        const quint32 bits = std::bit_cast<quint32>(float(v));
        for (int i = 0; i < 4; ++i)
            p[1 + i] = char((bits >> (8 * i)) & 0xff);
    } else {
        char *p = reserveBytes(9);
        p[0] = char(0x83);
        const quint64 bits = std::bit_cast<quint64>(v);
        for (int i = 0; i < 8; ++i)
            p[1 + i] = char((bits >> (8 * i)) & 0xff);
    }
}

void ArchiveEncoder::writeRef(qint64 index)
{
    // The shift by 110 puts the lowest numbers in the one-byte form: index 0 becomes -110, byte
    // 92, and index 237 becomes 127. From index 238 on a reference takes three bytes.
    writeInteger(index - 110);
}

// Writes the text in full the first time and a reference afterwards. One-character strings, which
// cover most type codes, use a table indexed by the byte instead of a hash lookup.
void ArchiveEncoder::writeSharedString(QByteArrayView text)
{
    if (text.size() == 1) {
        qint64 &slot = _oneCharString[quint8(text[0])];
        if (slot >= 0) {
            writeRef(slot);
            return;
        }
        slot = _nextString;
    } else {
        // fromRawData wraps the caller's bytes without copying, which is enough for a lookup. The
        // insert below makes a real copy, because the key must outlive the caller's buffer.
        const auto it = _strings.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (it != _strings.constEnd()) {
            writeRef(it.value());
            return;
        }
        _strings.insert(text.toByteArray(), _nextString);
    }
    ++_nextString;
    writeByte(kNew);
    writeUnsigned(quint64(text.size()));
    writeBytes(text.data(), text.size());
}

// A C string is a record of its own around a shared string, so it is numbered among the objects
// while its text is numbered among the strings. The same text can thus have two unrelated numbers,
// and the tables must stay separate.
void ArchiveEncoder::writeCString(QByteArrayView text)
{
    if (text.size() == 1) {
        qint64 &slot = _oneCharCString[quint8(text[0])];
        if (slot >= 0) {
            writeRef(slot);
            return;
        }
        slot = _nextObject;
    } else {
        const auto it = _cstrings.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (it != _cstrings.constEnd()) {
            writeRef(it.value());
            return;
        }
        _cstrings.insert(text.toByteArray(), _nextObject);
    }
    ++_nextObject;
    writeByte(kNew);
    // The text may already be known as a shared string, in which case the new C string record
    // holds only a reference to it.
    writeSharedString(text);
}

// Writes the classes in chain order, each new one as name and version, until one is already known
// or the chain ends. With A, B, C and B known, the output is A's record and a reference to B; with
// none known it is three records and a nil.
void ArchiveEncoder::writeClassChain(const ArchiveClassLevel *chain, size_t levels)
{
    for (size_t i = 0; i < levels; ++i) {
        const QByteArray name = QByteArray::fromRawData(chain[i].name, qsizetype(std::strlen(chain[i].name)));
        const auto it = _classes.constFind(name);
        if (it != _classes.constEnd()) {
            writeRef(it.value());   // the earlier record already describes the rest of the chain
            return;
        }
        // A class takes the next object number, so an object must claim its own number before its
        // chain is written: object n, first new class n + 1.
        _classes.insert(QByteArray(chain[i].name), _nextObject++);
        writeByte(kNew);
        writeSharedString(name);
        writeInteger(chain[i].version);
    }
    writeByte(kNil);
}

void ArchiveEncoder::beginObjectGroup()
{
    writeSharedString(QByteArrayView("@", 1));
}

// Opens an object whose contents the caller writes itself. It does not announce the object, so
// beginObjectGroup() comes first, then the contents, then endObject().
void ArchiveEncoder::beginObject(const ArchiveClassLevel *chain, size_t levels)
{
    writeByte(kNew);
    ++_nextObject;
    writeClassChain(chain, levels);
}

void ArchiveEncoder::endObject()
{
    writeByte(kEnd);
}

// Writes the value once per key and a reference on later calls. The key is compared by address
// only, and on a hit the value passed in is ignored.
void ArchiveEncoder::encodeShared(const void *key, const ArchiveValue &value)
{
    beginObjectGroup();
    const auto it = _shared.constFind(key);
    if (it != _shared.constEnd()) {
        writeRef(it.value());
        return;
    }
    // The number is recorded before writing, because the object takes the current _nextObject and
    // its class and contents take later ones. Nil takes no number, so recording it would make the
    // key point at whatever is numbered next.
    if (!value.isNil())
        _shared.insert(key, _nextObject);
    writeValueObject(value, 0);
}

void ArchiveEncoder::encodeNil()
{
    beginObjectGroup();
    writeByte(kNil);
}

// Converts the value to the width of the type code, whatever kind it was supplied as, then writes
// it.
void ArchiveEncoder::writeScalar(char type, const ArchiveScalar &value)
{
    auto asSigned = [&]() -> qint64 {
        switch (value.kind) {
        case ArchiveScalar::Kind::Signed: return value.i;
        case ArchiveScalar::Kind::Unsigned: return qint64(value.u);
        case ArchiveScalar::Kind::Floating: break;
        }
        const double d = value.d;
        // Converting NaN or a double outside the 64-bit range to an integer is undefined in C++,
        // so these become 0. The upper bound is 2^63 itself and is excluded, while -2^63 fits and
        // is kept.
        if (!(d == d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
            return 0;
        return qint64(d);
    };
    auto asDouble = [&]() -> double {
        switch (value.kind) {
        case ArchiveScalar::Kind::Signed: return double(value.i);
        case ArchiveScalar::Kind::Unsigned: return double(value.u);
        case ArchiveScalar::Kind::Floating: break;
        }
        return value.d;
    };
    switch (type) {
    case 'c': case 'C': case 'B':
        // Character-sized values are one raw byte without a tag, so here bytes such as 0x84 are
        // plain data.
        writeByte(char(asSigned()));
        break;
    // The cast keeps the low 16 bits: 70000 is written as 4464.
    case 's': writeInteger(qint16(asSigned())); break;
    case 'i': case 'l': writeInteger(qint32(asSigned())); break;
    case 'q': writeInteger(asSigned()); break;
    // The upper half of the unsigned 16-bit range does not fit the signed two-byte form and takes
    // the four-byte one: 40000 becomes 82 40 9c 00 00.
    case 'S': writeInteger(quint16(asSigned())); break;
    // A 32-bit unsigned value above 2^31 goes as 82 and its bit pattern, which readers take back as unsigned.
    case 'I': case 'L': {
        const quint32 u = quint32(asSigned());
        // writeInteger would spend nine bytes on these. 3000000000 becomes 82 00 5e d0 b2 instead.
        if (u > quint32(std::numeric_limits<qint32>::max())) {
            char *p = reserveBytes(5);
            p[0] = char(0x82);
            for (int i = 0; i < 4; ++i)
                p[1 + i] = char((u >> (8 * i)) & 0xff);
        } else {
            writeInteger(qint64(u));
        }
        break;
    }
    case 'Q': writeUnsigned(value.kind == ArchiveScalar::Kind::Unsigned ? value.u : quint64(asSigned())); break;
    // Rounding to float comes first so that the whole-number test in writeReal sees the value
    // actually stored. 2147483647 rounds up to 2147483648, leaves the integer range and goes out
    // in IEEE form.
    case 'f': writeReal(double(float(asDouble())), true); break;
    case 'd': writeReal(asDouble(), false); break;
    default:
        Q_ASSERT_X(false, "ArchiveEncoder", "not a scalar type code");
        break;
    }
}

// Writes all the codes as one type string, then the values in the same order with nothing between
// them. Every code must be a single character.
void ArchiveEncoder::encodeScalars(const char *types, const ArchiveScalar *values, size_t count)
{
    const size_t n = std::strlen(types);
    Q_ASSERT_X(n == count && n > 0, "ArchiveEncoder", "one scalar per type code");
    // In builds without assertions a mismatch writes nothing at all, so the stream never holds a
    // type string without its values.
    if (n != count || n == 0)
        return;
    writeSharedString(QByteArrayView(types, qsizetype(n)));
    for (size_t i = 0; i < n; ++i)
        writeScalar(types[i], values[i]);
}

void ArchiveEncoder::encodeObject(const QString &text)
{
    beginObjectGroup();
    // Only a null string becomes nil; an empty one that is not null is written as a string object
    // of length 0.
    if (text.isNull()) {
        writeByte(kNil);
        return;
    }
    writeValueObject(ArchiveValue::string(text), 0);
}

void ArchiveEncoder::encodeObject(const QDateTime &when)
{
    beginObjectGroup();
    if (!when.isValid()) {
        writeByte(kNil);
        return;
    }
    writeValueObject(ArchiveValue::date(when), 0);
}

void ArchiveEncoder::encodeObject(const QByteArray &bytes)
{
    beginObjectGroup();
    // As with strings, null bytes become nil, while an empty array that is not null is written as
    // a data object.
    if (bytes.isNull()) {
        writeByte(kNil);
        return;
    }
    writeValueObject(ArchiveValue::data(bytes), 0);
}

void ArchiveEncoder::encodeObject(const std::optional<NumberArray> &numbers)
{
    if (!numbers) {
        encodeNil();
        return;
    }
    encodeObject(*numbers);
}

// Writes one number object, without the "@" group that must precede it. bits holds a double's bit
// pattern for 'd' and also for 'f', the integer itself for the other plain types, and the mantissa
// for a decimal.
void ArchiveEncoder::writeNumberObject(char type, quint64 bits, int exponent)
{
    writeByte(kNew);
    ++_nextObject;
    if (type == NumberArray::kDecimal) {
        writeClassChain(ArchiveClasses::kDecimalNumber, std::size(ArchiveClasses::kDecimalNumber));
        // Our own class under NSNumber: [*] "d" and [d] give its value to any reader that knows NSNumber,
        // [+] keeps the exact decimal text.
        const qint64 mantissa = qint64(bits);
        writeSharedString(QByteArrayView("*", 1));
        writeCString(QByteArrayView("d", 1));
        writeSharedString(QByteArrayView("d", 1));
        // Mantissa 125 with exponent -2 gives 1.25 here; this value may be rounded, unlike the
        // text that follows.
        writeReal(double(mantissa) * std::pow(10.0, exponent), false);
        const QByteArray text = ArchiveClasses::decimalText(mantissa, exponent);
        writeSharedString(QByteArrayView("+", 1));
        writeUnsigned(quint64(text.size()));
        writeBytes(text.constData(), text.size());
        writeByte(kEnd);
        return;
    }
    // Millions of numbers: their class is looked up once.
    if (_numberClass >= 0) {
        writeRef(_numberClass);
    } else {
        writeClassChain(ArchiveClasses::kNumber, std::size(ArchiveClasses::kNumber));
        // The number is read back from the table after the chain is written, as the class may have
        // been registered earlier, for instance as the parent of a decimal.
        _numberClass = _classes.value(QByteArray("NSNumber"), -1);
    }
    writeSharedString(QByteArrayView("*", 1));
    writeCString(QByteArrayView(&type, 1));
    // The type code appears twice: first as a C string that is part of the object's data, then as
    // the type string announcing the value.
    writeSharedString(QByteArrayView(&type, 1));
    ArchiveScalar s;
    if (type == 'f' || type == 'd') {
        s.kind = ArchiveScalar::Kind::Floating;
        s.d = std::bit_cast<double>(bits);
    } else if (type == 'Q' || type == 'I' || type == 'L' || type == 'S' || type == 'C') {
        s.kind = ArchiveScalar::Kind::Unsigned;
        s.u = bits;
    } else {
        s.kind = ArchiveScalar::Kind::Signed;
        s.i = qint64(bits);
    }
    writeScalar(type, s);
    writeByte(kEnd);
}

// Gives the same layout as a mutable array of number objects, without building an ArchiveValue per
// element.
void ArchiveEncoder::encodeObject(const NumberArray &numbers)
{
    beginObjectGroup();
    writeByte(kNew);
    ++_nextObject;
    writeClassChain(ArchiveClasses::kMutableArray, std::size(ArchiveClasses::kMutableArray));
    writeSharedString(QByteArrayView("i", 1));
    writeInteger(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const char type = numbers.typeAt(i);
        // The fast path writes its own "@" reference and writes nothing when it declines, so the
        // group may only be opened after it has returned false.
        if (writeKnownNumber(type, numbers.bitsAt(i)))
            continue;
        beginObjectGroup();
        writeNumberObject(type, numbers.bitsAt(i), type == NumberArray::kDecimal ? numbers.decimalExponentAt(i) : 0);
    }
    writeByte(kEnd);
}

namespace {

// Must give the same bytes as writeInteger. It does no bounds check: the caller provides room for
// up to 9 bytes, and continues from the returned pointer.
char *putInteger(char *p, qint64 v)
{
    if (v >= -110 && v <= 127) {
        *p++ = char(v);
    } else if (v >= -32768 && v <= 32767) {
        *p++ = char(0x81);
        *p++ = char(v & 0xff);
        *p++ = char((v >> 8) & 0xff);
    } else if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
        *p++ = char(0x82);
        for (int i = 0; i < 4; ++i)
            *p++ = char((quint64(v) >> (8 * i)) & 0xff);
    } else {
        *p++ = char(0x87);
        for (int i = 0; i < 8; ++i)
            *p++ = char((quint64(v) >> (8 * i)) & 0xff);
    }
    return p;
}

} // namespace

// Every number after the first of its type: all its strings and its class are references by now, so its
// bytes are put down in one go. The same bytes as writeNumberObject, without the lookups.
bool ArchiveEncoder::writeKnownNumber(char type, quint64 bits)
{
    const bool floating = type == 'd' || type == 'f';
    // Unsigned and decimal types go the long way round.
    if (!floating && type != 'i' && type != 's' && type != 'q' && type != 'c')
        return false;
    const qint64 at = _oneCharString[quint8('@')];
    const qint64 star = _oneCharString[quint8('*')];
    const qint64 cstring = _oneCharCString[quint8(type)];
    const qint64 typeString = _oneCharString[quint8(type)];
    // One missing number means a record still has to be written in full, which the slow path does
    // and registers for next time.
    if (at < 0 || star < 0 || cstring < 0 || typeString < 0 || _numberClass < 0)
        return false;
    double d = 0;
    bool integral = false;
    if (floating) {
        d = std::bit_cast<double>(bits);
        if (type == 'f')
            d = double(float(d));
        // This test must match the one in writeReal, or equal numbers would be encoded differently
        // depending on the path taken.
        integral = std::isfinite(d) && d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0
            && !(d == 0 && std::signbit(d));
    }
    // 64 bytes cover the worst case: five references and a value of 9 bytes each, plus the opening
    // and closing tags, make 56.
    if (_cap - _len < 64) {
        reserveBytes(64);
        // Only the capacity was wanted, so the length is put back. The write pointer is taken
        // after this, since the buffer may have moved.
        _len -= 64;
    }
    char *p = _data + _len;
    p = putInteger(p, at - 110);
    *p++ = kNew;
    p = putInteger(p, _numberClass - 110);
    p = putInteger(p, star - 110);
    p = putInteger(p, cstring - 110);
    p = putInteger(p, typeString - 110);
    if (floating && integral) {
        p = putInteger(p, qint64(d));
    } else if (type == 'd') {
        *p++ = char(0x83);
        for (int i = 0; i < 8; ++i)
            *p++ = char((bits >> (8 * i)) & 0xff);
    } else if (type == 'f') {
        const quint32 single = std::bit_cast<quint32>(float(d));
        *p++ = char(0x83);
        for (int i = 0; i < 4; ++i)
            *p++ = char((single >> (8 * i)) & 0xff);
    } else if (type == 'c')
        *p++ = char(qint64(bits));
    else if (type == 's')
        p = putInteger(p, qint16(qint64(bits)));
    else if (type == 'i')
        p = putInteger(p, qint32(qint64(bits)));
    else
        p = putInteger(p, qint64(bits));
    *p++ = kEnd;
    // Only the object itself is new; strings, C string and class are references and take no
    // numbers.
    ++_nextObject;
    _len = p - _data;
    return true;
}

void ArchiveEncoder::encodeObject(const ArchiveValue &value)
{
    beginObjectGroup();
    writeValueObject(value, 0);
}

void ArchiveEncoder::encodeGroup(const ArchiveGroup &group)
{
    writeGroup(group, 0);
}

// The type string describes the whole group, so the values follow without any of their own. Codes
// and values are paired by position, and the shorter list ends the loop.
void ArchiveEncoder::writeGroup(const ArchiveGroup &group, int depth)
{
    writeSharedString(group.types);
    const std::vector<QByteArray> codes = ArchiveClasses::splitTypes(group.types);
    Q_ASSERT_X(codes.size() == group.values.size(), "ArchiveEncoder", "one value per type code");
    for (size_t i = 0; i < codes.size() && i < group.values.size(); ++i)
        writeItem(codes[i], group.values[i], depth);
}

// Writes one value as its type code demands, recursing into arrays and structs. The value must
// suit the code, because a reader has only the code to go by.
void ArchiveEncoder::writeItem(QByteArrayView code, const ArchiveValue &v, int depth)
{
    if (code.isEmpty())
        return;
    const char c = code[0];
    if (code.size() == 1) {
        switch (c) {
        // No "@" string is written here, since the group's type string already contains it.
        case '@': writeValueObject(v, depth); return;
        // This code puts no bytes in the stream, yet it still uses up its place in the list of
        // values.
        case '!': return;
        case '+':
            if (v.isNil()) {
                writeByte(kNil);
                return;
            }
            // The length goes first, then the raw bytes, which are not shared or numbered.
            writeUnsigned(quint64(v.toByteArray().size()));
            writeBytes(v.toByteArray().constData(), v.toByteArray().size());
            return;
        case '*':
            if (v.isNil())
                writeByte(kNil);
            else
                writeCString(v.toByteArray());
            return;
        case ':':
        case '%':
            if (v.isNil())
                writeByte(kNil);
            else
                writeSharedString(v.toByteArray());
            return;
        case '#':
            if (v.isNil())
                writeByte(kNil);
            else
                writeClassChain(v.chain());
            return;
        default: {
            ArchiveScalar s;
            // The value's own type decides how it is read, and the code c how it is written.
            // Unsigned values are taken as bits so that those above 2^63 stay exact.
            const char t = v.numberType();
            if (t == 'f' || t == 'd' || t == NumberArray::kDecimal) {
                s.kind = ArchiveScalar::Kind::Floating;
                s.d = v.toDouble();
            } else if (t == 'Q' || t == 'I' || t == 'L' || t == 'S' || t == 'C') {
                s.kind = ArchiveScalar::Kind::Unsigned;
                s.u = v.numberBits();
            } else {
                s.kind = ArchiveScalar::Kind::Signed;
                s.i = v.toInteger();
            }
            writeScalar(c, s);
            return;
        }
        }
    }
    if (c == '[') {
        qsizetype i = 1;
        while (i < code.size() && code[i] >= '0' && code[i] <= '9')
            ++i;
        // Drops the bracket and count in front and the bracket at the end: "[12i]" has i = 3 and
        // leaves "i". The count is not consulted again, so the value must hold that many elements.
        const QByteArrayView element = code.sliced(i, code.size() - 1 - i);
        if (element == "c" || element == "C") {
            // Character arrays are copied as one block, the same bytes the element loop would give
            // one at a time.
            writeBytes(v.toByteArray().constData(), v.toByteArray().size());
            return;
        }
        for (const ArchiveValue &item : v.items())
            writeItem(element, item, depth);
        return;
    }
    if (c == '{') {
        const std::vector<QByteArray> fields = ArchiveClasses::splitTypes(ArchiveClasses::structMembers(code));
        // Fields follow one another with no marker around the struct.
        for (size_t k = 0; k < fields.size() && k < v.items().size(); ++k)
            writeItem(fields[k], v.items()[k], depth);
    }
}

// The counterpart for chains held in values. It uses the same table as the fixed chains, so a
// class written through either one is a reference in the other. An empty chain writes just nil.
void ArchiveEncoder::writeClassChain(const std::vector<ArchiveValue::ClassLevel> &chain)
{
    for (const ArchiveValue::ClassLevel &level : chain) {
        const auto it = _classes.constFind(level.name);
        if (it != _classes.constEnd()) {
            writeRef(it.value());
            return;
        }
        _classes.insert(level.name, _nextObject++);
        writeByte(kNew);
        writeSharedString(level.name);
        writeInteger(level.version);
    }
    writeByte(kNil);
}

// Writes a nil, a reference or a complete object, and expects the caller to have announced it with
// an "@" type.
void ArchiveEncoder::writeValueObject(const ArchiveValue &value, int depth)
{
    using K = ArchiveValue::Kind;
    auto chainOf = [this](const ArchiveClassLevel *chain, size_t n) {
        writeByte(kNew);
        // The object's number is claimed before its class chain, matching the numbers stored in
        // _identities and _shared.
        ++_nextObject;
        writeClassChain(chain, n);
    };
    auto rawBytesGroup = [this](const QByteArray &bytes) {
        writeSharedString(QByteArrayView("i", 1));
        writeInteger(bytes.size());
        // The length is part of the type string: 5 bytes give the count 5, the type "[5c]" and
        // then the bytes. Blocks of equal length share that string.
        writeSharedString(QByteArray("[" + QByteArray::number(bytes.size()) + "c]"));
        writeBytes(bytes.constData(), bytes.size());
    };
    if (value.identity() != 0 && !value.isNil()) {
        const auto it = _identities.constFind(value.identity());
        if (it != _identities.constEnd()) {
            writeRef(it.value());
            return;
        }
        // Recorded before the contents are written, while _nextObject is still the number this
        // object will get.
        _identities.insert(value.identity(), _nextObject);
    }
    switch (value.kind()) {
    case K::Nil:
        writeByte(kNil);
        return;
    case K::String:
    case K::MutableString: {
        if (value.kind() == K::String)
            chainOf(ArchiveClasses::kString, std::size(ArchiveClasses::kString));
        else
            chainOf(ArchiveClasses::kMutableString, std::size(ArchiveClasses::kMutableString));
        const QByteArray utf8 = value.toString().toUtf8();
        writeSharedString(QByteArrayView("+", 1));
        // The length counts UTF-8 bytes, not characters: "é" counts as 2.
        writeUnsigned(quint64(utf8.size()));
        writeBytes(utf8.constData(), utf8.size());
        break;
    }
    case K::Date:
        chainOf(ArchiveClasses::kDate, std::size(ArchiveClasses::kDate));
        writeSharedString(QByteArrayView("d", 1));
        writeReal(value.secondsSinceReference(), false);
        break;
    case K::Number:
    case K::DecimalNumber:
        writeNumberObject(value.numberType(), value.numberBits(), value.decimalExponent());
        // writeNumberObject has already closed the object, so falling through to the end tag below
        // would close it twice.
        return;
    case K::Array:
    case K::MutableArray:
        if (value.kind() == K::Array)
            chainOf(ArchiveClasses::kArray, std::size(ArchiveClasses::kArray));
        else
            chainOf(ArchiveClasses::kMutableArray, std::size(ArchiveClasses::kMutableArray));
        writeSharedString(QByteArrayView("i", 1));
        writeInteger(qint64(value.items().size()));
        for (const ArchiveValue &item : value.items()) {
            beginObjectGroup();
            writeValueObject(item, depth + 1);
        }
        break;
    case K::Dictionary:
    case K::MutableDictionary:
        if (value.kind() == K::Dictionary)
            chainOf(ArchiveClasses::kDictionary, std::size(ArchiveClasses::kDictionary));
        else
            chainOf(ArchiveClasses::kMutableDictionary, std::size(ArchiveClasses::kMutableDictionary));
        writeSharedString(QByteArrayView("i", 1));
        // This counts pairs, so twice as many objects follow, each key directly before its item.
        writeInteger(qint64(value.entries().size()));
        for (const auto &[key, item] : value.entries()) {
            beginObjectGroup();
            writeValueObject(key, depth + 1);
            beginObjectGroup();
            writeValueObject(item, depth + 1);
        }
        break;
    case K::Data:
    case K::MutableData:
        if (value.kind() == K::Data)
            chainOf(ArchiveClasses::kData, std::size(ArchiveClasses::kData));
        else
            chainOf(ArchiveClasses::kMutableData, std::size(ArchiveClasses::kMutableData));
        rawBytesGroup(value.toByteArray());
        break;
    case K::Color: {
        chainOf(ArchiveClasses::kColor, std::size(ArchiveClasses::kColor));
        const ArchiveColor &c = value.colorValue();
        writeSharedString(QByteArrayView("c", 1));
        writeByte(char(c.space));
        if (c.space == ArchiveColor::Space::Named) {
            writeSharedString(QByteArrayView("@@@", 3));
            // The type string promises three objects, so absent items are filled in with default
            // values.
            for (size_t i = 0; i < 3; ++i)
                writeValueObject(i < value.items().size() ? value.items()[i] : ArchiveValue(), depth + 1);
        } else {
            const int n = c.componentCount();
            // One 'f' per component: four components give the type "ffff" and then four reals.
            const QByteArray types(n, 'f');
            writeSharedString(types);
            for (int i = 0; i < n; ++i)
                writeReal(double(c.components[size_t(i)]), true);
        }
        break;
    }
    case K::Image:
        // Our own class: the encoded image file (PNG from a QImage), as NSData lays out its bytes.
        chainOf(ArchiveClasses::kImage, std::size(ArchiveClasses::kImage));
        rawBytesGroup(value.toByteArray());
        break;
    case K::Object:
        writeByte(kNew);
        ++_nextObject;
        writeClassChain(value.chain());
        // The groups follow the class chain directly, each with its own type string, and the end
        // tag below tells a reader that no more come.
        for (const ArchiveGroup &group : value.groups())
            writeGroup(group, depth + 1);
        break;
    case K::Class:
        // Only an item of a group holds a class; as an object it would not read back.
        writeByte(kNil);
        return;
    }
    writeByte(kEnd);
}
