/*
 * Reads a typed-stream archive front to back through one moving position, _p. The constructor
 * checks the header; after that each call takes the next item, so calls must follow the order in
 * which the archive was written. For an array of records that is beginRootArray, then for each
 * item expectObjectGroup, beginObject, the fields and endObject, and at last endRootArray. Objects
 * and classes already met are looked up in tables when the archive refers back to them. The first
 * error is kept and makes the calls that follow fail.
 */
#include "platform/archive/ArchiveDecoder.h"

#include "platform/archive/ArchiveDecoderValues.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

using Id = ArchiveClasses::Id;

} // namespace

// Keeps pointers into the caller's bytes and copies nothing, so the bytes must outlive the
// decoder.
ArchiveDecoder::ArchiveDecoder(QByteArrayView bytes)
    : _begin(bytes.data()), _p(bytes.data()), _end(bytes.data() + bytes.size())
{
    if (bytes.size() >= kMaxBytes) {
        // An empty range leaves nothing to read, whatever is called afterwards.
        _p = _end = _begin;
        fail(ReadError::Code::TooLarge, QStringLiteral("archive of 1 GB or more"));
        return;
    }
    // Grows with the input above a fixed floor: 100 bytes of archive give 1600 + 1048576.
    _replayBudget = 16 * qint64(bytes.size()) + (1 << 20);
    // Atomic, so decoders made on different threads still get different serials; the first one
    // gets 1.
    static std::atomic<quint64> serials{0};
    _serial = ++serials;   // identities of one archive never meet another's
    readHeader();
}

// Only the first failure is recorded, since later ones are mostly its consequences. The offset is
// taken at the time of the call, which is why callers that have read past the offending object put
// _p back before failing.
void ArchiveDecoder::fail(ReadError::Code code, const QString &detail)
{
    if (_error)
        return;
    _error.code = code;
    _error.offset = offset();
    _error.detail = detail;
}

// Always returns false, so that a caller can fail and leave in one statement.
bool ArchiveDecoder::mismatch(const char *wanted, const char *found)
{
    fail(ReadError::Code::WrongFormat,
         QStringLiteral("%1 where %2 was expected").arg(QLatin1String(found), QLatin1String(wanted)));
    return false;
}

// The header is a version byte (4), a length byte (11), eleven signature letters, which also tell
// the byte order, and then the system version as an archived number. The fixed part is thus 13
// bytes.
void ArchiveDecoder::readHeader()
{
    static const char little[] = "streamtyped";
    static const char big[] = "typedstream";
    const qsizetype n = _end - _begin;
    auto prefixOf = [&](const char *sig) {
        // Compares just the letters that are there; with two bytes or fewer there are none, and
        // both signatures still count as possible.
        const qsizetype m = std::min<qsizetype>(n - 2, 11);
        return m <= 0 || std::memcmp(_begin + 2, sig, size_t(m)) == 0;
    };
    if (n == 0) {
        fail(ReadError::Code::Empty, QStringLiteral("no bytes"));
        return;
    }
    if (n < 13) {
        // A short input is called truncated only if everything present could begin a real header:
        // 4, 11, "st" is truncated, 4, 11, "x" is a wrong format.
        const bool plausible = (n < 1 || _begin[0] == 4) && (n < 2 || _begin[1] == 11)
            && (prefixOf(little) || prefixOf(big));
        fail(plausible ? ReadError::Code::Truncated : ReadError::Code::WrongFormat,
             plausible ? QStringLiteral("data ends inside the header") : QStringLiteral("not a typed-stream archive"));
        _p = _end;
        return;
    }
    // The signature comes before the version, so that a foreign file is reported as no archive
    // rather than as an unsupported version.
    if (_begin[1] != 11 || (std::memcmp(_begin + 2, little, 11) != 0 && std::memcmp(_begin + 2, big, 11) != 0)) {
        fail(ReadError::Code::WrongFormat, QStringLiteral("not a typed-stream archive"));
        return;
    }
    if (_begin[0] != 4) {
        fail(ReadError::Code::WrongFormat, QStringLiteral("streamer version %1 is not read").arg(int(_begin[0])));
        return;
    }
    // Settled before the system version, the first archived number, is read.
    _bigEndian = std::memcmp(_begin + 2, big, 11) == 0;
    _p = _begin + 13;
    quint64 system;
    Impl::readUnsigned(*this, system, "the header");   // any system version is accepted
}

