#include "platform/archive/ArchiveDecoder.h"

#include "platform/archive/ArchiveClasses.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr qint8 kInt16 = qint8(0x81);
constexpr qint8 kInt32 = qint8(0x82);
constexpr qint8 kReal = qint8(0x83);
constexpr qint8 kNew = qint8(0x84);
constexpr qint8 kNil = qint8(0x85);
constexpr qint8 kEnd = qint8(0x86);
constexpr qint8 kInt64 = qint8(0x87);

bool isTag(qint8 h)
{
    return h <= -111;
}

QString printable(QByteArrayView bytes)
{
    QString out;
    for (char c : bytes.first(std::min<qsizetype>(bytes.size(), 40)))
        out += (c >= 0x20 && c < 0x7f) ? QChar(c) : QChar(u'?');
    return out;
}

using Id = ArchiveClasses::Id;

} // namespace

// The reading primitives live in this one class; the struct below names the pieces the .cpp shares
// without widening the header.
struct ArchiveDecoder::Impl {
    enum class Start { Nil, Reference, New };

    static bool fail(ArchiveDecoder &d, ReadError::Code code, const QString &detail)
    {
        d.fail(code, detail);
        return false;
    }
    static bool truncated(ArchiveDecoder &d, const char *what)
    {
        return fail(d, ReadError::Code::Truncated, QStringLiteral("data ends inside %1").arg(QLatin1String(what)));
    }
    static bool wrong(ArchiveDecoder &d, const QString &detail)
    {
        return fail(d, ReadError::Code::WrongFormat, detail);
    }

    static qsizetype left(const ArchiveDecoder &d) { return d._end - d._p; }

    // An object-table entry in 32 bits: its kind in the top two, its payload (an input offset, a class
    // index or a shared-string index, all below 2^30) in the rest. Millions of numbers each take one.
    static quint32 pack(EntryKind kind, quint32 data) { return (quint32(kind) << 30) | data; }
    static EntryKind kindOf(const ArchiveDecoder &d, size_t i) { return EntryKind(d._entries[i] >> 30); }
    static quint32 dataOf(const ArchiveDecoder &d, size_t i) { return d._entries[i] & 0x3fffffffu; }
    static void push(ArchiveDecoder &d, EntryKind kind, quint32 data) { d._entries.push_back(pack(kind, data)); }

    static bool readByte(ArchiveDecoder &d, quint8 &b, const char *what)
    {
        if (d._p >= d._end)
            return truncated(d, what);
        b = quint8(*d._p++);
        return true;
    }

    static bool readFixed(ArchiveDecoder &d, int n, quint64 &out, const char *what)
    {
        if (left(d) < n)
            return truncated(d, what);
        quint64 v = 0;
        const auto *p = reinterpret_cast<const quint8 *>(d._p);
        if (d._bigEndian) {
            for (int i = 0; i < n; ++i)
                v = (v << 8) | p[i];
        } else {
            for (int i = n - 1; i >= 0; --i)
                v = (v << 8) | p[i];
        }
        d._p += n;
        out = v;
        return true;
    }

    // The integer that follows head byte h, in a signed or an unsigned context.
    static bool integerAfter(ArchiveDecoder &d, qint8 h, bool isUnsigned, qint64 &si, quint64 &ui, const char *what)
    {
        if (!isTag(h)) {
            si = h;
            ui = quint8(h);   // a plain byte read unsigned, as the independent decoder does
            if (!isUnsigned)
                ui = quint64(qint64(h));
            return true;
        }
        int n = 0;
        if (h == kInt16)
            n = 2;
        else if (h == kInt32)
            n = 4;
        else if (h == kInt64)
            n = 8;
        else
            return wrong(d, QStringLiteral("tag %1 where %2 was expected").arg(quint8(h), 2, 16, QChar(u'0'))
                                .arg(QLatin1String(what)));
        quint64 raw = 0;
        if (!readFixed(d, n, raw, what))
            return false;
        ui = raw;
        if (n == 2)
            si = qint16(quint16(raw));
        else if (n == 4)
            si = qint32(quint32(raw));
        else
            si = qint64(raw);
        if (!isUnsigned)
            ui = quint64(si);
        return true;
    }

    static bool readSigned(ArchiveDecoder &d, qint64 &v, const char *what)
    {
        quint8 b = 0;
        if (!readByte(d, b, what))
            return false;
        quint64 u;
        return integerAfter(d, qint8(b), false, v, u, what);
    }

    static bool readUnsigned(ArchiveDecoder &d, quint64 &v, const char *what)
    {
        quint8 b = 0;
        if (!readByte(d, b, what))
            return false;
        qint64 s;
        if (!integerAfter(d, qint8(b), true, s, v, what))
            return false;
        // A 2- or 4-byte form whose sign bit is set can only be a negative number written in a count.
        return true;
    }

