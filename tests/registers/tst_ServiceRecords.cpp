// The compressor service and rebreather intervention archives: every stored class version read field by
// field, the current layout written, and data refused whole.
#include "RecordFixtures.h"
#include "platform/archive/Archiver.h"
#include "registers/CompresseurLayout.h"
#include "registers/RebreatherLayout.h"
#include "support/ServiceFixtures.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace ServiceFixtures;

namespace {

using RecordFixtures::readOk;

// Turns a bare fixture name into a path and hands the built bytes to the shared helper. Callers
// still compare the returned data with those bytes.
QByteArray storedFixture(const QString &name, const QByteArray &built)
{
    return RecordFixtures::storedFixture(fixturePath(name), built);
}

} // namespace

// The tests build numbered records whose fields differ, encode them at a chosen class version,
// read them back and ask firstDifference() for a mismatch, where an empty string means none. For
// the current version the real writer is also compared with the fixture builder, so a slip in
// either one shows.
class TestServiceRecords : public QObject {
    Q_OBJECT
private slots:
    void compressorLayouts_data();
    void compressorLayouts();
    void compressorAnalysesKeepTheirValue();
    void rebreatherLayouts_data();
    void rebreatherLayouts();
    void rebreatherOldFileIsSavedInTheCurrentLayout();
    void electronicHeadKeepsItsPlace();
    void everyCutIsRefused_data();
    void everyCutIsRefused();
};

void TestServiceRecords::compressorLayouts_data()
{
    QTest::addColumn<int>("version");
    // Versions 0 and 2 surround the one that is written, so both an older and a newer number must
    // be accepted.
    QTest::newRow("0") << 0;
    QTest::newRow("1, the one written") << 1;
    QTest::newRow("2, newer") << 2;
}

// Whatever version a file records, the service is read in the one layout.
void TestServiceRecords::compressorLayouts()
{
    QFETCH(int, version);
    const QList<Compresseur> written = {distinctService(1), distinctService(2)};
    const QByteArray built = compressorArchiveAtVersion(written, version);
    QByteArray data = built;
    // Only version 1 has a stored file. Stored file, builder and real writer must give the same
    // bytes here, which ties the archives built for the other versions to the real format.
    if (version == 1) {
        data = storedFixture(QStringLiteral("compresseur-v1.compresseur"), built);
        QCOMPARE(data, built);
        QCOMPARE(archivedDataWithRootObject(written), built);
    }
    const QList<Compresseur> read = readOk<Compresseur>(data);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], written[i]), QString());
}

// Negative and zero analyses must come back unchanged, neither clamped nor replaced by a default.
// The chosen numbers are exact in binary, so plain float comparison is enough.
void TestServiceRecords::compressorAnalysesKeepTheirValue()
{
    Compresseur c;
    c.anHuile = -1;
    c.anCO2 = -0.5f;
    c.anCO = -1;
    c.anH2O = 0;
    const QList<Compresseur> read = readOk<Compresseur>(archivedDataWithRootObject(QList<Compresseur>{c}));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].anHuile, -1.0f);
    QCOMPARE(read[0].anCO2, -0.5f);
    QCOMPARE(read[0].anCO, -1.0f);
    QCOMPARE(read[0].anH2O, 0.0f);
}

void TestServiceRecords::rebreatherLayouts_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("fixture");   // the version of the stored file, -1 for none
    // Versions 0 and 5 have no layout of their own, so they are built in memory and have no stored
    // file, hence the -1.
    QTest::newRow("0 reads as 1") << 0 << -1;
    QTest::newRow("1: no mpO2, no cells") << 1 << 1;
    QTest::newRow("2: mpO2") << 2 << 2;
    QTest::newRow("3: cells and in-service dates, no types") << 3 << 3;
    QTest::newRow("4, the one written") << 4 << 4;
    QTest::newRow("5 reads as 4") << 5 << -1;
}

