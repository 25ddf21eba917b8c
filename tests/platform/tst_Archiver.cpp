/*
 * Checks the archive encoder and decoder against each other and against fixed bytes: a hex dump,
 * fixture files and short hex strings per number. Most tests go both ways, reading bytes into
 * values and writing those values again, and expect the same bytes back, so a change on one side
 * alone shows up. Data-driven tests keep their cases in a _data slot, whose rows the slot of the
 * same name fetches one at a time. Input the reader must refuse is covered too: classes it does
 * not know, items asked for under another type, and archives cut short. The dive records, the hex
 * dump and the fixture reader come from the support header.
 */
#include "platform/archive/Archiver.h"
#include "platform/archive/StoredColor.h"

#include "tst_TypedStreamSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>

// Lets ArchiveValue be a column of a test table, where rows are stored by meta-type between newRow
// and QFETCH. The macro has to stand at global scope, so it cannot move into the namespace below.
Q_DECLARE_METATYPE(ArchiveValue)

namespace {

using V = ArchiveValue;

// Builds the immutable kind of string. Rows that need a mutable one call V::string with true as
// second argument.
V str(const char *s) { return V::string(QString::fromUtf8(s)); }
// The type letter belongs to the value and ends up in the archive, so q(1) and V::integer(1, 'i')
// give different bytes. A fixture row must use the letter its file holds.
V q(qint64 v) { return V::integer(v, 'q'); }

// The bytes an encoder writes for one group after the header, the type string included.
QByteArray groupBytes(const std::function<void(ArchiveEncoder &)> &write)
{
    ArchiveEncoder coder;
    write(coder);
    // The first 16 bytes are the archive header, the same length the tests below count from when
    // they check error offsets or cut an archive.
    return coder.finish().mid(16);
}

} // namespace

// Qt Test pairs slots by name: integers_data() fills the table that integers() fetches from.
// Rename both together, or the test runs without its rows and QFETCH finds no data.
class TestArchiver : public QObject
{
    Q_OBJECT
private slots:
    void workedExampleIsWrittenByteForByte();
    void workedExampleReadsBack();
    void foundationFixtures_data();
    void foundationFixtures();
    void foundationFixturesOfOtherClassesAreRefused_data();
    void foundationFixturesOfOtherClassesAreRefused();
    void colourList();
    void integers_data();
    void integers();
    void reals_data();
    void reals();
    void typedItemReadAsAnotherTypeFails_data();
    void typedItemReadAsAnotherTypeFails();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void recordsRoundTrip();
    void longNumberArrays_data();
    void longNumberArrays();
    void absentAndEmptyStayApart();
    void colourPreference();
};

void TestArchiver::workedExampleIsWrittenByteForByte()
{
    const QByteArray expected = fromHexDump(kWorkedExample);
    // Checks the dump itself first, so that a damaged or wrongly parsed constant is not taken for
    // an encoder error.
    QCOMPARE(expected.size(), 207);
    // Comparing as spaced hex rather than raw bytes makes a failure message readable; it is done
    // the same way wherever whole archives are matched.
    QCOMPARE(archivedDataWithRootObject(QList<MiniDive>{workedExampleDive()}).toHex(' '), expected.toHex(' '));
}

void TestArchiver::workedExampleReadsBack()
{
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(fromHexDump(kWorkedExample));
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    QCOMPARE(read.value->size(), 1);
    QCOMPARE(read.value->first(), workedExampleDive());
    // Asked separately because QString's == counts a null and an empty string as equal, so a
    // comparison of strings alone would not show that an absent site came back as an empty one.
    QVERIFY(read.value->first().site.isNull());

    // Reads the same bytes again step by step, to look at the decoder between records. The calls
    // must follow the order of the archive: open the root array, decode its one record, close the
    // array.
    const QByteArray bytes = fromHexDump(kWorkedExample);
    ArchiveDecoder coder(bytes);
    qint32 count = 0;
    QVERIFY(coder.beginRootArray(count));
    // Class versions become known only as the decoder passes the class in the stream. Opening the
    // array has met NSMutableArray, while the record's class gives NotFound until decodeRecord has
    // run and 27 afterwards.
    QCOMPARE(coder.versionForClassName("NSMutableArray"), 0);
    QCOMPARE(coder.versionForClassName("Plongee"), ArchiveDecoder::NotFound);   // its record comes later
    MiniDive d;
    QVERIFY(coder.decodeRecord(d));
    QCOMPARE(coder.versionForClassName("Plongee"), 27);
    QCOMPARE(coder.versionForClassName("NSString"), 1);
    QVERIFY(coder.endRootArray());
}

