// The record-layout table on a small record of its own holding every kind of item: the items each class
// version carries, the versions outside the known ones, the old whole-number items, the float carried as its
// bits, the sample array, the group of texts with its keys, and a slot of another class refused or read as
// absent.
#include "platform/archive/ArchiveImage.h"
#include "platform/archive/RecordLayout.h"

#include "platform/archive/Archiver.h"

#include <QTest>
#include <QTimeZone>

#include <array>

namespace {

struct Week {
    static constexpr int kCount = 3;
    std::array<QString, kCount> days;
    std::span<QString> texts() { return days; }
    std::span<const QString> texts() const { return days; }
    static const char *key(int index)
    {
        static const char *const keys[kCount] = {"day_1", "day_2", "day_3"};
        return index >= 0 && index < kCount ? keys[index] : "";
    }
    friend bool operator==(const Week &, const Week &) = default;
};

struct Sample {
    static constexpr const char *kClassName = "Sample";
    static constexpr qint32 kClassVersion = 2;
    std::optional<NumberArray> depths;
    QString name;
    QDateTime when;
    qint32 count = 0;
    float weight = 0;
    QString code;
    QByteArray picture;
    Week week;
    float stop = 0;
    QString notes;
    qint32 readAs = -100;   // the layout version the read went by, as the mending after it was told
    friend bool operator==(const Sample &, const Sample &) = default;
};

using namespace RecordLayout;

// Version 0 had no count; versions 0 and 1 stored the weight and the code as whole numbers.
const Field<Sample> kFields[] = {
    samples("depths", &Sample::depths),
    s("name", &Sample::name),
    d("when", &Sample::when),
    i("count", &Sample::count, 1),
    f("weight", &Sample::weight, 2),
    intAsFloat("weight", &Sample::weight, 1),
    s("code", &Sample::code, 2),
    intAsText("code", &Sample::code, 1),
    image("picture", &Sample::picture),
    texts<&Sample::week>("week"),
    bits("stop", &Sample::stop),
    s("notes", &Sample::notes),
};
constexpr qint32 kCurrent = Sample::kClassVersion;

Layout<Sample> gLayout{kFields, 0, kCurrent, Misfit::Fails, [](Sample &s, qint32 version) { s.readAs = version; }};
const Layout<Sample> &sampleLayout() { return gLayout; }

template <int V>
struct SampleAt {
    Sample sample;
};

// A sample whose slot `odd` (for the week, its second day) holds a number.
struct OddSample {
    Sample sample;
    const char *odd;
};

QByteArray smallPng()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73000000124944415478da63"
                               "f8cf0004ff41e8ffffff001fee05fb97ae1c510000000049454e44ae426082");
}

Sample fullSample()
{
    Sample s;
    s.depths = NumberArray();
    s.depths->append(1.5, 'd');
    s.depths->appendInteger(2, 'i');
    s.name = QStringLiteral("Donator");
    s.when = QDateTime(QDate(2004, 7, 14), QTime(9, 30), QTimeZone::utc());
    s.count = 12;
    s.weight = 7.75f;
    s.code = QStringLiteral("06400");
    s.picture = smallPng();
    s.week.days = {QStringLiteral("8h"), QStringLiteral("12h"), QStringLiteral("closed")};
    s.stop = 4.5f;
    s.notes = QStringLiteral("notes é");
    return s;
}

} // namespace

template <>
struct ArchivedClass<Sample> : ArchivedRecord<Sample, sampleLayout> {};

template <int V>
struct ArchivedClass<SampleAt<V>> {
    static constexpr ArchiveClassLevel chain[] = {{"Sample", V}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const SampleAt<V> &r)
    {
        RecordLayout::encode(gLayout, coder, r.sample, V);
    }
    static void decode(ArchiveDecoder &, SampleAt<V> &) {}
};

