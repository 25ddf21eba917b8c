// The firm and structure records' archives: every stored class version, the layout written, fields of an
// unexpected class, absent texts, and data refused whole.
#include "directories/EntreprisesLayout.h"
#include "directories/StructuresLayout.h"
#include "RecordFixtures.h"
#include "platform/archive/Archiver.h"
#include "support/DirectoryFixtures.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace DirectoryFixtures;

namespace {

using RecordFixtures::readOk;

// Turns a bare file name into the path of the directory fixtures and passes the built bytes along,
// which the tests then compare with what comes back.
QByteArray storedFixture(const QString &name, const QByteArray &built)
{
    return RecordFixtures::storedFixture(fixturePath(name), built);
}

// A firm whose name slot holds a number and whose date slot holds a string, as a damaged or foreign file might.
struct OddFirm {
    // A complete ordinary firm; encode replaces three of its fields and writes the others from
    // here.
    Entreprises firm;
};

} // namespace

template <>
struct ArchivedClass<OddFirm> {
    // Claims the class name and version of a real firm, so the reader accepts the record and meets
    // the odd values field by field.
    static constexpr ArchiveClassLevel chain[] = {{"Entreprises", 3}, {"NSObject", 0}};
    // Walks the layout in its own order and writes something for each field of version 3. The odd
    // values take the place of the right ones and do not shift the fields after them.
    static void encode(ArchiveEncoder &coder, const OddFirm &odd)
    {
        for (const RecordLayout::Field<Entreprises> &f : EntreprisesLayout::layout().fields) {
            // Fields that version 3 does not hold are skipped, or the reader would find one item
            // too many.
            if (!f.readIn(3))
                continue;
            // Fields are recognised by their member pointer, so the test still hits the name and
            // the town if the layout is reordered.
            if (f.string == &Entreprises::entreprise)
                coder.encodeObject(ArchiveValue::integer(42));
            else if (f.kind == RecordLayout::Kind::Date)
                coder.encodeObject(ArchiveValue::string(QStringLiteral("yesterday")));
            else if (f.string == &Entreprises::ville)
                coder.encodeObject(ArchiveValue::date(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())));
            else
                RecordLayout::encodeItems<Entreprises>(std::span(&f, 1), coder, odd.firm, 3);
        }
    }
    // Nothing to do, because the bytes are read back as Entreprises and not as OddFirm.
    static void decode(ArchiveDecoder &, OddFirm &) {}
};

class TestDirectoryRecords : public QObject {
    Q_OBJECT
private slots:
    void firmLayouts_data();
    void firmLayouts();
    void oldPostcodesReadAsTheirText_data();
    void oldPostcodesReadAsTheirText();
    void structureLayoutWhateverTheVersion_data();
    void structureLayoutWhateverTheVersion();
    void webBeforeMailInTheStructureStream();
    void absentTextsStayAbsent();
    void fieldsOfAnotherClassReadAsAbsent();
    void everyCutIsRefused();
};

void TestDirectoryRecords::firmLayouts_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("0: numeric postcode, no rating") << 0;
    QTest::newRow("1: as 0") << 1;
    QTest::newRow("2: text postcode, no rating") << 2;
    QTest::newRow("3, the one written") << 3;
}

// Each fixture holds two firms whose every field differs; the file is what the layout helper builds.
void TestDirectoryRecords::firmLayouts()
{
    QFETCH(int, version);
    const QList<Entreprises> written = {distinctFirm(1), distinctFirm(2)};
    // Builds the file from the layout table. The comparison with the stored file then catches a
    // change to the table that would alter how an old version is laid out.
    const QByteArray built = firmsAtVersion(written, version);
    const QByteArray stored = storedFixture(QStringLiteral("entreprises-v%1.entreprises").arg(version), built);
    QCOMPARE(stored, built);
    const QList<Entreprises> read = readOk<Entreprises>(stored);
    QCOMPARE(read.size(), 2);
    // An older version cannot give back all that was written: its missing rating reads as 0. The
    // expected record allows for that before the comparison.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], version)), QString());
    // Whatever it was read from, a firm is written in the current layout.
    QCOMPARE(archivedDataWithRootObject(read), firmsAtVersion(read, 3));
    // For the current version, reading and writing must reproduce the stored file itself.
    if (version == 3)
        QCOMPARE(archivedDataWithRootObject(read), stored);
    // A version above the current one reads as the current one.
    if (version == 3)
        QCOMPARE(firstDifference(readOk<Entreprises>(firmsAtVersion(written, 4)).value(1), written[1]), QString());
}

void TestDirectoryRecords::oldPostcodesReadAsTheirText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("6000") << "6000" << "6000";
    QTest::newRow("0 is the text 0") << "0" << "0";
    // Versions 0 and 1 hold the postcode as a number, so "01200" is stored as 1200 and reads as
    // "1200"; the zero cannot be recovered.
    QTest::newRow("no leading zero added") << "01200" << "1200";
    QTest::newRow("negative") << "-35" << "-35";
}

void TestDirectoryRecords::oldPostcodesReadAsTheirText()
{
    QFETCH(QString, typed);
    QFETCH(QString, readBack);
    Entreprises f;
    f.codePostal = typed;
    // Version 1 is one of the two with a numeric postcode, so the text passes through a number on
    // its way back.
    const QList<Entreprises> read = readOk<Entreprises>(firmsAtVersion({f}, 1));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().codePostal, readBack);
    // The rating is not in this version, so it must come out as 0.
    QCOMPARE(read.first().cotation, 0);
}