void TestArchiver::foundationFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ArchiveValue>("expected");
    // The lengths are given explicitly in these byte literals. For "\x00\x7f" this is essential:
    // without the 2, the leading zero would end the string and leave an empty array.
    const QByteArray deadbeef("\xde\xad\xbe\xef", 4);
    QTest::newRow("NSArray") << "NSArray" << V::array({str("a"), q(1), str("b")});
    QTest::newRow("NSArrayEmpty") << "NSArrayEmpty" << V::array({});
    QTest::newRow("NSArrayNested") << "NSArrayNested" << V::array({str("top"), V::array({q(1), q(2)})});
    QTest::newRow("NSData") << "NSData" << V::data(deadbeef + QByteArray("\x00\x7f", 2));
    QTest::newRow("NSDate: integral seconds") << "NSDate" << V::dateSinceReference(21692800);
    QTest::newRow("NSDateFractional") << "NSDateFractional" << V::dateSinceReference(700000000.523);
    // k2 comes before k1 on purpose: the pairs must keep the order of the file, since sorted keys
    // would make the rewritten archive differ from the fixture.
    QTest::newRow("NSDictionary: order kept") << "NSDictionary"
                                               << V::dictionary({{str("k2"), str("v")}, {str("k1"), q(1)}});
    QTest::newRow("NSDictionaryNested")
        << "NSDictionaryNested"
        << V::dictionary({{str("arr"), V::array({q(1), q(2)})},
                          {str("data"), V::data(QByteArray("\x01\x02", 2))},
                          {str("num"), q(7)}});
    // The trailing true marks the mutable variant. It must survive reading, because the mutable
    // and immutable fixtures have to be written back as different bytes.
    QTest::newRow("NSMutableArray") << "NSMutableArray" << V::array({str("x"), q(2)}, true);
    QTest::newRow("NSMutableData") << "NSMutableData" << V::data(deadbeef, true);
    QTest::newRow("NSMutableDictionary") << "NSMutableDictionary" << V::dictionary({{str("key"), q(9)}}, true);
    QTest::newRow("NSMutableString") << "NSMutableString" << V::string(QStringLiteral("Hello, world"), true);
    QTest::newRow("NSString") << "NSString" << str("Hello, world");
    QTest::newRow("NestedData") << "NestedData"
                                << V::array({V::data(QByteArray("\x01\x02", 2)),
                                             V::data(QByteArray("\x03\x04\x05", 3), true)});
    QTest::newRow("NestedStrings") << "NestedStrings"
                                   << V::array({str("imm"), V::string(QStringLiteral("mut"), true)});
    QTest::newRow("NumberBool: c") << "NumberBool" << V::integer(1, 'c');
    QTest::newRow("NumberDouble") << "NumberDouble" << V::number(100.5, 'd');
    QTest::newRow("NumberFloat") << "NumberFloat" << V::number(3.5, 'f');
    QTest::newRow("NumberInt") << "NumberInt" << V::integer(42, 'i');
    QTest::newRow("NumberInt64: 8-byte form") << "NumberInt64" << q(-9000000000);
}

void TestArchiver::foundationFixtures()
{
    QFETCH(QString, file);
    QFETCH(ArchiveValue, expected);
    const QByteArray bytes = readFixture(QStringLiteral("foundation/") + file);
    const ReadResult<ArchiveValue> read = unarchiveValueWithData(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    // Equality checks what was read, and the byte comparison after it checks the writer from the
    // expected value, not from the one just read. A mistake that reader and writer share therefore
    // cannot cancel out.
    QVERIFY(*read.value == expected);
    QCOMPARE(archivedDataWithRootValue(expected).toHex(' '), bytes.toHex(' '));
}

void TestArchiver::foundationFixturesOfOtherClassesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("className");
    QTest::newRow("NSNull inside an array") << "NSArrayWithNull" << "NSNull";
    QTest::newRow("NSAttributedString") << "NSAttributedString" << "NSAttributedString";
    QTest::newRow("NSSet") << "NSSet" << "NSSet";
    QTest::newRow("NSMutableSet") << "NSMutableSet" << "NSMutableSet";
    QTest::newRow("NSURL") << "NSURL" << "NSURL";
    QTest::newRow("NSURL relative") << "NSURLRelative" << "NSURL";
    QTest::newRow("attributed string in an array") << "NestedAttributed" << "NSAttributedString";
    // Here and in the next row, values of readable classes come before the refused one. What was
    // read so far must not be returned as a partial success.
    QTest::newRow("set after readable containers") << "NestedContainers" << "NSSet";
    QTest::newRow("URL after a date") << "NestedScalars" << "NSURL";
}