template <>
struct ArchivedClass<OddSample> {
    static constexpr ArchiveClassLevel chain[] = {{"Sample", kCurrent}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const OddSample &r)
    {
        for (const Field<Sample> &field : kFields) {
            if (!field.readIn(kCurrent))
                continue;
            if (qstrcmp(field.name, r.odd) != 0) {
                encodeItems<Sample>(std::span(&field, 1), coder, r.sample, kCurrent);
            } else if (field.kind == Kind::Texts) {
                coder.encodeObject(r.sample.week.days[0]);
                coder.encodeObject(ArchiveValue::integer(42));
                coder.encodeObject(r.sample.week.days[2]);
            } else {
                coder.encodeObject(ArchiveValue::integer(42));
            }
        }
    }
    static void decode(ArchiveDecoder &, OddSample &) {}
};

class TestRecordLayout : public QObject {
    Q_OBJECT
private slots:
    void versions_data();
    void versions();
    void absentSamplesAndFloatBits();
    void keysOfEveryField();
    void slotOfAnotherClass_data();
    void slotOfAnotherClass();
};

void TestRecordLayout::versions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("readAs");
    QTest::newRow("0: no count, whole numbers") << 0 << 0;
    QTest::newRow("1: a count, whole numbers") << 1 << 1;
    QTest::newRow("2, the one written") << 2 << 2;
    QTest::newRow("-1, below the oldest, reads as 0") << -1 << 0;
    QTest::newRow("3, above the newest, reads as 2") << 3 << 2;
}

void TestRecordLayout::versions()
{
    QFETCH(int, version);
    QFETCH(int, readAs);
    gLayout.misfit = Misfit::Fails;
    const Sample written = fullSample();
    QByteArray data;
    switch (version) {
    case -1: data = archivedDataWithRootObject(QList<SampleAt<-1>>{{written}}); break;
    case 0: data = archivedDataWithRootObject(QList<SampleAt<0>>{{written}}); break;
    case 1: data = archivedDataWithRootObject(QList<SampleAt<1>>{{written}}); break;
    case 3: data = archivedDataWithRootObject(QList<SampleAt<3>>{{written}}); break;
    default: data = archivedDataWithRootObject(QList<Sample>{written}); break;
    }
    const ReadResult<QList<Sample>> read = unarchiveObjectWithData<Sample>(data);
    QVERIFY2(read.value, qPrintable(read.error.detail));
    QCOMPARE(read.value->size(), 1);

    Sample expected = written;
    expected.readAs = readAs;
    if (readAs == 0)
        expected.count = 0;
    if (readAs <= 1) {
        expected.weight = 7;
        expected.code = QStringLiteral("6400");
    }
    const Sample &got = read.value->first();
    QCOMPARE(got.count, expected.count);
    QCOMPARE(got.weight, expected.weight);
    QCOMPARE(got.code, expected.code);
    QCOMPARE(got.picture, written.picture);
    QCOMPARE(got.week, written.week);
    QCOMPARE(got.depths, written.depths);
    QCOMPARE(got.stop, written.stop);
    QCOMPARE(got.readAs, readAs);
    QVERIFY(got == expected);
    // Whatever it was read from, a sample is written in the current layout, the same bytes as one written new.
    QCOMPARE(archivedDataWithRootObject(*read.value), archivedDataWithRootObject(QList<Sample>{expected}));
    if (version == kCurrent)
        QCOMPARE(archivedDataWithRootObject(*read.value), data);
}

void TestRecordLayout::absentSamplesAndFloatBits()
{
    gLayout.misfit = Misfit::Fails;
    Sample written;
    written.stop = 3.0f;
    const QByteArray data = archivedDataWithRootObject(QList<Sample>{written});
    // An "i" item holding 0x40400000 as a 4-byte integer; a plain integer 3 would be the single byte 03.
    QVERIFY(data.contains(QByteArray::fromHex("8200004040")));
    const ReadResult<QList<Sample>> read = unarchiveObjectWithData<Sample>(data);
    QVERIFY2(read.value, qPrintable(read.error.detail));
    const Sample &got = read.value->first();
    QCOMPARE(std::bit_cast<quint32>(got.stop), 0x40400000u);
    // No array is written as nil and read back as an empty one, as a new record's setter makes it.
    QVERIFY(got.depths && got.depths->isEmpty());
}

