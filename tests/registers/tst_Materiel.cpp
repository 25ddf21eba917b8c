// The equipment record's archive: every stored class version, the old date texts kept, data refused whole.
#include "platform/archive/Archiver.h"
#include "registers/MaterielLayout.h"
#include "support/InventoryFixtures.h"

#include "FreshDefaults.h"
#include "RecordFixtures.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace InventoryFixtures;

namespace {

// A refusal becomes an empty list plus a warning with the reason and byte offset. A caller that
// compares the size next then fails there, with the cause in the log.
QList<Materiel> readOk(const QByteArray &data)
{
    ReadResult<QList<Materiel>> r = unarchiveObjectWithData<Materiel>(data);
    if (!r.value)
        qWarning().noquote() << "unexpected refusal:" << r.error.detail << "at" << r.error.offset;
    return r.value.value_or(QList<Materiel>());
}

// Old date texts carry no time or zone, so a date read from one is expected at midnight local
// time.
QDateTime localMidnight(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

} // namespace

class TestMateriel : public QObject {
    Q_OBJECT
private slots:
    void storedLayouts_data();
    void storedLayouts();
    void outOfRangeVersionsReadAsTheNearestOne_data();
    void outOfRangeVersionsReadAsTheNearestOne();
    void oldDateTextsThatAreNoDatesGoToTheNotes_data();
    void oldDateTextsThatAreNoDatesGoToTheNotes();
    void firstTestTextWithATwoDigitYear_data();
    void firstTestTextWithATwoDigitYear();
    void absentAndEmptyStayApartAndTheCapacityIsAFloat();
    void everyCutOfAValidFileIsRefused();
    void streamOrderOfTheFileLayout();
};

// The counts follow from the changes: 20 items in version 1, three more in version 2, one text
// swapped for a date in version 3, one text swapped for two dates in version 4, and three more in
// version 5, which makes 27.
void TestMateriel::storedLayouts_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("items");
    QTest::newRow("1: purchase date as text, no state, invoice or shop") << 1 << 20;
    QTest::newRow("2: state, invoice and shop") << 2 << 23;
    QTest::newRow("3: purchase date as a date, first test still text") << 3 << 23;
    QTest::newRow("4: first and last test dates") << 4 << 24;
    QTest::newRow("5, the one written: tank maker, valve, result") << 5 << 27;
}

// Each fixture holds two items whose every field differs; the file is what the layout helper builds.
void TestMateriel::storedLayouts()
{
    QFETCH(int, version);
    QFETCH(int, items);
    FreshDefaults fresh;
    int counted = 0;
    // readIn tells whether a field belongs to the version, and the bool adds 0 or 1 to the count.
    for (const RecordLayout::Field<Materiel> &f : MaterielLayout::layout().fields)
        counted += f.readIn(version);
    QCOMPARE(counted, items);

    const QList<Materiel> written = {distinctItem(1), distinctItem(2)};
    const QByteArray built = materielAtVersion(written, version);
    const QString path = fixturePath(QStringLiteral("materiel-v%1.materiel").arg(version));
    const QByteArray stored = RecordFixtures::storedFixture(path, built);
    QVERIFY2(!stored.isEmpty(), qPrintable(path));
    // Comparing the stored bytes with freshly built ones ties the layout table to the file, so a
    // change in the table shows up as a difference.
    QCOMPARE(stored, built);

    const QList<Materiel> read = readOk(stored);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], version)), QString());
    // Versions 1 and 2 hold the purchase date as text, and for the first item it must come out as
    // 5 March 2001. From version 3 on the date itself is stored.
    QCOMPARE(read[0].dateAchat, version >= 3 ? written[0].dateAchat : localMidnight(2001, 3, 5));
    QCOMPARE(read[1].firstRequalificationDate,
             version >= 4 ? written[1].firstRequalificationDate : localMidnight(1999, 7, 12));
    // The last test date exists from version 4 on, so an older file must leave it invalid and not
    // fill it with some default day.
    QVERIFY(version >= 4 || !read[0].lastRequalification.isValid());

    // Saved again in the current layout: the old texts are gone, the dates read from them stay.
    const QByteArray saved = archivedDataWithRootObject(read);
    // Whatever version was read, saving writes version 5.
    QCOMPARE(saved, materielAtVersion(read, 5));
    const QList<Materiel> again = readOk(saved);
    QCOMPARE(again.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Version 5 has no place for the two old texts, so they are cleared in the expected item
        // while the dates read from them must stay.
        Materiel expected = read[i];
        expected.dateAchatMatos = QString();
        expected.firstRequalification = QString();
        QCOMPARE(firstDifference(again[i], expected), QString());
    }
    // For older versions the bytes must differ, so the comparison with the original file makes
    // sense for version 5 alone.
    if (version == 5)
        QCOMPARE(saved, stored);
}