// Each value has exactly one letter in types, so "ii" needs a count of 2, and no values at all is
// an error. When a later value fails, the earlier ones have already been written to the array.
bool ArchiveDecoder::decodeScalars(const char *types, ArchiveScalar *values, size_t count)
{
    if (failed())
        return false;
    // One item of one letter, as most of a record's items are, its type string a reference to the letter:
    // read as the general way reads it, without looking the type string up. An integer of one byte is
    // read on the spot.
    if (count == 1 && types[0] != 0 && types[1] == 0) {
        if (const char *value = Impl::oneLetterType(*this, types[0])) {
            const char t = types[0];
            // These four letters are signed, so the byte is sign-extended. A tag byte announces a
            // longer form and goes to readScalar instead.
            if ((t == 's' || t == 'i' || t == 'l' || t == 'q') && value < _end && !Impl::isTag(qint8(*value))) {
                values[0] = ArchiveScalar::from(qint64(qint8(*value)));
                _p = value + 1;
                return true;
            }
            _p = value;
            return Impl::readScalar(*this, t, values[0]);
        }
    }
    const QByteArrayView t(types, qsizetype(std::strlen(types)));
    if (size_t(t.size()) != count || count == 0) {
        fail(ReadError::Code::WrongFormat, QStringLiteral("asked for [%1] with %2 values").arg(QLatin1String(types)).arg(count));
        return false;
    }
    if (!Impl::expectTypes(*this, t))
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!Impl::readScalar(*this, types[i], values[i]))
            return false;
    }
    return true;
}

bool ArchiveDecoder::decodeObject(QString &text)
{
    if (failed())
        return false;
    // Most of a record's texts are absent: nil after the object type, with nothing to look up.
    const char *tag = Impl::oneLetterType(*this, '@');
    // An absent text becomes a null QString, which isNull() tells apart from an empty one.
    if (tag && tag < _end && qint8(*tag) == Impl::kNil) {
        text = QString();
        _p = tag + 1;
        return true;
    }
    // A new text of a string class already met (its class a reference of one byte): read straight into the
    // text, as the general way reads it.
    if (tag && _end - tag >= 2 && qint8(tag[0]) == Impl::kNew && !Impl::isTag(qint8(tag[1]))) {
        // One-byte references count from -110: the byte -110 is entry 0 and -107 is entry 3. The
        // entry must exist and be a class before its data may index _classes.
        const qint64 cls = qint64(qint8(tag[1])) + 110;
        if (cls >= 0 && quint64(cls) < _entries.size() && Impl::kindOf(*this, size_t(cls)) == EntryKind::Class) {
            const int id = _classes[Impl::dataOf(*this, size_t(cls))].id;
            if (id == int(Id::String) || id == int(Id::MutableString)) {
                // Back to the tag, because readObjectStart reads the tag and the class reference
                // itself. Until here _p was left alone, so whenever a test above fails the general
                // way below starts from the same place.
                _p = tag;
                Impl::Start start;
                qint64 entry = -1, classIndex = -1;
                return Impl::readObjectStart(*this, start, entry, classIndex) && Impl::enter(*this)
                       && Impl::readStringContent(*this, text) && Impl::endOf(*this, entry, "an object");
            }
        }
    }
    ArchiveValue v;
    if (!Impl::readTyped(*this, v, {Id::String, Id::MutableString}, "a string"))
        return false;
    // From here on text is assigned only after every check, so a failure leaves the caller's
    // string as it was.
    if (!v.isNil() && !v.isString())
        return mismatch("a string", "another object");
    text = v.isNil() ? QString() : v.toString();
    return true;
}