void TestArchiver::foundationFixturesOfOtherClassesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, className);
    const QByteArray bytes = readFixture(QStringLiteral("foundation/") + file);
    const ReadResult<ArchiveValue> read = unarchiveValueWithData(bytes);
    QVERIFY(!read.ok());
    QCOMPARE(read.error.code, ReadError::Code::UnknownClass);
    // The detail must name the class that stopped the reader, so for a nested case it is the inner
    // class, such as NSNull, and not the NSArray around it.
    QVERIFY2(read.error.detail.contains(className), qPrintable(read.error.detail));
    // The offset must point into the body: past the 16 header bytes and before the end of the
    // file. An offset left at 0 or set to the file's length fails.
    QVERIFY(read.error.offset > 16 && read.error.offset < bytes.size());
    // The group reader has to refuse the same file, so neither entry point lets an unknown class
    // through.
    QVERIFY(!unarchiveGroupsWithData(bytes).ok());
}

void TestArchiver::colourList()
{
    const QByteArray bytes = readFixture(QStringLiteral("Emacs.clr"));
    QFile jsonFile(QStringLiteral(LUMARE_FIXTURES "/typedstream/Emacs.clr.expected.json"));
    QVERIFY(jsonFile.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(jsonFile.readAll()).object().value("entries").toArray();
    QCOMPARE(entries.size(), 752);

    const ReadResult<std::vector<ArchiveGroup>> read = unarchiveGroupsWithData(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    const std::vector<ArchiveGroup> &groups = *read.value;
    // Two leading groups come before the colours: the integer 1, then a nil object with the count
    // 752. With one group per colour that makes 754, and colour i sits at index 2 + i.
    QCOMPARE(groups.size(), size_t(2 + 752));
    QCOMPARE(groups[0], (ArchiveGroup{"i", {V::integer(1, 'i')}}));
    QCOMPARE(groups[1], (ArchiveGroup{"@i", {V(), V::integer(752, 'i')}}));
    for (int i = 0; i < 752; ++i) {
        const ArchiveGroup &g = groups[size_t(2 + i)];
        const QJsonObject e = entries[i].toObject();
        QCOMPARE(g.types, QByteArray("@@"));
        // In each "@@" group the colour comes first and its name second.
        QCOMPARE(g.values[1].toString(), e.value("name").toString());
        QCOMPARE(g.values[0].kind(), V::Kind::Color);
        const ArchiveColor &c = g.values[0].colorValue();
        QCOMPARE(c.space, ArchiveColor::Space::CalibratedRGB);
        QCOMPARE(e.value("kind").toString(), QStringLiteral("Kind.CALIBRATED_RGBA"));
        const char *keys[] = {"red", "green", "blue", "alpha"};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(c.components[size_t(k)], float(e.value(keys[k]).toDouble()));
    }
    QCOMPARE(archivedDataWithGroups(groups).toHex(' '), bytes.toHex(' '));
}

void TestArchiver::integers_data()
{
    // The hex column leaves out the group's head and holds just the encoded value. From -110 to
    // 127 a value is one plain byte. Outside that, 81 announces two little-endian bytes, 82 four
    // and 87 eight: 752 is 0x02f0, hence 81 f0 02. Types c and C skip all this and are stored as
    // one raw byte.
    QTest::addColumn<char>("type");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("0") << 'i' << qint64(0) << QByteArray("00");
    QTest::newRow("-1") << 'i' << qint64(-1) << QByteArray("ff");
    QTest::newRow("-110: last plain byte") << 'i' << qint64(-110) << QByteArray("92");
    QTest::newRow("-111: first tag value needs 81") << 'i' << qint64(-111) << QByteArray("8191ff");
    QTest::newRow("-128") << 's' << qint64(-128) << QByteArray("8180ff");
    QTest::newRow("127") << 'i' << qint64(127) << QByteArray("7f");
    QTest::newRow("128") << 'i' << qint64(128) << QByteArray("818000");
    QTest::newRow("200 unsigned") << 'I' << qint64(200) << QByteArray("81c800");
    // 145 is 0x91, which as a plain byte would fall among the tag values, just as -111 does, so it
    // takes the two-byte form.
    QTest::newRow("145 unsigned") << 'I' << qint64(145) << QByteArray("819100");
    QTest::newRow("752") << 'i' << qint64(752) << QByteArray("81f002");
    QTest::newRow("-70000") << 'i' << qint64(-70000) << QByteArray("8290eefeff");
    // The width is chosen by the signed range. In two bytes 65535 would be ff ff, which reads as
    // -1, so it needs four. The S 40000 row shows the same rule for an unsigned type: two bytes
    // would read as -25536.
    QTest::newRow("65535") << 'i' << qint64(65535) << QByteArray("82ffff0000");
    QTest::newRow("float bits of 3.0") << 'i' << qint64(0x40400000) << QByteArray("8200004040");
    // The size depends on the value and not on the declared type: q takes eight bytes only when
    // four are too few, as in the next row.
    QTest::newRow("q holding 1 is one byte") << 'q' << qint64(1) << QByteArray("01");
    QTest::newRow("-9e9 in 8 bytes") << 'q' << qint64(-9000000000) << QByteArray("8700e68ee7fdffffff");
    QTest::newRow("0xffffffff unsigned 32-bit") << 'I' << qint64(0xffffffff) << QByteArray("82ffffffff");
    QTest::newRow("c -1 raw") << 'c' << qint64(-1) << QByteArray("ff");
    QTest::newRow("c 0x85 is data, not nil") << 'c' << qint64(-123) << QByteArray("85");
    QTest::newRow("C 200 raw") << 'C' << qint64(200) << QByteArray("c8");
    QTest::newRow("S 40000") << 'S' << qint64(40000) << QByteArray("82409c0000");
}

void TestArchiver::integers()
{
    QFETCH(char, type);
    QFETCH(qint64, value);
    QFETCH(QByteArray, hex);
    // The encoder and decoder take a type string, so the single letter is given a terminating
    // zero.
    const char types[2] = {type, 0};
    const QByteArray written = groupBytes([&](ArchiveEncoder &c) { c.encodeValueOfObjCType(types, value); });
    QCOMPARE(written.mid(3).toHex(), hex);   // after "84 01 <type>"

    const QByteArray bytes = header() + written;
    ArchiveDecoder coder(bytes);
    qint64 back = 0;
    QVERIFY2(coder.decodeValueOfObjCType(types, back), qPrintable(coder.error().detail));
    QCOMPARE(back, value);
    // Reading the right value is not enough: the decoder must also have used up every byte, or the
    // next group would start in the wrong place.
    QVERIFY(coder.atEnd());
}

void TestArchiver::reals_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("hex");
    // A real with an integral value that fits 32 bits is written in the integer forms: 826 is
    // 0x033a, hence 81 3a 03. Otherwise tag 83 is followed by the raw little-endian bits, four
    // bytes for f and eight for d.
    QTest::newRow("f 0") << 'f' << 0.0 << QByteArray("00");
    QTest::newRow("f 18 as integer") << 'f' << 18.0 << QByteArray("12");
    QTest::newRow("d 826 as integer") << 'd' << 826.0 << QByteArray("813a03");
    QTest::newRow("d 21692800") << 'd' << 21692800.0 << QByteArray("8280014b01");
    QTest::newRow("f 3.5") << 'f' << 3.5 << QByteArray("8300006040");
    QTest::newRow("f -0.5") << 'f' << -0.5 << QByteArray("83000000bf");
    QTest::newRow("f 144/255") << 'f' << double(144.0f / 255.0f) << QByteArray("839190103f");
    QTest::newRow("d 1.5") << 'd' << 1.5 << QByteArray("83000000000000f83f");
    QTest::newRow("d 700000000.523") << 'd' << 700000000.523 << QByteArray("83aaf1428093dcc441");
    QTest::newRow("d 1e10: integral, past 32 bits") << 'd' << 1e10 << QByteArray("83000000205fa00242");
    // -0.0 equals 0, so a plain test for an integral value would write it as 00 and lose the sign.
    // It has to take the raw form.
    QTest::newRow("d -0.0 keeps its sign") << 'd' << -0.0 << QByteArray("830000000000000080");
    QTest::newRow("d infinity") << 'd' << std::numeric_limits<double>::infinity() << QByteArray("83000000000000f07f");
}

void TestArchiver::reals()
{
    QFETCH(char, type);
    QFETCH(double, value);
    QFETCH(QByteArray, hex);
    const char types[2] = {type, 0};
    const QByteArray written = groupBytes([&](ArchiveEncoder &c) { c.encodeValueOfObjCType(types, value); });
    QCOMPARE(written.mid(3).toHex(), hex);

    const QByteArray bytes = header() + written;
    ArchiveDecoder coder(bytes);
    // Starts at 1 so that the zero row fails if the decoder reports success without storing
    // anything.
    double back = 1;
    QVERIFY2(coder.decodeValueOfObjCType(types, back), qPrintable(coder.error().detail));
    // Compares bits because 0.0 == -0.0 holds, and an ordinary comparison would accept a lost
    // sign.
    QCOMPARE(std::bit_cast<quint64>(back), std::bit_cast<quint64>(value));
}

void TestArchiver::typedItemReadAsAnotherTypeFails_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("asked");
    QTest::newRow("i read as f") << QByteArray("i") << QByteArray("f");
    QTest::newRow("f read as i") << QByteArray("f") << QByteArray("i");
    // Types are matched for the group as a whole: asking for f does not take the first half of an
    // fi group.
    QTest::newRow("one fi group read as f") << QByteArray("fi") << QByteArray("f");
    QTest::newRow("i read as q") << QByteArray("i") << QByteArray("q");
    QTest::newRow("object read as i") << QByteArray("@") << QByteArray("i");
}

