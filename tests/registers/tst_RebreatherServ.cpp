// The rebreather service log through its real windows: add and close, the carry-over of the cell set-up,
// the cells' end of life and gauges, the list's cells, opening and deleting, the card and its own file.
#include "registers/CellLife.h"
#include "registers/RebreatherCard.h"
#include "registers/RebreatherLayout.h"
#include "registers/RebreatherServ.h"
#include "settings/PreferenceKeys.h"
#include "support/ServiceFixtures.h"
#include "recordkit/support/RegisterWindowTesting.h"

#include "FreshDefaults.h"
#include "platform/Alert.h"
#include "platform/AttributedTextView.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LevelIndicator.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/Switch.h"
#include "RecordFixtures.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

#include <memory>

namespace {

// Builds a date in the machine's local time. The records give their dates back in UTC, so the
// tests compare with local(...).toUTC(). QDateTime equality compares the moment and not the zone,
// which lets these tests run in any time zone.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// A record with known values in the fields the tests read back. The 01:30 in sofnoTime is a
// duration stored as a time of day on 1 January 2001, and the card prints it as "01:30 h". The
// in-service dates get 1 January 1900, the value a blank form stores, as addToAnEmptyLog checks.
Rebreather intervention(const QDateTime &date, const QString &notes)
{
    Rebreather r;
    r.date = date;
    r.rebreatherTime = QStringLiteral("12:30");
    r.sofnoTime = local(2001, 1, 1, 1, 30);
    r.notes = notes;
    // The loop goes over pointers, so that it writes into the record's own members and not into
    // copies of them.
    for (QDateTime *in : {&r.cell1_in, &r.cell2_in, &r.cell3_in, &r.cell4_in, &r.cell5_in})
        *in = local(1900, 1, 1);
    return r;
}

// A pointer to one instance of the template, so that the tests can pass a braced list of records
// without naming the two types at each call.
constexpr auto openLog = RegisterWindowTesting::open<RebreatherServ, Rebreather>;
using RegisterWindowTesting::cell;
using RegisterWindowTesting::control;

// The expected texts are built from the string table the card uses, so a rewording there does not
// break the tests, while a change in the order or the joining of the texts does.
QString look(const char *key) { return Strings::localized(key, "Rebreather", "?"); }

} // namespace

class TestRebreatherServ : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and again before each row of a data-driven one. The
    // moment is given in UTC, so it is the same on every machine.
    void init() { RegisterWindowTesting::freshSlot(QDateTime(QDate(2026, 3, 4), QTime(10, 20), QTimeZone::utc())); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void everyControlOfTheFieldTableIsInTheWindowFile();
    void addToAnEmptyLog();
    void addTypeAndCloseKeepTheTypingAndCarryTheCells();
    void carryOverFollowsTheSortedList();
    void cellLifeInTheForm_data();
    void cellLifeInTheForm();
    void cellsOffHideTheirLifeButNotTheirType();
    void listCells();
    void deleteBlanksTheFormAndKeepsTheGauges();
    void cardOfTwoInterventions();
    void ownWriterFixtureReSavesByteForByte();
    void pagesFitTheScreen();
};

// Two checks that need each other. The list of missing controls finds a field whose control is not
// in the window, but says nothing of a field that left the table, and the count of 31 catches
// that. A field added to the form changes the number here.
void TestRebreatherServ::everyControlOfTheFieldTableIsInTheWindowFile()
{
    auto d = openLog({});
    QCOMPARE(d->form()->missingControls(), QStringList());
    QCOMPARE(d->form()->fields().size(), size_t(31));
}

void TestRebreatherServ::addToAnEmptyLog()
{
    auto d = openLog({});
    d->addRecord();
    QCOMPARE(d->countLineText(), Strings::localized("One intervention", "Main", "?"));
    QCOMPARE(d->selectedRow(), 0);
    const Rebreather &r = d->rebreatherServicesArray().first();
    QCOMPARE(r.cell1 + r.cell2 + r.cell3 + r.cell4 + r.cell5, 0);
    QCOMPARE(r.typeCell3, QString());
    // The blank values of a new record: 1900 for an in-service date nobody has set, "--:--" for a
    // time, midnight on 1 January 2001 for a soda time of zero, and the current moment for the
    // intervention's date.
    QCOMPARE(r.cell5_in, local(1900, 1, 1).toUTC());
    QCOMPARE(r.rebreatherTime, QStringLiteral("--:--"));
    QCOMPARE(r.sofnoTime, local(2001, 1, 1).toUTC());
    QCOMPARE(r.date, Clock::now().toUTC());
}