void TestRecordLayout::keysOfEveryField()
{
    const KeyValue<Sample> keys = keyValueOf<Sample>(kFields);
    // The old whole-number items are the same fields as their later items: one key each.
    QCOMPARE(keys.keys(), QStringList({"depths", "name", "when", "count", "weight", "code", "picture", "day_1",
                                       "day_2", "day_3", "stop", "notes"}));
    Sample s = fullSample();
    QCOMPARE(keys.value(s, QStringLiteral("day_3")), QVariant(QStringLiteral("closed")));
    QCOMPARE(keys.value(s, QStringLiteral("picture")), QVariant(smallPng()));
    QVERIFY(keys.setValue(s, QStringLiteral("day_2"), QStringLiteral("14h")));
    QCOMPARE(s.week.days[1], QStringLiteral("14h"));
    QVERIFY(keys.setValue(s, QStringLiteral("day_2"), QVariant()));
    QVERIFY(s.week.days[1].isNull());
    QCOMPARE(keys.value(s, QStringLiteral("stop")).toFloat(), 4.5f);

    // A sample array: an absent one reads as empty, no value stores an empty one, a text is refused.
    QCOMPARE(keys.value(s, QStringLiteral("depths")).value<NumberArray>(), *s.depths);
    QVERIFY(!keys.setValue(s, QStringLiteral("depths"), QStringLiteral("12 m")));
    QCOMPARE(s.depths->size(), 2);
    QVERIFY(keys.setValue(s, QStringLiteral("depths"), QVariant()));
    QVERIFY(s.depths && s.depths->isEmpty());
    s.depths.reset();
    QVERIFY(keys.value(s, QStringLiteral("depths")).value<NumberArray>().isEmpty());
}

void TestRecordLayout::slotOfAnotherClass_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("tolerant");
    QTest::addColumn<bool>("refused");
    for (const char *slot : {"name", "when", "week"}) {
        QTest::addRow("%s refused", slot) << QByteArray(slot) << false << true;
        QTest::addRow("%s read as absent", slot) << QByteArray(slot) << true << false;
    }
    // A picture slot keeps whatever object it holds, whatever the rule, to write it back as it was.
    QTest::newRow("picture kept") << QByteArray("picture") << false << false;
    QTest::newRow("picture kept by a tolerant reader") << QByteArray("picture") << true << false;
    // No reader keeps a record whose samples are something else.
    QTest::newRow("depths refused") << QByteArray("depths") << false << true;
    QTest::newRow("depths refused by a tolerant reader too") << QByteArray("depths") << true << true;
}

void TestRecordLayout::slotOfAnotherClass()
{
    QFETCH(QByteArray, slot);
    QFETCH(bool, tolerant);
    QFETCH(bool, refused);
    gLayout.misfit = tolerant ? Misfit::ReadsAsAbsent : Misfit::Fails;
    const Sample written = fullSample();
    const QByteArray data = archivedDataWithRootObject(QList<OddSample>{{written, slot.constData()}});
    const ReadResult<QList<Sample>> read = unarchiveObjectWithData<Sample>(data);
    if (refused) {
        QVERIFY(!read.value);
        QCOMPARE(read.error.code, ReadError::Code::WrongFormat);
        return;
    }
    QVERIFY2(read.value, qPrintable(read.error.detail));
    Sample expected = written;
    expected.readAs = kCurrent;
    if (slot == "name")
        expected.name = QString();
    else if (slot == "when")
        expected.when = QDateTime();
    else if (slot == "picture")
        expected.picture = read.value->first().picture;
    else
        expected.week.days[1] = QString();
    const Sample &got = read.value->first();
    QCOMPARE(got.name, expected.name);
    QCOMPARE(got.week, expected.week);
    // The rest of the record is still read.
    QCOMPARE(got.notes, written.notes);
    QVERIFY(got == expected);
    if (slot == "picture") {
        QVERIFY(ArchiveImage::isStoredObject(got.picture));
        QCOMPARE(archivedDataWithRootObject(*read.value), data);
    }
}

QTEST_GUILESS_MAIN(TestRecordLayout)
#include "tst_RecordLayout.moc"
