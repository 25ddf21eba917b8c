/*
 * Turns archive bytes into numbers, strings, classes and objects by moving the decoder's _p
 * forward, and returns false as soon as something does not fit. The head byte picks the form: a
 * tag announces a wider number, a new item, nil or an end, while any other byte is itself a small
 * value or a reference. New strings are added to _strings; new objects, classes and C strings take
 * the next place in _entries. References count on those places, so items must be read in the order
 * they lie in. While _replaying is set, bytes already read once are read again and neither table
 * grows. An object's entry is opened by readObjectStart and closed by endOf, which also takes back
 * the depth that enter added.
 */
#pragma once
// The decoder's reading primitives: bytes, integers, reals, shared strings, C strings, class chains, the
// start and end of objects and scalar items. Included by the decoder's own sources only.

#include "platform/archive/ArchiveDecoder.h"

#include "platform/archive/ArchiveClasses.h"

#include <bit>
#include <cstring>

// Holds no state of its own: the functions are static and work on the decoder passed in, whose
// private members a nested struct may reach.
struct ArchiveDecoder::Stream {
    using Id = ArchiveClasses::Id;
    // The tags are kept as signed bytes because head bytes are compared as qint8: 0x81 is -127 and
    // 0x87 is -121, both inside the range isTag accepts.
    static constexpr qint8 kInt16 = qint8(0x81);
    static constexpr qint8 kInt32 = qint8(0x82);
    static constexpr qint8 kReal = qint8(0x83);
    static constexpr qint8 kNew = qint8(0x84);
    static constexpr qint8 kNil = qint8(0x85);
    static constexpr qint8 kEnd = qint8(0x86);
    static constexpr qint8 kInt64 = qint8(0x87);

    // The bound must stay equal to kLastTag, which afterOneLetterType uses for the same test.
    // Values from -128 to -111 are tags, even those without a constant above, which integerAfter
    // refuses; -110 to 127 stand for themselves.
    static bool isTag(qint8 h) { return h <= -111; }

    // Makes input bytes fit for an error message: at most 40 of them, with anything outside
    // printable ASCII shown as a question mark. The min is needed because first() must not be
    // asked for more bytes than the view has.
    static QString printable(QByteArrayView bytes)
    {
        QString out;
        for (char c : bytes.first(std::min<qsizetype>(bytes.size(), 40)))
            out += (c >= 0x20 && c < 0x7f) ? QChar(c) : QChar(u'?');
        return out;
    }

    // Tells the caller of readObjectStart which results were set: Nil sets neither entry nor
    // class, Reference sets the entry only, New sets both, with entry -1 during a replay.
    enum class Start { Nil, Reference, New };

    // Returns false so that a caller can record the error and leave in one return statement.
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

    // Lengths are compared with this before _p moves, which is what keeps _p from passing _end.
    static qsizetype left(const ArchiveDecoder &d) { return d._end - d._p; }

    // An object-table entry in 32 bits: its kind in the top two, its payload (an input offset, a class
    // index or a shared-string index, all below 2^30) in the rest. Millions of numbers each take one.
    static quint32 pack(EntryKind kind, quint32 data) { return (quint32(kind) << 30) | data; }
    // The const decoder matters here and in dataOf: it selects the table's reading operator[],
    // which can work out an entry inside a run. The writing one only reaches entries that are
    // stored one by one.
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