void TestRebreatherServ::addTypeAndCloseKeepTheTypingAndCarryTheCells()
{
    Rebreather last = intervention(local(2025, 5, 1), QStringLiteral("last"));
    // The record before the new one has both kinds of values: cell2, its type and its date, which
    // the new one must take over, and cells and nbCells, which it must not.
    last.cell2 = 1;
    last.typeCell2 = QStringLiteral("R22D");
    last.cell2_in = local(2025, 2, 3);
    last.cells = 1;
    last.nbCells = 2;
    auto d = openLog({intervention(local(2025, 1, 1), QStringLiteral("first")), last});
    d->openEditWindow();
    d->addRecord();
    QCOMPARE(d->selectedRow(), 2);
    control<QLineEdit>(*d, "rebreatherTimeField")->setText(QStringLiteral("40:10"));
    control<Switch>(*d, "mpO2Switch")->click();
    // Typed with a decimal comma on purpose: it must be read as 1.2 and not cut to 1.
    control<QLineEdit>(*d, "mpO2ValueField")->setText(QStringLiteral("1,2"));
    control<QPlainTextEdit>(*d, "notesField")->setPlainText(QStringLiteral("new"));
    // No Update is called in this test, so closing the window is what writes the typing into the
    // record that Add has selected.
    d->closeEditWindow();
    const Rebreather &added = d->rebreatherServicesArray()[2];
    QCOMPARE(added.rebreatherTime, QStringLiteral("40:10"));
    QCOMPARE(added.mpO2, 1);
    QCOMPARE(added.mpO2Value, 1.2f);
    QCOMPARE(added.notes, QStringLiteral("new"));
    // The cell set-up of the last intervention, and nothing else of it.
    QCOMPARE(added.cell2, 1);
    QCOMPARE(added.typeCell2, QStringLiteral("R22D"));
    QCOMPARE(added.cell2_in, local(2025, 2, 3).toUTC());
    QCOMPARE(added.cells, 0);
    // The new record holds the tag of the pop-up's item at index 0, not the 2 of the intervention
    // before it.
    QCOMPARE(added.nbCells, control<PopUpButton>(*d, "nbCellsPopUp")->tagAt(0));
    QCOMPARE(d->rebreatherServicesArray()[0].notes, QStringLiteral("first"));
}

// The cells come from the last row of the list as it is sorted, not from the latest intervention.
// With the newest date on top the last row is the older record, so its "old type" is carried and
// "new type" is not.
void TestRebreatherServ::carryOverFollowsTheSortedList()
{
    Rebreather older = intervention(local(2024, 1, 1), QStringLiteral("older"));
    older.typeCell1 = QStringLiteral("old type");
    Rebreather newer = intervention(local(2025, 1, 1), QStringLiteral("newer"));
    newer.typeCell1 = QStringLiteral("new type");
    auto d = openLog({older, newer});
    d->clickColumn(QStringLiteral("date"));
    // The test does not rely on which way the first click sorts. If the older record is not at the
    // bottom yet, a second click on the same column turns the order round.
    if (d->rebreatherServicesArray().last().notes != u"older")
        d->clickColumn(QStringLiteral("date"));
    QCOMPARE(d->rebreatherServicesArray().last().notes, QStringLiteral("older"));
    d->addRecord();
    QCOMPARE(d->rebreatherServicesArray().last().typeCell1, QStringLiteral("old type"));
}

void TestRebreatherServ::cellLifeInTheForm_data()
{
    QTest::addColumn<QVariant>("cellLife");
    QTest::addColumn<QString>("endOfLife");
    QTest::addColumn<double>("share");
    // The end of life counts calendar months: 18 months after 1 January 2024 is 1 July 2025. The
    // gauge is the life used up in percent, 20 / 18 * 100 = 111.1, so it must be able to pass 100.
    QTest::newRow("18 months") << QVariant(18) << "01/07/2025" << 111.1;
    QTest::newRow("18 as a text") << QVariant(QStringLiteral("18")) << "01/07/2025" << 111.1;
    // A setting that is missing or can't be read as a number counts as no life at all: the end
    // date falls back to the in-service date, and the gauge stays at 0 instead of dividing by
    // zero.
    QTest::newRow("never saved: the in-service date, gauge 0") << QVariant() << "01/01/2024" << 0.0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("long")) << "01/01/2024" << 0.0;
}

