// The wreck record's archive: every stored class version, the layout written, and data refused whole.
#include "directories/EpavesLayout.h"
#include "platform/archive/Archiver.h"
#include "support/EpavesFixtures.h"
#include "RecordFixtures.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace EpavesFixtures;

namespace {

// A refusal is logged with its reason and offset, then turned into an empty list. Callers must
// compare the size before calling first(), so that a refusal fails there.
QList<Epaves> readOk(const QByteArray &data)
{
    ReadResult<QList<Epaves>> r = unarchiveObjectWithData<Epaves>(data);
    if (!r.value)
        qWarning().noquote() << "unexpected refusal:" << r.error.detail << "at" << r.error.offset;
    return r.value.value_or(QList<Epaves>());
}

// Another register's record, to offer the wreck reader a file of another type.
struct OtherRecord {
    QString name;
};

} // namespace

// Stays outside the unnamed namespace, because a specialisation has to be declared in a namespace
// that encloses its template.
template <>
struct ArchivedClass<OtherRecord> {
    // The class name written in the archive is what sets this record apart from a wreck; the data
    // itself is one ordinary string.
    static constexpr ArchiveClassLevel chain[] = {{"Entreprises", 3}, {"NSObject", 0}};
    static void encode(ArchiveEncoder &coder, const OtherRecord &r) { coder.encodeObject(r.name); }
    static void decode(ArchiveDecoder &coder, OtherRecord &r) { coder.decodeObject(r.name); }
};

class TestEpaves : public QObject {
    Q_OBJECT
private slots:
    void storedLayouts_data();
    void storedLayouts();
    void newerVersionReadsAsTheCurrentOne();
    void integerLengthOfAnOldFileIsSavedAsAFloat();
    void absentAndEmptyTextsStayApart();
    void refusedWhole_data();
    void refusedWhole();
    void everyCutOfAValidFileIsRefused();
    void streamOrderOfTheFileLayout();
};

void TestEpaves::storedLayouts_data()
{
    // The number alone drives the test; each row's name tells what sets that version apart.
    QTest::addColumn<int>("version");
    QTest::newRow("0: no still-to-visit, no orientation switch, integer sizes") << 0;
    QTest::newRow("1: as 0") << 1;
    QTest::newRow("2: still to visit") << 2;
    QTest::newRow("3: orientation switch") << 3;
    QTest::newRow("4: float sizes, 35 items") << 4;
    QTest::newRow("5: history and update date, no power unit") << 5;
    QTest::newRow("6, the one written") << 6;
}

// Each fixture holds two wrecks whose every field differs; the file is what the layout helper builds.
void TestEpaves::storedLayouts()
{
    QFETCH(int, version);
    const QList<Epaves> written = {distinctWreck(1), distinctWreck(2)};
    const QByteArray built = archiveAtVersion(written, version);
    const QString path = fixturePath(version);
    const QByteArray stored = RecordFixtures::storedFixture(path, built);
    QVERIFY2(!stored.isEmpty(), qPrintable(path));
    // Comparing the stored file with a fresh build shows at once when a change to the layout table
    // alters an old version.
    QCOMPARE(stored, built);

    const QList<Epaves> read = readOk(stored);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], version)), QString());
    // Whatever it was read from, a wreck is written in the current layout, and that writes back byte for byte.
    QCOMPARE(archivedDataWithRootObject(read), archiveAtVersion(read, 6));
    // Only a file already in version 6 can come back unchanged; the older ones are upgraded by the
    // write.
    if (version == 6)
        QCOMPARE(archivedDataWithRootObject(read), stored);
}

void TestEpaves::newerVersionReadsAsTheCurrentOne()
{
    const Epaves w = distinctWreck(3);
    // Version 7 is one above the version written. Groups with no last version are still read from
    // it, so the whole wreck must come through.
    const QList<Epaves> read = readOk(archiveAtVersion({w}, 7));
    QCOMPARE(read.size(), 1);
    QCOMPARE(firstDifference(read.first(), w), QString());
}