    static bool readReal(ArchiveDecoder &d, bool single, double &v)
    {
        quint8 b = 0;
        if (!readByte(d, b, "a floating value"))
            return false;
        if (qint8(b) == kReal) {
            quint64 raw = 0;
            if (!readFixed(d, single ? 4 : 8, raw, "a floating value"))
                return false;
            v = single ? double(std::bit_cast<float>(quint32(raw))) : std::bit_cast<double>(raw);
            return true;
        }
        qint64 s;
        quint64 u;
        if (!integerAfter(d, qint8(b), false, s, u, "a floating value"))
            return false;
        v = single ? double(float(s)) : double(s);
        return true;
    }

    static bool readRefIndex(ArchiveDecoder &d, qint8 h, qint64 &index, const char *what)
    {
        qint64 n;
        quint64 u;
        if (!integerAfter(d, h, false, n, u, what))
            return false;
        index = n + 110;
        return true;
    }

    // A shared string: a type string, class name or C-string text. Nil is refused wherever it is read.
    static bool readSharedString(ArchiveDecoder &d, QByteArrayView &text, const char *what, qint64 *index = nullptr)
    {
        quint8 b = 0;
        if (!readByte(d, b, what))
            return false;
        const qint8 h = qint8(b);
        if (h == kNew) {
            quint64 len;
            if (!readUnsigned(d, len, what))
                return false;
            if (len > quint64(left(d)))
                return truncated(d, what);
            if (len == 0)
                return wrong(d, QStringLiteral("empty %1").arg(QLatin1String(what)));
            const quint32 at = quint32(d._p - d._begin);
            text = QByteArrayView(d._p, qsizetype(len));
            d._p += len;
            if (index)
                *index = d._replaying ? -1 : qint64(d._strings.size());
            if (!d._replaying)
                d._strings.push_back({at, quint32(len)});
            return true;
        }
        if (h == kNil)
            return wrong(d, QStringLiteral("nil %1").arg(QLatin1String(what)));
        if (h == kEnd || h == kNew || h == kReal)
            return wrong(d, QStringLiteral("tag %1 where %2 was expected").arg(b, 2, 16, QChar(u'0'))
                                .arg(QLatin1String(what)));
        qint64 ref;
        if (!readRefIndex(d, h, ref, what))
            return false;
        if (ref < 0 || quint64(ref) >= d._strings.size())
            return wrong(d, QStringLiteral("reference to shared string %1 that does not exist").arg(ref));
        if (index)
            *index = ref;
        const StringEntry &e = d._strings[size_t(ref)];
        text = QByteArrayView(d._begin + e.offset, e.length);
        return true;
    }

    static bool expectTypes(ArchiveDecoder &d, QByteArrayView wanted)
    {
        if (d.failed())
            return false;
        const char *start = d._p;
        if (d._p < d._end && qint8(*d._p) == kEnd && d._depth > 0)
            return wrong(d, QStringLiteral("object ends where a [%1] item was expected")
                                .arg(QString::fromLatin1(wanted)));
        QByteArrayView found;
        if (!readSharedString(d, found, "a type string"))
            return false;
        if (found != wanted) {
            d._p = start;
            return wrong(d, QStringLiteral("[%1] item where [%2] was expected")
                                .arg(printable(found), QString::fromLatin1(wanted)));
        }
        return true;
    }

    static bool readCString(ArchiveDecoder &d, QByteArrayView &text)
    {
        quint8 b = 0;
        if (!readByte(d, b, "a C string"))
            return false;
        const qint8 h = qint8(b);
        if (h == kNew) {
            if (!d._replaying) {
                push(d, EntryKind::CString, 0);
            }
            const size_t entry = d._entries.size() - 1;
            qint64 stringIndex = -1;
            if (!readSharedString(d, text, "a C string", &stringIndex))
                return false;
            if (text.contains('\0'))
                return wrong(d, QStringLiteral("C string holding a zero byte"));
            if (!d._replaying)
                d._entries[entry] = pack(EntryKind::CString, quint32(stringIndex));
            return true;
        }
        if (h == kNil)
            return wrong(d, QStringLiteral("nil C string"));
        qint64 index;
        if (isTag(h) && h != kInt16 && h != kInt32 && h != kInt64)
            return wrong(d, QStringLiteral("tag %1 where a C string was expected").arg(b, 2, 16, QChar(u'0')));
        if (!readRefIndex(d, h, index, "a C string"))
            return false;
        if (index < 0 || quint64(index) >= d._entries.size() || kindOf(d, size_t(index)) != EntryKind::CString)
            return wrong(d, QStringLiteral("reference %1 is not a C string").arg(index));
        const StringEntry &e = d._strings[dataOf(d, size_t(index))];
        text = QByteArrayView(d._begin + e.offset, e.length);
        return true;
    }