// Cell 1 went into service on 1 January 2024; 20 months of life have passed since.
void TestRebreatherServ::cellLifeInTheForm()
{
    QFETCH(QVariant, cellLife);
    QFETCH(QString, endOfLife);
    QFETCH(double, share);
    // The setting and the clock must both be in place before the log opens, since the form works
    // out the end of life while it shows the record and nothing here refreshes it later.
    Defaults::standard().setObject(PreferenceKeys::cellLife, cellLife);
    Rebreather r = intervention(local(2025, 5, 1), QString());
    r.cell1 = 1;
    r.cell1_in = local(2024, 1, 1);
    // Time passed is measured in months of a fixed number of seconds, unlike the end date. Moving
    // the clock by 20 of them makes the expected percentage exact whatever the length of the real
    // months.
    Clock::setFixedNow(r.cell1_in.addSecs(20 * CellLife::kSecondsPerMonth));
    auto d = openLog({r});
    QCOMPARE(control<QLineEdit>(*d, "cell1_outField")->text(), endOfLife);
    // The gauge holds a long fraction, 111.111..., so it is rounded to one decimal before the
    // comparison: 1111 / 10.0 gives the same double as the literal 111.1.
    QCOMPARE(qRound(control<LevelIndicator>(*d, "cell1Progress")->doubleValue() * 10) / 10.0, share);
}

void TestRebreatherServ::cellsOffHideTheirLifeButNotTheirType()
{
    Rebreather r = intervention(local(2025, 5, 1), QString());
    r.cell3 = 1;
    auto d = openLog({r});
    d->openEditWindow();
    // isVisible() is false for a widget on a page that is not on show, so the checks for hidden
    // controls would pass for the wrong reason elsewhere. The check of cell3Progress just below
    // proves that the right page is up.
    d->goPage(2);
    QVERIFY(control<QWidget>(*d, "cell3Progress")->isVisible());
    QVERIFY(!control<QWidget>(*d, "cell2Progress")->isVisible());
    control<Switch>(*d, "cell3Switch")->click();
    for (const char *name : {"cell3_in", "cell3Progress", "cell3_outField"})
        QVERIFY2(!control<QWidget>(*d, QLatin1String(name))->isVisible(), name);
    QVERIFY(control<QLineEdit>(*d, "typeCell3Field")->isVisible());
    // The pop-up for the number of cells follows the general cells switch and not the switch of a
    // single cell, so it is still disabled here and comes alive with the click below.
    QVERIFY(!control<PopUpButton>(*d, "nbCellsPopUp")->isEnabled());
    control<Switch>(*d, "cellsSwitch")->click();
    QVERIFY(control<PopUpButton>(*d, "nbCellsPopUp")->isEnabled());
    d->closeEditWindow();
}

void TestRebreatherServ::listCells()
{
    Rebreather r = intervention(local(2025, 5, 1), QString());
    r.sofnolime = 1;
    r.cells = 1;
    // The second record is a copy of the first with three fields changed, so each pair of checks
    // below shows what that one value does to its column: a number is shown or left blank, and
    // sofnolime reads as a word for 1 and as nothing for 2.
    Rebreather s = r;
    s.nbCells = 3;
    s.mpO2Value = 1.2f;
    s.sofnolime = 2;
    auto d = openLog({r, s});
    QCOMPARE(cell(*d, 0, "nbCells"), QString());
    QCOMPARE(cell(*d, 0, "mpO2Value"), QString());
    QCOMPARE(cell(*d, 0, "sofnolime"), Strings::localized("Check", "Main", "N/A"));
    QCOMPARE(cell(*d, 1, "nbCells"), QStringLiteral("3"));
    // The value is stored as a float, whose nearest number to 1.2 has many more digits. The list
    // must show the short form.
    QCOMPARE(cell(*d, 1, "mpO2Value"), QStringLiteral("1.2"));
    QCOMPARE(cell(*d, 1, "sofnolime"), QString());
    QCOMPARE(RebreatherServ::serviceCellColor(QStringLiteral("sofnolime")), QColor::fromRgbF(0, 1, 0));
    QCOMPARE(RebreatherServ::serviceCellColor(QStringLiteral("rebreatherTime")), QColor::fromRgbF(0.5f, 0.5f, 0.5f));
}

