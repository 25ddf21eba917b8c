/*
 * Checks the UDCF, UDDF and CSV exports and the two XML imports of a logbook from the outside.
 * Most tests open a logbook through logbook(), which attaches the reports object that reports()
 * then looks up, write or export a file into a temporary directory, and compare the dives, the
 * alerts and the window state afterwards. Imports return the number of dives added, 0 when a file
 * is refused or the import is cancelled. The alert history, the file panel handler and the
 * progress panel's cancel point are shared by the whole program, so they are set and cleared
 * around the tests that use them.
 */
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/PlongeeLayout.h"
#include "logbook_reports/CarnetExchange.h"
#include "logbook_reports/CarnetReports.h"
#include "logbook_reports/ExchangeDive.h"

#include "FreshDefaults.h"
#include "logbook/support/LogbookFixtures.h"
#include "logbook_reports/support/ExchangeFixtures.h"
#include "platform/Alert.h"
#include "platform/DocumentController.h"
#include "platform/FilePanel.h"
#include "platform/ProgressPanel.h"
#include "platform/Toolbar.h"
#include "platform/archive/ArchiveDecoder.h"

#include <QCryptographicHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The name picks the export in dataRepresentationOfType, and importsGiveTheRecordsTheyGave also
// compares it to choose the matching reader.
const QString kUdcfType = QStringLiteral("Export UDCF (Universal Dive Computer Format)");
const QString kUddfType = QStringLiteral("Export UDDF (Universal Dive Data Format)");

// The reports are attached in the callback because reports() depends on it. Tests that select a
// row in the dive list pass windows as true; the others keep the windows hidden. The caller owns
// the logbook, which closes with the pointer.
std::unique_ptr<Carnet> logbook(const QList<Plongee> &dives, bool windows = false)
{
    return LogbookFixtures::openLogbook(dives, windows ? LogbookFixtures::Windows::Shown : LogbookFixtures::Windows::Hidden,
                                        [](Carnet &c) { CarnetReports::attach(c); });
}

// Dereferences what CarnetReports::of returns without a check, so the logbook must be one that
// logbook() opened.
CarnetReports &reports(const Carnet &carnet)
{
    return *CarnetReports::of(carnet);
}

// The QFile closes when the function returns, so the bytes are flushed before a caller hands the
// path to an import.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// LUMARE_FIXTURES must be a string literal, because it is joined to "/exchange/" at compile time.
// A name may include a folder, as in "records/".
QString fixture(const char *name) { return QStringLiteral(LUMARE_FIXTURES "/exchange/") + QLatin1String(name); }

// Starts from 0, so an empty array gives 0 and negative depths never count.
double deepest(const NumberArray &a)
{
    double m = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        m = std::max(m, a.at(i));
    return m;
}

// The gas class a round trip keeps: Helitrox and Heliair come back as Trimix.
int gasClass(qint32 gaz) { return gaz >= 4 ? 2 : gaz; }


// Every field of the records as text, dates as the wall clock they show, the samples by the digest of the
// records' archive (which the wall clock makes independent of the machine's time zone).
QStringList recordLines(const QList<Plongee> &dives)
{
    QStringList lines;
    for (qsizetype i = 0; i < dives.size(); ++i) {
        // Works on a copy, because the dates are rewritten below and the caller's dives must stay
        // as they were read.
        Plongee wallClock = dives[i];
        // Takes the local date and time and labels them as UTC. A dive shown at 10:00 then gives
        // 10:00 UTC on any machine, so both the text and the archive digest match the recorded
        // files everywhere. An invalid date is left alone.
        for (QDateTime *d : {&wallClock.date, &wallClock.heure}) {
            if (d->isValid())
                *d = QDateTime(d->toLocalTime().date(), d->toLocalTime().time(), QTimeZone::utc());
        }
        QStringList fields;
        // Walks the key-value layout instead of a fixed list, so a field added to that layout
        // appears in the lines too, and the recorded files have to follow.
        for (const auto &field : PlongeeLayout::keyValue().fields()) {
            const QVariant v = field.get(wallClock);
            // An invalid date is written as "none" instead of an empty text, which would be
            // dropped below and hide a lost date.
            const QString text = field.kind == ValueKind::Date
                                     ? (v.toDateTime().isValid() ? v.toDateTime().toString(Qt::ISODate) : QStringLiteral("none"))
                                     : KeyValueCoding::textOf(v, field.kind);
            // Backslashes are doubled first; done last, that would also double the ones just added
            // for line breaks. The escapes keep each dive on one line, which the comparison needs
            // since it splits the recorded file at line breaks.
            if (!text.isEmpty())
                fields.append(field.key + QLatin1Char('=')
                              + QString(text).replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                                    .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                    .replace(QLatin1Char('\r'), QLatin1String("\\r")));
        }
        // Sample and flag arrays are long, so the archive's digest stands in for them: one changed
        // sample changes the digest, though it does not tell which.
        const QByteArray archive = PlongeeArchive::archive({wallClock});
        fields.append(QStringLiteral("archive=")
                      + QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha1).toHex()));
        lines.append(QStringLiteral("%1: ").arg(i) + fields.join(QLatin1String("; ")));
    }
    return lines;
}

} // namespace