    // A class chain position: a class record (with the rest of its chain), or a reference to one.
    static bool readClass(ArchiveDecoder &d, qint64 &classIndex)
    {
        quint8 b = 0;
        if (!readByte(d, b, "a class"))
            return false;
        qint8 h = qint8(b);
        if (h == kNil)
            return wrong(d, QStringLiteral("nil class"));
        qint64 first = -1;
        qint64 previous = -1;
        while (h == kNew) {
            qint64 entry = -1;
            if (!d._replaying) {
                entry = qint64(d._entries.size());
                push(d, EntryKind::Class, quint32(d._classes.size()));
            }
            QByteArrayView name;
            if (!readSharedString(d, name, "a class name"))
                return false;
            qint64 version;
            if (!readSigned(d, version, "a class version"))
                return false;
            if (version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max())
                return wrong(d, QStringLiteral("class version %1 out of range").arg(version));
            qint64 index = -1;
            if (d._replaying) {
                index = findClass(d, name);
                if (index < 0)
                    return wrong(d, QStringLiteral("class %1 lost").arg(printable(name)));
            } else {
                if (findClass(d, name) >= 0)
                    return wrong(d, QStringLiteral("class %1 recorded twice").arg(printable(name)));
                index = qint64(d._classes.size());
                d._classes.push_back({name.toByteArray(), int(version), -1, -1});
                d._classByName.insert(d._classes.back().name, index);
            }
            if (previous >= 0 && !d._replaying)
                d._classes[size_t(previous)].superEntry = entry;
            if (first < 0)
                first = index;
            previous = index;
            if (!readByte(d, b, "a class chain"))
                return false;
            h = qint8(b);
        }
        if (h == kNil) {
            if (first < 0)
                return wrong(d, QStringLiteral("nil class"));
            classIndex = first;
            return true;
        }
        if (isTag(h) && h != kInt16 && h != kInt32 && h != kInt64)
            return wrong(d, QStringLiteral("tag %1 in a class chain").arg(b, 2, 16, QChar(u'0')));
        qint64 ref;
        if (!readRefIndex(d, h, ref, "a class"))
            return false;
        if (ref < 0 || quint64(ref) >= d._entries.size() || kindOf(d, size_t(ref)) != EntryKind::Class)
            return wrong(d, QStringLiteral("reference %1 is not a class").arg(ref));
        const qint64 refClass = dataOf(d, size_t(ref));
        if (previous >= 0) {
            if (!d._replaying)
                d._classes[size_t(previous)].superEntry = ref;
            classIndex = first;
        } else {
            classIndex = refClass;
        }
        return true;
    }

    static qint64 findClass(const ArchiveDecoder &d, QByteArrayView name)
    {
        return d._classByName.value(QByteArray::fromRawData(name.data(), name.size()), -1);
    }

    static bool chainIs(const ArchiveDecoder &d, qint64 classIndex, const ArchiveClassLevel *chain, size_t levels)
    {
        for (size_t i = 0; i < levels; ++i) {
            if (classIndex < 0)
                return false;
            const ClassInfo &c = d._classes[size_t(classIndex)];
            if (c.name != QByteArrayView(chain[i].name, qsizetype(std::strlen(chain[i].name))))
                return false;
            classIndex = c.superEntry < 0 ? -1 : qint64(dataOf(d, size_t(c.superEntry)));
        }
        return classIndex < 0;
    }

    // Which value class an object's class is, checked once per class record.
    static Id valueClass(ArchiveDecoder &d, qint64 classIndex)
    {
        ClassInfo &c = d._classes[size_t(classIndex)];
        if (c.id < 0) {
            const auto known = ArchiveClasses::knownClass(c.name);
            c.id = known && chainIs(d, classIndex, known->chain, known->levels) ? int(known->id) : 0;
        }
        return Id(c.id);
    }

    static QString chainText(const ArchiveDecoder &d, qint64 classIndex)
    {
        QString out;
        for (int guard = 0; classIndex >= 0 && guard < 16; ++guard) {
            const ClassInfo &c = d._classes[size_t(classIndex)];
            if (!out.isEmpty())
                out += QLatin1String(" : ");
            out += printable(c.name);
            classIndex = c.superEntry < 0 ? -1 : qint64(dataOf(d, size_t(c.superEntry)));
        }
        return out;
    }

