// The logbook document's shell: first-run columns, the native file read and written through the document,
// refusal of bad files without touching the open logbook, and the preference receivers.
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/PlongeeArchive.h"
#include "platform/NotificationCenter.h"
#include "platform/PrintSettings.h"
#include "platform/archive/Archiver.h"
#include "settings/NotificationNames.h"
#include "settings/PreferenceKeys.h"
#include "support/CountingReports.h"
#include "support/PlongeeFixtures.h"
#include "FreshDefaults.h"
#include "RecordFixtures.h"
#include "ui_CarnetEdit.h"

#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace PlongeeFixtures;

namespace {

// LUMARE_FIXTURES has to be a string literal supplied by the build, because it is joined to the
// rest of the path at compile time.
const QString kThreeDives = QStringLiteral(LUMARE_FIXTURES "/logbook/carnet-three-dives.carnet");

// The counter and the saved handler live at file scope because a Qt message handler is a plain
// function pointer and cannot carry state of its own.
int gCarnetLines = 0;
QtMessageHandler gPreviousHandler = nullptr;

// Swallows the info lines that read exactly CARNET, counting them, and passes every other message
// to the handler that was installed before, so warnings raised during the test still reach its
// log.
void countCarnetLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtInfoMsg && message == QLatin1String("CARNET"))
        ++gCarnetLines;
    else if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

// The dives expected from the fixture file, in file order: seeds 1 to 3, each reduced to what a
// version 27 file gives back, not the raw distinctDive values.
QList<Plongee> threeDives()
{
    QList<Plongee> dives;
    for (int seed = 1; seed <= 3; ++seed) {
        Plongee d = expectedAfterReading(distinctDive(seed), 27);
        // Overwrites the number the seed produced, so the dives are numbered 1, 2, 3.
        d.noPlongee = seed;
        dives.append(d);
    }
    return dives;
}

} // namespace

// Each test creates its FreshDefaults before the first Carnet. The constructor already reads and
// writes preferences, and locals are destroyed in reverse order, so the logbook is gone before the
// defaults it used.
class TestCarnet : public QObject {
    Q_OBJECT
private slots:
    void firstRunColumns_data();
    void firstRunColumns();
    void threeDiveLogbookReSavesByteIdentically();
    void emptyLogbookOpens();
    void openedLogbookLoadsItsLastDive();
    void badFileLeavesTheOpenLogbookAlone_data();
    void badFileLeavesTheOpenLogbookAlone();
    void nativeSaveLogsCarnetOncePerSave();
    void newLogbookShowsPageOne();
    void newLogbookSetsTheSharedPrintSettings();
    void receiversFollowThePreferences();
    void eachNotificationRefreshesWhatItNames_data();
    void eachNotificationRefreshesWhatItNames();
};

// Each row pairs the column switches stored beforehand with those expected once a logbook has been
// constructed. Keys missing from the expected map are not checked at all.
void TestCarnet::firstRunColumns_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("expected");   // invalid value: still not stored
    QVariantMap firstRun;
    for (QLatin1String key : {PreferenceKeys::columnNumero, PreferenceKeys::columnDate, PreferenceKeys::columnLieu,
                              PreferenceKeys::columnSite, PreferenceKeys::columnHeure,
                              PreferenceKeys::columnProfondeur, PreferenceKeys::columnTemps,
                              PreferenceKeys::columnTempEau, PreferenceKeys::columnDeco, PreferenceKeys::columnCoeff,
                              PreferenceKeys::columnVisibilite, PreferenceKeys::columnEpave,
                              PreferenceKeys::columnInoubliable, PreferenceKeys::columnGaz})
        firstRun.insert(key, true);
    firstRun.insert(PreferenceKeys::columnScaph, false);
    QTest::newRow("first run: fourteen on, scaph off") << QVariantMap() << firstRun;
    // What the preferences window saves before any logbook has run: every switch it shows is off.
    QVariantMap allOff;
    // The wreck column is left out, so this row stores 14 of the 15 keys as false. The expected
    // map still asks for it to be stored as true, which shows that a missing key is filled in
    // along with the rewritten ones.
    for (auto it = firstRun.cbegin(); it != firstRun.cend(); ++it)
        if (it.key() != PreferenceKeys::columnEpave)
            allOff.insert(it.key(), false);
    QTest::newRow("every column stored off: a first run") << allOff << firstRun;
    // One stored true is enough to make this no first run. The invalid QVariant for the place
    // column checks that the missing keys are not filled in either.
    QTest::newRow("number on, date off: date stays off")
        << QVariantMap{{PreferenceKeys::columnNumero, true}, {PreferenceKeys::columnDate, false}}
        << QVariantMap{{PreferenceKeys::columnNumero, true}, {PreferenceKeys::columnDate, false},
                       {PreferenceKeys::columnLieu, QVariant()}};
    // The user hid the number column: every other choice is kept, the number column stays hidden.
    QTest::newRow("number hidden by the user: nothing rewritten")
        << QVariantMap{{PreferenceKeys::columnNumero, false}, {PreferenceKeys::columnScaph, true},
                       {PreferenceKeys::columnDate, false}}
        << QVariantMap{{PreferenceKeys::columnNumero, false}, {PreferenceKeys::columnScaph, true},
                       {PreferenceKeys::columnDate, false}, {PreferenceKeys::columnSite, QVariant()}};
}