// Qt Test runs the private slots in order and calls a test once for each row its _data slot adds.
// Each test opens its own logbooks and takes its own FreshDefaults, so no dive passes from one
// test to the next.
class TestCarnetExchange : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The alert history outlives a test, so without the
    // clearing the checks that count alerts, such as the single one in refusedFilesTouchNoDive,
    // would also count those of earlier rows.
    void init()
    {
        Alert::clearAnswers();
        Alert::clearHistory();
        Alert::setDefaultAnswerForTesting(0);
    }
    void roundTrips_data();
    void roundTrips();
    void uddfRoundTripKeepsEveryField();
    void importsGiveTheRecordsTheyGave_data();
    void importsGiveTheRecordsTheyGave();
    void theLastSamplesElementIsTheProfile_data();
    void theLastSamplesElementIsTheProfile();
    void ownFixturesImport_data();
    void ownFixturesImport();
    void realFilesImport_data();
    void realFilesImport();
    void refusedFilesTouchNoDive_data();
    void refusedFilesTouchNoDive();
    void fileOverTheLimitIsRefusedUnread();
    void importThroughTheToolbarEndsOnTheLastDive();
    void aCancelledImportAddsNoDive();
    void aCancelledExportWritesNothing_data();
    void aCancelledExportWritesNothing();
    void exportsLeaveTheSelectionAndTheFormAlone();
    void everyExportTypeWritesACopy();
};

void TestCarnetExchange::roundTrips_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("uddf");
    QTest::newRow("UDCF") << kUdcfType << false;
    QTest::newRow("UDDF") << kUddfType << true;
}

// Exports six dives, imports them into an empty logbook and compares field by field. The uddf flag
// selects the reader and the stricter checks, since the two formats do not carry the same fields.
void TestCarnetExchange::roundTrips()
{
    FreshDefaults t;
    QFETCH(QString, type);
    QFETCH(bool, uddf);
    const QList<Plongee> written = ExchangeFixtures::surfaceToSurfaceLogbook();
    auto source = logbook(written);
    const std::optional<QByteArray> bytes = source->dataRepresentationOfType(type);
    QVERIFY(bytes);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("dives.xml"), *bytes);

    // The target starts empty, so the imported dives are numbered from 1 and not from the source's
    // 100 to 105.
    auto target = logbook({});
    QCOMPARE(uddf ? reports(*target).readUDDF(path) : reports(*target).readUDCF(path), int(written.size()));
    const QList<Plongee> &read = target->carnet();
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const Plongee &w = written[i], &r = read[i];
        QCOMPARE(r.noPlongee, qint32(i + 1));   // numbered as added dives are
        // The fixture's dates are in local time, so the imported ones are converted to local time
        // before the day and the hour are compared.
        QCOMPARE(r.date.toLocalTime().date(), w.date.date());
        QCOMPARE(r.heure.toLocalTime().time(), w.heure.time());
        QCOMPARE(r.tempEau, w.tempEau);
        QCOMPARE(r.temps, w.temps);
        // Compared by class: the fixture's gaz 4 and 5 may both come back as 2, while 0 to 3 must
        // come back unchanged.
        QCOMPARE(gasClass(r.gaz), gasClass(w.gaz));
        QCOMPARE(r.o2Mix, w.o2Mix);
        // UDDF keeps the place and the site apart; UDCF has one place.
        QCOMPARE(r.lieu, uddf ? w.lieu : w.lieu + QStringLiteral(" - ") + w.site);
        if (uddf)
            QCOMPARE(r.site, w.site);
        // The fixture alternates between 1 s and 20 s, so a reader that fell back on one fixed
        // interval would fail on half of the dives.
        QCOMPARE(r.samplingRate, w.samplingRate);
        QCOMPARE(r.pressionDepart, w.pressionDepart);
        QCOMPARE(r.pressionFin, w.pressionFin);
        QCOMPARE(r.volumeBloc, w.volumeBloc);
        QCOMPARE(r.profilProfondeur->size(), w.profilProfondeur->size());
        // UDCF may differ by 0.05 m, the most that rounding to a tenth of a metre can lose. UDDF
        // has to keep the depth to a millionth.
        for (qsizetype s = 0; s < r.profilProfondeur->size(); ++s)
            QVERIFY2(std::fabs(r.profilProfondeur->at(s) - w.profilProfondeur->at(s)) <= (uddf ? 1e-6 : 0.05),
                     qPrintable(QStringLiteral("dive %1 sample %2").arg(i).arg(s)));
        QCOMPARE(*r.ASC_Flag, *w.ASC_Flag);
        QCOMPARE(*r.CEIL_Flag, *w.CEIL_Flag);
        // Air temperature, notes and greatest depth are compared for UDDF only.
        if (uddf) {
            QCOMPARE(r.tempAir, w.tempAir);
            QCOMPARE(r.notes, w.notes);
            QCOMPARE(r.profondeur, w.profondeur);
        }
    }
    // Imported dives count as unsaved changes, so closing the target would have something to save.
    QVERIFY(target->isDocumentEdited());
    QCOMPARE(Alert::history().constLast().message, QStringLiteral("6 dives imported."));
}