    // The start of an object value: nil, a reference to an earlier object, or a new object with its class.
    static bool readObjectStart(ArchiveDecoder &d, Start &start, qint64 &entry, qint64 &classIndex)
    {
        const char *at = d._p;
        quint8 b = 0;
        if (!readByte(d, b, "an object"))
            return false;
        const qint8 h = qint8(b);
        if (h == kNil) {
            start = Start::Nil;
            return true;
        }
        if (h == kNew) {
            entry = -1;
            if (!d._replaying) {
                entry = qint64(d._entries.size());
                push(d, EntryKind::ObjectOpen, quint32(d._p - d._begin));
            }
            start = Start::New;
            return readClass(d, classIndex);
        }
        if (isTag(h) && h != kInt16 && h != kInt32 && h != kInt64) {
            d._p = at;
            return wrong(d, QStringLiteral("tag %1 where an object was expected").arg(b, 2, 16, QChar(u'0')));
        }
        if (!readRefIndex(d, h, entry, "an object"))
            return false;
        if (entry < 0 || quint64(entry) >= d._entries.size())
            return wrong(d, QStringLiteral("reference to object %1 that does not exist").arg(entry));
        const EntryKind k = kindOf(d, size_t(entry));
        if (k == EntryKind::ObjectOpen)
            return wrong(d, QStringLiteral("object %1 contains itself").arg(entry));
        if (k != EntryKind::Object)
            return wrong(d, QStringLiteral("reference %1 is not an object").arg(entry));
        start = Start::Reference;
        return true;
    }

    static bool enter(ArchiveDecoder &d)
    {
        if (++d._depth > kMaxDepth)
            return wrong(d, QStringLiteral("objects nested more than %1 deep").arg(kMaxDepth));
        return true;
    }

    static bool endOf(ArchiveDecoder &d, qint64 entry, const char *what)
    {
        if (d.failed())
            return false;
        if (d._p >= d._end)
            return truncated(d, what);
        if (qint8(*d._p) != kEnd)
            return wrong(d, QStringLiteral("%1 holds more items than were read").arg(QLatin1String(what)));
        ++d._p;
        --d._depth;
        if (entry >= 0 && !d._replaying)
            d._entries[size_t(entry)] = pack(EntryKind::Object, dataOf(d, size_t(entry)));
        return true;
    }

    static bool readScalar(ArchiveDecoder &d, char type, ArchiveScalar &s)
    {
        quint8 b = 0;
        switch (type) {
        case 'c':
            if (!readByte(d, b, "a char"))
                return false;
            s = ArchiveScalar::from(qint8(b));
            return true;
        case 'C':
            if (!readByte(d, b, "a char"))
                return false;
            s = ArchiveScalar::from(b);
            return true;
        case 'B':
            if (!readByte(d, b, "a bool"))
                return false;
            if (b > 1)
                return wrong(d, QStringLiteral("bool %1").arg(b));
            s = ArchiveScalar::from(b);
            return true;
        case 's': case 'i': case 'l': case 'q': {
            qint64 v;
            if (!readSigned(d, v, "an integer"))
                return false;
            const bool fits = type == 's' ? v == qint16(v) : type == 'q' ? true : v == qint32(v);
            if (!fits)
                return wrong(d, QStringLiteral("integer %1 too large for [%2]").arg(v).arg(QChar(type)));
            s = ArchiveScalar::from(v);
            return true;
        }
        case 'S': case 'I': case 'L': case 'Q': {
            quint64 v;
            if (!readUnsigned(d, v, "an integer"))
                return false;
            const bool fits = type == 'S' ? v <= 0xffff : type == 'Q' ? true : v <= 0xffffffffu;
            if (!fits)
                return wrong(d, QStringLiteral("integer %1 too large for [%2]").arg(v).arg(QChar(type)));
            s = ArchiveScalar::from(v);
            return true;
        }
        case 'f':
        case 'd': {
            double v;
            if (!readReal(d, type == 'f', v))
                return false;
            s = ArchiveScalar::from(v);
            return true;
        }
        default:
            return wrong(d, QStringLiteral("items of type [%1] are not read").arg(QChar(type)));
        }
    }

    static bool isNumberType(QByteArrayView t)
    {
        return t.size() == 1 && std::strchr("cCsSiIlLqQfdB", t[0]) != nullptr && t[0] != 0;
    }

    // What an NSNumber holds: [*] its type, then one item of that type.
    static bool readNumberContent(ArchiveDecoder &d, char &type, quint64 &bits)
    {
        if (!expectTypes(d, QByteArrayView("*", 1)))
            return false;
        QByteArrayView t;
        if (!readCString(d, t))
            return false;
        if (!isNumberType(t))
            return wrong(d, QStringLiteral("number of type \"%1\"").arg(printable(t)));
        if (!expectTypes(d, t))
            return false;
        ArchiveScalar s;
        if (!readScalar(d, t[0], s))
            return false;
        type = t[0];
        switch (s.kind) {
        case ArchiveScalar::Kind::Signed: bits = quint64(s.i); break;
        case ArchiveScalar::Kind::Unsigned: bits = s.u; break;
        case ArchiveScalar::Kind::Floating: bits = std::bit_cast<quint64>(s.d); break;
        }
        return true;
    }