void TestMateriel::outOfRangeVersionsReadAsTheNearestOne_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("readAs");
    QTest::newRow("0 reads as 1") << 0 << 1;
    QTest::newRow("6 reads as 5") << 6 << 5;
}

void TestMateriel::outOfRangeVersionsReadAsTheNearestOne()
{
    QFETCH(int, stored);
    QFETCH(int, readAs);
    const Materiel m = distinctItem(3);
    const QList<Materiel> read = readOk(materielAtVersion({m}, stored));
    QCOMPARE(read.size(), 1);
    QCOMPARE(firstDifference(read.first(), expectedAfterReading(m, readAs)), QString());
    // equipState is stored from version 2 on. A file read as version 1 must give 0, and one read
    // as version 5 the value written.
    QCOMPARE(read.first().equipState, readAs == 1 ? 0 : m.equipState);
}

// A text that cannot be read as a date is added to the notes under a label, on a line of its own.
// Where the notes were empty no leading line break is added, and the purchase text comes before
// the first test text.
void TestMateriel::oldDateTextsThatAreNoDatesGoToTheNotes_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("purchaseText");
    QTest::addColumn<QString>("firstTestText");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("notesAfter");
    QTest::newRow("purchase text of version 2 that is no date") << 2 << "mars 2004" << "12/7/1999" << "Robinet DIN"
                                                                 << "Robinet DIN\nPurchase date: mars 2004";
    QTest::newRow("both texts of version 1, empty notes") << 1 << "2004" << "juillet" << ""
                                                          << "Purchase date: 2004\nFirst hydrostatic test: juillet";
    // The text 31/2/1999 has the shape of a date, but February has no such day, so it is kept as
    // text and not moved to a nearby date.
    QTest::newRow("first test text of version 3 that is no date") << 3 << "" << "31/2/1999" << "Bloc 12 l"
                                                                 << "Bloc 12 l\nFirst hydrostatic test: 31/2/1999";
    QTest::newRow("a blank form's text keeps nothing") << 2 << "--/--/----" << "--/--/----" << "Bloc" << "Bloc";
}

void TestMateriel::oldDateTextsThatAreNoDatesGoToTheNotes()
{
    QFETCH(int, version);
    QFETCH(QString, purchaseText);
    QFETCH(QString, firstTestText);
    QFETCH(QString, notes);
    QFETCH(QString, notesAfter);
    FreshDefaults fresh;
    Materiel m;
    m.dateAchatMatos = purchaseText;
    m.firstRequalification = firstTestText;
    m.notesMatos = notes;
    const QList<Materiel> read = readOk(materielAtVersion({m}, version));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().notesMatos, notesAfter);
    // Two cases are left out: from version 3 on the purchase date is not read from text, and the
    // dashes of a blank form are no text worth keeping.
    if (version <= 2 && purchaseText != u"--/--/----")
        QVERIFY(!read.first().dateAchat.isValid());
    // Re-saved and read again, the text is still there.
    const QList<Materiel> again = readOk(archivedDataWithRootObject(read));
    // The second read comes from version 5, which drops the old text fields, so the notes are the
    // one place where the wording can survive. It must not be added a second time either.
    QCOMPARE(again.first().notesMatos, notesAfter);
}

// Texts are read day first. A two-digit year from 50 up belongs to the 1900s and one below 50 to
// the 2000s, so 50 gives 1950 and 49 gives 2049. Four digits are taken literally, so 0099 is the
// year 99.
void TestMateriel::firstTestTextWithATwoDigitYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("99 is 1999") << "11/07/99" << QDate(1999, 7, 11);
    QTest::newRow("50 is 1950") << "1/1/50" << QDate(1950, 1, 1);
    QTest::newRow("49 is 2049") << "31/12/49" << QDate(2049, 12, 31);
    QTest::newRow("05 is 2005") << "3/2/05" << QDate(2005, 2, 3);
    QTest::newRow("four digits as written") << "11/07/0099" << QDate(99, 7, 11);
}

void TestMateriel::firstTestTextWithATwoDigitYear()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    FreshDefaults fresh;
    Materiel m;
    m.firstRequalification = text;
    m.notesMatos = QStringLiteral("Bloc");
    // Version 3 is the last one that stores the first test as text.
    const QList<Materiel> read = readOk(materielAtVersion({m}, 3));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().firstRequalificationDate, QDateTime(date, QTime(0, 0)));
    // A text that was understood must leave no trace in the notes.
    QCOMPARE(read.first().notesMatos, QStringLiteral("Bloc"));
}