// Takes the dives that use the rarer fields through UDDF and back. Fields that only some of the
// dives use are compared under a condition, so that a value without meaning for a dive cannot fail
// the test.
void TestCarnetExchange::uddfRoundTripKeepsEveryField()
{
    FreshDefaults t;
    const QList<Plongee> written = ExchangeFixtures::everyExchangedField();
    auto source = logbook(written);
    const std::optional<QByteArray> bytes = source->dataRepresentationOfType(kUddfType);
    QVERIFY(bytes);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("dives.uddf"), *bytes);
    auto target = logbook({});
    QCOMPARE(reports(*target).readUDDF(path), int(written.size()));
    for (qsizetype i = 0; i < written.size(); ++i) {
        const Plongee &w = written[i], &r = target->carnet()[i];
        // The dive's index serves as the failure message, since the place alone would not tell
        // which of the six failed.
        const QByteArray at = QByteArray::number(i);
        QVERIFY2(r.lieu == w.lieu || (w.lieu.isNull() && r.lieu.isEmpty()), at);
        QCOMPARE(r.site, w.site);
        QCOMPARE(r.partenaires, w.partenaires);
        // Only validity is compared here, because the last dive has neither date nor time. The
        // values themselves are checked in roundTrips.
        QCOMPARE(r.date.isValid(), w.date.isValid());
        QCOMPARE(r.heure.isValid(), w.heure.isValid());
        QCOMPARE(r.rebreather, w.rebreather);
        QCOMPARE(r.o2Mix, w.o2Mix);
        QCOMPARE(r.heMix, w.heMix);
        QCOMPARE(r.volumeBloc, w.volumeBloc);
        QCOMPARE(r.pressionDepart, w.pressionDepart);
        QCOMPARE(r.pressionFin, w.pressionFin);
        QCOMPARE(r.lestage, w.lestage);
        // The second tank is compared where the dive gives it a volume, as the trimix dive does
        // with 7, or where the dive is closed circuit and the tank holds the diluent.
        if (w.volumeBloc_2 || ExchangeDive::isClosedCircuit(w.rebreather)) {
            QCOMPARE(r.o2Mix_2, w.o2Mix_2);
            QCOMPARE(r.heMix_2, w.heMix_2);
            QCOMPARE(r.volumeBloc_2, w.volumeBloc_2);
            QCOMPARE(r.pressionDepart_2, w.pressionDepart_2);
            QCOMPARE(r.pressionFin_2, w.pressionFin_2);
        }
        QCOMPARE(r.O2Bailout1, w.O2Bailout1);
        QCOMPARE(r.HeBailout1, w.HeBailout1);
        QCOMPARE(r.volBailout1, w.volBailout1);
        QCOMPARE(r.pressFinBailout1, w.pressFinBailout1);
        QCOMPARE(r.O2Bailout2, w.O2Bailout2);
        QCOMPARE(r.pressDepartBailout2, w.pressDepartBailout2);
        if (ExchangeDive::isClosedCircuit(w.rebreather)) {
            QCOMPARE(r.ppO2, w.ppO2);
            QCOMPARE(r.GAZ_Flag->integerAt(3), 2);   // the bail-out switch
        }
        QCOMPARE(r.profilProfondeur->size(), w.profilProfondeur->size());
        // The dives without tank pressures hold a single zero. They are skipped, because such an
        // array need not come back with the same length; one non-zero value is enough to require
        // the whole array.
        bool pressures = false;
        for (qsizetype s = 0; s < w.PRESS_Data->size(); ++s)
            pressures = pressures || w.PRESS_Data->at(s) != 0;
        if (pressures) {
            QCOMPARE(r.PRESS_Data->size(), w.PRESS_Data->size());
            // Compared as float, so a difference in the last digits of a double does not count as
            // a changed pressure.
            for (qsizetype s = 0; s < w.PRESS_Data->size(); ++s)
                QCOMPARE(float(r.PRESS_Data->at(s)), float(w.PRESS_Data->at(s)));
        }
    }
    // The dive without a date is counted in the closing message.
    QVERIFY2(Alert::history().constLast().informativeText.contains(QStringLiteral("without one: 1")),
             qPrintable(Alert::history().constLast().informativeText));
}

// An empty file column makes the test write its own export first; otherwise the named fixture is
// read. The records column names the file with the expected lines.
void TestCarnetExchange::importsGiveTheRecordsTheyGave_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");   // of another program; else the logbook's own export
    QTest::addColumn<QString>("records");
    QTest::addColumn<bool>("longFirst");   // the export starts with a long dive, after which dives are read in parts
    QTest::newRow("UDDF export") << kUddfType << QString() << QStringLiteral("uddf-export.records") << false;
    QTest::newRow("UDDF export after a long dive")
        << kUddfType << QString() << QStringLiteral("uddf-export-after-long-dive.records") << true;
    QTest::newRow("UDCF export") << kUdcfType << QString() << QStringLiteral("udcf-export.records") << false;
    QTest::newRow("UDDF 3.2 file") << kUddfType << fixture("test42.uddf") << QStringLiteral("test42.records") << false;
    QTest::newRow("UDCF file") << kUdcfType << fixture("TestDiveDivelogsDE.udcf")
                               << QStringLiteral("TestDiveDivelogsDE.records") << false;
}