    static bool readDecimalContent(ArchiveDecoder &d, qint64 &mantissa, int &exponent)
    {
        char type;
        quint64 bits;
        if (!readNumberContent(d, type, bits))
            return false;
        if (!expectTypes(d, QByteArrayView("+", 1)))
            return false;
        QByteArrayView text;
        if (!readRawBytes(d, text, "a decimal number"))
            return false;
        if (!ArchiveClasses::parseDecimal(text, mantissa, exponent))
            return wrong(d, QStringLiteral("decimal number \"%1\"").arg(printable(text)));
        return true;
    }

    static bool readRawBytes(ArchiveDecoder &d, QByteArrayView &bytes, const char *what)
    {
        quint64 len;
        if (!readUnsigned(d, len, what))
            return false;
        if (len > quint64(left(d)))
            return truncated(d, what);
        bytes = QByteArrayView(d._p, qsizetype(len));
        d._p += len;
        return true;
    }

    static bool readStringContent(ArchiveDecoder &d, QString &text)
    {
        if (!expectTypes(d, QByteArrayView("+", 1)))
            return false;
        QByteArrayView bytes;
        if (!readRawBytes(d, bytes, "a string"))
            return false;
        text = QString::fromUtf8(bytes);
        if (text.isNull())
            text = QString(QChar(u' ')).left(0);   // empty, not absent
        return true;
    }

    // [i] count, then [Nc] with exactly that many bytes.
    static bool readDataContent(ArchiveDecoder &d, QByteArray &bytes)
    {
        if (!expectTypes(d, QByteArrayView("i", 1)))
            return false;
        qint64 n;
        if (!readSigned(d, n, "a data length"))
            return false;
        if (n < 0 || n > 0x7fffffff)
            return wrong(d, QStringLiteral("data length %1").arg(n));
        if (n > left(d))
            return truncated(d, "data bytes");
        const QByteArray types = "[" + QByteArray::number(n) + "c]";
        if (!expectTypes(d, types))
            return false;
        if (n > left(d))
            return truncated(d, "data bytes");
        bytes = QByteArray(d._p, qsizetype(n));
        d._p += n;
        return true;
    }

    static bool readCount(ArchiveDecoder &d, qint64 &n, int bytesPerItem)
    {
        if (!expectTypes(d, QByteArrayView("i", 1)))
            return false;
        if (!readSigned(d, n, "a count"))
            return false;
        if (n < 0)
            return wrong(d, QStringLiteral("count %1").arg(n));
        if (n > left(d) / bytesPerItem)
            return truncated(d, "the items a count announces");
        return true;
    }

    // The content of a new value object whose class is known, up to and including its end.
    static bool readValueContent(ArchiveDecoder &d, Id id, qint64 entry, ArchiveValue &out)
    {
        if (!enter(d))
            return false;
        switch (id) {
        case Id::String:
        case Id::MutableString: {
            QString text;
            if (!readStringContent(d, text))
                return false;
            out = ArchiveValue::string(text, id == Id::MutableString);
            break;
        }
        case Id::Date: {
            if (!expectTypes(d, QByteArrayView("d", 1)))
                return false;
            double s;
            if (!readReal(d, false, s))
                return false;
            out = ArchiveValue::dateSinceReference(s);
            break;
        }
        case Id::Number: {
            char type;
            quint64 bits;
            if (!readNumberContent(d, type, bits))
                return false;
            out = numberValue(type, bits);
            break;
        }
        case Id::DecimalNumber: {
            qint64 m;
            int e;
            if (!readDecimalContent(d, m, e))
                return false;
            out = ArchiveValue::decimal(m, e);
            break;
        }
        case Id::Array:
        case Id::MutableArray: {
            qint64 n;
            if (!readCount(d, n, 2))
                return false;
            std::vector<ArchiveValue> items;
            items.reserve(size_t(std::min<qint64>(n, left(d) / 16)));   // a value is far larger than its bytes
            for (qint64 i = 0; i < n; ++i) {
                ArchiveValue item;
                if (!expectTypes(d, QByteArrayView("@", 1)) || !readValue(d, item))
                    return false;
                if (item.isNil())
                    return wrong(d, QStringLiteral("nil element in an array"));
                items.push_back(std::move(item));
            }
            out = ArchiveValue::array(std::move(items), id == Id::MutableArray);
            break;
        }
        case Id::Dictionary:
        case Id::MutableDictionary: {
            qint64 n;
            if (!readCount(d, n, 4))
                return false;
            std::vector<std::pair<ArchiveValue, ArchiveValue>> entries;
            entries.reserve(size_t(std::min<qint64>(n, left(d) / 32)));
            for (qint64 i = 0; i < n; ++i) {
                ArchiveValue key, value;
                if (!expectTypes(d, QByteArrayView("@", 1)) || !readValue(d, key)
                    || !expectTypes(d, QByteArrayView("@", 1)) || !readValue(d, value))
                    return false;
                if (key.isNil() || value.isNil())
                    return wrong(d, QStringLiteral("nil key or value in a dictionary"));
                entries.emplace_back(std::move(key), std::move(value));
            }
            out = ArchiveValue::dictionary(std::move(entries), id == Id::MutableDictionary);
            break;
        }
        case Id::Data:
        case Id::MutableData:
        case Id::Image: {
            QByteArray bytes;
            if (!readDataContent(d, bytes))
                return false;
            out = id == Id::Image ? ArchiveValue::encodedImage(bytes) : ArchiveValue::data(bytes, id == Id::MutableData);
            break;
        }
        case Id::Color:
            if (!readColorContent(d, out))
                return false;
            break;
        case Id::Other:
            return wrong(d, QStringLiteral("not a value class"));
        }
        return endOf(d, entry, "an object");
    }