// Expected values are checked against the store itself and not just the effective value, since a
// registered default and a stored choice can both answer true.
void TestCarnet::firstRunColumns()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, expected);
    FreshDefaults t;
    // As at launch: the number column is registered on, which must not count as a stored choice.
    t.defaults().registerDefaults({{PreferenceKeys::columnNumero, true}});
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        t.defaults().setBool(it.key(), it.value().toBool());
    // Construction is the step under test, so everything stored or registered has to be in place
    // before this line; no method is called on the logbook afterwards.
    Carnet carnet;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // An absent key and a stored false would both read as false through boolForKey, so only
        // hasStoredValue can tell that nothing was written.
        if (!it.value().isValid())
            QVERIFY2(!t.defaults().hasStoredValue(it.key()), qPrintable(it.key()));
        else
            QVERIFY2(t.defaults().hasStoredValue(it.key())
                         && t.defaults().boolForKey(it.key()) == it.value().toBool(),
                     qPrintable(it.key()));
    }
}

// Reads the fixture, saves it, reads that copy in a second document and saves again. The first
// copy proves that reading loses nothing; the second proves that the logbook's own output survives
// the same round trip.
void TestCarnet::threeDiveLogbookReSavesByteIdentically()
{
    FreshDefaults t;
    const QByteArray original = RecordFixtures::storedFixture(kThreeDives, PlongeeArchive::archive(threeDives()));
    QVERIFY2(!original.isEmpty(), qPrintable(kThreeDives));

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.carnet"));
    const QString second = dir.filePath(QStringLiteral("second.carnet"));
    {
        Carnet carnet;
        QString error;
        QVERIFY2(carnet.readFromFile(kThreeDives, Carnet::typeName(), &error), qPrintable(error));
        // The size is checked first because the loop below indexes the array up to 2.
        QCOMPARE(carnet.carnet().size(), 3);
        const QList<Plongee> expected = threeDives();
        // Comparing dive by dive before comparing bytes makes a failure name the field that
        // differs, which a mismatch of whole files would not.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(firstDifference(carnet.carnet()[i], expected[i]), QString());
        QVERIFY(!carnet.isDocumentEdited());
        QVERIFY2(carnet.writeToFile(first, Carnet::typeName(), Document::SaveOperation::Save, &error),
                 qPrintable(error));
    }
    {
        Carnet reopened;
        QVERIFY(reopened.readFromFile(first, Carnet::typeName()));
        QVERIFY(reopened.writeToFile(second, Carnet::typeName(), Document::SaveOperation::Save));
    }
    for (const QString &path : {first, second}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), original);
    }
}