// An import gives each dive the corrections a typed one gets, and the same records as it always gave: a
// faster import must not change one field.
void TestCarnetExchange::importsGiveTheRecordsTheyGave()
{
    FreshDefaults t;
    QFETCH(QString, type);
    QFETCH(QString, file);
    QFETCH(QString, records);
    QFETCH(bool, longFirst);
    QTemporaryDir dir;
    // After this block file holds a path in either case, so the import below does not need to know
    // where it came from.
    if (file.isEmpty()) {
        QList<Plongee> written;
        if (longFirst) {
            Plongee longDive = ExchangeFixtures::surfaceToSurfaceLogbook().constFirst();
            NumberArray depths;
            // Gives 240 samples, at the surface on both ends and between 10 and 18 m otherwise:
            // sample 20 is 10 + 3 x 0.5 = 11.5 m, since 20 % 17 is 3.
            for (int i = 0; i < 240; ++i)
                depths.append(i == 0 || i == 239 ? 0.0 : 10.0 + (i % 17) * 0.5, 'd');
            longDive.profilProfondeur = depths;
            written.append(longDive);
        }
        // The order is part of the expected result, because each recorded line starts with the
        // dive's index. The lists add 6, 6 and 3 dives: 15 lines, or 16 with the long dive in
        // front.
        written += ExchangeFixtures::everyExchangedField();
        written += ExchangeFixtures::surfaceToSurfaceLogbook();
        written += ExchangeFixtures::awkwardLogbook();
        // The source logbook is a temporary that closes at the end of this statement; only the
        // exported bytes are kept.
        const std::optional<QByteArray> bytes = logbook(written)->dataRepresentationOfType(type);
        QVERIFY(bytes);
        file = writeFile(dir, QStringLiteral("dives.xml"), *bytes);
    }
    auto target = logbook({});
    // At least one dive must come in, so two empty lists can never pass as equal below.
    QVERIFY((type == kUddfType ? reports(*target).readUDDF(file) : reports(*target).readUDCF(file)) > 0);
    const QStringList lines = recordLines(target->carnet());

    QFile expected(fixture("records/") + records);
    // A recorded file that cannot be opened gives an empty list, which fails the comparison.
    // Skipping empty parts drops the one after the file's final line break.
    const QStringList wanted = expected.open(QIODevice::ReadOnly)
                                   ? QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   : QStringList();
    // The lines read are saved in the form of the recorded file, so the two can be compared with a
    // diff tool when they differ.
    const QString got = writeFile(dir, records, lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Has to come before the check: a failing QVERIFY2 returns at once, and the directory would
    // then be deleted with the file that its message names.
    dir.setAutoRemove(lines == wanted);
    QVERIFY2(lines == wanted, qPrintable(QStringLiteral("the records read are in %1").arg(got)));
}

void TestCarnetExchange::theLastSamplesElementIsTheProfile_data()
{
    QTest::addColumn<bool>("longFirst");   // after a long dive, the dives are read in parts
    QTest::newRow("dives read whole") << false;
    QTest::newRow("dives read in parts") << true;
}

// The profile is the dive's last samples element, read waypoint by waypoint among other elements; samples
// inside other elements are not the dive's.
void TestCarnetExchange::theLastSamplesElementIsTheProfile()
{
    FreshDefaults t;
    QFETCH(bool, longFirst);
    // Stays empty when longFirst is false, so joining it into the file below adds nothing.
    QByteArray longDive;
    if (longFirst) {
        longDive = "<dive id=\"long\"><informationbeforedive><datetime>2024-05-01T09:00:00</datetime>"
                   "</informationbeforedive><samples>";
        // 150 waypoints, 10 s apart, with depths running from 0 to 29 m over and over.
        for (int i = 0; i < 150; ++i)
            longDive += "<waypoint><depth>" + QByteArray::number(i % 30) + "</depth><divetime>" + QByteArray::number(i * 10)
                        + "</divetime></waypoint>";
        longDive += "</samples></dive>";
    }
    QTemporaryDir dir;
    // The first dive has three candidates: samples reaching 40 m, samples inside applicationdata
    // reaching 50 m, and last samples reaching 25 m, so the deepest value tells which was read.
    // The second dive has 30 m in its first samples and nothing in its last.
    const QString path = writeFile(
        dir, QStringLiteral("dives.uddf"),
        "<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\" version=\"3.2.0\"><profiledata><repetitiongroup id=\"g\">"
        + longDive + "<dive id=\"d1\"><informationbeforedive><datetime>2024-06-01T09:00:00</datetime></informationbeforedive>"
        "<samples><waypoint><depth>0</depth><divetime>0</divetime></waypoint><waypoint><depth>40</depth>"
        "<divetime>60</divetime></waypoint></samples><applicationdata><samples><waypoint><depth>50</depth>"
        "</waypoint></samples></applicationdata><samples><note/><waypoint><depth>0</depth><divetime>0</divetime>"
        "</waypoint><waypoint><depth>25</depth><divetime>60</divetime></waypoint><waypoint><depth>0</depth>"
        "<divetime>120</divetime></waypoint></samples><informationafterdive/></dive>"
        "<dive id=\"d2\"><informationbeforedive><datetime>2024-06-02T09:00:00</datetime></informationbeforedive>"
        "<samples><waypoint><depth>30</depth><divetime>0</divetime></waypoint></samples><samples/></dive>"
        "</repetitiongroup></profiledata></uddf>");
    auto carnet = logbook({});
    QCOMPARE(reports(*carnet).readUDDF(path), longFirst ? 3 : 2);
    // The long dive, when present, takes index 0 and moves the dive under test to 1.
    const Plongee &first = carnet->carnet().at(longFirst ? 1 : 0);
    // Three waypoints at 0, 60 and 120 s give three samples; points mixed in from another samples
    // element would raise the count.
    QCOMPARE(first.profilProfondeur->size(), 3);
    QCOMPARE(deepest(*first.profilProfondeur), 25.0);
    QCOMPARE(deepest(*carnet->carnet().constLast().profilProfondeur), 0.0);   // its last samples element is empty
}

// Rows give the file, its format and what the last imported dive must look like. An empty note
// means that the closing message is not checked.
void TestCarnetExchange::ownFixturesImport_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("uddf");
    QTest::addColumn<int>("dives");
    QTest::addColumn<float>("depth");
    QTest::addColumn<int>("rebreather");
    QTest::addColumn<int>("diluentO2");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("note");   // in the closing message
    // Shared opening of the UDDF rows. It defines the two gases that the closed-circuit row refers
    // to: "dil" with 18 % oxygen and 45 % helium, and "bo" with 50 % oxygen.
    const QByteArray head = "<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\" version=\"3.2.0\"><gasdefinitions>"
                            "<mix id=\"dil\"><o2>0.18</o2><he>0.45</he></mix><mix id=\"bo\"><o2>0.5</o2><he>0</he></mix>"
                            "</gasdefinitions><profiledata><repetitiongroup id=\"g\">";
    const QByteArray tail = "</repetitiongroup></profiledata></uddf>";
    // The first dive element holds only a surface interval and must not become a dive, so two
    // elements give one dive, the 18 m one.
    QTest::newRow("a surface interval written as a dive adds none")
        << head + "<dive id=\"previous_dive\"><informationbeforedive><surfaceintervalbeforedive><passedtime>3600"
                  "</passedtime></surfaceintervalbeforedive></informationbeforedive><informationafterdive/></dive>"
                  "<dive id=\"d1\"><informationbeforedive><datetime>2024-06-01T09:00:00</datetime></informationbeforedive>"
                  "<informationafterdive><greatestdepth>18</greatestdepth><diveduration>1800</diveduration>"
                  "</informationafterdive></dive>" + tail
        << true << 1 << 18.0f << 0 << 0 << true << QString();
    // The setpoint is written in pascals: 130000 is 1.3 bar. The bail-out is marked twice in the
    // waypoint at 1200 s, by the switch to "bo" and by the open-circuit mode.
    QTest::newRow("closed circuit with a bail-out: the diluent, the setpoint")
        << head + "<dive id=\"d1\"><informationbeforedive><datetime>2024-06-01T09:00:00</datetime></informationbeforedive>"
                  "<samples><waypoint><depth>0</depth><divetime>0</divetime><setpo2 setby=\"user\">130000</setpo2>"
                  "<switchmix ref=\"dil\"/><divemode type=\"closedcircuit\"/></waypoint>"
                  "<waypoint><depth>60</depth><divetime>600</divetime></waypoint>"
                  "<waypoint><depth>30</depth><divetime>1200</divetime><switchmix ref=\"bo\"/>"
                  "<divemode type=\"opencircuit\"/></waypoint><waypoint><depth>0</depth><divetime>1800</divetime>"
                  "</waypoint></samples><informationafterdive><greatestdepth>60</greatestdepth>"
                  "<diveduration>1800</diveduration></informationafterdive></dive>" + tail
        << true << 1 << 60.0f << 3 << 18 << true << QString();
    // The second date has the right form but names 30 February. Both dives are still imported,
    // without a date, and both are counted in the message.
    QTest::newRow("dates missing or no date")
        << head + "<dive id=\"d1\"><informationbeforedive><datetime>not a date</datetime></informationbeforedive>"
                  "<informationafterdive><greatestdepth>12</greatestdepth></informationafterdive></dive>"
                  "<dive id=\"d2\"><informationbeforedive><datetime>2024-02-30T10:00:00</datetime></informationbeforedive>"
                  "<informationafterdive><greatestdepth>12</greatestdepth></informationafterdive></dive>" + tail
        << true << 2 << 12.0f << 0 << 0 << false << "without one: 2";
    // 1e308 fits a double but not a float, whose largest value is about 3.4e38. Both extreme
    // depths are dropped, and the greatest depth stays 9 m.
    QTest::newRow("a depth beyond a float is left out and counted")
        << head + "<dive id=\"d1\"><informationbeforedive><datetime>2024-06-01T09:00:00</datetime></informationbeforedive>"
                  "<samples><waypoint><depth>0</depth><divetime>0</divetime></waypoint><waypoint><depth>1e308</depth>"
                  "<divetime>10</divetime></waypoint><waypoint><depth>-1e308</depth><divetime>20</divetime></waypoint>"
                  "<waypoint><depth>9</depth><divetime>30</divetime></waypoint></samples><informationafterdive>"
                  "<greatestdepth>9</greatestdepth></informationafterdive></dive>" + tail
        << true << 1 << 9.0f << 0 << 0 << true << "left out: 2";
    // Both samples are at the surface, so the 32 m can only come from MAXDEPTH. The document type
    // has no declarations of its own and is accepted, unlike those in refusedFilesTouchNoDive.
    QTest::newRow("UDCF: MAXDEPTH without samples, a bare document type")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE PROFILE>\n<PROFILE><REPGROUP><DIVE><DATE><YEAR>2020</YEAR>"
                      "<MONTH>5</MONTH><DAY>6</DAY></DATE><MAXDEPTH>32</MAXDEPTH><SAMPLES><DELTA>20</DELTA><D>0.0</D>"
                      "<D>0.0</D></SAMPLES></DIVE></REPGROUP></PROFILE>")
        << false << 1 << 32.0f << 0 << 0 << true << QString();
}