void TestRebreatherServ::deleteBlanksTheFormAndKeepsTheGauges()
{
    Defaults::standard().setInteger(PreferenceKeys::cellLife, 18);
    Rebreather r = intervention(local(2025, 5, 1), QStringLiteral("one"));
    r.cell1_in = local(2024, 1, 1);
    // Half of an 18-month life has passed, so the gauge stands well away from 0. A gauge that was
    // reset by the deletion could not be taken for one that was kept.
    Clock::setFixedNow(r.cell1_in.addSecs(9 * CellLife::kSecondsPerMonth));
    auto d = openLog({r, intervention(local(2025, 6, 1), QStringLiteral("two")),
                      intervention(local(2025, 7, 1), QStringLiteral("three"))});
    QCOMPARE(d->selectedRow(), 0);
    const QString end = control<QLineEdit>(*d, "cell1_outField")->text();
    const double gauge = control<LevelIndicator>(*d, "cell1Progress")->doubleValue();
    QCOMPARE(end, QStringLiteral("01/07/2025"));
    // The answer is queued before the deletion asks its question; 0 is the button that confirms
    // it.
    Alert::enqueueAnswer(0);
    d->deleteRecords();
    QCOMPARE(d->rebreatherServicesArray().size(), 2);
    // Nothing is selected after the deletion and the typed fields are blank, yet the end of life
    // and the gauge, which are worked out and not typed, still show the deleted record's values.
    QCOMPARE(d->selectedRow(), -1);
    QCOMPARE(control<QPlainTextEdit>(*d, "notesField")->toPlainText(), QString());
    QCOMPARE(control<QLineEdit>(*d, "rebreatherTimeField")->text(), QStringLiteral("--:--"));
    QCOMPARE(control<QLineEdit>(*d, "cell1_outField")->text(), end);
    QCOMPARE(control<LevelIndicator>(*d, "cell1Progress")->doubleValue(), gauge);
}

// A log of the oldest version (no mpO2, no cells) gets a new intervention with a cell typed in.
void TestRebreatherServ::cardOfTwoInterventions()
{
    Defaults::standard().setInteger(PreferenceKeys::cellLife, 18);
    Rebreather old = intervention(local(2023, 3, 1), QStringLiteral("old notes"));
    old.sofnolime = 1;
    // Set on purpose although the first layout has no such field: the value must be lost in the
    // archive, so that the old intervention has no mpO2 line on the card.
    old.mpO2 = 1;
    auto d = std::make_unique<RebreatherServ>();
    QVERIFY(d->loadDataRepresentation(ServiceFixtures::rebreatherArchiveAtVersion({old}, 1),
                                      RebreatherServ::documentTypeName()));
    d->showWindows();
    // A date the old layout lacks stays invalid after reading. It is not turned into 1900, which a
    // blank form would give.
    QVERIFY(!d->rebreatherServicesArray().first().cell1_in.isValid());
    // The old intervention as the last one: no in-service dates, so no end of life, and no failure.
    QString text = d->synthesis().string();
    QVERIFY(text.startsWith(look("Inventory") + look("Cells") + TextFormat::format(look("Cell 1"), {""})
                            + TextFormat::format(look("Cell 2"), {""})));
    QCOMPARE(control<QLineEdit>(*d, "cell1_outField")->text(), QString());
    QCOMPARE(control<LevelIndicator>(*d, "cell1Progress")->doubleValue(), 0.0);

    // The new intervention takes over the old one's cells, which have no in-service dates either.
    d->addRecord();
    control<QLineEdit>(*d, "typeCell1Field")->setText(QStringLiteral("R22D"));
    control<DatePicker>(*d, "cell1_in")->setDateValue(local(2024, 1, 1));
    control<DatePicker>(*d, "dateField")->setDateValue(local(2025, 5, 1, 12));
    control<Switch>(*d, "mpO2Switch")->click();
    control<QLineEdit>(*d, "mpO2ValueField")->setText(QStringLiteral("1.2"));
    control<Switch>(*d, "cellsSwitch")->click();
    control<PopUpButton>(*d, "nbCellsPopUp")->selectItemWithTag(3);
    control<QPlainTextEdit>(*d, "notesField")->setPlainText(QStringLiteral("last notes"));
    // Writes the form into the new record. The card below is made from the records, so it would
    // lack the typing without this step.
    d->updateRecord();

    const AttributedText card = d->synthesis();
    text = card.string();
    const QString separator = "\r" + QString(40, u'-') + "\r";
    QVERIFY(text.startsWith(look("Inventory") + look("Cells") + TextFormat::format(look("Cell 1"), {"R22D"})
                            + "01/07/2025" + TextFormat::format(look("Cell 2"), {""}) + TextFormat::format(look("Cell 3"), {""})));
    // Three rules split the card into four parts: the cells, the two interventions and the closing
    // lines with the file's folder.
    QCOMPARE(text.count(separator), 3);
    // The old intervention: soda lime, no mpO2 line (its switch reads 0), the soda time with " h".
    QVERIFY(text.contains(separator + look("Date") + "01/03/2023" + look("Rebreather history") + "12:30"
                          + look("Card soda time") + "01:30 h" + look("Sofnolime") + look("Remarks") + "old notes"
                          + separator + look("Date") + "01/05/2025"));
    QVERIFY(text.contains(TextFormat::format(look("Cells replacement"), {qint64(3)}) + look("MpO2") + " : 1.2 bar"
                          + look("Remarks") + "last notes" + separator + "\rFile dir : "));
    const auto &pieces = card.pieces();
    // The pieces are found by position, so a piece added near the top of the card shifts these two
    // indexes.
    QCOMPARE(pieces[1].attributes, TextAttributes::colored(NamedColor::Red));
    QCOMPARE(pieces[2].attributes, TextAttributes::underlined(NamedColor::Red));

    // With "cell life" never saved, the end of life is the in-service date.
    Defaults::standard().removeObjectForKey(PreferenceKeys::cellLife);
    // The card is made afresh by each call and reads the setting then, so the change shows without
    // reopening the log.
    QVERIFY(d->synthesis().string().contains(TextFormat::format(look("Cell 1"), {"R22D"}) + "01/01/2024"));

    d->openCard();
    QVERIFY(d->cardText()->toPlainText().startsWith(look("Inventory")));
    // Comes last, so that it covers the texts looked up by all the steps above. Keys missing from
    // other tables are passed over.
    for (const auto &[table, key] : Strings::missingLookups())
        QVERIFY2(table != u"Rebreather", qPrintable(key));
}

