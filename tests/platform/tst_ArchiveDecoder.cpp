// The reader against bytes it must refuse: cuts, damaged bytes, hostile references, nesting and counts.
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/Archiver.h"

#include "tst_TypedStreamSupport.h"

#include <QDir>
#include <QTest>

namespace {

using V = ArchiveValue;

// Writes its place as one shared string instance, as the platform does for a place picked from a list.
struct SharedPlaceDive {
    QString place;
    QDateTime when;
    friend bool operator==(const SharedPlaceDive &, const SharedPlaceDive &) = default;
};

// Three sample arrays; the last one's elements are the platform's shared numbers, written as references to
// elements of the first two.
struct ThreeArrays {
    // Optional, because decodeObject fills them one after the other and the test then reads them
    // through the pointer operators.
    std::optional<NumberArray> long_, short_, shared;
};

} // namespace

// Archives the record under the class name Plongee. encode() ignores its record and writes the
// same three arrays for each one, and decode() must ask for them in the same order.
template <>
struct ArchivedClass<ThreeArrays> {
    static constexpr ArchiveClassLevel chain[] = {{"Plongee", 27}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const ThreeArrays &)
    {
        std::vector<V> longItems, shortItems;
        for (int i = 0; i < 40; ++i) {
            longItems.push_back(V::number(i + 0.5));
            // Values with the same identity are written as one object, the first time in full and
            // later as a reference. The ranges 100 to 139 and 200 to 202 do not overlap, so a
            // number of one array is not taken for one of the other.
            longItems.back().setIdentity(100 + i);
        }
        for (int i = 0; i < 3; ++i) {
            shortItems.push_back(V::integer(i - 5));
            shortItems.back().setIdentity(200 + i);
        }
        // The copies keep their identities and so become references: 0.5, 19.5 and 39.5 from the
        // long array, the integer -4 from the short one, and 20.5. 7.25 has no identity and is
        // written in full between them, so the reader meets a mix of both forms.
        std::vector<V> shared{longItems[0], longItems[19], longItems[39], shortItems[1], V::number(7.25),
                              longItems[20]};
        coder.encodeObject(V::array(longItems, true));
        coder.encodeObject(V::array(shortItems, true));
        coder.encodeObject(V::array(shared, true));
    }
    static void decode(ArchiveDecoder &coder, ThreeArrays &r)
    {
        coder.decodeObject(r.long_);
        coder.decodeObject(r.short_);
        coder.decodeObject(r.shared);
    }
};

template <>
struct ArchivedClass<SharedPlaceDive> {
    static constexpr ArchiveClassLevel chain[] = {{"Plongee", 27}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const SharedPlaceDive &d)
    {
        V place = V::string(d.place);
        // The identity is fixed, not derived from the text, so the records of one archive share
        // one place and one date. Use this type with equal dives; differing ones would claim one
        // identity for different values.
        place.setIdentity(1);
        coder.encodeObject(place);
        V when = V::date(d.when);
        // Must differ from the identity of the place, as the two are different objects.
        when.setIdentity(2);
        coder.encodeObject(when);
    }
    static void decode(ArchiveDecoder &coder, SharedPlaceDive &d)
    {
        coder.decodeObject(d.place);
        coder.decodeObject(d.when);
    }
};

namespace {

QByteArray nestedArrays(int depth)
{
    // The integer is the innermost value and each turn wraps it in one more array: a depth of 2
    // gives [[1]], and 0 the bare integer.
    V v = V::integer(1);
    for (int i = 0; i < depth; ++i)
        v = V::array({v});
    return archivedDataWithRootValue(v);
}

// The worked example with the bytes from `at` on replaced by `with`, up to `until`.
QByteArray patched(qsizetype at, qsizetype until, const QByteArray &with)
{
    // The replacement may be shorter or longer than the range it takes the place of; what follows
    // then moves, so offsets of the worked example hold up to `at`.
    QByteArray b = fromHexDump(kWorkedExample);
    return b.left(at) + with + b.mid(until);
}

} // namespace