void TestArchiver::typedItemReadAsAnotherTypeFails()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, asked);
    ArchiveEncoder enc;
    // Both values go in with one call, which puts them in a single group under one type string.
    if (written == "fi")
        enc.encodeValuesOfObjCTypes("fi", 3.0f, 7);
    else if (written == "@")
        enc.encodeObject(QStringLiteral("x"));
    else
        enc.encodeValueOfObjCType(written.constData(), 3);
    const QByteArray bytes = enc.finish();
    ArchiveDecoder coder(bytes);
    if (asked == "f") {
        float f = 0;
        QVERIFY(!coder.decodeValueOfObjCType("f", f));
    } else {
        qint64 i = 0;
        QVERIFY(!coder.decodeValueOfObjCType(asked.constData(), i));
    }
    QCOMPARE(coder.error().code, ReadError::Code::WrongFormat);
    // The offset is that of the group's start, directly after the header, and not of the value
    // inside it.
    QCOMPARE(coder.error().offset, 16);
    // The error sticks: nothing after it reads.
    QString s;
    // A decoder that has failed refuses further reads and keeps its first error, so a caller can
    // decode several items and look at error() once at the end.
    QVERIFY(!coder.decodeObject(s));
    QCOMPARE(coder.error().offset, 16);
}

void TestArchiver::valueRoundTrip_data()
{
    QTest::addColumn<ArchiveValue>("value");
    // Components are filled from the front: four slots for RGB, two for white, five for CMYK.
    // Slots a space does not use are left at 0.
    ArchiveColor rgb{ArchiveColor::Space::DeviceRGB, {0.25f, 0.5f, 0.75f, 0.5f, 0}};
    ArchiveColor white{ArchiveColor::Space::CalibratedWhite, {0.5f, 1, 0, 0, 0}};
    ArchiveColor deviceWhite{ArchiveColor::Space::DeviceWhite, {0, 0.25f, 0, 0, 0}};
    ArchiveColor cmyk{ArchiveColor::Space::DeviceCMYK, {0.1f, 0.2f, 0.3f, 0.4f, 1}};
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QTest::newRow("nil") << V();
    QTest::newRow("string, not ASCII") << V::string(QStringLiteral("Épave «Donator» 水"));
    QTest::newRow("empty mutable string") << V::string(QString(), true);
    QTest::newRow("date before the reference") << V::dateSinceReference(-1234567.25);
    QTest::newRow("char") << V::integer(-1, 'c');
    QTest::newRow("bool of arm64") << V::integer(1, 'B');
    QTest::newRow("unsigned char") << V::unsignedInteger(255, 'C');
    QTest::newRow("short") << V::integer(-32768, 's');
    QTest::newRow("unsigned short") << V::unsignedInteger(65535, 'S');
    QTest::newRow("long") << V::integer(std::numeric_limits<qint32>::min(), 'l');
    QTest::newRow("unsigned int") << V::unsignedInteger(0xffffffffu, 'I');
    QTest::newRow("long long min") << V::integer(std::numeric_limits<qint64>::min(), 'q');
    QTest::newRow("unsigned long long max") << V::unsignedInteger(std::numeric_limits<quint64>::max(), 'Q');
    // NaN is unequal to itself under the built-in comparison, so this row passes only as long as
    // ArchiveValue's == treats two such values as equal.
    QTest::newRow("float NaN") << V::number(std::nan(""), 'f');
    QTest::newRow("double") << V::number(-6.25, 'd');
    // Mantissa and power of ten: -125 and -1 stand for -12.5.
    QTest::newRow("decimal") << V::decimal(-125, -1);
    QTest::newRow("decimal, large exponent") << V::decimal(3, 40);
    QTest::newRow("nested mutable containers")
        << V::array({V::dictionary({{str("k"), V::array({q(1)}, true)}}, true), V::data(QByteArray(300, 'x'))});
    QTest::newRow("empty data") << V::data(QByteArray());
    QTest::newRow("device RGB") << V::color(rgb);
    QTest::newRow("calibrated white") << V::color(white);
    QTest::newRow("device white") << V::color(deviceWhite);
    QTest::newRow("CMYK") << V::color(cmyk);
    QTest::newRow("named colour") << V::namedColor(QStringLiteral("System"), QStringLiteral("textColor"), white);
    QTest::newRow("image") << V::image(image);
}

