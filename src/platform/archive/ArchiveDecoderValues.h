#pragma once
// The decoder's value classes: the content of each, references to objects read before, and the one-pass
// reading of array elements. Included by the decoder's own sources only.

#include "platform/archive/ArchiveDecoderStream.h"

#include <QtEndian>

#include <cmath>

struct ArchiveDecoder::Values : ArchiveDecoder::Stream {
    // Passes a number of whatever type as 64 bits plus its type letter; numberValue turns the pair
    // back into a value. Reals are kept as the bits of a double, also for type f, and signed
    // integers are sign-extended.
    static bool readNumberContent(ArchiveDecoder &d, char &type, quint64 &bits)
    {
        if (!expectTypes(d, QByteArrayView("*", 1)))
            return false;
        QByteArrayView t;
        if (!readCString(d, t))
            return false;
        if (!isNumberType(t))
            return wrong(d, QStringLiteral("number of type \"%1\"").arg(printable(t)));
        // The item's own type string must repeat the type that the C string named, so a number
        // announced as d cannot carry an i item.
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

    // The number part comes first and has to be read to reach the text, but its type and bits are
    // dropped. The result comes from the decimal text alone.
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

    static bool readStringContent(ArchiveDecoder &d, QString &text)
    {
        if (!expectTypes(d, QByteArrayView("+", 1)))
            return false;
        QByteArrayView bytes;
        if (!readRawBytes(d, bytes, "a string"))
            return false;
        // A logbook repeats its places, sites, countries and buddies from dive to dive: a short text met
        // before is shared with its first reading, so each is held once, however many dives name it.
        const bool keep = bytes.size() <= kShortText && d._shortTexts.size() < kShortTexts;
        if (bytes.size() <= kShortText) {
            if (const auto it = d._shortTexts.constFind(bytes); it != d._shortTexts.constEnd()) {
                text = *it;
                return true;
            }
        }
        text = QString::fromUtf8(bytes);
        if (keep && !text.isNull())
            d._shortTexts.insert(bytes, text);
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
        // Tested before the type string is built from n, and once more after it, since a type
        // string written out in full takes bytes of its own. For n = 5 the type has to be [5c].
        if (n > left(d))
            return truncated(d, "data bytes");
        const QByteArray types = "[" + QByteArray::number(n) + "c]";
        if (!expectTypes(d, types))
            return false;
        if (n > left(d))
            return truncated(d, "data bytes");
        // This constructor copies, so the result does not depend on the input bytes staying alive.
        bytes = QByteArray(d._p, qsizetype(n));
        d._p += n;
        return true;
    }

    // bytesPerItem is the least an item can take: one byte for its type string and one for the
    // object, so 2 for an array element and 4 for a key with its value. With 100 bytes left, an
    // array may announce 50 elements and a dictionary 25 entries. Dividing the bytes left avoids a
    // product that could overflow.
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
        // Paired with endOf at the bottom, which checks the end byte, lowers the depth and closes
        // the entry. A new case must therefore leave the switch with break once its content is
        // read, not return true.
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
            // The count is already known to fit the bytes left, but the reservation is held lower.
            // A count of 1000000 with 3200000 bytes left reserves 200000 places, and the vector
            // grows if more elements really come.
            items.reserve(size_t(std::min<qint64>(n, left(d) / 16)));   // a value is far larger than its bytes
            for (qint64 i = 0; i < n; ++i) {
                ArchiveValue item;
                if (!expectTypes(d, QByteArrayView("@", 1)) || !readValue(d, item))
                    return false;
                // readValue accepts nil and returns it as an empty value, so a container has to
                // refuse it itself.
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
                // Entries keep the order of the archive, and equal keys are not looked for here.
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
            // Images and data have the same content, so the class alone decides which value is
            // made and whether it is mutable.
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
        // The range is checked before the byte is cast to a colour space, because componentCount
        // and the test for a named colour rely on a listed value.
        if (kind < 1 || kind > 6)
            return wrong(d, QStringLiteral("colour of kind %1").arg(kind));
        ArchiveColor c;
        c.space = ArchiveColor::Space(kind);
        if (c.space == ArchiveColor::Space::Named) {
            // One group holds all three objects, so there is a single type string and no further
            // expectTypes between the three reads.
            if (!expectTypes(d, QByteArrayView("@@@", 3)))
                return false;
            ArchiveValue catalog, name, value;
            if (!readValue(d, catalog) || !readValue(d, name) || !readValue(d, value))
                return false;
            // The value inside a named colour must be a colour given by components; another named
            // one is refused.
            if (!catalog.isString() || !name.isString() || value.kind() != ArchiveValue::Kind::Color
                || value.colorValue().space == ArchiveColor::Space::Named)
                return wrong(d, QStringLiteral("named colour without its names and value"));
            out = ArchiveValue::namedColor(catalog.toString(), name.toString(), value.colorValue());
            return true;
        }
        const int n = c.componentCount();
        // The type string has one f per component, so a space with three components needs fff.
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

    // The counterpart of readNumberContent. The default case covers the signed types and B, whose
    // bits are 0 or 1 and read the same either way.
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
        // entry is -1 for an object met inside a replay, and such an object gets no identity.
        if (entry >= 0)
            out.setIdentity(identityOf(d, entry));
        return true;
    }

    // The serial fills the upper half and the entry the lower: serial 3 and entry 5 give
    // 0x0000000300000005. resolve sets the same identity on what a reference yields, so both
    // places can be recognised as one object.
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
        const bool ok = replay(d, entry, out, [&](qint64 cls) {
            const Id id = valueClass(d, cls);
            if (id == Id::Other)
                return fail(d, ReadError::Code::UnknownClass,
                            QStringLiteral("shared object of class %1 is not one that is read").arg(chainText(d, cls)));
            return readValueContent(d, id, -1, out);
        });
        if (!ok)
            return false;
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
        // The longest head is five references of three bytes and the 84, 16 bytes in all. With 24
        // at hand the head can be read without a check per byte. False means that nothing was
        // consumed or recorded; true means that the element was read or an error was set.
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
            // The cast may wrap for a negative sum, so the sign is tested on n + 110 itself before
            // the index is used.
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
        // The id is filled in by valueClass, so the first number of a class goes the general way
        // and prepares this test for the next.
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
        // Type B is not in this list and is left to the general way, where its value is checked to
        // be 0 or 1.
        if (t == 0 || !std::strchr("cCsSiIlLqQfd", t))
            return false;
        if (!ref(d._strings.size(), type) || !isString(type, t))
            return false;
        // Kept for the comparison at the top. With one-byte references the head is 6 bytes long
        // and the class reference, where the chain starts, is at offset 2.
        if (q - p <= qsizetype(sizeof d._lastNumberHead)) {
            std::memcpy(d._lastNumberHead, p, size_t(q - p));
            d._lastNumberHeadLength = int(q - p);
            d._lastNumberChain = int(chain - p);
            d._lastNumberType = t;
        }
        return finishNumber(d, out, chain, q, t);
    }