class TestArchiveDecoder : public QObject
{
    Q_OBJECT
private slots:
    void platformObjectsReadAsStoredWriteBackByteForByte_data();
    void platformObjectsReadAsStoredWriteBackByteForByte();
    void everyCutFails_data();
    void everyCutFails();
    void damagedBytes_data();
    void damagedBytes();
    void sharedNumberIsRead();
    void sharedNumbersInLongArraysAreRead();
    void sharedStringAndDateAcrossRecordsAreRead();
    void objectContainingItselfFails();
    void manyReferencesToALargeObjectFail();
    void nestingIsCapped();
    void countsAreCheckedAgainstTheBytesLeft_data();
    void countsAreCheckedAgainstTheBytesLeft();
    void otherRecordClassIsRefused();
    void bigEndianArchiveReads();
};

// Read as stored (class chain and self-typed groups, whatever the class), every single-object archive of
// the platform, and the worked example of an unknown record class, write back as they were.
void TestArchiveDecoder::platformObjectsReadAsStoredWriteBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("worked example: an array holding an unknown class") << fromHexDump(kWorkedExample);
    const QDir foundation(QStringLiteral(LUMARE_FIXTURES "/typedstream/foundation"));
    // Takes what the directory holds, so an archive added there is tested without a change here.
    // The README is not an archive and would fail.
    for (const QString &name : foundation.entryList(QDir::Files))
        if (name != QLatin1String("README.md"))
            QTest::newRow(qPrintable(name)) << readFixture(QStringLiteral("foundation/") + name);
}

void TestArchiveDecoder::platformObjectsReadAsStoredWriteBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    ArchiveDecoder coder(bytes);
    ArchiveValue object;
    QVERIFY2(coder.decodeObjectAsStored(object), qPrintable(coder.error().detail));
    // The object must account for the whole input; bytes left over would mean that the reader
    // stopped early.
    QVERIFY(coder.atEnd());
    QCOMPARE(object.kind(), ArchiveValue::Kind::Object);
    QCOMPARE(ArchiveImage::storedObject(object), bytes);
}

void TestArchiveDecoder::everyCutFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Chooses the reader in everyCutFails(): record archives go through the typed reader for
    // MiniDive, the others through the one for plain values.
    QTest::addColumn<bool>("records");
    QTest::newRow("record archive") << fromHexDump(kWorkedExample) << true;
    QTest::newRow("dictionary of array, data, number")
        << readFixture(QStringLiteral("foundation/NSDictionaryNested")) << false;
    QTest::newRow("8-byte integer") << readFixture(QStringLiteral("foundation/NumberInt64")) << false;
    QTest::newRow("mutable string") << readFixture(QStringLiteral("foundation/NSMutableString")) << false;
}

void TestArchiveDecoder::everyCutFails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, records);
    // Runs from no bytes to one short of the whole, as the full length would read. The limit of 16
    // used below is the length of the header: the byte 04, the length byte 0b, the eleven letters
    // of the signature and three more bytes.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const QByteArray cut = bytes.left(n);
        const ReadError error = records ? unarchiveObjectWithData<MiniDive>(cut).error
                                        : unarchiveValueWithData(cut).error;
        QVERIFY2(error, qPrintable(QStringLiteral("cut at %1 read").arg(n)));
        // An error may point at the cut itself but not past it, since nothing exists there to
        // point at.
        QVERIFY2(error.offset >= 0 && error.offset <= n, qPrintable(QStringLiteral("cut at %1: offset %2").arg(n).arg(error.offset)));
        // Cut inside the header it is not yet known to be an archive; after it, the data simply ends.
        if (n >= 16)
            QCOMPARE(error.code, ReadError::Code::Truncated);
    }
}