void TestCarnetExchange::ownFixturesImport()
{
    FreshDefaults t;
    QFETCH(QByteArray, file);
    QFETCH(bool, uddf);
    QFETCH(int, dives);
    QFETCH(float, depth);
    QFETCH(int, rebreather);
    QFETCH(int, diluentO2);
    QFETCH(bool, dated);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("dives.xml"), file);
    auto carnet = logbook({});
    QCOMPARE(uddf ? reports(*carnet).readUDDF(path) : reports(*carnet).readUDCF(path), dives);
    // The last dive is checked, which in the row with two dives is the one dated 30 February.
    const Plongee &d = carnet->carnet().constLast();
    QCOMPARE(d.profondeur, depth);
    QCOMPARE(d.rebreather, rebreather);
    QCOMPARE(d.date.isValid(), dated);
    // In a closed-circuit dive tank 1 holds pure oxygen and tank 2 the diluent, so the file's 18
    // and 45 % are looked for in the second tank.
    if (ExchangeDive::isClosedCircuit(rebreather)) {
        QCOMPARE(d.o2Mix_2, diluentO2);
        QCOMPARE(d.heMix_2, 45);
        QCOMPARE(d.o2Mix, 100);
        QCOMPARE(d.ppO2, 2);   // 1.3 bar
        // The profile is taken as evenly spaced, so 1200 s of 1800 s lies two thirds along. An
        // array of 181 entries, for example, would be read at 181 / 3 x 2 = 120.
        QCOMPARE(d.GAZ_Flag->integerAt(d.GAZ_Flag->size() / 3 * 2), 2);   // the bail-out at 1200 s of 1800
    }
    // A depth too large for a float would turn into infinity when narrowed; none may reach the
    // profile.
    for (qsizetype i = 0; i < d.profilProfondeur->size(); ++i)
        QVERIFY(std::isfinite(d.profilProfondeur->at(i)));
    if (!note.isEmpty())
        QVERIFY2(Alert::history().constLast().informativeText.contains(note),
                 qPrintable(Alert::history().constLast().informativeText));
}