void TestDirectoryRecords::structureLayoutWhateverTheVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("0, the one written") << 0;
    QTest::newRow("3: no version test, the same layout") << 3;
}

void TestDirectoryRecords::structureLayoutWhateverTheVersion()
{
    QFETCH(int, version);
    const QList<Structures> written = {distinctStructure(1), distinctStructure(2)};
    const QByteArray built = structuresAtVersion(written, version);
    QByteArray bytes = built;
    // There is a stored file for version 0, the one the writer produces; the other row uses the
    // built bytes directly.
    if (version == 0) {
        bytes = storedFixture(QStringLiteral("structures-v0.structures"), built);
        QCOMPARE(bytes, built);
        QCOMPARE(archivedDataWithRootObject(written), bytes);
    }
    const QList<Structures> read = readOk<Structures>(bytes);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(firstDifference(read[i], written[i]), QString());
        // The twelve prices bit for bit.
        QCOMPARE(memcmp(&read[i].prixForm_6, &written[i].prixForm_6, sizeof(float)), 0);
    }
    // Whichever version number was read, the records are written back as version 0.
    QCOMPARE(archivedDataWithRootObject(read), structuresAtVersion(read, 0));
}

void TestDirectoryRecords::webBeforeMailInTheStructureStream()
{
    Structures s;
    // The two texts are unlike any other in the record, so their places in the bytes can be found
    // by a plain search.
    s.url = QStringLiteral("web-u");
    s.email = QStringLiteral("mail-e");
    const QByteArray bytes = archivedDataWithRootObject(QList<Structures>{s});
    // indexOf gives -1 for a text it does not find, which would also be less than the other
    // position, so the first is checked to be present.
    QVERIFY(bytes.indexOf("web-u") >= 0 && bytes.indexOf("web-u") < bytes.indexOf("mail-e"));
    const QList<Structures> read = readOk<Structures>(bytes);
    QCOMPARE(read.value(0).url, QStringLiteral("web-u"));
    QCOMPARE(read.value(0).email, QStringLiteral("mail-e"));
}

void TestDirectoryRecords::absentTextsStayAbsent()
{
    Entreprises f;
    // Set but empty, while the other texts stay null. The checks below use isNull because
    // QString's == treats null and empty as equal.
    f.entreprise = QString(u""_qs);
    f.horaires.at(6, 3) = QString(u""_qs);
    const Entreprises firm = readOk<Entreprises>(archivedDataWithRootObject(QList<Entreprises>{f})).value(0);
    QVERIFY(!firm.entreprise.isNull());
    QVERIFY(firm.adresse.isNull());
    QVERIFY(!firm.horaires.at(6, 3).isNull());
    QVERIFY(firm.horaires.at(0, 0).isNull());
    // A date that was not set comes back invalid, not as some default day.
    QVERIFY(!firm.miseAJour.isValid());

    Structures s;
    s.nom = QString(u""_qs);
    const Structures structure = readOk<Structures>(archivedDataWithRootObject(QList<Structures>{s})).value(0);
    QVERIFY(!structure.nom.isNull());
    QVERIFY(structure.remarques.isNull());
    QVERIFY(structure.plongee_3.isNull());
}

void TestDirectoryRecords::fieldsOfAnotherClassReadAsAbsent()
{
    // Starts from a firm whose fields are all filled, so a field that reads as absent was dropped
    // by the reader and not empty from the start.
    OddFirm odd{distinctFirm(1)};
    const QList<Entreprises> read = readOk<Entreprises>(archivedDataWithRootObject(QList<OddFirm>{odd}));
    // Three fields of the wrong class do not cost the record itself.
    QCOMPARE(read.size(), 1);
    QVERIFY(read.first().entreprise.isNull());
    QVERIFY(!read.first().miseAJour.isValid());
    QVERIFY(read.first().ville.isNull());
    // The other fields must match the original exactly, which shows that the reader kept its place
    // in the stream after each odd value.
    Entreprises expected = odd.firm;
    expected.entreprise = QString();
    expected.miseAJour = QDateTime();
    expected.ville = QString();
    QCOMPARE(firstDifference(read.first(), expected), QString());
}

void TestDirectoryRecords::everyCutIsRefused()
{
    Entreprises f;
    f.entreprise = QStringLiteral("Scuba Shop");
    f.miseAJour = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    const QByteArray firms = archivedDataWithRootObject(QList<Entreprises>{f, f});
    // The complete bytes must read first; otherwise the refusals below would prove nothing.
    QCOMPARE(readOk<Entreprises>(firms).size(), 2);
    // Tries each shorter length, from no bytes up to one byte short. None may give a value, not
    // even a list holding just the first firm.
    for (qsizetype n = 0; n < firms.size(); ++n)
        QVERIFY2(!unarchiveObjectWithData<Entreprises>(firms.left(n)).value, qPrintable(QString::number(n)));

    Structures s;
    s.nom = QStringLiteral("Club");
    // A price puts a float among the fields, so some of the cuts fall within a number.
    s.bapteme = 12.3f;
    const QByteArray structures = archivedDataWithRootObject(QList<Structures>{s});
    QCOMPARE(readOk<Structures>(structures).size(), 1);
    for (qsizetype n = 0; n < structures.size(); ++n)
        QVERIFY2(!unarchiveObjectWithData<Structures>(structures.left(n)).value, qPrintable(QString::number(n)));
    // Another register's records under the class name are refused too.
    QVERIFY(!unarchiveObjectWithData<Structures>(firms).value);
}

// No windows are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestDirectoryRecords)
#include "tst_DirectoryRecords.moc"