bool ArchiveDecoder::decodeObject(QDateTime &when)
{
    ArchiveValue v;
    if (!Impl::readTyped(*this, v, {Id::Date}, "a date"))
        return false;
    if (!v.isNil() && v.kind() != ArchiveValue::Kind::Date)
        return mismatch("a date", "another object");
    when = v.toDateTime();
    return true;
}

bool ArchiveDecoder::decodeObject(QByteArray &bytes)
{
    ArchiveValue v;
    if (!Impl::readTyped(*this, v, {Id::Data, Id::MutableData}, "data"))
        return false;
    if (!v.isNil() && !v.isData())
        return mismatch("data", "another object");
    // Nil becomes a null QByteArray, unlike archived data of zero length.
    bytes = v.isNil() ? QByteArray() : v.toByteArray();
    return true;
}

bool ArchiveDecoder::decodeObject(ArchiveValue &value)
{
    if (!Impl::expectTypes(*this, QByteArrayView("@", 1)))
        return false;
    return Impl::readValue(*this, value);
}

// Takes the same "@" group as decodeObject, but has readGenericValue build the value instead of
// readValue.
bool ArchiveDecoder::decodeObjectAsStored(ArchiveValue &value)
{
    if (!Impl::expectTypes(*this, QByteArrayView("@", 1)))
        return false;
    return Impl::readGenericValue(*this, value);
}

