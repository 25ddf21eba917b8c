/*
 * Compares the bytes of the logbook text kinds and of the profile CSV with stored golden files,
 * with lines written by hand and with small cases for quoting, an empty logbook and characters a
 * charset lacks. A _data slot fills a table, and the slot of the same name runs once per row,
 * taking its columns with QFETCH. The text kind travels through the tables as an int and is cast
 * back to TextKind at the call. exported() turns a result into plain bytes, so a refusal and a
 * wrong layout end in the same comparison.
 */
#include "logbook_reports/LogbookExports.h"

#include "FreshDefaults.h"
#include "RecordFixtures.h"
#include "logbook_reports/support/ExchangeFixtures.h"

#include <QFile>
#include <QtTest>

using LogbookExports::TextKind;
Q_DECLARE_METATYPE(TextKind)

namespace {

// Golden files: rewritten from the code with LUMARE_WRITE_FIXTURES=1 (see tests/fixtures/exports/README.md).
QByteArray golden(const QString &name, const QByteArray &actual)
{
    const QString path = RecordFixtures::fixturePath("exports", name);
    const QByteArray stored = RecordFixtures::storedFixture(path, actual);
    // An empty stored file becomes a message with its path; no export equals that text, so the
    // comparison in goldenFiles() fails and shows which file is missing.
    return stored.isEmpty() ? QByteArray("missing golden file ") + path.toUtf8() : stored;
}

QByteArray exported(const QList<Plongee> &dives, TextKind kind)
{
    const ExportResult r = LogbookExports::logbookText(dives, kind);
    // A refused export yields its error text instead of bytes, so QCOMPARE prints the reason
    // rather than the test reading an empty optional.
    return r.bytes.value_or("failed: " + r.error.toUtf8());
}

} // namespace

class TestLogbookExports : public QObject {
    Q_OBJECT
private slots:
    void goldenFiles_data();
    void goldenFiles();
    void cleanDiveLinesAsLaidOut_data();
    void cleanDiveLinesAsLaidOut();
    void fieldsThatNeedQuoting_data();
    void fieldsThatNeedQuoting();
    void emptyLogbookWritesTheHeaderAlone();
    void characterOutsideMacRomanIsNamed_data();
    void characterOutsideMacRomanIsNamed();
    void profileCellsOfShorterArraysStayEmpty();
};

void TestLogbookExports::goldenFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");   // -1: the profile CSV
    QTest::newRow("semicolon CSV, UTF-8") << "awkward-semicolon.csv" << int(TextKind::SemicolonCsv);
    QTest::newRow("comma CSV, Mac OS Roman") << "awkward-comma.csv" << int(TextKind::CommaCsv);
    QTest::newRow("tab text, Mac OS Roman") << "awkward-tab.txt" << int(TextKind::Tabulation);
    QTest::newRow("profile CSV") << "awkward-profile.csv" << -1;
    // Only UTF-8 carries a character Mac OS Roman lacks (the other kinds refuse it, see below).
    QTest::newRow("semicolon CSV, beyond Mac OS Roman") << "greek-semicolon.csv" << int(TextKind::SemicolonCsv);
}

void TestLogbookExports::goldenFiles()
{
    FreshDefaults t;
    QFETCH(QString, file);
    QFETCH(int, kind);
    QList<Plongee> dives = ExchangeFixtures::awkwardLogbook();
    // The file name decides the data: a row whose file starts with "greek" gets buddies in Greek
    // letters before the export runs.
    if (file.startsWith(u"greek"))
        dives[0].partenaires = QStringLiteral("Ζωή, Νίκος");
    // The sign is tested before the cast, because -1 is no TextKind. The same bytes then go to
    // golden(), which needs them when the stored files are being rewritten.
    const QByteArray actual = kind < 0 ? *LogbookExports::profileCsv(dives).bytes : exported(dives, TextKind(kind));
    QCOMPARE(actual, golden(file, actual));
}

void TestLogbookExports::cleanDiveLinesAsLaidOut_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");
    // Written out by hand from the column layout: the kind's separators, the header ending in "\r", each dive in "\n".
    const QByteArray header = "Dive #;Date;Location;Site;Country;Tide coeff;Surface time;Start time;Depth;Dive time;"
                              "Pressure in;Pressure out;O2 mix;He mix;Weather;Current;Visibility;Water temp.;Air temp.;"
                              "Buddies";
    QByteArray quoted = header;
    // Puts quotes around the inner separators, so Dive #;Date becomes Dive #";"Date; the row below
    // adds the outermost pair.
    quoted.replace(";", "\";\"");
    QTest::newRow("semicolon") << int(TextKind::SemicolonCsv)
                               << "\"" + quoted + "\"\r"
                                  "\"7\";\"14/08/2023\";\"Niolon\";\"La Vieille\";\"France\";\"0\";\"--:--\";\"10:30\";"
                                  "\"32.5\";\"45\";\"210\";\"60\";\"21\";\"0\";\"Cloudy\";\"Weak\";\"Good\";\"-50\";\"24\";"
                                  "\"Paul\"\n";
    QByteArray comma = header;
    // A plain replacement is enough, since no column title holds a comma, a semicolon or a tab
    // that would need quoting.
    comma.replace(';', ',');
    QTest::newRow("comma") << int(TextKind::CommaCsv)
                           << comma + "\r7,14/08/2023,Niolon,La Vieille,France,0,--:--,10:30,32.5,45,210,60,21,0,"
                                      "Cloudy,Weak,Good,-50,24,Paul\n";
    QByteArray tab = header;
    tab.replace(';', '\t');
    QTest::newRow("tab") << int(TextKind::Tabulation)
                         << tab + "\r7\t14/08/2023\tNiolon\tLa Vieille\tFrance\t0\t--:--\t10:30\t32.5\t45\t210\t60\t21\t0\t"
                                  "Cloudy\tWeak\tGood\t-50\t24\tPaul\n";
}