    static bool readColorContent(ArchiveDecoder &d, ArchiveValue &out)
    {
        if (!expectTypes(d, QByteArrayView("c", 1)))
            return false;
        quint8 kind = 0;
        if (!readByte(d, kind, "a colour"))
            return false;
        if (kind < 1 || kind > 6)
            return wrong(d, QStringLiteral("colour of kind %1").arg(kind));
        ArchiveColor c;
        c.space = ArchiveColor::Space(kind);
        if (c.space == ArchiveColor::Space::Named) {
            if (!expectTypes(d, QByteArrayView("@@@", 3)))
                return false;
            ArchiveValue catalog, name, value;
            if (!readValue(d, catalog) || !readValue(d, name) || !readValue(d, value))
                return false;
            if (!catalog.isString() || !name.isString() || value.kind() != ArchiveValue::Kind::Color
                || value.colorValue().space == ArchiveColor::Space::Named)
                return wrong(d, QStringLiteral("named colour without its names and value"));
            out = ArchiveValue::namedColor(catalog.toString(), name.toString(), value.colorValue());
            return true;
        }
        const int n = c.componentCount();
        if (!expectTypes(d, QByteArray(n, 'f')))
            return false;
        for (int i = 0; i < n; ++i) {
            double v;
            if (!readReal(d, true, v))
                return false;
            c.components[size_t(i)] = float(v);
        }
        out = ArchiveValue::color(c);
        return true;
    }

    static ArchiveValue numberValue(char type, quint64 bits)
    {
        switch (type) {
        case 'f': case 'd': return ArchiveValue::number(std::bit_cast<double>(bits), type);
        case 'C': case 'S': case 'I': case 'L': case 'Q': return ArchiveValue::unsignedInteger(bits, type);
        default: return ArchiveValue::integer(qint64(bits), type);
        }
    }

    // An "@" item's value, once its type string has been read.
    static bool readValue(ArchiveDecoder &d, ArchiveValue &out)
    {
        Start start;
        qint64 entry = -1, cls = -1;
        if (!readObjectStart(d, start, entry, cls))
            return false;
        if (start == Start::Nil) {
            out = ArchiveValue();
            return true;
        }
        if (start == Start::Reference)
            return resolve(d, entry, out);
        const Id id = valueClass(d, cls);
        if (id == Id::Other)
            return fail(d, ReadError::Code::UnknownClass,
                        QStringLiteral("object of class %1 is not one that is read").arg(chainText(d, cls)));
        if (!readValueContent(d, id, entry, out))
            return false;
        if (entry >= 0)
            out.setIdentity(identityOf(d, entry));
        return true;
    }

    static quint64 identityOf(const ArchiveDecoder &d, qint64 entry) { return (d._serial << 32) | quint64(entry); }

    // A reference to an object read before: decoded again from its own bytes (values are not kept for every
    // object, which would cost more than the data), within a budget so that references cannot make reading
    // quadratic. Small values are kept once decoded, since the platform shares equal numbers widely.
    static bool resolve(ArchiveDecoder &d, qint64 entry, ArchiveValue &out)
    {
        const auto kept = d._sharedValues.constFind(quint32(entry));
        if (kept != d._sharedValues.constEnd()) {
            out = kept.value();
            return true;
        }
        const char *resume = d._p;
        d._p = d._begin + dataOf(d, size_t(entry));
        ++d._replaying;
        qint64 cls = -1;
        bool ok = readClass(d, cls);
        if (ok) {
            const Id id = valueClass(d, cls);
            if (id == Id::Other)
                ok = fail(d, ReadError::Code::UnknownClass,
                          QStringLiteral("shared object of class %1 is not one that is read").arg(chainText(d, cls)));
            else
                ok = readValueContent(d, id, -1, out);
        }
        --d._replaying;
        out.setIdentity(identityOf(d, entry));
        const qint64 used = d._p - (d._begin + dataOf(d, size_t(entry)));
        d._p = resume;
        if (!ok)
            return false;
        d._replayBudget -= used;
        if (d._replayBudget < 0)
            return wrong(d, QStringLiteral("too many references to large objects"));
        switch (out.kind()) {
        case ArchiveValue::Kind::String: case ArchiveValue::Kind::MutableString: case ArchiveValue::Kind::Date:
        case ArchiveValue::Kind::Number: case ArchiveValue::Kind::DecimalNumber: case ArchiveValue::Kind::Color:
            d._sharedValues.insert(quint32(entry), out);
            break;
        default:
            break;
        }
        return true;
    }