    // The elements that follow with the head of the number before and a value in its most common form (a
    // real's tag and bytes, or an integer of one byte), each up to its end byte: the loop of fastNumber's
    // same-head case without a call per element. It stops before the first element that differs in any
    // way, which the general way then reads (and refuses) from its first byte. Returns how many it read.
    static qint64 repeatedNumbers(ArchiveDecoder &d, NumberArray &out, qint64 most)
    {
        const int head = d._lastNumberHeadLength;
        if (head == 0 || d._bigEndian || d._depth >= kMaxDepth)
            return 0;
        const char t = d._lastNumberType;
        int valueLength;
        switch (t) {
        case 'd': valueLength = 9; break;
        case 'f': valueLength = 5; break;
        case 's': case 'i': case 'l': case 'q': valueLength = 1; break;
        default: return 0;
        }
        const bool real = valueLength > 1;
        const qsizetype step = head + valueLength + 1;
        // The head compared as two 8-byte words under a mask, so reading needs 16 bytes at hand.
        char padded[16] = {};
        std::memcpy(padded, d._lastNumberHead, size_t(head));
        auto word = [](const char *at) { return qFromUnaligned<quint64>(at); };
        auto maskOf = [](int bytes) { return bytes >= 8 ? ~quint64(0) : bytes <= 0 ? 0 : (quint64(1) << (8 * bytes)) - 1; };
        const quint64 head0 = word(padded), head1 = word(padded + 8);
        const quint64 mask0 = qToLittleEndian(maskOf(head)), mask1 = qToLittleEndian(maskOf(head - 8));
        const qsizetype needed = std::max<qsizetype>(step, 16);
        const char *p = d._p;
        qint64 done = 0;
        for (; done < most && d._end - p >= needed; ++done) {
            const char *v = p + head;
            if ((((word(p) ^ head0) & mask0) | ((word(p + 8) ^ head1) & mask1)) != 0 || qint8(v[valueLength]) != kEnd)
                break;
            quint64 bits;
            if (real) {
                if (qint8(*v) != kReal)
                    break;
                bits = t == 'd' ? qFromLittleEndian<quint64>(v + 1)
                                : std::bit_cast<quint64>(double(std::bit_cast<float>(qFromLittleEndian<quint32>(v + 1))));
            } else {
                if (isTag(qint8(*v)))
                    break;
                bits = quint64(qint64(qint8(*v)));
            }
            out.appendSlot(bits, t);
            p += step;
        }
        d._entries.pushSteps(pack(EntryKind::Object, quint32(d._p + d._lastNumberChain - d._begin)), quint32(step),
                             size_t(done));
        d._p = p;
        return done;
    }