    // Builds the number a byte at a time in the order the header gave, so the host's own byte
    // order plays no part. Little-endian bytes 34 12 are taken from the last to the first: 0x12,
    // then 0x1234. _p moves only once all n bytes are known to be there.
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
            // Both results are set whichever one the caller wants. Byte 0xfb gives si = -5, and ui
            // = 251 in an unsigned context. Unsigned values 128 to 145 cannot be written this way,
            // as their bytes are tags.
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
        // The narrowing casts restore the sign at the width that was written: two bytes 0xfff0
        // give si = -16, while ui stays 65520 in an unsigned context. In a signed one ui is then
        // set from si, sign included.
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
        // Only the signed result is wanted; integerAfter needs somewhere to put the other.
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
        // The tag is followed by the raw IEEE bits, 4 bytes for a float and 8 for a double. The
        // caller's type decides which, since the tag itself does not tell.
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
        // A real may also be written as an integer, so 2.0 can be the single byte 02. Going
        // through float gives what a float would hold: 16777217 becomes 16777216.
        v = single ? double(float(s)) : double(s);
        return true;
    }

    static bool readRefIndex(ArchiveDecoder &d, qint8 h, qint64 &index, const char *what)
    {
        qint64 n;
        quint64 u;
        if (!integerAfter(d, h, false, n, u, what))
            return false;
        // Only the 8-byte form can come this close to the limit; without the test the addition
        // below would overflow, which is undefined for signed numbers.
        if (n > std::numeric_limits<qint64>::max() - 110)
            return wrong(d, QStringLiteral("reference %1 beyond any table").arg(n));
        // References are written 110 below the index so that the first ones fit in one byte: byte
        // -110 is index 0 and byte 127 is index 237. A wider form can still give a negative index,
        // so callers must check both ends of their table.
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
            // Compared unsigned and before the cast, so a huge length is refused instead of
            // turning negative or carrying _p past the end.
            if (len > quint64(left(d)))
                return truncated(d, what);
            if (len == 0)
                return wrong(d, QStringLiteral("empty %1").arg(QLatin1String(what)));
            // The text is kept as a span of the input, not copied, which is why the input must
            // outlive the decoder.
            const quint32 at = quint32(d._p - d._begin);
            text = QByteArrayView(d._p, qsizetype(len));
            d._p += len;
            // Taken before the push below, when the table's size is still the index the new string
            // will get. In a replay the string already has its index from the first pass, so -1 is
            // given instead.
            if (index)
                *index = d._replaying ? -1 : qint64(d._strings.size());
            // Adding the string again in a replay would shift the index of every string first met
            // later, and references to them would find the wrong text.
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

    // The type string most items carry: a one-byte reference to a shared string of the one letter given.
    // Returns the byte after it, or nullptr when the bytes are anything else (the general way then reads
    // them, and refuses them if they are wrong).
    static const char *oneLetterType(const ArchiveDecoder &d, char letter) { return d.afterOneLetterType(letter); }

    // Reads the type string that opens a group and requires it to be exactly the one wanted. On
    // success _p stands at the first item of the group.
    static bool expectTypes(ArchiveDecoder &d, QByteArrayView wanted)
    {
        if (d.failed())
            return false;
        const char *start = d._p;
        // Inside an object an end tag means it has fewer items than the caller expects. Caught
        // here, it gets a message that says so; readSharedString would only report an unexpected
        // tag.
        if (d._p < d._end && qint8(*d._p) == kEnd && d._depth > 0)
            return wrong(d, QStringLiteral("object ends where a [%1] item was expected")
                                .arg(QString::fromLatin1(wanted)));
        QByteArrayView found;
        if (!readSharedString(d, found, "a type string"))
            return false;
        if (found != wanted) {
            // Steps back so that the failure is recorded at the start of the group and not after
            // its type string.
            d._p = start;
            return wrong(d, QStringLiteral("[%1] item where [%2] was expected")
                                .arg(printable(found), QString::fromLatin1(wanted)));
        }
        return true;
    }

    // A C string is numbered twice: its entry in the object table holds an index into the shared
    // strings, which hold the span. A reference therefore takes two steps, from entry to string
    // index to bytes.
    static bool readCString(ArchiveDecoder &d, QByteArrayView &text)
    {
        quint8 b = 0;
        if (!readByte(d, b, "a C string"))
            return false;
        const qint8 h = qint8(b);
        if (h == kNew) {
            if (!d._replaying) {
                // The payload 0 only holds the place; the real string index is written once the
                // text has been read.
                push(d, EntryKind::CString, 0);
            }
            const size_t entry = d._entries.size() - 1;
            qint64 stringIndex = -1;
            // The text of a new C string may itself be a reference to a shared string already met,
            // so two entries can hold the same string index.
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
        // The kind is checked because objects, classes and C strings share one numbering; the
        // payload of another kind would be an offset or a class index, not a string index.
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
        // Each turn reads one class, from the object's own class up towards the root. For an
        // object at entry 0 with three new classes, these take entries 1, 2 and 3; the first gets
        // superEntry 2, the second 3, and the last keeps -1 when nil ends the chain.
        while (h == kNew) {
            qint64 entry = -1;
            if (!d._replaying) {
                entry = qint64(d._entries.size());
                // The payload is the index the class will get at the push_back further down;
                // nothing may be added to _classes in between.
                push(d, EntryKind::Class, quint32(d._classes.size()));
            }
            QByteArrayView name;
            if (!readSharedString(d, name, "a class name"))
                return false;
            qint64 version;
            if (!readSigned(d, version, "a class version"))
                return false;
            // The version is stored as an int, so a wider one is refused and not cut short.
            if (version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max())
                return wrong(d, QStringLiteral("class version %1 out of range").arg(version));
            qint64 index = -1;
            if (d._replaying) {
                // The first pass recorded this class, so a replay finds it again by name and adds
                // nothing.
                index = findClass(d, name);
                if (index < 0)
                    return wrong(d, QStringLiteral("class %1 lost").arg(printable(name)));
            } else {
                // One record per name keeps the lookup by name, which replays depend on,
                // unambiguous.
                if (findClass(d, name) >= 0)
                    return wrong(d, QStringLiteral("class %1 recorded twice").arg(printable(name)));
                index = qint64(d._classes.size());
                d._classes.push_back({name.toByteArray(), int(version), -1, -1});
                d._classByName.insert(d._classes.back().name, index);
            }
            // Links the class before this one to its superclass, which is known only now that the
            // superclass has its entry.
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
            // Nil ends the chain after a root class. The object's class is the first one read, not
            // the last.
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
        // After new classes, the reference names the superclass of the last of them, and the first
        // is still the object's class. With no new class before it, the reference is the object's
        // class itself.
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
        // fromRawData wraps the bytes without copying them, which is enough for a key that lives
        // only as long as the lookup. The -1 means that no such class has been recorded.
        return d._classByName.value(QByteArray::fromRawData(name.data(), name.size()), -1);
    }

    static bool chainIs(const ArchiveDecoder &d, qint64 classIndex, const ArchiveClassLevel *chain, size_t levels)
    {
        // Follows the superclass links and compares names level by level. The walk takes at most
        // `levels` steps, so it ends even if the links form a loop.
        for (size_t i = 0; i < levels; ++i) {
            if (classIndex < 0)
                return false;
            const ClassInfo &c = d._classes[size_t(classIndex)];
            if (c.name != QByteArrayView(chain[i].name, qsizetype(std::strlen(chain[i].name))))
                return false;
            classIndex = c.superEntry < 0 ? -1 : qint64(dataOf(d, size_t(c.superEntry)));
        }
        // The recorded chain must end where the expected one does: a further superclass makes it a
        // different class.
        return classIndex < 0;
    }

    // Which value class an object's class is, checked once per class record.
    static Id valueClass(ArchiveDecoder &d, qint64 classIndex)
    {
        ClassInfo &c = d._classes[size_t(classIndex)];
        // A negative id means not checked yet. The name alone is not enough, as the whole chain
        // must match too; otherwise 0 is stored, so the comparison is not repeated for each object
        // of that class.
        if (c.id < 0) {
            const auto known = ArchiveClasses::knownClass(c.name);
            c.id = known && chainIs(d, classIndex, known->chain, known->levels) ? int(known->id) : 0;
        }
        return Id(c.id);
    }

    static QString chainText(const ArchiveDecoder &d, qint64 classIndex)
    {
        QString out;
        // A superclass reference may lead back into its own chain, so the guard ends the walk
        // after 16 names.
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
                // The object takes its number before its class and its contents take theirs, as
                // references count on that order. The payload is the offset just after the 0x84
                // byte, from which the object can be decoded again: with the tag at offset 20 it
                // is 21.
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
        // An entry stays ObjectOpen until endOf closes it, so a reference to it can only come from
        // inside the object. Refusing it keeps loops out of what is read.
        if (k == EntryKind::ObjectOpen)
            return wrong(d, QStringLiteral("object %1 contains itself").arg(entry));
        if (k != EntryKind::Object)
            return wrong(d, QStringLiteral("reference %1 is not an object").arg(entry));
        start = Start::Reference;
        return true;
    }

    static bool enter(ArchiveDecoder &d)
    {
        // Counts one level for an object whose contents are about to be read; endOf takes it back.
        // Level 64 is still accepted and level 65 is refused.
        if (++d._depth > kMaxDepth)
            return wrong(d, QStringLiteral("objects nested more than %1 deep").arg(kMaxDepth));
        return true;
    }

    // The end tag must be the very next byte, so items the caller did not read are an error and
    // are not skipped.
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
        // Only the kind changes, from ObjectOpen to Object, and the offset is kept. From here on
        // references to the object are accepted. In a replay the entry was already closed by the
        // first pass.
        if (entry >= 0 && !d._replaying)
            d._entries[size_t(entry)] = pack(EntryKind::Object, dataOf(d, size_t(entry)));
        return true;
    }

    static bool readScalar(ArchiveDecoder &d, char type, ArchiveScalar &s)
    {
        quint8 b = 0;
        switch (type) {
        // Chars are raw bytes without a head byte: 0x81 is the value -127 here, not the tag of a
        // 2-byte integer.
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
            // The width written need not match the type, so the value is tested by casting it down
            // and back: 40000 read as [s] becomes -25536 and is refused. [l] is held to 32 bits
            // like [i], and [q] takes whatever was read.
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
            // The same test for unsigned types, with [L] held to 32 bits.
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
        // strchr also finds the zero that ends its list, so a type string of one zero byte has to
        // be ruled out separately.
        return t.size() == 1 && std::strchr("cCsSiIlLqQfdB", t[0]) != nullptr && t[0] != 0;
    }

    // What an NSNumber holds: [*] its type, then one item of that type.
    static bool readRawBytes(ArchiveDecoder &d, QByteArrayView &bytes, const char *what)
    {
        // Reads a length and then that many bytes, given as a view of the input. Unlike a shared
        // string the bytes get no index, and a length of zero is accepted and gives an empty view.
        quint64 len;
        if (!readUnsigned(d, len, what))
            return false;
        if (len > quint64(left(d)))
            return truncated(d, what);
        bytes = QByteArrayView(d._p, qsizetype(len));
        d._p += len;
        return true;
    }
};