void TestArchiveDecoder::damagedBytes_data()
{
    // Each row overwrites bytes of the worked example from `at` on. errorAt is where the reader
    // must report the problem, which can lie before the damage, when a whole item is judged, or
    // after it, when the bad value has been consumed.
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ReadError::Code>("code");
    QTest::addColumn<qsizetype>("errorAt");
    using C = ReadError::Code;
    QTest::newRow("streamer version 3") << qsizetype(0) << QByteArray("\x03") << C::WrongFormat << qsizetype(0);
    // The damage is at byte 2, but the header is judged as a whole and reported at its start.
    QTest::newRow("signature") << qsizetype(2) << QByteArray("x") << C::WrongFormat << qsizetype(0);
    QTest::newRow("class name type where [@] is due") << qsizetype(0x42) << QByteArray("\x93") << C::WrongFormat
                                                      << qsizetype(0x42);
    // The changed letter lies inside the name, and the name can be looked up only once it is
    // complete, so the error points back to 0x43, where the class begins.
    QTest::newRow("unknown class name") << qsizetype(0x4d) << QByteArray("x") << C::UnknownClass << qsizetype(0x43);
    QTest::newRow("class position refers to an object") << qsizetype(0x52) << QByteArray("\x92") << C::WrongFormat
                                                        << qsizetype(0x53);
    // 0x7f asks for 127 elements. The count itself is well formed, so the error comes at the next
    // byte, where there is too little data left to hold them.
    QTest::newRow("count beyond the data") << qsizetype(0x54) << QByteArray("\x7f") << C::Truncated << qsizetype(0x55);
    QTest::newRow("reserved tag for a real") << qsizetype(0x77) << QByteArray("\x80") << C::WrongFormat
                                             << qsizetype(0x78);
    QTest::newRow("object position refers to a class") << qsizetype(0x82) << QByteArray("\x9a") << C::WrongFormat
                                                       << qsizetype(0x83);
    QTest::newRow("shared string that does not exist") << qsizetype(0x55) << QByteArray("\xf0") << C::WrongFormat
                                                       << qsizetype(0x56);
    // Tag 0x87 announces eight bytes, lowest first, which here make 0x7fffffffffffffff. Nine bytes
    // from 0x55 end at 0x5e, the expected offset. An index this large must be refused without
    // overflowing in the arithmetic on it.
    QTest::newRow("reference of the largest 8-byte index")
        << qsizetype(0x55) << QByteArray("\x87\xff\xff\xff\xff\xff\xff\xff\x7f", 9) << C::WrongFormat << qsizetype(0x5e);
    QTest::newRow("number type differs from its item") << qsizetype(0x86) << QByteArray("\x96") << C::WrongFormat
                                                       << qsizetype(0x86);
    QTest::newRow("string length beyond the data") << qsizetype(0x9e) << QByteArray("\x7f") << C::Truncated
                                                   << qsizetype(0x9f);
    // The changed letter is the last byte of a type string that starts two bytes earlier, and the
    // mismatch is reported at that start.
    QTest::newRow("[d] where [f] is read") << qsizetype(0xad) << QByteArray("d") << C::WrongFormat << qsizetype(0xab);
    QTest::newRow("record ends late") << qsizetype(0xcd) << QByteArray("\x85") << C::WrongFormat << qsizetype(0xcd);
    QTest::newRow("data after the root") << qsizetype(0xcf) << QByteArray("\x92") << C::WrongFormat << qsizetype(0xcf);
    QTest::newRow("nil where a record is due") << qsizetype(0x43) << QByteArray("\x85") << C::WrongFormat
                                               << qsizetype(0x43);
    QTest::newRow("tag 0x88 as a string length") << qsizetype(0x9e) << QByteArray("\x88") << C::WrongFormat
                                                 << qsizetype(0x9f);
    // The length is given because QByteArray would otherwise stop at the zero byte and the row
    // would change nothing.
    QTest::newRow("empty type string") << qsizetype(0x3f) << QByteArray("\x00", 1) << C::WrongFormat << qsizetype(0x40);
}