// The two files come from other programs, so they show what the readers must accept beyond what
// this logbook's own exports write.
void TestCarnetExchange::realFilesImport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("uddf");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<double>("deepestSample");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("gas");
    QTest::addColumn<int>("o2");
    QTest::addColumn<int>("he");
    QTest::addColumn<int>("water");
    QTest::addColumn<int>("minutes");
    QTest::newRow("UDDF 3.2 from an open-source dive log")
        << fixture("test42.uddf") << true << QDateTime(QDate(2014, 4, 2), QTime(10, 0)) << 38.97 << 2485 << 2 << 16
        << 45 << 4 << 77;   // water: its coldest waypoint, 277.45 K
    // Its 65 samples, 30 s apart, span 64 x 30 = 1920 s, which agrees with the 32 minutes
    // expected.
    QTest::newRow("UDCF in lower case from a web dive log")
        << fixture("TestDiveDivelogsDE.udcf") << false << QDateTime(QDate(2011, 5, 17), QTime(11, 1)) << 24.69 << 65 << 1
        << 32 << 0 << 10 << 32;
}

void TestCarnetExchange::realFilesImport()
{
    FreshDefaults t;
    QFETCH(QString, file);
    QFETCH(bool, uddf);
    QFETCH(QDateTime, when);
    QFETCH(double, deepestSample);
    QFETCH(int, samples);
    QFETCH(int, gas);
    QFETCH(int, o2);
    QFETCH(int, he);
    QFETCH(int, water);
    QFETCH(int, minutes);
    auto carnet = logbook({});
    QCOMPARE(uddf ? reports(*carnet).readUDDF(file) : reports(*carnet).readUDCF(file), 1);
    const Plongee &d = carnet->carnet().constFirst();
    // The expected moment is built in local time, so the imported date and time are converted to
    // local time first.
    QCOMPARE(d.date.toLocalTime().date(), when.date());
    QCOMPARE(d.heure.toLocalTime().time(), when.time());
    QCOMPARE(d.profilProfondeur->size(), samples);
    // Both sides are narrowed to float, so a depth that was stored with float precision still
    // equals the double in the row.
    QCOMPARE(float(deepest(*d.profilProfondeur)), float(deepestSample));
    QCOMPARE(d.gaz, gas);
    QCOMPARE(d.o2Mix, o2);
    QCOMPARE(d.heMix, he);
    QCOMPARE(d.tempEau, water);
    QCOMPARE(d.temps, minutes);
    // These values belong to the one file of each format and are not in the columns. A second file
    // of the same format would need them moved into the rows.
    if (uddf) {
        QCOMPARE(d.tempAir, 12);          // 285.35 K
        QCOMPARE(d.profondeur, 38.99f);   // the file's greatest depth
        QCOMPARE(d.samplingRate, 8);      // every 2 s
        QVERIFY(d.notes.startsWith(QStringLiteral("CCR dive")));
    } else {
        QCOMPARE(d.lieu, QStringLiteral("USA, Hoodsport, WA - Sund Rock"));
        // 164.99 bar must become 165, so the pressure is rounded, not cut to 164.
        QCOMPARE(d.pressionDepart, 165);   // 16499000 Pa
        QCOMPARE(d.pressionFin, 69);
        QCOMPARE(d.samplingRate, 2);       // 30 s
        QCOMPARE(d.profondeur, 24.0f);
    }
}

// The reason is a part of the alert's text. Where it gives a line number, the file is laid out to
// put the error on that line.
void TestCarnetExchange::refusedFilesTouchNoDive_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not well-formed")
        << QByteArray("<PROFILE>\n<REPGROUP>\n<DIVE><PLACE>x</PLACE>\n</REPGROUP>\n</PROFILE>\n")
        << "line 4: an element is closed by the end tag of another";
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE PROFILE [\n<!ENTITY a \"aaaaaaaaaa\">\n"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n]>\n"
                      "<PROFILE><REPGROUP><DIVE><PLACE>&d;</PLACE></DIVE></REPGROUP></PROFILE>\n")
        << "declares a document type (line 2)";
    QTest::newRow("external DTD and entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE PROFILE SYSTEM \"file:///etc/passwd\" [\n"
                      "<!ENTITY e SYSTEM \"file:///etc/hostname\">\n]>\n"
                      "<PROFILE><REPGROUP><DIVE><PLACE>&e;</PLACE></DIVE></REPGROUP></PROFILE>\n")
        << "declares a document type (line 2)";
    QByteArray broken = "<uddf version=\"3.2.0\"><profiledata><repetitiongroup><dive><informationbeforedive><datetime>"
                        "2024-06-01T09:00:00</datetime></informationbeforedive><samples>";
    for (int i = 0; i < 150; ++i)   // a long dive, after which dives are read in parts
        broken += "<waypoint><depth>" + QByteArray::number(i % 30) + "</depth></waypoint>";
    broken += "</samples></dive>\n<dive><informationbeforedive><datetime>2024-06-02T09:00:00</datetime>"
              "</informationbeforedive><samples><waypoint><depth>3</depth></samples></dive>"
              "</repetitiongroup></profiledata></uddf>";
    QTest::newRow("broken inside a UDDF profile") << broken << "line 2: an element is closed by the end tag of another";
    QTest::newRow("no dive") << QByteArray("<PROFILE><REPGROUP/></PROFILE>") << "no UDCF dive";
    QTest::newRow("empty file") << QByteArray() << "empty";
}

