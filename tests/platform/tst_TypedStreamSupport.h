/*
 * Pairs a typed stream written out as hex with the value it stands for, so tests can hold the
 * encoder and the decoder to known bytes. kWorkedExample is text: fromHexDump turns it into
 * archive bytes, and workedExampleDive builds the matching record. ArchivedClass<MiniDive> carries
 * a MiniDive through the coders, and readFixture supplies archives kept on disk.
 */
#pragma once
// Shared by the typed-stream tests: a small record class and the fixtures.

#include "platform/archive/Archiver.h"

#include <QFile>
#include <QList>

#include <bit>

// Shaped like the dive record's first items: enough to drive every coder call a record makes.
struct MiniDive {
    std::optional<NumberArray> depths;
    qint32 number = 0;
    QString place;
    QString site;
    float depth = 0;
    qint32 floatBits = 0;
    QDateTime when;
    friend bool operator==(const MiniDive &, const MiniDive &) = default;
};

template <>
struct ArchivedClass<MiniDive> {
    static constexpr ArchiveClassLevel chain[] = {{"Plongee", 27}, {"NSObject", 0}};
    // The stream keeps values in call order, without member names, so decode must make the same
    // calls with the same type codes. Swapping two lines in one of the two functions would put one
    // field's value into another.
    static void encode(ArchiveEncoder &coder, const MiniDive &d)
    {
        coder.encodeObject(d.depths);
        coder.encodeValueOfObjCType("i", d.number);
        coder.encodeObject(d.place);
        coder.encodeObject(d.site);
        coder.encodeValueOfObjCType("f", d.depth);
        coder.encodeValueOfObjCType("i", d.floatBits);
        coder.encodeObject(d.when);
    }
    static void decode(ArchiveDecoder &coder, MiniDive &d)
    {
        coder.decodeObject(d.depths);
        coder.decodeValueOfObjCType("i", d.number);
        coder.decodeObject(d.place);
        coder.decodeObject(d.site);
        coder.decodeValueOfObjCType("f", d.depth);
        coder.decodeValueOfObjCType("i", d.floatBits);
        coder.decodeObject(d.when);
    }
};

// Lines of "offset  up to 16 hex bytes"; anything after the hex columns is ignored.
inline QByteArray fromHexDump(const char *dump)
{
    QByteArray out;
    for (const QByteArray &line : QByteArray(dump).split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        // Part 0 is the offset, so bytes run from part 1 to part 16. A blank line, such as the one
        // that opens kWorkedExample, has a single empty part and adds nothing.
        for (int i = 1; i < parts.size() && i <= 16; ++i) {
            if (parts[i].size() != 2)
                break;
            out.append(char(parts[i].toInt(nullptr, 16)));
        }
    }
    return out;
}

// The root array holding one Plongee (version 27) of seven items, as the format description gives it.
inline const char *const kWorkedExample = R"(
0000  04 0b 73 74 72 65 61 6d 74 79 70 65 64 81 e8 03
0010  84 01 40 84 84 84 0e 4e 53 4d 75 74 61 62 6c 65
0020  41 72 72 61 79 00 84 84 07 4e 53 41 72 72 61 79
0030  00 84 84 08 4e 53 4f 62 6a 65 63 74 00 85 84 01
0040  69 01 92 84 84 84 07 50 6c 6f 6e 67 65 65 1b 95
0050  92 84 93 96 02 92 84 84 84 08 4e 53 4e 75 6d 62
0060  65 72 00 84 84 07 4e 53 56 61 6c 75 65 00 95 84
0070  01 2a 84 84 01 64 9b 83 00 00 00 00 00 00 f8 3f
0080  86 92 84 9a 9a 9c 9b 02 86 86 96 07 92 84 84 84
0090  08 4e 53 53 74 72 69 6e 67 01 95 84 01 2b 09 4d
00a0  61 72 73 65 69 6c 6c 65 86 92 85 84 01 66 03 96
00b0  82 00 00 40 40 92 84 84 84 06 4e 53 44 61 74 65
00c0  00 95 9b 83 00 00 40 60 a2 05 c6 41 86 86 86
)";

inline MiniDive workedExampleDive()
{
    MiniDive d;
    // The optional must hold an array before append can be called through it.
    d.depths = NumberArray();
    d.depths->append(1.5);
    d.depths->append(2.0);
    d.number = 7;
    // site is the one member left unset, so the example also covers a null text.
    d.place = QStringLiteral("Marseille");
    d.depth = 3.0f;
    // The bits of 3.0f read as an integer, 0x40400000.
    d.floatBits = std::bit_cast<qint32>(3.0f);
    d.when = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0, 500), Qt::UTC);
    return d;
}

inline QByteArray readFixture(const QString &name)
{
    QFile f(QStringLiteral(LUMARE_FIXTURES "/typedstream/") + name);
    // qFatal ends the program, so a missing file is not taken for an empty archive.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

inline QByteArray header()
{
    // The explicit length keeps to these sixteen bytes, the same ones that open kWorkedExample.
    return QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16);
}