void TestArchiver::valueRoundTrip()
{
    QFETCH(ArchiveValue, value);
    const QByteArray bytes = archivedDataWithRootValue(value);
    const ReadResult<ArchiveValue> read = unarchiveValueWithData(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    QVERIFY(*read.value == value);
    // A second encoding must match the first byte for byte, which also catches a difference that
    // == might overlook.
    QCOMPARE(archivedDataWithRootValue(*read.value), bytes);
    if (value.kind() == V::Kind::Image)
        QCOMPARE(read.value->toImage().pixelColor(2, 1), QColor(Qt::red));
}

void TestArchiver::recordsRoundTrip()
{
    // Every number kind an array may hold, each kept with its own type.
    MiniDive a = workedExampleDive();
    a.depths->appendInteger(1, 'i');
    a.depths->appendInteger(-3, 'c');
    a.depths->append(2.5, 'f');
    a.depths->appendDecimal(1234, -2);
    a.depths->appendInteger(-9000000000, 'q');
    a.depths->appendUnsigned(std::numeric_limits<quint64>::max(), 'Q');
    a.site = QStringLiteral("Planier");
    MiniDive b;   // a fresh record: zeros, and every object absent
    MiniDive c;
    // An empty array that is present, against b, where depths is not set at all. Both must come
    // back as they went in.
    c.depths = NumberArray();
    c.place = QStringLiteral("");
    const QList<MiniDive> records{a, b, c};
    const QByteArray bytes = archivedDataWithRootObject(records);
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    QCOMPARE(*read.value, records);
    // The index depends on how many depths the worked dive already holds: with two of them, the
    // decimal, appended fourth, lands at 5. Its value is 1234 with exponent -2, thus 12.34. Adding
    // a depth to the example shifts this index.
    QCOMPARE(read.value->at(0).depths->typeAt(5), NumberArray::kDecimal);
    QCOMPARE(read.value->at(0).depths->at(5), 12.34);
    QCOMPARE(archivedDataWithRootObject(*read.value), bytes);
    QCOMPARE(unarchiveObjectWithData<MiniDive>(archivedDataWithRootObject(QList<MiniDive>{})).value->size(), 0);
}

void TestArchiver::longNumberArrays_data()
{
    // Elements as "type:value" or "type:value*count"; D is a decimal "mantissa:exponent". Runs of one head
    // and one value form are read in one loop, and one-byte integers of one type are kept a byte each:
    // every row breaks a run or that storage in another way.
    QTest::addColumn<QString>("numbers");
    // Doubles change form as well as value: 0.1 and -3.5 need the raw eight bytes, while the zeros
    // at the end are integral and shrink to one byte each under the same type.
    QTest::newRow("doubles") << "d:0.1*40 d:-3.5 d:0*3";
    // 1000 takes the two-byte form, but -40000 lies below -32768 and takes four, so the run of
    // one-byte values is interrupted by two different widths.
    QTest::newRow("flags, then values of two bytes") << "i:0*30 i:1 i:0*10 i:1000 i:0*10 i:-40000";
    QTest::newRow("one-byte edges") << "i:127*5 i:-110*5 i:-111*5 i:128 i:-128 i:-129";
    QTest::newRow("flags, then a double, then flags") << "i:1*20 d:2.5 i:1*20";
    QTest::newRow("floats beside doubles") << "f:0.5*12 d:0.5*12 f:1e30*3";
    QTest::newRow("every width") << "c:-3*6 C:200*6 s:-300*6 S:65535*3 l:7*6 q:-9000000000*4 q:-1*4 "
                                    "Q:18446744073709551615*3 I:4294967295*3";
    QTest::newRow("decimals among flags") << "i:0*8 D:1234:-2 i:0*8 D:-5:3*3";
}

void TestArchiver::longNumberArrays()
{
    QFETCH(QString, numbers);
    struct Expected {
        char type;
        double value;
        qint64 integer;   // a decimal's mantissa
        int exponent = 0;
    };
    NumberArray array;
    std::vector<Expected> expected;
    for (const QString &item : numbers.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'*');
        const QStringList fields = parts[0].split(u':');
        const char type = fields[0].at(0).toLatin1();
        // A count after the asterisk repeats the element: "d:0.1*40" appends forty numbers, and an
        // item without a count appends one.
        for (int n = parts.size() > 1 ? parts[1].toInt() : 1; n > 0; --n) {
            if (type == 'd' || type == 'f') {
                // An f value is parsed as float and then widened, so the expected number is the
                // one a float can hold. Parsing 1e30 directly as double would give a slightly
                // different value.
                const double v = type == 'f' ? double(fields[1].toFloat()) : fields[1].toDouble();
                array.append(v, type);
                expected.push_back({type, v, qint64(v)});
            } else if (type == NumberArray::kDecimal) {
                array.appendDecimal(fields[1].toLongLong(), fields[2].toInt());
                const double v = fields[1].toDouble() * std::pow(10.0, fields[2].toInt());
                expected.push_back({type, v, fields[1].toLongLong(), fields[2].toInt()});
            } else if (QByteArrayView("CSILQ").contains(type)) {
                const quint64 v = fields[1].toULongLong();
                array.appendUnsigned(v, type);
                // The expected integer is kept signed, so 18446744073709551615 is stored as -1.
                // integerAt is expected to give the same 64 bits back in signed form.
                expected.push_back({type, double(v), qint64(v)});
            } else {
                const qint64 v = fields[1].toLongLong();
                array.appendInteger(v, type);
                expected.push_back({type, double(v), v});
            }
        }
    }
    // A failed QCOMPARE returns from this lambda only; the test is marked as failed, but the code
    // after the call still runs.
    auto check = [&](const NumberArray &a) {
        QCOMPARE(a.size(), qsizetype(expected.size()));
        for (qsizetype i = 0; i < a.size(); ++i) {
            const Expected &e = expected[size_t(i)];
            QCOMPARE(a.typeAt(i), e.type);
            QCOMPARE(a.at(i), e.value);
            if (e.type == NumberArray::kDecimal) {
                // For a decimal the stored bits are the mantissa and the exponent is kept apart:
                // D:1234:-2 gives 1234 and -2, while at() gives 12.34.
                QCOMPARE(qint64(a.bitsAt(i)), e.integer);
                QCOMPARE(a.decimalExponentAt(i), e.exponent);
            } else if (e.type != 'd' && e.type != 'f') {
                QCOMPARE(a.integerAt(i), e.integer);
            }
        }
    };
    check(array);
    // A copy is a value of its own: what it takes on leaves the original as it was.
    NumberArray copy = array;
    copy.appendDecimal(7, -1);
    copy.append(1e300);
    // Checked again after the copy has grown, including by a decimal with an exponent, to show
    // that the two arrays share no storage that a change could reach.
    check(array);
    QCOMPARE(copy.size(), array.size() + 2);
    QCOMPARE(copy.decimalExponentAt(array.size()), -1);

    MiniDive dive = workedExampleDive();
    dive.depths = array;
    // The dive is written twice and the second one is checked. The decoder reaches it correctly
    // only if it stopped at the right byte after the first array.
    const QList<MiniDive> records{dive, dive};
    const QByteArray bytes = archivedDataWithRootObject(records);
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    QCOMPARE(*read.value, records);
    check(*read.value->last().depths);
    QCOMPARE(archivedDataWithRootObject(*read.value), bytes);
    // Cut anywhere, inside a run included, the archive is short, and said to be.
    for (qsizetype n = 16; n < bytes.size(); ++n) {
        const ReadError error = unarchiveObjectWithData<MiniDive>(bytes.left(n)).error;
        QVERIFY2(error.code == ReadError::Code::Truncated && error.offset <= n,
                 qPrintable(QStringLiteral("cut at %1: code %2, offset %3").arg(n).arg(int(error.code)).arg(error.offset)));
    }
}