void TestEpaves::integerLengthOfAnOldFileIsSavedAsAFloat()
{
    Epaves w;
    w.longueur = 45;
    // A negative size is kept as it is: the integer -1 is read as -1.0f.
    w.largeur = -1;
    const QList<Epaves> read = readOk(archiveAtVersion({w}, 3));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().longueur, 45.0f);
    QCOMPARE(read.first().largeur, -1.0f);
    // Version 3 has no such item, yet the text is read as empty and not null, while the missing
    // date stays invalid.
    QCOMPARE(read.first().capitaine, QString(u""_qs));
    QVERIFY(!read.first().capitaine.isNull());
    QVERIFY(!read.first().miseAJour.isValid());
    // Saved again: the current version's "f" items, not the old "i" ones.
    Epaves asFloat = w;
    asFloat.capitaine = QString(u""_qs);
    // With capitaine above, these are the eleven texts that files carry from version 5 on. The
    // reader fills them when they are missing, so the expected wreck must too, or the bytes
    // written would differ.
    for (QString *t : {&asFloat.typeMachine, &asFloat.puissance, &asFloat.natureFond, &asFloat.nomsPrecedents,
                       &asFloat.armateur, &asFloat.ports, &asFloat.equipage, &asFloat.chargement, &asFloat.provenance,
                       &asFloat.destination})
        *t = QString(u""_qs);
    QCOMPARE(archivedDataWithRootObject(read), archiveAtVersion({asFloat}, 6));
    // Shows that the comparison above means something: the same wreck in version 3 gives other
    // bytes.
    QVERIFY(archivedDataWithRootObject(read) != archiveAtVersion({asFloat}, 3));
}

void TestEpaves::absentAndEmptyTextsStayApart()
{
    Epaves w;
    w.nom = QString(u""_qs);
    w.notes = QStringLiteral("ligne 1\rligne 2");
    const QList<Epaves> read = readOk(archivedDataWithRootObject(QList<Epaves>{w}));
    QCOMPARE(read.size(), 1);
    QVERIFY(!read.first().nom.isNull());
    // type and photo were never set and must come back null, apart from nom, which was set. A
    // reader that turned null into empty would change the file at the next save.
    QVERIFY(read.first().type.isNull());
    QVERIFY(read.first().photo.isNull());
    QCOMPARE(read.first().notes, w.notes);
}

void TestEpaves::refusedWhole_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not an archive") << QByteArray("Epaves;Donator;51 m\n");
    // A well-formed archive whose only fault is the class name of its records.
    QTest::newRow("another register's records") << archivedDataWithRootObject(QList<OtherRecord>{{"Scuba Shop"}});
    QTest::newRow("strings, not wrecks")
        << archivedDataWithRootValue(ArchiveValue::array({ArchiveValue::string(QStringLiteral("Donator"))}));
    // A complete, readable archive with one byte added: the reader has to check that nothing
    // follows the root.
    QByteArray tail = archivedDataWithRootObject(QList<Epaves>{distinctWreck(1)});
    tail.append('\x85');
    QTest::newRow("bytes after the root") << tail;
}

void TestEpaves::refusedWhole()
{
    QFETCH(QByteArray, data);
    const ReadResult<QList<Epaves>> r = unarchiveObjectWithData<Epaves>(data);
    // Both sides are checked: no partial list is handed out, and an error is given to report.
    QVERIFY(!r.value);
    QVERIFY(r.error);
}