void TestLogbookExports::cleanDiveLinesAsLaidOut()
{
    FreshDefaults t;
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    // Tide coefficient and helium mix are not set here, so the "0" expected in their columns comes
    // from the record's own defaults.
    Plongee d;
    d.noPlongee = 7;
    d.date = QDateTime(QDate(2023, 8, 14), QTime(0, 0));
    // The day of this value differs from the dive's date on purpose: the line must show 14/08/2023
    // from date and 10:30 from heure, without 2001 appearing.
    d.heure = QDateTime(QDate(2001, 1, 1), QTime(10, 30));
    d.lieu = QStringLiteral("Niolon");
    d.site = QStringLiteral("La Vieille");
    d.pays = QStringLiteral("France");
    d.surface = QStringLiteral("--:--");
    // 32.5 is exact in binary, so the expected text does not depend on how a float is rounded.
    d.profondeur = 32.5f;
    d.temps = 45;
    d.pressionDepart = 210;
    d.pressionFin = 60;
    d.o2Mix = 21;
    // Stored as indexes and exported as words: weather 1 gives Cloudy, current 1 gives Weak and
    // visibility 2 gives Good.
    d.meteo = 1;
    d.courant = 1;
    d.visibilite = 2;
    d.tempEau = -50;
    d.tempAir = 24;
    d.partenaires = QStringLiteral("Paul");
    QCOMPARE(exported({d}, TextKind(kind)), expected);
}

void TestLogbookExports::fieldsThatNeedQuoting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("semicolon: always quoted") << int(TextKind::SemicolonCsv) << "Niolon" << "\"Niolon\"";
    QTest::newRow("semicolon: quote doubled") << int(TextKind::SemicolonCsv) << "le \"Chef\"" << "\"le \"\"Chef\"\"\"";
    // The value holds the very sequence that ends one field and opens the next. With its quotes
    // doubled, a reader still sees one field instead of two.
    QTest::newRow("semicolon: separator inside") << int(TextKind::SemicolonCsv) << "a\";\"b" << "\"a\"\";\"\"b\"";
    QTest::newRow("comma: bare") << int(TextKind::CommaCsv) << "Niolon" << "Niolon";
    QTest::newRow("comma: a comma") << int(TextKind::CommaCsv) << "Paul, Zoé" << "\"Paul, Zoé\"";
    QTest::newRow("comma: a quote") << int(TextKind::CommaCsv) << "6\" torch" << "\"6\"\" torch\"";
    QTest::newRow("comma: a line break") << int(TextKind::CommaCsv) << "a\nb" << "\"a\nb\"";
    QTest::newRow("comma: a semicolon needs nothing") << int(TextKind::CommaCsv) << "a;b" << "a;b";
    // CR followed by LF gives one blank, not two: the five letters come out with four single
    // blanks between them. A break left in place would split the dive over two lines.
    QTest::newRow("tab: tab and breaks become blanks") << int(TextKind::Tabulation) << "a\tb\nc\r\nd\re" << "a b c d e";
    QTest::newRow("tab: quotes stay") << int(TextKind::Tabulation) << "\"x\", y" << "\"x\", y";
    // Texts a spreadsheet would run as formulas keep an apostrophe in front; numbers and not-given marks do not.
    QTest::newRow("formula: =") << int(TextKind::SemicolonCsv) << "=HYPERLINK(\"http://x\")"
                                << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    // The blanks keep this from being a number, so the plus sign gets the apostrophe although the
    // rest is digits.
    QTest::newRow("formula: +") << int(TextKind::CommaCsv) << "+33 6 12" << "'+33 6 12";
    QTest::newRow("formula: @") << int(TextKind::Tabulation) << "@SUM(A1)" << "'@SUM(A1)";
    // Both rules meet here: the leading tab turns into a blank and the apostrophe still goes in
    // front, so the blanking must not hide the start that calls for it.
    QTest::newRow("formula: leading tab") << int(TextKind::Tabulation) << "\t=1" << "' =1";
    // The apostrophe belongs to the value and stands inside the quotes, which are there because of
    // the return.
    QTest::newRow("formula: leading return") << int(TextKind::CommaCsv) << "\r=1" << "\"'\r=1\"";
    // A leading minus does not decide alone. -2+3 is not a number and gets the apostrophe, while
    // -50 and -12.5 in the next rows are numbers and stay.
    QTest::newRow("formula: - before a text") << int(TextKind::CommaCsv) << "-2+3" << "'-2+3";
    QTest::newRow("negative number stays") << int(TextKind::CommaCsv) << "-50" << "-50";
    QTest::newRow("negative decimal stays") << int(TextKind::SemicolonCsv) << "-12.5" << "\"-12.5\"";
    QTest::newRow("not-given dash stays") << int(TextKind::CommaCsv) << "-" << "-";
    QTest::newRow("not-given time stays") << int(TextKind::Tabulation) << "--:--" << "--:--";
    QTest::newRow("= inside stays") << int(TextKind::CommaCsv) << "a=b" << "a=b";
}