// An archive holding zero dives is a valid file, unlike the zero-byte data that
// badFileLeavesTheOpenLogbookAlone expects to be refused. With no dive to show, the form's index
// is -1.
void TestCarnet::emptyLogbookOpens()
{
    FreshDefaults t;
    Carnet carnet;
    QVERIFY(carnet.loadDataRepresentation(PlongeeArchive::archive({}), Carnet::typeName()));
    carnet.showWindows();
    QCOMPARE(carnet.carnet().size(), 0);
    QCOMPARE(carnet.form().currentIndex(), -1);
    QVERIFY(!carnet.isDocumentEdited());
}

void TestCarnet::openedLogbookLoadsItsLastDive()
{
    FreshDefaults t;
    QList<Plongee> dives;
    for (int n = 1; n <= 12; ++n) {
        // Number and place both carry n, so the form fields checked below identify which dive was
        // loaded. Indexes count from 0, so dive 12 sits at index 11.
        Plongee d;
        d.noPlongee = n;
        d.lieu = QStringLiteral("Lieu %1").arg(n);
        dives.append(d);
    }
    const QByteArray file = PlongeeArchive::archive(dives);
    Carnet carnet;
    QVERIFY(carnet.loadDataRepresentation(file, Carnet::typeName()));
    carnet.showWindows();
    QCOMPARE(carnet.form().currentIndex(), 11);
    QCOMPARE(carnet.list().selectedRow(), 11);
    QCOMPARE(carnet.form().formState().plongeeNoField, QStringLiteral("12"));
    QCOMPARE(carnet.form().formState().lieuField, QStringLiteral("Lieu 12"));

    // Read again into open windows: the table follows the new array and no row stays selected.
    dives.removeLast();
    // Eleven dives now fill rows 0 to 10, so the row 11 selected before no longer exists.
    QVERIFY(carnet.loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName()));
    QCOMPARE(carnet.list().plongeesTableView()->model()->rowCount(), 11);
    QCOMPARE(carnet.list().selectedRow(), -1);
    QVERIFY(!carnet.isDocumentEdited());
}

// The code column separates two kinds of refusal: a wrong type name is turned down with no read
// error, so its code is None, while the other rows fail on the content and carry a specific code.
void TestCarnet::badFileLeavesTheOpenLogbookAlone_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("type");
    QTest::addColumn<ReadError::Code>("refusal");
    const QByteArray good = PlongeeArchive::archive({distinctDive(5)});
    QTest::newRow("a logbook opened as another type") << good << QStringLiteral("Epaves") << ReadError::Code::None;
    QTest::newRow("not an archive") << QByteArray("lieu;site\nCassis;Figuier\n") << Carnet::typeName()
                                    << ReadError::Code::WrongFormat;
    // Half of a good archive: the beginning is genuine, so the refusal has to come from the data
    // running out and not from an unknown format.
    QTest::newRow("cut short") << good.left(good.size() / 2) << Carnet::typeName() << ReadError::Code::Truncated;
    QTest::newRow("empty") << QByteArray() << Carnet::typeName() << ReadError::Code::Empty;
    // A well-formed archive whose root array holds a string where dives are expected, so it gets
    // past the format check and fails on the element's class.
    QTest::newRow("records of another class")
        << archivedDataWithRootValue(ArchiveValue::array({ArchiveValue::string(QStringLiteral("Cassis"))}, true))
        << Carnet::typeName() << ReadError::Code::UnknownClass;
}

void TestCarnet::badFileLeavesTheOpenLogbookAlone()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, type);
    QFETCH(ReadError::Code, refusal);
    FreshDefaults t;
    Carnet carnet;
    const QList<Plongee> open = {expectedAfterReading(distinctDive(1), 27), expectedAfterReading(distinctDive(2), 27)};
    // Two dives are loaded first, so that a failed load which cleared or replaced the array would
    // show in the size and in the second dive.
    QVERIFY(carnet.loadDataRepresentation(PlongeeArchive::archive(open), Carnet::typeName()));

    QVERIFY(!carnet.loadDataRepresentation(data, type));
    QCOMPARE(carnet.carnet().size(), 2);
    QCOMPARE(firstDifference(carnet.carnet()[1], open[1]), QString());
    QVERIFY(!carnet.lastError().isEmpty());
    QVERIFY(!carnet.lastError().contains(QLatin1String("error !")));
    QCOMPARE(carnet.lastReadError().code, refusal);
    // The offset is set exactly when there is a read error. For the row opened as Epaves both
    // sides are false; for the empty data both are true, so even zero bytes report a position of
    // at least 0.
    QCOMPARE(carnet.lastReadError().offset >= 0, refusal != ReadError::Code::None);
}