    // The bytes of an array element as the platform writes every number after the first: one-byte
    // references to "@", to the NSNumber class, to "*", to the C string of its type and to that type's
    // string, the value, the end. Checked here without the general machinery; anything else (and every
    // error) goes the general way, from the same byte.
    static bool fastNumber(ArchiveDecoder &d, NumberArray &out)
    {
        const char *p = d._p;
        if (d._end - p < 24 || d._depth >= kMaxDepth)
            return false;
        // The same head as the number before: its references were checked then and mean the same now.
        if (d._lastNumberHeadLength > 0 && std::memcmp(p, d._lastNumberHead, size_t(d._lastNumberHeadLength)) == 0)
            return finishNumber(d, out, p + d._lastNumberChain, p + d._lastNumberHeadLength, d._lastNumberType);
        const char *q = p;
        // A reference of one byte, or of three (81 and 16 bits, little-endian only, as written today).
        auto ref = [&](size_t size, size_t &index) {
            const qint8 h = qint8(*q);
            qint64 n;
            if (!isTag(h)) {
                n = h;
                q += 1;
            } else if (h == kInt16 && !d._bigEndian) {
                n = qint16(quint16(quint8(q[1]) | (quint16(quint8(q[2])) << 8)));
                q += 3;
            } else {
                return false;
            }
            index = size_t(n + 110);
            return n + 110 >= 0 && index < size;
        };
        auto isString = [&](size_t index, char c) {
            const StringEntry &e = d._strings[index];
            return e.length == 1 && d._begin[e.offset] == c;
        };
        size_t at, cls, star, cstr, type;
        if (!ref(d._strings.size(), at) || !isString(at, '@') || qint8(*q++) != kNew)
            return false;
        const char *chain = q;
        if (!ref(d._entries.size(), cls) || kindOf(d, cls) != EntryKind::Class
            || d._classes[dataOf(d, cls)].id != int(Id::Number))
            return false;
        if (!ref(d._strings.size(), star) || !isString(star, '*'))
            return false;
        if (!ref(d._entries.size(), cstr) || kindOf(d, cstr) != EntryKind::CString)
            return false;
        const StringEntry &text = d._strings[dataOf(d, cstr)];
        if (text.length != 1)
            return false;
        const char t = d._begin[text.offset];
        if (t == 0 || !std::strchr("cCsSiIlLqQfd", t))
            return false;
        if (!ref(d._strings.size(), type) || !isString(type, t))
            return false;
        if (q - p <= qsizetype(sizeof d._lastNumberHead)) {
            std::memcpy(d._lastNumberHead, p, size_t(q - p));
            d._lastNumberHeadLength = int(q - p);
            d._lastNumberChain = int(chain - p);
            d._lastNumberType = t;
        }
        return finishNumber(d, out, chain, q, t);
    }

    static bool finishNumber(ArchiveDecoder &d, NumberArray &out, const char *chain, const char *value, char t)
    {
        const char *p = chain;
        push(d, EntryKind::ObjectOpen, quint32(p - d._begin));
        d._p = value;
        ArchiveScalar s;
        if (!readScalar(d, t, s))
            return true;   // the error is set; the caller sees it
        ++d._depth;
        if (!endOf(d, qint64(d._entries.size() - 1), "a number"))
            return true;
        switch (s.kind) {
        case ArchiveScalar::Kind::Floating: out.append(s.d, t); break;
        case ArchiveScalar::Kind::Unsigned: out.appendUnsigned(s.u, t); break;
        case ArchiveScalar::Kind::Signed: out.appendInteger(s.i, t); break;
        }
        return true;
    }

    // An "@" item that must be a value of one of the given classes (or nil), after its type string.
    static bool readTyped(ArchiveDecoder &d, ArchiveValue &out, std::initializer_list<Id> wanted, const char *what)
    {
        if (!expectTypes(d, QByteArrayView("@", 1)))
            return false;
        Start start;
        qint64 entry = -1, cls = -1;
        const char *at = d._p;
        if (!readObjectStart(d, start, entry, cls))
            return false;
        if (start == Start::Nil) {
            out = ArchiveValue();
            return true;
        }
        if (start == Start::Reference) {
            if (!resolve(d, entry, out))
                return false;
        } else {
            const Id id = valueClass(d, cls);
            if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) {
                d._p = at;
                return fail(d, id == Id::Other ? ReadError::Code::UnknownClass : ReadError::Code::WrongFormat,
                            QStringLiteral("object of class %1 where %2 was expected")
                                .arg(chainText(d, cls), QLatin1String(what)));
            }
            return readValueContent(d, id, entry, out);
        }
        return true;
    }
};