void TestEpaves::everyCutOfAValidFileIsRefused()
{
    Epaves small;
    small.nom = QStringLiteral("Donator");
    small.photo = smallPng();
    small.miseAJour = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    const QByteArray bytes = archivedDataWithRootObject(QList<Epaves>{small, small});
    // The whole file must read first; otherwise the refusals below could come from something other
    // than the cut.
    QCOMPARE(readOk(bytes).size(), 2);
    // Tries every length from 0 to one byte short, so a cut inside a number, a text or the photo
    // is covered. The record is kept small because each length is a full read.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        QVERIFY2(!unarchiveObjectWithData<Epaves>(bytes.left(n)).value, qPrintable(QString::number(n)));
}

// The fixtures are built from the layout table, so they cannot show an item out of place: this transcription
// of the file layout, made apart from the table, can. Kinds: '@' object, 'i', 'f'; 'I' the "i" item of a float
// field in old files. Versions: first and last that carry the group (-1: no last).
void TestEpaves::streamOrderOfTheFileLayout()
{
    struct Group {
        char kind;
        int from, to;
        const char *names;
    };
    // Sizes have two entries side by side, 'f' from version 4 and 'I' up to 3, so any version
    // reads exactly one of them: version 3 takes the integer, version 4 the float.
    const Group layout[] = {
        {'@', 0, -1, "nom type immatriculation nationalite"},
        {'f', 4, -1, "longueur"}, {'I', 0, 3, "longueur"}, {'f', 4, -1, "largeur"}, {'I', 0, 3, "largeur"},
        {'i', 0, -1, "materiau jauge propulsion"},
        {'@', 0, -1, "dateConstruction lieuConstruction dateNaufrage causeNaufrage"},
        {'f', 0, -1, "pointHaut pointBas"},
        {'i', 3, -1, "orientationSwitch"},
        {'i', 0, -1, "orientation inclinaison"},
        {'@', 0, -1, "dateVisite"},
        {'i', 2, -1, "aVisiter"},
        {'@', 0, -1, "lieu site pays gps"},
        {'i', 0, -1, "gpsSystem acces accesBord localisation interet technicite"},
        {'@', 0, -1, "relevement1 relevement2 relevement3 photo notes"},
        {'@', 5, -1, "typeMachine puissance"},
        {'i', 6, -1, "puissancePopUp"},
        {'@', 5, -1, "natureFond nomsPrecedents armateur ports capitaine equipage chargement provenance destination "
                     "miseAJour"},
    };
    const auto kindOf = [](RecordLayout::Kind k) {
        switch (k) {
        case RecordLayout::Kind::Int: return 'i';
        case RecordLayout::Kind::Float: return 'f';
        case RecordLayout::Kind::IntAsFloat: return 'I';
        default: return '@';
        }
    };
    const auto table = EpavesLayout::layout().fields;
    // Runs on across groups, so the table must match the transcription entry by entry and in
    // order.
    size_t at = 0;
    int written = 0;
    for (const Group &g : layout) {
        for (const QByteArray &name : QByteArray(g.names).split(' ')) {
            // Checked before the table is indexed, so a table that is too short fails with the
            // name of the first missing field.
            QVERIFY2(at < table.size(), name.constData());
            const RecordLayout::Field<Epaves> &f = table[at++];
            const QByteArray where = name + " against " + f.name;
            QVERIFY2(name == f.name, where.constData());
            QVERIFY2(kindOf(f.kind) == g.kind, where.constData());
            // Goes one past the current version to cover newer files. For the group 0 to 3,
            // versions 0 to 3 must be read and 4 to 7 not; a last version of -1 leaves the range
            // open.
            for (int version = 0; version <= 7; ++version)
                QVERIFY2(f.readIn(version) == (version >= g.from && (g.to < 0 || version <= g.to)),
                         qPrintable(where + " in version " + QByteArray::number(version)));
            written += f.readIn(6);
        }
    }
    // Catches extra entries at the end of the table, which the loop would never reach.
    QCOMPARE(at, table.size());
    // Version 6 reads all 50 entries except the two old integer sizes, which leaves 48.
    QCOMPARE(written, 48);
}

// No widget is used here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestEpaves)
#include "tst_Epaves.moc"