void TestArchiveDecoder::damagedBytes()
{
    QFETCH(qsizetype, at);
    QFETCH(QByteArray, bytes);
    QFETCH(ReadError::Code, code);
    QFETCH(qsizetype, errorAt);
    // The root ends at 0xcf, so that row adds data instead of changing it: 0x92 and 0x85 form a
    // complete group holding nil. The refusal is then due to data following the root, not to a
    // broken group.
    const QByteArray damaged = patched(at, at + bytes.size(), bytes) + (at == 0xcf ? QByteArray("\x85") : QByteArray());
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(damaged);
    QVERIFY(!read.ok());
    QCOMPARE(read.error.code, code);
    QCOMPARE(read.error.offset, errorAt);
    // A refusal must carry an explanation besides its code and offset.
    QVERIFY(!read.error.detail.isEmpty());
}

// References count up from 0x92, so 0x99 is 0x92 + 7 and means object 7. The patch puts this
// single byte in place of the seven bytes from 0x82 to 0x88 that held the second number.
void TestArchiveDecoder::sharedNumberIsRead()
{
    // The platform shares equal numbers: the second element refers back to the first (O#7).
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(patched(0x82, 0x89, "\x99"));
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    const NumberArray &depths = *read.value->first().depths;
    QCOMPARE(depths.size(), 2);
    QCOMPARE(depths.at(0), 1.5);
    QCOMPARE(depths.at(1), 1.5);
    // The reference brings the number's type along with its value.
    QCOMPARE(depths.typeAt(1), 'd');
}

void TestArchiveDecoder::sharedNumbersInLongArraysAreRead()
{
    // Long arrays of numbers written alike are read in one pass; references into them, and to the objects
    // after them, still find each number, in every record.
    const QByteArray bytes = archivedDataWithRootObject(QList<ThreeArrays>(3));
    const ReadResult<QList<ThreeArrays>> read = unarchiveObjectWithData<ThreeArrays>(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    QCOMPARE(read.value->size(), 3);
    // Checked in each record, because the identities repeat from one record to the next and later
    // records depend on numbers stored by earlier ones.
    for (const ThreeArrays &r : *read.value) {
        QCOMPARE(r.long_->size(), 40);
        QCOMPARE(r.long_->at(39), 39.5);
        // The elements are i - 5, so the one at index 2 is -3.
        QCOMPARE(r.short_->integerAt(2), -3);
        const NumberArray &shared = *r.shared;
        QCOMPARE(shared.size(), 6);
        const double expected[] = {0.5, 19.5, 39.5, -4, 7.25, 20.5};
        for (qsizetype i = 0; i < shared.size(); ++i)
            QCOMPARE(shared.at(i), expected[i]);
        // The element taken from the short array stays an integer, though its neighbours are
        // reals.
        QCOMPARE(shared.typeAt(3), 'i');
    }
}

void TestArchiveDecoder::sharedStringAndDateAcrossRecordsAreRead()
{
    // UTC keeps the comparison independent of the time zone of the machine. The accented letter
    // takes two bytes in UTF-8, which the search for the stored text below spells out.
    const SharedPlaceDive dive{QStringLiteral("Île Verte"), QDateTime(QDate(2020, 7, 14), QTime(9, 30), Qt::UTC)};
    const QByteArray bytes = archivedDataWithRootObject(QList<SharedPlaceDive>{dive, dive, dive});
    // Written once, then two one-byte references each.
    QCOMPARE(bytes.count(QByteArray("\xc3\x8ele Verte")), 1);
    const ReadResult<QList<SharedPlaceDive>> read = unarchiveObjectWithData<SharedPlaceDive>(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error.detail));
    QCOMPARE(*read.value, (QList<SharedPlaceDive>{dive, dive, dive}));
}

