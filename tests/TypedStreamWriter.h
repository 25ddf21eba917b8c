/*
 * Appends each item to one in-memory buffer, which starts with the stream header and is copied out
 * by bytes(). The item methods write a type string first and then the value, built from the
 * primitives above them. Repeated text, classes and C strings become back-references, numbered by
 * two counters: one for shared strings, one for objects, classes and C strings together. Those
 * numbers depend on the order of calls, so one instance makes one stream, and a skipped or
 * reordered call shifts later references.
 */
#pragma once
// Typed-stream bytes written by hand, straight from the format's rules (header, integer and real forms, the
// shared-string table, the object table of objects, classes and C strings), so that a test reads files our
// own encoder did not make. Little-endian, as current writers are.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstring>

class TypedStreamWriter {
public:
    using Chain = QList<QPair<QByteArray, int>>;   // most derived first, down to the root class

    // The length is given as 16 because the text holds raw bytes: 0x0b counts the eleven letters,
    // and 0x81 e8 03 is the two-byte form integer() writes, here 1000.
    TypedStreamWriter() { _out = QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16); }
    QByteArray bytes() const { return _out; }

    // Takes the shortest form: 127 is the single byte 7f, while 128 becomes 81 80 00. Single bytes
    // stop at -110 (0x92), which keeps them clear of the markers 0x81 to 0x87.
    void integer(qint64 v)
    {
        if (v >= -110 && v <= 127) {
            _out.append(char(v & 0xff));
        } else if (v >= -32768 && v <= 32767) {
            _out.append('\x81');
            raw(quint64(v), 2);
        } else if (v >= INT32_MIN && v <= INT32_MAX) {
            _out.append('\x82');
            raw(quint64(v), 4);
        } else {
            _out.append('\x87');
            raw(quint64(v), 8);
        }
    }
    // A whole number in 32-bit range goes out as an integer, so 25.0 is the byte 19. The marker
    // 0x83 is the same for both widths; the type string before it, f or d, tells them apart.
    void real(double v, bool single)
    {
        if (std::isfinite(v) && v == std::floor(v) && v >= INT32_MIN && v <= INT32_MAX) {
            integer(qint64(v));
            return;
        }
        _out.append('\x83');
        if (single) {
            quint32 b;
            const float f = float(v);
            std::memcpy(&b, &f, 4);
            raw(b, 4);
        } else {
            quint64 b;
            std::memcpy(&b, &v, 8);
            raw(b, 8);
        }
    }
    // Entry 0 becomes -110, the byte 92; entry 238 becomes 128 and needs the two-byte form.
    void ref(int index) { integer(qint64(index) - 110); }
    void shared(const QByteArray &text)
    {
        if (_strings.contains(text)) {
            ref(_strings.value(text));
            return;
        }
        _strings.insert(text, _nextString++);
        _out.append('\x84');
        integer(text.size());
        _out.append(text);
    }
    void types(const QByteArray &t) { shared(t); }
    // Stops at the first class already written, since its ancestors went out with it; 0x85 closes
    // a chain whose root is new. If a string item opens the stream, the object is 0, NSString 1
    // and NSObject 2; a date after it is 3, NSDate 4, and its NSObject is the reference byte 94.
    void classChain(const Chain &chain)
    {
        for (const auto &[name, version] : chain) {
            if (_classes.contains(name)) {
                ref(_classes.value(name));
                return;
            }
            _classes.insert(name, _nextObject++);
            _out.append('\x84');
            shared(name);
            integer(version);
        }
        _out.append('\x85');
    }
    // A new object's start; returns its object-table number, for references to it.
    int beginObject(const Chain &chain)
    {
        // The object takes its number before its classes do, so this line must stay ahead of
        // classChain.
        const int index = _nextObject++;
        _out.append('\x84');
        classChain(chain);
        return index;
    }
    void end() { _out.append('\x86'); }
    void nil() { _out.append('\x85'); }
    void cstring(const QByteArray &text)
    {
        if (_cstrings.contains(text)) {
            ref(_cstrings.value(text));
            return;
        }
        // Numbered among the objects, though the text itself goes through the shared strings and
        // may be a reference there.
        _cstrings.insert(text, _nextObject++);
        _out.append('\x84');
        shared(text);
    }
    void rawBytes(const QByteArray &b) { _out.append(b); }

    // Whole items, one group each.
    void intItem(qint64 v)
    {
        types("i");
        integer(v);
    }
    void floatItem(float v)
    {
        types("f");
        real(v, true);
    }
    void stringItem(const QString &text)
    {
        types("@");
        // A null string is written as nil, an empty one as an object with length 0. The length
        // counts UTF-8 bytes, not characters.
        if (text.isNull()) {
            nil();
            return;
        }
        beginObject({{"NSString", 1}, {"NSObject", 0}});
        const QByteArray utf8 = text.toUtf8();
        types("+");
        integer(utf8.size());
        _out.append(utf8);
        end();
    }
    void dateItem(double secondsSince2001)
    {
        types("@");
        beginObject({{"NSDate", 0}, {"NSObject", 0}});
        types("d");
        real(secondsSince2001, false);
        end();
    }
    // The content of an NSData: [i] count, [Nc] bytes.
    void dataContent(const QByteArray &b)
    {
        intItem(b.size());
        types("[" + QByteArray::number(b.size()) + "c]");
        _out.append(b);
    }
    // Writes no type string, unlike the item methods: the caller has to announce the object first.
    void dataObject(const QByteArray &b)
    {
        beginObject({{"NSData", 0}, {"NSObject", 0}});
        dataContent(b);
        end();
    }

private:
    void raw(quint64 v, int n)
    {
        for (int i = 0; i < n; ++i)
            _out.append(char((v >> (8 * i)) & 0xff));
    }

    QByteArray _out;
    QHash<QByteArray, int> _strings;
    QHash<QByteArray, int> _classes;
    QHash<QByteArray, int> _cstrings;
    int _nextString = 0;
    // One sequence for objects, classes and C strings; separate counters would make ref() point at
    // the wrong entry.
    int _nextObject = 0;
};
