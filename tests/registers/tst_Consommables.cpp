// The consumable record's archive: every stored class version, the one written, and data refused whole.
#include "platform/archive/Archiver.h"
#include "registers/ConsommablesLayout.h"
#include "support/InventoryFixtures.h"
#include "RecordFixtures.h"

#include <QFile>
#include <QTest>

using namespace InventoryFixtures;

namespace {

// Checks that consumable archives of versions 1 to 4 read into the expected records, that saving
// gives the version 3 layout, and that a truncated archive is refused. Data comes from
// consommablesAtVersion, a stored file or the archiver itself. Most reads pass through readOk,
// which turns a refusal into a warning and an empty list, so a test fails on the size or on a
// blank record.
QList<Consommables> readOk(const QByteArray &data)
{
    ReadResult<QList<Consommables>> r = unarchiveObjectWithData<Consommables>(data);
    if (!r.value)
        qWarning().noquote() << "unexpected refusal:" << r.error.detail << "at" << r.error.offset;
    return r.value.value_or(QList<Consommables>());
}

} // namespace

class TestConsommables : public QObject {
    Q_OBJECT
private slots:
    void storedLayouts_data();
    void storedLayouts();
    void wholeNumbersOfVersionOneAreSavedAsFloats();
    void everyCutOfAValidFileIsRefused();
};

void TestConsommables::storedLayouts_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("1: stock and reserve as integers, no full reserve") << 1;
    QTest::newRow("2: stock and reserve as floats, no full reserve") << 2;
    QTest::newRow("3, the one written") << 3;
}

void TestConsommables::storedLayouts()
{
    QFETCH(int, version);
    const QList<Consommables> written = {distinctConsumable(1), distinctConsumable(2)};
    const QByteArray built = consommablesAtVersion(written, version);
    const QString path = fixturePath(QStringLiteral("consommables-v%1.consommables").arg(version));
    const QByteArray stored = RecordFixtures::storedFixture(path, built);
    QVERIFY2(!stored.isEmpty(), qPrintable(path));
    // Ties the file on disk to the layout table: a change to the table shows here before anything
    // is read.
    QCOMPARE(stored, built);
    const QList<Consommables> read = readOk(stored);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], version)), QString());
    // The expected bytes are built from read and not from written, because an old version has
    // already dropped fractions and the full reserve.
    QCOMPARE(archivedDataWithRootObject(read), consommablesAtVersion(read, 3));
    if (version == 3)
        QCOMPARE(archivedDataWithRootObject(read), stored);
    // A newer version reads as the current one.
    QCOMPARE(firstDifference(readOk(consommablesAtVersion(written, 4)).value(0), written[0]), QString());
}

void TestConsommables::wholeNumbersOfVersionOneAreSavedAsFloats()
{
    Consommables c;
    // Whole numbers survive integer storage, so c can also stand as the expected content after
    // saving.
    c.stock = 4;
    c.reserve = 2;
    const QList<Consommables> read = readOk(consommablesAtVersion({c}, 1));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().stock, 4.0f);
    QCOMPARE(read.first().reserve, 2.0f);
    QCOMPARE(read.first().reserveMax, 0.0f);
    const QByteArray saved = archivedDataWithRootObject(read);
    QCOMPARE(saved, consommablesAtVersion({c}, 3));
    // Guards the comparison above, which would prove nothing if both versions gave the same bytes.
    QVERIFY(saved != consommablesAtVersion({c}, 1));
}

void TestConsommables::everyCutOfAValidFileIsRefused()
{
    const QByteArray bytes = archivedDataWithRootObject(QList<Consommables>{distinctConsumable(1)});
    // The whole archive must read first, or the refusals below could have another cause than the
    // cut.
    QCOMPARE(readOk(bytes).size(), 1);
    // Cuts run from no bytes at all to one byte short of the whole, and a failure names the
    // length.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        QVERIFY2(!unarchiveObjectWithData<Consommables>(bytes.left(n)).value, qPrintable(QString::number(n)));
}

QTEST_GUILESS_MAIN(TestConsommables)
#include "tst_Consommables.moc"