void TestArchiveDecoder::objectContainingItselfFails()
{
    // The inner array's second element refers to the inner array (O#6) while it is being read.
    const ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(patched(0x82, 0x89, "\x98"));
    QVERIFY(!read.ok());
    QCOMPARE(read.error.code, ReadError::Code::WrongFormat);
    // Many failures share the code WrongFormat, so the text is checked to be sure that the loop
    // was noticed and not some other damage. The byte 0x98 is 0x92 + 6, the array still being
    // read.
    QVERIFY2(read.error.detail.contains(QLatin1String("itself")), qPrintable(read.error.detail));
}

// A small file can ask for a great deal of work: 20,000 references of two bytes each to 2,000
// numbers would decode 40 million of them. The reader must refuse this, yet still accept ordinary
// sharing.
void TestArchiveDecoder::manyReferencesToALargeObjectFail()
{
    // One array of 2,000 numbers, then 20,000 references to it: each would decode it again.
    std::vector<V> numbers;
    for (int i = 0; i < 2000; ++i)
        numbers.push_back(V::number(i + 0.5));
    QByteArray big = archivedDataWithRootValue(V::array({V::array(numbers)}));
    // Root array: "[i] 1" becomes "[i] 20001"; append 20,000 "[@] <ref O#3>" groups before the final end.
    const qsizetype countAt = big.indexOf(QByteArray("\x84\x01\x69\x01", 4)) + 3;
    // 0x82 announces four bytes, lowest first: 21 4e 00 00 is 0x4e21, or 20001, the array itself
    // and its references. The length is given because of the zero bytes. One byte becomes five,
    // which is why the copy below resumes at countAt + 5.
    big.replace(countAt, 1, QByteArray("\x82\x21\x4e\x00\x00", 5));
    // Takes off the end mark of the root so that the groups land inside it; the mark is put back
    // after the loop.
    big.chop(1);
    for (int i = 0; i < 20000; ++i)
        big += QByteArray("\x92\x95", 2);
    big += '\x86';
    const ReadResult<ArchiveValue> read = unarchiveValueWithData(big);
    QVERIFY(!read.ok());
    QVERIFY2(read.error.detail.contains(QLatin1String("references")), qPrintable(read.error.detail));

    // A few references to it read.
    QByteArray few = big.left(countAt) + QByteArray("\x03", 1) + big.mid(countAt + 5);
    // Removes the end mark and the 20,000 groups of two bytes, leaving the first element. Two
    // groups and a new end mark follow, which makes the three elements that the count now states.
    few.chop(1 + 2 * 20000);
    few += QByteArray("\x92\x95\x92\x95\x86", 5);
    const ReadResult<ArchiveValue> ok = unarchiveValueWithData(few);
    QVERIFY2(ok.ok(), qPrintable(ok.error.detail));
    QCOMPARE(ok.value->items().size(), size_t(3));
    QVERIFY(ok.value->items()[2] == V::array(numbers));
    QCOMPARE(archivedDataWithRootValue(*ok.value), few);   // still shared when written again
}

void TestArchiveDecoder::nestingIsCapped()
{
    // One level below the limit must still read, so the cap does not refuse nesting it is meant to
    // allow; three times the limit must fail with an error rather than exhaust the stack.
    QVERIFY(unarchiveValueWithData(nestedArrays(ArchiveDecoder::kMaxDepth - 1)).ok());
    const ReadResult<ArchiveValue> deep = unarchiveValueWithData(nestedArrays(ArchiveDecoder::kMaxDepth * 3));
    QVERIFY(!deep.ok());
    QCOMPARE(deep.error.code, ReadError::Code::WrongFormat);
    QVERIFY2(deep.error.detail.contains(QLatin1String("deep")), qPrintable(deep.error.detail));
}