void TestLogbookExports::fieldsThatNeedQuoting()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QCOMPARE(LogbookExports::field(value, TextKind(kind)), field);
}

void TestLogbookExports::emptyLogbookWritesTheHeaderAlone()
{
    for (TextKind kind : {TextKind::SemicolonCsv, TextKind::CommaCsv, TextKind::Tabulation}) {
        const QByteArray text = exported({}, kind);
        // Two endings are accepted because the semicolon kind quotes its titles and the other two
        // leave them bare.
        QVERIFY2(text.endsWith("Buddies\r") || text.endsWith("Buddies\"\r"), text.constData());
        QCOMPARE(text.count('\r'), 1);
        QCOMPARE(text.count('\n'), 0);
    }
    // Unlike the text kinds, the profile header ends in "\n".
    QCOMPARE(*LogbookExports::profileCsv({}).bytes, QByteArray("Dive #,Point,Depth,ASC,SLOW,SURF,CEIL,GAS,PRESS\n"));
}

void TestLogbookExports::characterOutsideMacRomanIsNamed_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("writes");
    QTest::newRow("semicolon CSV is UTF-8") << int(TextKind::SemicolonCsv) << true;
    QTest::newRow("comma CSV") << int(TextKind::CommaCsv) << false;
    QTest::newRow("tab text") << int(TextKind::Tabulation) << false;
}

void TestLogbookExports::characterOutsideMacRomanIsNamed()
{
    FreshDefaults t;
    QFETCH(int, kind);
    QFETCH(bool, writes);
    QList<Plongee> dives = ExchangeFixtures::awkwardLogbook();
    // Site comes before Buddies in the column order, so an Ω wrongly refused would be met before
    // the Ζ that the error must name.
    dives[1].site = QStringLiteral("Ωmega reef");   // Ω is in Mac OS Roman; the Greek letter below is not
    dives[1].partenaires = QStringLiteral("Ζωή");
    const ExportResult r = LogbookExports::logbookText(dives, TextKind(kind));
    QCOMPARE(r.bytes.has_value(), writes);
    // The checks on the error text apply to a refusal, so the kind that writes stops here.
    if (writes) {
        QVERIFY(r.bytes->contains(QStringLiteral("Ζωή").toUtf8()));
        return;
    }
    QVERIFY2(r.error.contains(QStringLiteral("“Ζ”")), qPrintable(r.error));
    QVERIFY2(r.error.contains(QStringLiteral("U+0396")), qPrintable(r.error));
    // The changed record has index 1 in the list, so the 13 in the message is not its position.
    QVERIFY2(r.error.contains(QStringLiteral("dive 13")), qPrintable(r.error));
    // The profile CSV writes no text and is not affected.
    QVERIFY(LogbookExports::profileCsv(dives).bytes);
}

void TestLogbookExports::profileCellsOfShorterArraysStayEmpty()
{
    Plongee d;
    d.noPlongee = 3;
    // The depths decide the number of lines, five here, with points counted from 1. 0.05 is stored
    // slightly above its decimal value and so rounds up to 0.1.
    d.profilProfondeur = ExchangeFixtures::doubles({0, 6.25, 12, 0.05, 0});
    // The five flag arrays match the depths in length. The pressure array is left unset, which is
    // why the expected lines end in a comma with nothing after it.
    for (auto *flags : {&d.ASC_Flag, &d.SLOW_Flag, &d.SURF_Flag, &d.CEIL_Flag, &d.GAZ_Flag})
        *flags = ExchangeFixtures::integers({0, 1, 0, 0, 0});
    Plongee noSamples;
    noSamples.noPlongee = 4;
    // An empty depth array gives no line at all, so dive 4 does not appear in the expected text.
    noSamples.profilProfondeur = NumberArray();
    const QByteArray csv = *LogbookExports::profileCsv({d, noSamples}).bytes;
    QCOMPARE(csv, QByteArray("Dive #,Point,Depth,ASC,SLOW,SURF,CEIL,GAS,PRESS\n"
                             "3,1,0.0,0,0,0,0,0,\n"
                             "3,2,6.2,1,1,1,1,1,\n"     // 6.25 is a binary tie: the C library's rounding
                             "3,3,12.0,0,0,0,0,0,\n"
                             "3,4,0.1,0,0,0,0,0,\n"
                             "3,5,0.0,0,0,0,0,0,\n"));
}

QTEST_GUILESS_MAIN(TestLogbookExports)
#include "tst_LogbookExports.moc"