void TestCarnet::nativeSaveLogsCarnetOncePerSave()
{
    FreshDefaults t;
    Carnet carnet;
    gCarnetLines = 0;
    gPreviousHandler = qInstallMessageHandler(countCarnetLines);
    // The display name and the type id must both be accepted and give the same bytes. Results are
    // only kept here and checked after the handler is restored.
    const auto first = carnet.dataRepresentationOfType(Carnet::typeName());
    const auto second = carnet.dataRepresentationOfType(QString::fromLatin1(Carnet::kTypeId));
    const auto other = carnet.dataRepresentationOfType(QStringLiteral("Epaves"));
    // Restored before the first check, because a failing QVERIFY or QCOMPARE returns from the
    // function and would leave the counting handler installed for the following tests.
    qInstallMessageHandler(gPreviousHandler);
    QVERIFY(first && second);
    QCOMPARE(*first, *second);
    QVERIFY(!other);
    // Two successful saves give two lines; the refused Epaves request adds none.
    QCOMPARE(gCarnetLines, 2);
}

void TestCarnet::newLogbookShowsPageOne()
{
    FreshDefaults t;
    Carnet carnet;
    carnet.showWindows();
    auto *pages = carnet.editWindowWidget()->findChild<QStackedWidget *>(QStringLiteral("editPages"));
    QVERIFY(pages);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("view_1"));
    QCOMPARE(carnet.carnet().size(), 0);
    QCOMPARE(carnet.form().currentIndex(), -1);
    // Shown with its toolbar, the window keeps page 1 at the size the window file gives it, even though
    // other pages are taller.
    QMainWindow laidOut;
    // A second copy of the window file, set up on a window that is never shown, supplies the
    // reference page sizes.
    Ui::CarnetEdit file;
    file.setupUi(&laidOut);
    carnet.editWindowWidget()->show();
    // The sizes are compared only once the window is exposed, since showing it is what runs the
    // layout that could stretch the page.
    QVERIFY(QTest::qWaitForWindowExposed(carnet.editWindowWidget()));
    QCOMPARE(pages->currentWidget()->size(), file.view_1->size());
    // A taller page and back: page 1 is not left at the taller page's height.
    carnet.form().goView(3);
    QCOMPARE(pages->currentWidget()->size(), file.view_3->size());
    carnet.form().goView(1);
    QCOMPARE(pages->currentWidget()->size(), file.view_1->size());
}

// The print settings are one shared object, so the test resets them at both ends to keep values
// from passing between tests.
void TestCarnet::newLogbookSetsTheSharedPrintSettings()
{
    FreshDefaults t;
    PrintSettings &print = PrintSettings::shared();
    print.reset();
    // Margins unlike the expected ones, so the values checked below can only come from the
    // logbook's constructor.
    print.setMargins(1, 2, 3, 4);
    Carnet carnet;
    QCOMPARE(print.orientation(), QPageLayout::Landscape);
    QCOMPARE(print.topMargin(), 23.2);
    QCOMPARE(print.bottomMargin(), 25.0);
    QCOMPARE(print.leftMargin(), 10.0);
    QCOMPARE(print.rightMargin(), 10.0);
    // The f suffix matters: QCOMPARE needs both sides to have the same type, and the factor is a
    // float.
    QCOMPARE(print.scalingFactor(), 0.67f);
    QVERIFY(!print.isHorizontallyCentered());
    QVERIFY(!print.isVerticallyCentered());
    print.reset();
}