    // Adds its entry without looking at _replaying, so it must not run during a replay. The entry
    // is open while the value is read and endOf closes it.
    static bool finishNumber(ArchiveDecoder &d, NumberArray &out, const char *chain, const char *value, char t)
    {
        const char *p = chain;
        push(d, EntryKind::ObjectOpen, quint32(p - d._begin));
        d._p = value;
        ArchiveScalar s;
        if (!readScalar(d, t, s))
            return true;   // the error is set; the caller sees it
        // Raised here because endOf lowers it; fastNumber has already checked that there is room
        // for one more level.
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

    // An "@" item read as it stands, whatever its class (value classes too): its chain, then every group up to
    // its end, each item by its own type. References resolve the same way.
    static bool readGenericValue(ArchiveDecoder &d, ArchiveValue &out)
    {
        Start start;
        qint64 entry = -1, cls = -1;
        if (!readObjectStart(d, start, entry, cls))
            return false;
        if (start == Start::Nil) {
            out = ArchiveValue();
            return true;
        }
        if (start == Start::Reference) {
            // The platform shares one image between many records: decoded again once, then kept (its tree
            // is shared, so the copies cost nothing).
            const auto kept = d._storedShared.constFind(quint32(entry));
            if (kept != d._storedShared.constEnd()) {
                out = kept.value();
                return true;
            }
            if (!resolveGeneric(d, entry, out))
                return false;
            d._storedShared.insert(quint32(entry), out);
            return true;
        }
        if (!readGenericContent(d, cls, entry, out))
            return false;
        if (entry >= 0)
            out.setIdentity(identityOf(d, entry));
        return true;
    }

    static std::vector<ArchiveValue::ClassLevel> chainOf(const ArchiveDecoder &d, qint64 classIndex)
    {
        std::vector<ArchiveValue::ClassLevel> chain;
        // A chain is a list read once per class record, so it cannot loop; the guard is for safety alone.
        for (size_t guard = 0; classIndex >= 0 && guard <= d._classes.size(); ++guard) {
            const ClassInfo &c = d._classes[size_t(classIndex)];
            chain.push_back({c.name, c.version});
            classIndex = c.superEntry < 0 ? -1 : qint64(dataOf(d, size_t(c.superEntry)));
        }
        return chain;
    }

    static bool readGenericContent(ArchiveDecoder &d, qint64 cls, qint64 entry, ArchiveValue &out)
    {
        if (!enter(d))
            return false;
        std::vector<ArchiveGroup> groups;
        for (;;) {
            if (d._p >= d._end)
                return truncated(d, "an object");
            if (qint8(*d._p) == kEnd)
                break;
            QByteArrayView types;
            if (!readSharedString(d, types, "a type string"))
                return false;
            const std::vector<QByteArray> codes = ArchiveClasses::splitTypes(types);
            if (codes.empty())
                return wrong(d, QStringLiteral("malformed type string \"%1\"").arg(printable(types)));
            ArchiveGroup g;
            g.types = types.toByteArray();
            for (const QByteArray &code : codes) {
                ArchiveValue v;
                if (!readGenericItem(d, code, v, 0))
                    return false;
                g.values.push_back(std::move(v));
            }
            groups.push_back(std::move(g));
        }
        out = ArchiveValue::object(chainOf(d, cls), std::move(groups));
        return endOf(d, entry, "an object");
    }

    // One item of one single type, as stored.
    // The fewest bytes an item of that single type takes; 0 for "!" and for structs of nothing.
    static qint64 minimalBytes(QByteArrayView code, int nest)
    {
        if (code.isEmpty() || nest > kMaxDepth)
            return 1;
        if (code == "!")
            return 0;
        if (code[0] == '[') {
            qsizetype i = 1;
            qint64 n = 0;
            while (i < code.size() && code[i] >= '0' && code[i] <= '9' && n <= kMaxBytes)
                n = n * 10 + (code[i++] - '0');
            return std::min<qint64>(n * minimalBytes(code.sliced(i, std::max<qsizetype>(0, code.size() - 1 - i)), nest + 1),
                                    kMaxBytes);
        }
        if (code[0] == '{') {
            QByteArrayView inner = code.sliced(1, std::max<qsizetype>(0, code.size() - 2));
            const qsizetype eq = inner.indexOf('=');
            if (eq >= 0 && inner.first(eq).indexOf('{') < 0 && inner.first(eq).indexOf('[') < 0)
                inner = inner.sliced(eq + 1);
            qint64 sum = 0;
            for (const QByteArray &field : ArchiveClasses::splitTypes(inner))
                sum = std::min<qint64>(sum + minimalBytes(field, nest + 1), kMaxBytes);
            return sum;
        }
        return 1;
    }

    static bool readGenericItem(ArchiveDecoder &d, QByteArrayView code, ArchiveValue &out, int nest)
    {
        if (++nest > kMaxDepth)
            return wrong(d, QStringLiteral("types nested more than %1 deep").arg(kMaxDepth));
        // Every item is a value of its own, far larger than its byte: a bound on them all bounds the memory.
        if (--d._genericItems < 0)
            return wrong(d, QStringLiteral("too many items in objects read as stored"));
        const char c = code[0];
        if (code.size() == 1) {
            if (c == '@')
                return readGenericValue(d, out);
            if (isNumberType(code)) {
                ArchiveScalar s;
                if (!readScalar(d, c, s))
                    return false;
                const quint64 bits = s.kind == ArchiveScalar::Kind::Signed ? quint64(s.i)
                                   : s.kind == ArchiveScalar::Kind::Unsigned ? s.u : std::bit_cast<quint64>(s.d);
                out = numberValue(c, bits);
                return true;
            }
            if (c == '!') {
                out = ArchiveValue();
                return true;
            }
            const bool nil = d._p < d._end && qint8(*d._p) == kNil;
            if (c == '+') {
                if (nil) {
                    ++d._p;
                    out = ArchiveValue();
                    return true;
                }
                QByteArrayView bytes;
                if (!readRawBytes(d, bytes, "raw bytes"))
                    return false;
                out = ArchiveValue::data(bytes.toByteArray());
                return true;
            }
            if (c == '*' || c == ':' || c == '%') {
                if (nil) {
                    ++d._p;
                    out = ArchiveValue();
                    return true;
                }
                QByteArrayView text;
                if (c == '*' ? !readCString(d, text) : !readSharedString(d, text, "a selector"))
                    return false;
                out = ArchiveValue::data(text.toByteArray());
                return true;
            }
            if (c == '#') {
                if (nil) {
                    ++d._p;
                    out = ArchiveValue();
                    return true;
                }
                qint64 cls = -1;
                if (!readClass(d, cls))
                    return false;
                out = ArchiveValue::classValue(chainOf(d, cls));
                return true;
            }
            return wrong(d, QStringLiteral("items of type [%1] are not read").arg(printable(code)));
        }
        if (c == '[' && code.back() == ']') {
            qsizetype i = 1;
            quint64 n = 0;
            while (i < code.size() && code[i] >= '0' && code[i] <= '9' && n <= quint64(kMaxBytes))
                n = n * 10 + quint64(code[i++] - '0');
            const QByteArrayView element = code.sliced(i, code.size() - 1 - i);
            if (i == 1 || element.isEmpty() || ArchiveClasses::splitTypes(element).size() != 1)
                return wrong(d, QStringLiteral("malformed type \"%1\"").arg(printable(code)));
            if (element == "c" || element == "C") {
                if (n > quint64(left(d)))
                    return truncated(d, "a byte array");
                out = ArchiveValue::data(QByteArray(d._p, qsizetype(n)));
                d._p += n;
                return true;
            }
            // Each element takes its bytes of input, or none at all ("!", "{}"): an array may not promise more
            // elements than the bytes left hold, nor many that take nothing.
            const qint64 each = minimalBytes(element, 0);
            if (each > 0 && n > quint64(left(d)) / quint64(each))
                return truncated(d, "an array");
            if (each == 0 && n > 1024)
                return wrong(d, QStringLiteral("array of %1 empty items").arg(n));
            return readGenericItems(d, out, size_t(n), nest, [&](size_t) { return element; });
        }
        if (c == '{' && code.back() == '}') {
            const QByteArrayView inner = ArchiveClasses::structMembers(code);
            const std::vector<QByteArray> fields = ArchiveClasses::splitTypes(inner);
            if (fields.empty() && !inner.isEmpty())
                return wrong(d, QStringLiteral("malformed type \"%1\"").arg(printable(code)));
            return readGenericItems(d, out, fields.size(), nest, [&](size_t k) { return QByteArrayView(fields[k]); });
        }
        return wrong(d, QStringLiteral("items of type [%1] are not read").arg(printable(code)));
    }

    // An array item of count items, the k-th of type typeOf(k).
    template <typename TypeOf>
    static bool readGenericItems(ArchiveDecoder &d, ArchiveValue &out, size_t count, int nest, TypeOf &&typeOf)
    {
        std::vector<ArchiveValue> items;
        items.reserve(count);
        for (size_t k = 0; k < count; ++k) {
            ArchiveValue item;
            if (!readGenericItem(d, typeOf(k), item, nest))
                return false;
            items.push_back(std::move(item));
        }
        out = ArchiveValue::array(std::move(items));
        return true;
    }

    static bool resolveGeneric(ArchiveDecoder &d, qint64 entry, ArchiveValue &out)
    {
        return replay(d, entry, out, [&](qint64 cls) { return readGenericContent(d, cls, -1, out); });
    }

    // The object of a reference read again from its own bytes: its class, then what content(class) reads,
    // the reading going on where it was; the bytes read again count against the budget. Forced in line: the
    // references to the numbers records share come this way, and a call here showed in the open's time.
    template <typename Content>
    Q_ALWAYS_INLINE static bool replay(ArchiveDecoder &d, qint64 entry, ArchiveValue &out, Content &&content)
    {
        const char *resume = d._p;
        const char *from = d._begin + dataOf(d, size_t(entry));
        d._p = from;
        ++d._replaying;
        qint64 cls = -1;
        const bool ok = readClass(d, cls) && content(cls);
        --d._replaying;
        out.setIdentity(identityOf(d, entry));
        const qint64 used = d._p - from;
        d._p = resume;
        if (!ok)
            return false;
        d._replayBudget -= used;
        if (d._replayBudget < 0)
            return wrong(d, QStringLiteral("too many references to large objects"));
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
            // The class is checked before any content is read, and the position returns to the
            // object's start for the error. A value class in the wrong place is a format error;
            // one that is not read at all is an unknown class.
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