void TestCarnetExchange::refusedFilesTouchNoDive()
{
    FreshDefaults t;
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const QList<Plongee> before = ExchangeFixtures::surfaceToSurfaceLogbook();
    // The windows are shown, so the check also covers an import that would change a dive through
    // the open form.
    auto carnet = logbook(before, true);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("bad.udcf"), file);
    QCOMPARE(reports(*carnet).readUDCF(path), 0);
    QCOMPARE(carnet->carnet(), before);
    QVERIFY(!carnet->isDocumentEdited());
    // Counted before the UDDF import below, which may add an alert of its own.
    QCOMPARE(Alert::history().size(), 1);
    QCOMPARE(Alert::history().constFirst().message, QStringLiteral("No dive was imported."));
    QVERIFY2(Alert::history().constFirst().informativeText.contains(reason),
             qPrintable(Alert::history().constFirst().informativeText));
    // The UDDF import refuses them alike.
    QCOMPARE(reports(*carnet).readUDDF(path), 0);
    QCOMPARE(carnet->carnet(), before);
}

void TestCarnetExchange::fileOverTheLimitIsRefusedUnread()
{
    FreshDefaults t;
    const QList<Plongee> before = ExchangeFixtures::surfaceToSurfaceLogbook();
    auto carnet = logbook(before, true);
    QTemporaryDir dir;
    // Sparse: a gigabyte of nothing on disk, which reading would take seconds and a gigabyte of memory.
    const QString path = dir.filePath(QStringLiteral("huge.uddf"));
    QFile file(path);
    // The file is exactly kMaxBytes long, so this size is already refused and the largest file
    // accepted is smaller.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(ArchiveDecoder::kMaxBytes));
    file.close();
    QCOMPARE(reports(*carnet).readUDDF(path), 0);
    QCOMPARE(reports(*carnet).readUDCF(path), 0);
    QCOMPARE(carnet->carnet(), before);
    // Each reader reports its own refusal, so two imports leave two alerts.
    QCOMPARE(Alert::history().size(), 2);
    for (const auto &shown : Alert::history())
        QVERIFY2(shown.informativeText.contains(QStringLiteral("too large")), qPrintable(shown.informativeText));
}

void TestCarnetExchange::importThroughTheToolbarEndsOnTheLastDive()
{
    FreshDefaults t;
    QList<Plongee> before = ExchangeFixtures::surfaceToSurfaceLogbook().mid(0, 2);
    before[0].noPlongee = 41;
    before[1].noPlongee = 7;   // numbered as an added dive: one above the highest
    auto carnet = logbook(before, true);
    // The diver was looking at the first dive.
    carnet->list().plongeesTableView()->selectRow(0);
    // Selecting the row must have reached the form, or the typed time below would not belong to
    // the first dive.
    QCOMPARE(carnet->form().currentIndex(), 0);
    // ...and had typed a dive time into it without saving it.
    DiveForm typed = carnet->form().formState();
    typed.tempsField = QStringLiteral("99");
    carnet->form().setFormState(typed);
    // Stands in for the file dialog and answers with the fixture's path, whatever title or file
    // types are asked for. It is program-wide, so it is cleared right after the import.
    FilePanel::setOpenHandler([](const QString &, const QStringList &) {
        return QStringList{QStringLiteral(LUMARE_FIXTURES "/exchange/TestDiveDivelogsDE.udcf")};
    });
    ToolbarItem *item = carnet->listToolbar()->itemWithIdentifier(QStringLiteral("importUDCF"));
    QVERIFY(item);
    item->trigger();
    FilePanel::setOpenHandler({});
    QCOMPARE(carnet->carnet().size(), 3);
    // The highest number is 41, in the first dive and not the last, so this tells "highest plus
    // one" from "last plus one", which would give 8.
    QCOMPARE(carnet->carnet()[2].noPlongee, 42);
    QCOMPARE(carnet->form().currentIndex(), 2);
    // The form's index and the list's selection are checked separately, because they must move to
    // the new dive together.
    QCOMPARE(carnet->list().selectedRows(), QList<int>{2});
    QCOMPARE(carnet->form().formState().lieuField, QStringLiteral("USA, Hoodsport, WA - Sund Rock"));
    QVERIFY(carnet->isDocumentEdited());
    QCOMPARE(Alert::history().constLast().message, QStringLiteral("One dive imported."));
    QVERIFY(Alert::history().constLast().information);
    // An update now writes into the imported dive, never into the one selected before.
    const Plongee first = carnet->carnet()[0];
    carnet->form().updateDive();
    QCOMPARE(carnet->carnet()[0], first);
    QCOMPARE(carnet->carnet()[0].noPlongee, 41);
    // The fixture gave this dive 35 minutes; the 99 typed into the form was written when the
    // import moved on to another dive.
    QCOMPARE(carnet->carnet()[0].temps, 99);   // kept, as a move to another dive keeps it
}