void TestRebreatherServ::ownWriterFixtureReSavesByteForByte()
{
    const QString path = ServiceFixtures::fixturePath(QStringLiteral("rebreather-two-interventions.rebreather"));
    // Runs only when the fixtures are being written anew. The dates are given in UTC, so the bytes
    // do not depend on the time zone of the machine that writes them.
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openLog({});
        control<DatePicker>(*d, "dateField")->setDateValue(QDateTime(QDate(2025, 4, 2), QTime(9, 0), QTimeZone::utc()));
        control<Switch>(*d, "cell1Switch")->click();
        control<QLineEdit>(*d, "typeCell1Field")->setText(QStringLiteral("R22D"));
        control<DatePicker>(*d, "cell1_in")->setDateValue(QDateTime(QDate(2025, 1, 6), QTime(0, 0), QTimeZone::utc()));
        // The first Add makes a record of what was typed into the new log's form. The second
        // starts another, which takes over cell 1 and its type, and this is why the second record
        // is expected to hold "R22D" below.
        d->addRecord();
        d->addRecord();
        control<QLineEdit>(*d, "mpO2ValueField")->setText(QStringLiteral("1.25"));
        d->updateRecord();
        QVERIFY(d->writeToFile(path, RebreatherServ::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    auto d = openLog({});
    QVERIFY(d->loadDataRepresentation(bytes, RebreatherServ::documentTypeName()));
    QCOMPARE(d->rebreatherServicesArray().size(), 2);
    QCOMPARE(d->rebreatherServicesArray()[1].typeCell1, QStringLiteral("R22D"));
    QCOMPARE(d->rebreatherServicesArray()[1].mpO2Value, 1.25f);
    // Reading and writing back with no edit in between must give the same bytes. The 1.25 helps
    // here, as a float holds it exactly.
    QCOMPARE(d->dataRepresentationOfType(RebreatherServ::documentTypeName()), bytes);
}

void TestRebreatherServ::pagesFitTheScreen()
{
    auto d = openLog({intervention(local(2025, 5, 1), QString())});
    d->openEditWindow();
    // Page 1 comes last, so it is measured after a move from another page and not as the window
    // first opened. The limits are a 1366 by 768 screen less 40 pixels of height, and
    // frameGeometry() counts the window's title bar and borders too.
    for (int page : {2, 3, 1}) {
        d->goPage(page);
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        QVERIFY2(d->editWindow()->frameGeometry().height() <= 768 - 40, qPrintable(QString::number(page)));
    }
    d->closeEditWindow();
}

QTEST_MAIN(TestRebreatherServ)
#include "tst_RebreatherServ.moc"