ArchiveDecoder::ArchiveDecoder(QByteArrayView bytes)
    : _begin(bytes.data()), _p(bytes.data()), _end(bytes.data() + bytes.size())
{
    if (bytes.size() >= qsizetype(1) << 30) {
        _p = _end = _begin;
        fail(ReadError::Code::Unreadable, QStringLiteral("archive of 1 GB or more"));
        return;
    }
    _replayBudget = 16 * qint64(bytes.size()) + (1 << 20);
    static std::atomic<quint64> serials{0};
    _serial = ++serials;   // identities of one archive never meet another's
    readHeader();
}

void ArchiveDecoder::fail(ReadError::Code code, const QString &detail)
{
    if (_error)
        return;
    _error.code = code;
    _error.offset = offset();
    _error.detail = detail;
}

bool ArchiveDecoder::mismatch(const char *wanted, const char *found)
{
    fail(ReadError::Code::WrongFormat,
         QStringLiteral("%1 where %2 was expected").arg(QLatin1String(found), QLatin1String(wanted)));
    return false;
}

void ArchiveDecoder::readHeader()
{
    static const char little[] = "streamtyped";
    static const char big[] = "typedstream";
    const qsizetype n = _end - _begin;
    auto prefixOf = [&](const char *sig) {
        const qsizetype m = std::min<qsizetype>(n - 2, 11);
        return m <= 0 || std::memcmp(_begin + 2, sig, size_t(m)) == 0;
    };
    if (n < 13) {
        const bool plausible = (n < 1 || _begin[0] == 4) && (n < 2 || _begin[1] == 11)
            && (prefixOf(little) || prefixOf(big));
        fail(plausible ? ReadError::Code::Truncated : ReadError::Code::WrongFormat,
             plausible ? QStringLiteral("data ends inside the header") : QStringLiteral("not a typed-stream archive"));
        _p = _end;
        return;
    }
    if (_begin[1] != 11 || (std::memcmp(_begin + 2, little, 11) != 0 && std::memcmp(_begin + 2, big, 11) != 0)) {
        fail(ReadError::Code::WrongFormat, QStringLiteral("not a typed-stream archive"));
        return;
    }
    if (_begin[0] != 4) {
        fail(ReadError::Code::WrongFormat, QStringLiteral("streamer version %1 is not read").arg(int(_begin[0])));
        return;
    }
    _bigEndian = std::memcmp(_begin + 2, big, 11) == 0;
    _p = _begin + 13;
    quint64 system;
    Impl::readUnsigned(*this, system, "the header");   // any system version is accepted
}

bool ArchiveDecoder::decodeScalars(const char *types, ArchiveScalar *values, size_t count)
{
    if (failed())
        return false;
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
    ArchiveValue v;
    if (!Impl::readTyped(*this, v, {Id::String, Id::MutableString}, "a string"))
        return false;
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
    bytes = v.isNil() ? QByteArray() : v.toByteArray();
    return true;
}

bool ArchiveDecoder::decodeObject(ArchiveValue &value)
{
    if (!Impl::expectTypes(*this, QByteArrayView("@", 1)))
        return false;
    return Impl::readValue(*this, value);
}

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
    out.reserve(std::min<qint64>(n, Impl::left(*this) / 4));   // a new number takes 7 bytes or more
    for (qint64 i = 0; i < n; ++i) {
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
        return Impl::wrong(*this, QStringLiteral("malformed type string \"%1\"").arg(printable(types)));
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
            quint64 bits = s.kind == ArchiveScalar::Kind::Signed ? quint64(s.i)
                         : s.kind == ArchiveScalar::Kind::Unsigned ? s.u : std::bit_cast<quint64>(s.d);
            v = Impl::numberValue(code[0], bits);
        } else {
            return Impl::wrong(*this, QStringLiteral("items of type [%1] are not read").arg(printable(code)));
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
    _openRecords.push_back(entry);
    return Impl::enter(*this);
}

bool ArchiveDecoder::endObject()
{
    if (failed() || _openRecords.empty())
        return false;
    const qint64 entry = _openRecords.back();
    _openRecords.pop_back();
    return Impl::endOf(*this, entry, "a record");
}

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
    if (n > std::numeric_limits<qint32>::max())
        return Impl::wrong(*this, QStringLiteral("count %1").arg(n));
    count = qint32(n);
    _openRecords.push_back(entry);
    return true;
}

bool ArchiveDecoder::endRootArray()
{
    if (!endObject())
        return false;
    if (!atEnd())
        return Impl::wrong(*this, QStringLiteral("data after the root object"));
    return true;
}