// Cancel in the import's progress window, some dives in: the logbook is left as it was, and the user is told.
void TestCarnetExchange::aCancelledImportAddsNoDive()
{
    FreshDefaults t;
    const std::optional<QByteArray> bytes =
        logbook(ExchangeFixtures::surfaceToSurfaceLogbook())->dataRepresentationOfType(kUddfType);
    QVERIFY(bytes);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("dives.uddf"), *bytes);
    auto carnet = logbook(ExchangeFixtures::surfaceToSurfaceLogbook().mid(0, 2), true);
    carnet->list().plongeesTableView()->selectRow(1);
    // The import writes the form into its dive first, as a move to another dive does.
    carnet->form().updateDive();
    // Taken after the form was written, so that whatever that step changes in the dive is not
    // blamed on the cancelled import.
    const QList<Plongee> shown = carnet->carnet();
    // The file holds six dives, so a cancel at the fourth update comes while the import is under
    // way.
    ProgressPanel::cancelAtUpdateForTesting(4);
    QCOMPARE(reports(*carnet).readUDDF(path), 0);
    QCOMPARE(carnet->carnet(), shown);
    QCOMPARE(carnet->form().currentIndex(), 1);
    QCOMPARE(Alert::history().constLast().message, QStringLiteral("The import was cancelled: no dive was added."));
    QVERIFY(Alert::history().constLast().information);
    // The next import runs whole.
    QCOMPARE(reports(*carnet).readUDDF(path), 6);
    // The cancel applies once: the second import adds all six dives to the two already there.
    QCOMPARE(carnet->carnet().size(), 8);
}

void TestCarnetExchange::aCancelledExportWritesNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("extension");
    // The rows come from the list of export types itself, so a type added there is tested without
    // a change here.
    for (const SaveType &type : CarnetExchange::exportSaveTypes())
        QTest::newRow(qPrintable(type.name)) << type.name << type.extension;
}

// Cancel in the export's progress window: the file of that name keeps its bytes, and the save says why.
void TestCarnetExchange::aCancelledExportWritesNothing()
{
    FreshDefaults t;
    QFETCH(QString, type);
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QByteArray before = "the export of yesterday";
    // An older file already has the name, so the test can tell a cancelled export from one that
    // emptied or replaced it.
    const QString path = writeFile(dir, QStringLiteral("copy.") + extension, before);
    auto carnet = logbook(ExchangeFixtures::awkwardLogbook());
    // The logbook has three dives, and the cancel comes at the second update, before the export is
    // complete.
    ProgressPanel::cancelAtUpdateForTesting(2);
    QString error;
    QVERIFY(!carnet->writeToFile(path, type, Document::SaveOperation::SaveTo, &error));
    QCOMPARE(error, QStringLiteral("The export was cancelled: nothing was written."));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), before);
}

void TestCarnetExchange::exportsLeaveTheSelectionAndTheFormAlone()
{
    FreshDefaults t;
    auto carnet = logbook(ExchangeFixtures::surfaceToSurfaceLogbook(), true);
    carnet->list().plongeesTableView()->selectRow(1);
    // The form's state is kept as a whole, so any field that an export changes shows up in the
    // comparison below.
    const DiveForm form = carnet->form().formState();
    // Covers both XML formats, a profile CSV and a logbook CSV. All four run on the same logbook,
    // so a change left behind by any of them is seen at the end.
    for (const QString &type : {kUdcfType, kUddfType, QStringLiteral("Export Profils CSV (Virgule)"),
                                QStringLiteral("Export Carnet CSV (Point-virgule)")})
        QVERIFY(carnet->dataRepresentationOfType(type));
    QCOMPARE(carnet->list().selectedRows(), QList<int>{1});
    QCOMPARE(carnet->form().currentIndex(), 1);
    QCOMPARE(carnet->form().formState(), form);
}

void TestCarnetExchange::everyExportTypeWritesACopy()
{
    FreshDefaults t;
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("mine.carnet"));
    auto carnet = logbook(ExchangeFixtures::awkwardLogbook());
    // The logbook first gets a file and type of its own; without them the loop could not show that
    // writing a copy leaves both unchanged.
    QVERIFY(carnet->writeToFile(own, Carnet::typeName(), Document::SaveOperation::Save));
    // Marks the logbook as edited after the save. Writing a copy must keep that mark, because the
    // changes are still not in the logbook's own file.
    carnet->updateChangeCount(Document::ChangeKind::Done);
    for (const SaveType &type : CarnetExchange::exportSaveTypes()) {
        const QString path = dir.filePath(QStringLiteral("copy.") + type.extension);
        QString error;
        QVERIFY2(carnet->writeToFile(path, type.name, Document::SaveOperation::SaveTo, &error), qPrintable(error));
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(carnet->fileName(), QFileInfo(own).absoluteFilePath());
        QCOMPARE(carnet->fileType(), Carnet::typeName());
        QVERIFY(carnet->isDocumentEdited());
    }
    // A character the comma CSV cannot carry fails that save with the reason.
    QList<Plongee> greek = ExchangeFixtures::awkwardLogbook();
    // The first dive is number 12, the number the error has to name along with the first character
    // of the place.
    greek[0].lieu = QStringLiteral("Ζάκυνθος");
    auto other = logbook(greek);
    QString error;
    QVERIFY(!other->writeToFile(dir.filePath(QStringLiteral("greek.csv")), QStringLiteral("Export Carnet CSV (Virgule)"),
                                Document::SaveOperation::SaveTo, &error));
    QVERIFY2(error.contains(QStringLiteral("“Ζ”")) && error.contains(QStringLiteral("dive 12")), qPrintable(error));
    // The failed save must not leave an empty or partial file behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("greek.csv"))));
}

// The moc output is included at the end because the Q_OBJECT class is declared in this source file
// and not in a header; without it the class's meta-object would be missing at link time.
QTEST_MAIN(TestCarnetExchange)
#include "tst_CarnetExchange.moc"