void TestArchiveDecoder::countsAreCheckedAgainstTheBytesLeft_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray empty = readFixture(QStringLiteral("foundation/NSArrayEmpty"));   // ... 84 01 69 00 86
    // Dropping the last two bytes removes the count and the end mark. The new count ff ff ff 7f,
    // lowest byte first, is 2147483647, and the reader must refuse it before reserving room for
    // that many elements.
    QTest::newRow("array of 2^31-1 elements")
        << empty.left(empty.size() - 2) + QByteArray("\x82\xff\xff\xff\x7f\x86", 6);
    // Counts are signed, so the single byte 0xff is -1.
    QTest::newRow("negative count") << empty.left(empty.size() - 2) + QByteArray("\xff\x86", 2);
    const QByteArray data = readFixture(QStringLiteral("foundation/NSData"));   // [i] 06 [6c] ...
    // Skips the three bytes of the type string to reach the count, which the next two rows
    // replace.
    const qsizetype len = data.indexOf(QByteArray("\x84\x01\x69\x06", 4)) + 3;
    QTest::newRow("data of 2^31-1 bytes") << data.left(len) + QByteArray("\x82\xff\xff\xff\x7f") + data.mid(len + 1);
    // The count says 5 while the type after it still describes 6 bytes. Trusting either one alone
    // would misread the data.
    QTest::newRow("data length and its type disagree")
        << data.left(len) + QByteArray("\x05") + data.mid(len + 1);
    const QByteArray string = readFixture(QStringLiteral("foundation/NSString"));
    // Replaces the length byte, 14 from the end, and keeps the 13 bytes after it. The new length
    // is the largest signed 64-bit number, so adding it to a position to test for the end would
    // overflow.
    QTest::newRow("string of 2^63 bytes")
        << string.left(string.size() - 14) + QByteArray("\x87\xff\xff\xff\xff\xff\xff\xff\x7f", 9)
               + string.right(13);
}

void TestArchiveDecoder::countsAreCheckedAgainstTheBytesLeft()
{
    QFETCH(QByteArray, bytes);
    const ReadResult<ArchiveValue> read = unarchiveValueWithData(bytes);
    QVERIFY(!read.ok());
    // Either code will do: an impossible count may be seen as too little data or as a malformed
    // value.
    QVERIFY(read.error.code == ReadError::Code::Truncated || read.error.code == ReadError::Code::WrongFormat);
}

void TestArchiveDecoder::otherRecordClassIsRefused()
{
    // A root array of strings is not a logbook; neither is a single string.
    QByteArray strings = readFixture(QStringLiteral("foundation/NestedStrings"));
    // The root is an array, as a logbook needs, but its elements are of another class, hence
    // UnknownClass. The single string further down fails earlier, with WrongFormat, because it is
    // no array.
    ReadResult<QList<MiniDive>> read = unarchiveObjectWithData<MiniDive>(strings);
    QVERIFY(!read.ok());
    QCOMPARE(read.error.code, ReadError::Code::UnknownClass);
    read = unarchiveObjectWithData<MiniDive>(readFixture(QStringLiteral("foundation/NSString")));
    QVERIFY(!read.ok());
    QCOMPARE(read.error.code, ReadError::Code::WrongFormat);
}

void TestArchiveDecoder::bigEndianArchiveReads()
{
    // The PowerPC form: "typedstream", and multi-byte payloads most significant byte first.
    const QByteArray bytes = QByteArray("\x04\x0btypedstream\x81\x03\xe8", 16)
        + QByteArray::fromHex("840169" "8240400000" "840164" "833ff8000000000000");
    // After the header come two groups: type i with tag 0x82 and four bytes, then type d with tag
    // 0x83 and eight bytes.
    ArchiveDecoder coder(bytes);
    qint32 i = 0;
    double d = 0;
    QVERIFY(coder.decodeValueOfObjCType("i", i));
    QVERIFY(coder.decodeValueOfObjCType("d", d));
    // Shows the byte order: read lowest byte first, 40 40 00 00 would give 0x4040 instead.
    QCOMPARE(i, 0x40400000);
    // 0x3ff8000000000000 is the bit pattern of 1.5 as a double.
    QCOMPARE(d, 1.5);
    QVERIFY(coder.atEnd());
}

QTEST_GUILESS_MAIN(TestArchiveDecoder)
#include "tst_ArchiveDecoder.moc"