void TestArchiver::absentAndEmptyStayApart()
{
    MiniDive d;
    d.place = QStringLiteral("");
    d.depths = NumberArray();
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(archivedDataWithRootObject(QList{d}));
    QVERIFY(read.ok());
    const MiniDive &back = read.value->first();
    // place was set to an empty string and must come back non-null, while site was never set and
    // must come back null. isEmpty() is true for both, so isNull() is what tells them apart.
    QVERIFY(!back.place.isNull());
    QVERIFY(back.place.isEmpty());
    QVERIFY(back.site.isNull());
    QVERIFY(back.depths.has_value());
    QVERIFY(back.depths->isEmpty());
    QVERIFY(!back.when.isValid());
}

void TestArchiver::colourPreference()
{
    // The platform's own bytes for calibrated RGB 144/255, 238/255, 144/255, alpha 1.
    const QByteArray platform = header() + QByteArray::fromHex(
        "840140848484074e53436f6c6f72008484084e534f626a656374008584016301"
        "840466666666839190103f83efee6e3f839190103f0186");
    QCOMPARE(archivedColor(QColor(144, 238, 144)).toHex(' '), platform.toHex(' '));
    QCOMPARE(colorFromArchive(platform), std::optional(QColor(144, 238, 144)));

    const QColor translucent = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    const std::optional<QColor> back = colorFromArchive(archivedColor(translucent));
    QVERIFY(back);
    // Compares the packed 8-bit channels, so small differences from the conversion between float
    // components and QColor's 16-bit channels do not count.
    QCOMPARE(back->rgba(), translucent.rgba());

    ArchiveColor white{ArchiveColor::Space::CalibratedWhite, {0.5f, 1, 0, 0, 0}};
    const std::optional<QColor> named = colorFromArchive(archivedDataWithRootValue(
        V::namedColor(QStringLiteral("System"), QStringLiteral("textColor"), white)));
    QVERIFY(named);
    // The named colour resolves through the white it carries, giving a grey of 0.5. QColor stores
    // channels in steps of 1/65535, about 0.000015, so 0.5 is not met exactly and a tolerance is
    // needed.
    QVERIFY(qAbs(named->redF() - 0.5) < 1e-4);

    // Three inputs that hold no usable colour: a valid archive of a string, an archive one byte
    // short, and no bytes at all. Each must give an empty optional.
    QVERIFY(!colorFromArchive(archivedDataWithRootValue(str("red"))));
    QVERIFY(!colorFromArchive(platform.left(platform.size() - 1)));
    QVERIFY(!colorFromArchive(QByteArray()));
}

// A core application is enough, since QColor and QImage work without QGuiApplication; a test that
// used QPixmap would need another main. The moc include has to follow because the Q_OBJECT class
// is declared in a .cpp.
QTEST_GUILESS_MAIN(TestArchiver)
#include "tst_Archiver.moc"