void TestCarnet::receiversFollowThePreferences()
{
    FreshDefaults t;
    ReportCounts counts;   // outlives the logbooks that count into it
    Carnet hidden;    // no windows yet: a receiver has nothing to act on
    Carnet first;
    Carnet second;
    first.showWindows();
    second.showWindows();
    QSignalSpy hiddenSpy(&hidden, &Carnet::editDiveRefreshed);
    QSignalSpy firstSpy(&first, &Carnet::editDiveRefreshed);
    QSignalSpy secondSpy(&second, &Carnet::editDiveRefreshed);
    // Attached after showWindows, so whatever showing the windows asks of the reports is not
    // counted. The hidden logbook counts into the same totals, so a refresh there would show as an
    // extra one.
    for (Carnet *c : {&hidden, &first, &second})
        CountingReports::attach(*c, counts);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.post(NotificationNames::updateEditDive);
    center.post(NotificationNames::updateRebreather);   // not observed by a logbook
    for (QLatin1String name : {NotificationNames::updateTableView, NotificationNames::updateColumnsTableView,
                               NotificationNames::profile, NotificationNames::updateDeco, NotificationNames::renumDives})
        center.post(name);
    // Seven notifications were posted, and one signal from each logbook with windows means that
    // only updateEditDive led to it.
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 1);
    QCOMPARE(hiddenSpy.count(), 0);
    QCOMPARE(counts.cards, 2);   // one card rebuilt for each logbook with windows
}

// The numbers are totals over two shown logbooks, so 2 means once in each, and a 3 would mean that
// the hidden one reacted too.
void TestCarnet::eachNotificationRefreshesWhatItNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("refreshes");   // window refreshes, over the two logbooks with windows
    QTest::addColumn<int>("cards");       // synthesis cards rebuilt
    QTest::addColumn<int>("panels");      // renumbering panels brought up
    // The explicit QString is needed because a test row checks each value's type against its
    // column, and the names are QLatin1String.
    QTest::newRow("updateDeco: refresh only") << QString(NotificationNames::updateDeco) << 2 << 0 << 0;
    QTest::newRow("updateEditDive: refresh and card") << QString(NotificationNames::updateEditDive) << 2 << 2 << 0;
    QTest::newRow("updateTableView: table only") << QString(NotificationNames::updateTableView) << 0 << 0 << 0;
    QTest::newRow("updateColumnsTableView: table only")
        << QString(NotificationNames::updateColumnsTableView) << 0 << 0 << 0;
    QTest::newRow("profile: profile view only") << QString(NotificationNames::profile) << 0 << 0 << 0;
    QTest::newRow("renumDives: panel only") << QString(NotificationNames::renumDives) << 0 << 0 << 2;
    QTest::newRow("updateRebreather: not observed") << QString(NotificationNames::updateRebreather) << 0 << 0 << 0;
}

// Counted through the logbooks' reports, so a notification wired to the wrong receiver shows.
void TestCarnet::eachNotificationRefreshesWhatItNames()
{
    QFETCH(QString, name);
    QFETCH(int, refreshes);
    QFETCH(int, cards);
    QFETCH(int, panels);
    FreshDefaults t;
    ReportCounts counts;   // outlives the logbooks that count into it
    Carnet hidden;    // no windows: nothing to refresh
    Carnet first;
    Carnet second;
    first.showWindows();
    second.showWindows();
    for (Carnet *c : {&hidden, &first, &second})
        CountingReports::attach(*c, counts);
    // The checks follow at once, without running the event loop, so they rely on the receivers
    // having done their work by the time post returns.
    NotificationCenter::defaultCenter().post(name);
    QCOMPARE(counts.statistics, refreshes);
    QCOMPARE(counts.cards, cards);
    // Adds the two visibilities as 0 or 1. The panels are dereferenced in every row, also where 0
    // is expected, so showWindows must have created them.
    QCOMPARE(int(first.form().renumPanel()->isVisible()) + int(second.form().renumPanel()->isVisible()), panels);
    // A logbook without windows may have no panel yet, so null passes as well as a panel that is
    // not visible.
    QVERIFY(!hidden.form().renumPanel() || !hidden.form().renumPanel()->isVisible());
}

// QTEST_MAIN creates the application object that the widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCarnet)
#include "tst_Carnet.moc"