// Reads an array of numbers straight into a NumberArray, without an ArchiveValue for each new
// number. Nil resets the optional, while an empty array gives an engaged, empty one. The result is
// collected in a local and moved out at the end, so a failure leaves numbers untouched.
bool ArchiveDecoder::decodeObject(std::optional<NumberArray> &numbers)
{
    if (!Impl::expectTypes(*this, QByteArrayView("@", 1)))
        return false;
    Impl::Start start;
    qint64 entry = -1, cls = -1;
    const char *at = _p;
    if (!Impl::readObjectStart(*this, start, entry, cls))
        return false;
    if (start == Impl::Start::Nil) {
        numbers.reset();
        return true;
    }
    NumberArray out;
    auto appendValue = [&](const ArchiveValue &v) {
        if (v.kind() == ArchiveValue::Kind::DecimalNumber)
            out.appendDecimal(qint64(v.numberBits()), v.decimalExponent());
        else if (v.numberType() == 'f' || v.numberType() == 'd')
            out.append(v.toDouble(), v.numberType());
        else if (v.numberType() != 0 && std::strchr("CSILQ", v.numberType()))
            out.appendUnsigned(v.numberBits(), v.numberType());
        else
            out.appendInteger(qint64(v.numberBits()), v.numberType());
    };
    // An array met before has its content elsewhere, so it is resolved to a value and each item is
    // checked and copied.
    if (start == Impl::Start::Reference) {
        ArchiveValue v;
        if (!Impl::resolve(*this, entry, v))
            return false;
        if (!v.isArray())
            return mismatch("an array of numbers", "another object");
        for (const ArchiveValue &item : v.items()) {
            if (!item.isNumber())
                return mismatch("numbers", "another object in the array");
            appendValue(item);
        }
        numbers = std::move(out);
        return true;
    }
    const Id id = Impl::valueClass(*this, cls);
    if (id != Id::Array && id != Id::MutableArray) {
        _p = at;
        fail(id == Id::Other ? ReadError::Code::UnknownClass : ReadError::Code::WrongFormat,
             QStringLiteral("object of class %1 where an array of numbers was expected").arg(Impl::chainText(*this, cls)));
        return false;
    }
    if (!Impl::enter(*this))
        return false;
    qint64 n;
    if (!Impl::readCount(*this, n, 2))
        return false;
    // The count comes from the archive and may be far too large, so the bytes left limit the
    // reservation: a count of 1000000 with 400 bytes left reserves 100.
    out.reserve(std::min<qint64>(n, Impl::left(*this) / 4));   // a new number takes 7 bytes or more
    for (qint64 i = 0; i < n; ++i) {
        // Skips the numbers repeatedNumbers has appended, at most the n - i still due; the loop's
        // own ++i stands for the one read below. With n = 5 and a run of 4 found at i = 1, i
        // becomes 5 and the loop must end before reading another.
        i += Impl::repeatedNumbers(*this, out, n - i);
        if (i == n)
            break;
        // True means the number was dealt with here, which includes failing on it, hence the
        // second test. False leaves it to the general way.
        if (Impl::fastNumber(*this, out)) {
            if (failed())
                return false;
            continue;
        }
        if (!Impl::expectTypes(*this, QByteArrayView("@", 1)))
            return false;
        Impl::Start s;
        qint64 e = -1, c = -1;
        const char *itemAt = _p;
        if (!Impl::readObjectStart(*this, s, e, c))
            return false;
        if (s == Impl::Start::Nil)
            return mismatch("a number", "nil");
        if (s == Impl::Start::Reference) {
            ArchiveValue v;
            if (!Impl::resolve(*this, e, v))
                return false;
            if (!v.isNumber())
                return mismatch("a number", "another shared object");
            appendValue(v);
            continue;
        }
        const Id itemId = Impl::valueClass(*this, c);
        if (itemId == Id::Number) {
            char type;
            quint64 bits;
            if (!Impl::enter(*this) || !Impl::readNumberContent(*this, type, bits) || !Impl::endOf(*this, e, "a number"))
                return false;
            // A float is carried as the bits of a double too, so one cast serves both; the type
            // letter keeps them apart.
            if (type == 'f' || type == 'd')
                out.append(std::bit_cast<double>(bits), type);
            else if (std::strchr("CSILQ", type))
                out.appendUnsigned(bits, type);
            else
                out.appendInteger(qint64(bits), type);
        } else if (itemId == Id::DecimalNumber) {
            qint64 m;
            int ex;
            if (!Impl::enter(*this) || !Impl::readDecimalContent(*this, m, ex) || !Impl::endOf(*this, e, "a number"))
                return false;
            out.appendDecimal(m, ex);
        } else {
            // Puts the error at the start of the item instead of behind its class.
            _p = itemAt;
            fail(itemId == Id::Other ? ReadError::Code::UnknownClass : ReadError::Code::WrongFormat,
                 QStringLiteral("object of class %1 where a number was expected").arg(Impl::chainText(*this, c)));
            return false;
        }
    }
    if (!Impl::endOf(*this, entry, "an array"))
        return false;
    numbers = std::move(out);
    return true;
}

int ArchiveDecoder::versionForClassName(QByteArrayView name) const
{
    const qint64 i = Impl::findClass(*this, name);
    return i < 0 ? NotFound : _classes[size_t(i)].version;
}

// Reads a group whose types are not known beforehand: "@i" gives an object and a number. Reaching
// the end of the data counts as an error, so a loop over groups has to test atEnd() first.
bool ArchiveDecoder::decodeGroup(ArchiveGroup &group)
{
    if (failed())
        return false;
    if (atEnd())
        return Impl::truncated(*this, "the archive (a group was expected)");
    QByteArrayView types;
    if (!Impl::readSharedString(*this, types, "a type string"))
        return false;
    const std::vector<QByteArray> codes = ArchiveClasses::splitTypes(types);
    if (codes.empty())
        return Impl::wrong(*this, QStringLiteral("malformed type string \"%1\"").arg(Impl::printable(types)));
    ArchiveGroup g;
    g.types = types.toByteArray();
    for (const QByteArray &code : codes) {
        ArchiveValue v;
        if (code == "@") {
            if (!Impl::readValue(*this, v))
                return false;
        } else if (code.size() == 1 && Impl::isNumberType(code)) {
            ArchiveScalar s;
            if (!Impl::readScalar(*this, code[0], s))
                return false;
            // All numbers travel as 64 raw bits, with the type letter telling how to read them: a
            // signed -1 becomes all ones, a double its bit pattern.
            quint64 bits = s.kind == ArchiveScalar::Kind::Signed ? quint64(s.i)
                         : s.kind == ArchiveScalar::Kind::Unsigned ? s.u : std::bit_cast<quint64>(s.d);
            v = Impl::numberValue(code[0], bits);
        } else {
            return Impl::wrong(*this, QStringLiteral("items of type [%1] are not read").arg(Impl::printable(code)));
        }
        g.values.push_back(std::move(v));
    }
    group = std::move(g);
    return true;
}