void TestMateriel::absentAndEmptyStayApartAndTheCapacityIsAFloat()
{
    Materiel m;
    // This string is empty but not null, while typeMatos is left null. QString compares the two as
    // equal, so the checks below use isNull to tell them apart.
    m.matosNo = QString(u""_qs);
    m.capaciteBloc = 12.5f;
    const QList<Materiel> read = readOk(archivedDataWithRootObject(QList<Materiel>{m}));
    QCOMPARE(read.size(), 1);
    QVERIFY(!read.first().matosNo.isNull());
    QVERIFY(read.first().typeMatos.isNull());
    QVERIFY(!read.first().dateAchat.isValid());
    // A float holds 12.5 exactly. Had the capacity passed through an integer, 12 would come back.
    QCOMPARE(read.first().capaciteBloc, 12.5f);
}

void TestMateriel::everyCutOfAValidFileIsRefused()
{
    Materiel small;
    small.matosNo = QStringLiteral("1");
    small.lastRevision = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    const QByteArray bytes = archivedDataWithRootObject(QList<Materiel>{small, small});
    // The whole file must read first. Otherwise the refusals below could come from a bad file and
    // not from the cut.
    QCOMPARE(readOk(bytes).size(), 2);
    // The cuts run from 0 bytes to one byte short of the whole. The reader is called directly
    // because a refusal is expected here and readOk would log a warning for each one.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        QVERIFY2(!unarchiveObjectWithData<Materiel>(bytes.left(n)).value, qPrintable(QString::number(n)));
}

// The fixtures are built from the layout table, so they cannot show an item out of place: this transcription
// of the file layout, made apart from the table, can. Kinds: '@' object, 'i', 'f'.
void TestMateriel::streamOrderOfTheFileLayout()
{
    // One group is a run of neighbouring items with the same kind and the same first and last
    // version, with the names in stream order separated by spaces.
    struct Group {
        char kind;
        int from, to;
        const char *names;
    };
    const Group layout[] = {
        {'@', 1, 5, "matosNo typeMatos marqueMatos serieMatos"},
        {'@', 1, 2, "dateAchatMatos"}, {'@', 3, 5, "dateAchat"},
        {'i', 1, 5, "quantiteMatos"},
        {'@', 1, 5, "prixMatos lastRevision nextRevision"},
        {'@', 5, 5, "tankMaker"},
        {'@', 1, 3, "firstRequalification"}, {'@', 4, 5, "firstRequalificationDate lastRequalification"},
        {'@', 1, 5, "nextRequalification"},
        {'i', 1, 5, "noInspection bloc tiv"},
        {'@', 1, 5, "noTIV nomTIV"},
        {'@', 5, 5, "valveRef"}, {'i', 5, 5, "resultTIV"},
        {'f', 1, 5, "capaciteBloc"},
        {'i', 1, 5, "pressionService pressionEpreuve"},
        {'@', 1, 5, "notesMatos"},
        {'i', 2, 5, "equipState factureMatos"},
        {'@', 2, 5, "lieuAchatMatos"},
    };
    // Integers and floats have a letter of their own. The other kinds, such as texts and dates,
    // are stored as objects and share '@'.
    const auto kindOf = [](RecordLayout::Kind k) {
        switch (k) {
        case RecordLayout::Kind::Int: return 'i';
        case RecordLayout::Kind::Float: return 'f';
        default: return '@';
        }
    };
    const auto table = MaterielLayout::layout().fields;
    size_t at = 0;
    for (const Group &g : layout)
        for (const QByteArray &name : QByteArray(g.names).split(' ')) {
            // The index moves one step per name across all the groups, so names are compared by
            // position. This check comes before the access, so a table that is too short fails
            // with the name that has no partner.
            QVERIFY2(at < table.size(), name.constData());
            const RecordLayout::Field<Materiel> &f = table[at++];
            const QByteArray where = name + " against " + f.name;
            QVERIFY2(name == f.name, where.constData());
            QVERIFY2(kindOf(f.kind) == g.kind, where.constData());
            // The table must agree in both directions: the item is read inside its range of
            // versions and not read outside it.
            for (int version = 1; version <= 5; ++version)
                QVERIFY2(f.readIn(version) == (version >= g.from && version <= g.to),
                         qPrintable(where + " in version " + QByteArray::number(version)));
        }
    // Entries left over at the end of the table would mean items that the transcription does not
    // know.
    QCOMPARE(at, table.size());
}

// Only the record and its archive are exercised, so an application without a user interface is
// enough.
QTEST_GUILESS_MAIN(TestMateriel)
#include "tst_Materiel.moc"