void TestServiceRecords::rebreatherLayouts()
{
    QFETCH(int, version);
    QFETCH(int, fixture);
    const QList<Rebreather> written = {distinctIntervention(1), distinctIntervention(2)};
    const QByteArray built = rebreatherArchiveAtVersion(written, version);
    QByteArray data = built;
    if (fixture >= 0) {
        data = storedFixture(QStringLiteral("rebreather-v%1.rebreather").arg(fixture), built);
        QCOMPARE(data, built);
    }
    // Archives are written in layout 4 only, so the real writer can be compared with the builder
    // for this row alone.
    if (version == 4)
        QCOMPARE(archivedDataWithRootObject(written), built);
    const QList<Rebreather> read = readOk<Rebreather>(data);
    QCOMPARE(read.size(), 2);
    // An older layout lacks some fields, so the target is the written record as that version would
    // return it. For version 1 this means without mpO2 and without cells.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], version)), QString());
    // Cells begin with version 3. Rows 0, 1 and 2 must leave an invalid date, a null type and a 0,
    // so that the absence of a date stays visible to the form and the card.
    if (version <= 2) {
        QVERIFY(!read[0].cell1_in.isValid());
        QVERIFY(read[0].typeCell1.isNull());
        QCOMPARE(read[0].cell5, 0);
    }
}

void TestServiceRecords::rebreatherOldFileIsSavedInTheCurrentLayout()
{
    const QList<Rebreather> old = readOk<Rebreather>(rebreatherArchiveAtVersion({distinctIntervention(3)}, 1));
    QCOMPARE(old.size(), 1);
    // The expected bytes are built from the record as it was read, not from
    // distinctIntervention(3), because the fields that layout 1 cannot hold are already gone.
    QCOMPARE(archivedDataWithRootObject(old), rebreatherArchiveAtVersion(old, 4));
    // A second trip through layout 4 must keep the gaps as well: an invalid in-service date has to
    // survive being written.
    const QList<Rebreather> again = readOk<Rebreather>(archivedDataWithRootObject(old));
    QCOMPARE(again, old);
}

// Sets a single part switch. If writer and reader disagreed on the order of the fields, the 1
// would turn up in a neighbouring part and the sum below would not be 0.
void TestServiceRecords::electronicHeadKeepsItsPlace()
{
    Rebreather r;
    r.electronicHead = 1;
    r.mpO2Value = 1.25f;
    const QList<Rebreather> read = readOk<Rebreather>(archivedDataWithRootObject(QList<Rebreather>{r}));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].electronicHead, 1);
    QCOMPARE(read[0].oRing + read[0].scrubber + read[0].injector + read[0].valve, 0);
    QCOMPARE(read[0].mpO2Value, 1.25f);
}

void TestServiceRecords::everyCutIsRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    // The record type is a template argument fixed at compile time, so the row carries a flag and
    // the test picks the matching call.
    QTest::addColumn<bool>("rebreather");
    QTest::newRow("compressor") << compressorArchiveAtVersion({distinctService(1)}, 1) << false;
    QTest::newRow("rebreather v4") << rebreatherArchiveAtVersion({distinctIntervention(1)}, 4) << true;
    QTest::newRow("rebreather v1") << rebreatherArchiveAtVersion({distinctIntervention(1)}, 1) << true;
}

void TestServiceRecords::everyCutIsRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, rebreather);
    // Tries each shorter length, the empty file included: a 100-byte archive is cut to 0 up to 99
    // bytes. The full length is left out because it must be readable.
    for (qsizetype n = 0; n < file.size(); ++n) {
        const QByteArray cut = file.left(n);
        // Refused means that no list is returned at all. A list holding just the records before
        // the cut would count as a failure.
        const bool refused = rebreather ? !unarchiveObjectWithData<Rebreather>(cut).value.has_value()
                                        : !unarchiveObjectWithData<Compresseur>(cut).value.has_value();
        QVERIFY2(refused, qPrintable(QStringLiteral("a file cut to %1 bytes was read").arg(n)));
    }
}

QTEST_GUILESS_MAIN(TestServiceRecords)
#include "tst_ServiceRecords.moc"