bool ArchiveDecoder::expectObjectGroup()
{
    return Impl::expectTypes(*this, QByteArrayView("@", 1));
}

// Opens a record whose class chain must match the given one, which needs at least one level. It
// does not read the "@" type string; expectObjectGroup has to come first. Nil and references to
// earlier objects are refused, as only a new object has fields to read here.
bool ArchiveDecoder::beginObject(const ArchiveClassLevel *chain, size_t levels)
{
    if (failed())
        return false;
    Impl::Start start;
    qint64 entry = -1, cls = -1;
    const char *at = _p;
    if (!Impl::readObjectStart(*this, start, entry, cls))
        return false;
    if (start != Impl::Start::New) {
        _p = at;
        fail(ReadError::Code::WrongFormat, start == Impl::Start::Nil ? QStringLiteral("nil where a %1 was expected").arg(QLatin1String(chain[0].name))
                                                                     : QStringLiteral("shared %1 record").arg(QLatin1String(chain[0].name)));
        return false;
    }
    if (!Impl::chainIs(*this, cls, chain, levels)) {
        _p = at;
        fail(ReadError::Code::UnknownClass, QStringLiteral("object of class %1 where a %2 was expected")
                                                .arg(Impl::chainText(*this, cls), QLatin1String(chain[0].name)));
        return false;
    }
    // Remembered on a stack, so records may nest and endObject closes the innermost one.
    _openRecords.push_back(entry);
    return Impl::enter(*this);
}

bool ArchiveDecoder::endObject()
{
    // Without an open record this returns false and records no error.
    if (failed() || _openRecords.empty())
        return false;
    const qint64 entry = _openRecords.back();
    _openRecords.pop_back();
    return Impl::endOf(*this, entry, "a record");
}

// Leaves the position at the first item; the caller then reads exactly count items before
// endRootArray.
bool ArchiveDecoder::beginRootArray(qint32 &count)
{
    if (!expectObjectGroup())
        return false;
    Impl::Start start;
    qint64 entry = -1, cls = -1;
    if (!Impl::readObjectStart(*this, start, entry, cls))
        return false;
    if (start != Impl::Start::New)
        return Impl::wrong(*this, QStringLiteral("the root is not an array"));
    const Id id = Impl::valueClass(*this, cls);
    if (id != Id::Array && id != Id::MutableArray)
        return Impl::fail(*this, id == Id::Other ? ReadError::Code::UnknownClass : ReadError::Code::WrongFormat,
                          QStringLiteral("root of class %1 where an array was expected").arg(Impl::chainText(*this, cls)));
    if (!Impl::enter(*this))
        return false;
    qint64 n;
    if (!Impl::readCount(*this, n, 2))
        return false;
    // Refused here because the cast to qint32 below would change a larger count.
    if (n > std::numeric_limits<qint32>::max())
        return Impl::wrong(*this, QStringLiteral("count %1").arg(n));
    count = qint32(n);
    // The root goes on the same stack as the records, so endRootArray can close it through
    // endObject.
    _openRecords.push_back(entry);
    return true;
}

bool ArchiveDecoder::endRootArray()
{
    if (!endObject())
        return false;
    // Can be tested only once the array's end has been read; the root must be the last thing in
    // the archive.
    if (!atEnd())
        return Impl::wrong(*this, QStringLiteral("data after the root object"));
    return true;
}
