// The compressor maintenance log through its real windows: add and close, the analysis rule, the list's
// cells, the dependent enabling, opening and deleting, the toolbars, the card and its own writer's file.
#include "registers/CompresseurCard.h"
#include "registers/CompresseurLayout.h"
#include "registers/MaintComp.h"
#include "support/ServiceFixtures.h"
#include "recordkit/support/RegisterWindowTesting.h"

#include "FreshDefaults.h"
#include "platform/Alert.h"
#include "platform/AttributedTextView.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/Switch.h"
#include "RecordFixtures.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

#include <memory>

namespace {

// Builds a service done on 2 April 2025 with model M1. The oil, CO and H2O analyses are set to -1,
// the stored mark for an analysis not made, and so is CO2 unless the caller gives a value.
// service("A", 4) therefore differs from service("A") in the CO2 cell alone.
Compresseur service(const char *make, float co2 = -1)
{
    Compresseur c;
    c.marque = QString::fromUtf8(make);
    c.modele = QStringLiteral("M1");
    c.date = QDateTime(QDate(2025, 4, 2), QTime(9, 0), QTimeZone::utc());
    // The working time is a duration kept as a clock time in local time. Its day, 1 January 2001,
    // is a placeholder, and the card prints 1:30 as "01 h 30 min.".
    c.temps = QDateTime(QDate(2001, 1, 1), QTime(1, 30));
    c.anHuile = c.anCO = c.anH2O = -1;
    c.anCO2 = co2;
    return c;
}

// Names the template instance once, so that a test passes just its records and gets back a window
// already filled with them.
constexpr auto openLog = RegisterWindowTesting::open<MaintComp, Compresseur>;
using RegisterWindowTesting::cell;
using RegisterWindowTesting::control;
using RegisterWindowTesting::type;

} // namespace

// Qt Test finds the slots by name through the meta-object. A slot ending in _data supplies the
// rows of the slot with the same name without that ending, so the two must be renamed together.
class TestMaintComp : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and around each data row, so no row
    // sees windows or settings left by the row before. The time given here has to stand still,
    // because aBlankServiceSavedAtOnce compares a stored date with a later reading of the clock.
    void init() { RegisterWindowTesting::freshSlot(QDateTime(QDate(2026, 3, 4), QTime(10, 20), QTimeZone::utc())); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void everyControlOfTheFieldTableIsInTheWindowFile();
    void addTypeAndCloseKeepTheTypingInTheNewService();
    void aBlankServiceSavedAtOnce();
    void analysisRule_data();
    void analysisRule();
    void reloadedAnalysesStayInTheirFields();
    void listCells_data();
    void listCells();
    void dependentEnablingKeepsTheValues();
    void opensOnTheFirstServiceAndDeleteBlanksTheForm();
    void toolbars();
    void cardOfTwoServices();
    void cardHeadingOfNoText();
    void ownWriterFixtureReSavesByteForByte();
    void pagesFitTheScreen();
};

void TestMaintComp::everyControlOfTheFieldTableIsInTheWindowFile()
{
    auto d = openLog({});
    QCOMPARE(d->form()->missingControls(), QStringList());
    // The exact count catches a field dropped from the table, which the check for missing controls
    // cannot notice. A new field in the table means raising this number.
    QCOMPARE(d->form()->fields().size(), size_t(24));
}

void TestMaintComp::addTypeAndCloseKeepTheTypingInTheNewService()
{
    auto d = openLog({service("First")});
    d->openEditWindow();
    d->addRecord();
    // The new service is appended after "First" and becomes the selected row, so what is typed
    // next belongs to it.
    QCOMPARE(d->selectedRow(), 1);
    type(*d, "marqueField", QStringLiteral("Second"));
    // The decimal comma is deliberate: "4,5" has to be stored as 4.5.
    type(*d, "anCO2Field", QStringLiteral("4,5"));
    control<Switch>(*d, "soupapesSwitch")->click();
    control<RadioGroup>(*d, "intSoupapeMatrix")->selectCellWithTag(1);
    control<QPlainTextEdit>(*d, "notesField")->setPlainText(QStringLiteral("belt changed"));
    // Nothing has called updateRecord, so the typing is still in the form. Closing the window is
    // the step that must store it in the selected service.
    d->closeEditWindow();
    QCOMPARE(d->tableauDesMaintenances().size(), 2);
    const Compresseur &added = d->tableauDesMaintenances()[1];
    QCOMPARE(added.marque, QStringLiteral("Second"));
    QCOMPARE(added.anCO2, 4.5f);
    QCOMPARE(added.soupapes, 1);
    QCOMPARE(added.intSoupape, 1);
    QCOMPARE(added.notes, QStringLiteral("belt changed"));
    // The service that was there first must not have received the typing, which would happen if
    // closing stored the form in the wrong row.
    QCOMPARE(d->tableauDesMaintenances()[0].marque, QStringLiteral("First"));
}

void TestMaintComp::aBlankServiceSavedAtOnce()
{
    auto d = openLog({});
    // The log is empty and nothing has been typed, so the service stored is exactly what a blank
    // form yields: -1 in the four analyses, midnight as the working time and the current time as
    // its date.
    d->addRecord();
    QCOMPARE(d->countLineText(), Strings::localized("One revision", "Main", "?"));
    const Compresseur &c = d->tableauDesMaintenances().first();
    QCOMPARE(c.anHuile, -1.0f);
    QCOMPARE(c.anCO2, -1.0f);
    QCOMPARE(c.anCO, -1.0f);
    QCOMPARE(c.anH2O, -1.0f);
    for (const char *column : {"anHuile", "anCO2", "anCO", "anH2O"})
        QCOMPARE(cell(*d, 0, column), QStringLiteral("-"));
    // The time picker's blank is a defined midnight, which the card can show.
    QVERIFY(c.temps.isValid());
    // The comparison is made in local time, because midnight is a wall-clock value and would show
    // another hour in UTC wherever the zone has an offset.
    QCOMPARE(c.temps.toLocalTime().time(), QTime(0, 0));
    QCOMPARE(c.date, Clock::now().toUTC());
}

// A dash and -1 both mean that no analysis was made. The rows place the cut between -1.5, which is
// kept as a value, and -3, which becomes -1. Empty or unreadable text counts as a measured 0 and
// not as a missing analysis.
void TestMaintComp::analysisRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dash") << "-" << -1.0f << "-";
    QTest::newRow("-1") << "-1" << -1.0f << "-";
    QTest::newRow("-3") << "-3" << -1.0f << "-";
    QTest::newRow("-7.5") << "-7.5" << -1.0f << "-";
    QTest::newRow("-1.5 keeps itself") << "-1.5" << -1.5f << "-1.5";
    QTest::newRow("-0,5 with a comma") << "-0,5" << -0.5f << "-0.5";
    QTest::newRow("empty") << "" << 0.0f << "0";
    QTest::newRow("not a number") << "abc" << 0.0f << "0";
    QTest::newRow("decimal comma") << "2,5" << 2.5f << "2.5";
}

void TestMaintComp::analysisRule()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    auto d = openLog({service("A")});
    type(*d, "anHuileField", typed);
    d->updateRecord();
    QCOMPARE(d->tableauDesMaintenances().first().anHuile, stored);
    // Showing the row again fills the field from the stored number. The text compared next is thus
    // the formatted value, as with "-0,5", which comes back as "-0.5", and not what was typed.
    d->selectAndShow(0, true);
    QCOMPARE(control<QLineEdit>(*d, "anHuileField")->text(), shown);
}

void TestMaintComp::reloadedAnalysesStayInTheirFields()
{
    // CO2 and CO get different values, 4 and 2, so that a form which swapped the two fields on
    // loading or storing would be noticed. With equal values the test would pass regardless.
    Compresseur c = service("A", 4);
    c.anCO = 2;
    auto d = openLog({c});
    d->updateRecord();
    QCOMPARE(d->tableauDesMaintenances().first().anCO2, 4.0f);
    QCOMPARE(d->tableauDesMaintenances().first().anCO, 2.0f);
}

// The rows share one record that is changed from row to row, and each row keeps a copy of its
// state at that point. The order therefore matters: a setting stays in force for later rows until
// it is changed or the record is built anew.
void TestMaintComp::listCells_data()
{
    QTest::addColumn<Compresseur>("record");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("shown");
    const QString check = Strings::localized("Check", "Main", "N/A");
    Compresseur c = service("A", 4);
    QTest::newRow("CO2 in ml/m³") << c << "anCO2" << "4 ml/m³";
    c.anCO2Unit = 1;
    QTest::newRow("CO2 in ppm") << c << "anCO2" << "4 ppm";
    c.anCO2Unit = 7;
    QTest::newRow("CO2 of an unknown unit") << c << "anCO2" << "4";
    c.anCO2 = -0.5f;
    // Unit 0 is put back here, since the row before left the unknown unit 7, with which no unit is
    // printed.
    c.anCO2Unit = 0;
    QTest::newRow("-0.5 is a value") << c << "anCO2" << "-0.5 ml/m³";
    c.anHuile = 0.1f;
    QTest::newRow("oil") << c << "anHuile" << "0.1 mg/m³";
    c = service("A");
    // The kind of filter work is set while the filter switch is still off, so the cell must stay
    // empty. The next row turns the switch on and the same kind then shows as a replacement.
    c.operationFiltre = 1;
    QTest::newRow("filter work without the switch") << c << "filtreAir" << "";
    c.filtreAir = 1;
    QTest::newRow("filter replaced") << c << "filtreAir"
                                     << Strings::localized("TableView replacement", "Compresseur", "N/A");
    c.soupapes = 1;
    c.intSoupape = 3;
    QTest::newRow("valves re-set") << c << "soupapes" << Strings::localized("TableView retarage", "Compresseur", "N/A");
    // A switch value other than 1 gives an empty cell, so the test is for equality with 1 and not
    // for being non-zero.
    c.vidange = 2;
    QTest::newRow("only 1 is a check") << c << "vidange" << "";
    c.vidange = 1;
    QTest::newRow("oil change") << c << "vidange" << check;
}

void TestMaintComp::listCells()
{
    QFETCH(Compresseur, record);
    QFETCH(QString, column);
    QFETCH(QString, shown);
    auto d = openLog({record});
    QCOMPARE(cell(*d, 0, column.toLatin1().constData()), shown);
    // The colour is asked for by column name alone, with no record, so the oil change column is
    // green whatever the row holds.
    QCOMPARE(MaintComp::serviceCellColor(QStringLiteral("vidange")), QColor::fromRgbF(0, 1, 0));
}

void TestMaintComp::dependentEnablingKeepsTheValues()
{
    Compresseur c = service("A");
    // A fitted cartridge disables the charcoal and sieve switches. Charcoal is set as well, to
    // show that a disabled switch still displays its value and does not lose it.
    c.cartouche = 1;
    c.charbon = 1;
    auto d = openLog({c});
    QVERIFY(!control<Switch>(*d, "charbonSwitch")->isEnabled());
    QVERIFY(control<Switch>(*d, "charbonSwitch")->isChecked());
    QVERIFY(!control<RadioGroup>(*d, "typeHuileMatrix")->isEnabled());
    // This click turns the cartridge off, which frees the switches that depend on it. The next one
    // turns the oil change on, which enables the choice of oil type.
    control<Switch>(*d, "cartoucheSwitch")->click();
    control<Switch>(*d, "vidangeSwitch")->click();
    QVERIFY(control<Switch>(*d, "tamisSwitch")->isEnabled());
    QVERIFY(control<RadioGroup>(*d, "typeHuileMatrix")->isEnabled());
    d->updateRecord();
    // The charcoal value has been through disabling, enabling and storing, and must still be 1.
    QCOMPARE(d->tableauDesMaintenances().first().charbon, 1);
}

void TestMaintComp::opensOnTheFirstServiceAndDeleteBlanksTheForm()
{
    auto d = openLog({service("First"), service("Second"), service("Third")});
    QCOMPARE(d->selectedRow(), 0);
    QCOMPARE(control<QLineEdit>(*d, "marqueField")->text(), QStringLiteral("First"));
    d->selectAndShow(1, true);
    // The answer has to be queued before deleteRecords, which asks for confirmation. Answer 0 lets
    // the deletion go ahead, as the fall from three services to two shows.
    Alert::enqueueAnswer(0);
    d->deleteRecords();
    QCOMPARE(d->tableauDesMaintenances().size(), 2);
    // No neighbouring row is selected after a deletion, so the blank form is not tied to one of
    // the services left.
    QCOMPARE(d->selectedRow(), -1);
    QCOMPARE(control<QLineEdit>(*d, "marqueField")->text(), QString());
    // A blank form shows the bare number -1 here, whereas a stored -1 shown again from a record
    // reads as a dash.
    QCOMPARE(control<QLineEdit>(*d, "anCO2Field")->text(), QStringLiteral("-1"));
}

void TestMaintComp::toolbars()
{
    auto d = openLog({});
    QCOMPARE(d->toolbarDefaultItemIdentifiers(d->editToolbar()).mid(0, 4),
             QStringList({"saveDocument", "addService", "blankFields", "synthese"}));
    QCOMPARE(d->toolbarDefaultItemIdentifiers(d->listToolbar()).mid(3, 2), QStringList({"addService", "deleteService"}));
    // With no service in the log there is nothing to print, delete or summarise. The identifier is
    // passed as the message, so a failure names the item.
    for (const char *id : {"imprimer", "deleteService", "synthese"}) {
        ToolbarItem item{QLatin1String(id)};
        QVERIFY2(!d->validateToolbarItem(&item), id);
    }
    d->addRecord();
    ToolbarItem print{QStringLiteral("imprimer")};
    QVERIFY(d->validateToolbarItem(&print));
}

// Both services come from a file of the oldest version; make and model are the first service's only.
void TestMaintComp::cardOfTwoServices()
{
    // CO2 is 0 and not -1, so it counts as an analysis made and the card has to print "0 ppm".
    Compresseur first = service("Alpha", 0);
    first.anCO2Unit = 1;
    first.vidange = 1;
    first.typeHuile = 1;
    first.cartouche = 1;
    first.charbon = 1;
    first.soupapes = 1;
    // The valve work 5 has no wording of its own on the card, which then prints the word for
    // valves alone.
    first.intSoupape = 5;
    // The card leaves out an oil analysis of -0.5, although the list treats the same number as a
    // value in its CO2 cell.
    first.anHuile = -0.5f;
    Compresseur second = service("Beta");
    second.modele = QStringLiteral("M2");
    // The oil type is set without an oil change. The card must ignore it, which is why the mineral
    // oil wording is counted once further down.
    second.typeHuile = 1;
    second.charbon = 1;
    auto d = std::make_unique<MaintComp>();
    QVERIFY(d->loadDataRepresentation(ServiceFixtures::compressorArchiveAtVersion({first, second}, 0),
                                      MaintComp::documentTypeName()));
    d->showWindows();

    const AttributedText card = d->synthesis();
    const QString text = card.string();
    const auto word = [](const char *key) { return Strings::localized(key, "Compresseur", "?"); };
    QVERIFY(text.startsWith(word("Inventory") + word("Trade mark") + "Alpha" + word("Model") + "M1\r\r"
                            + QString(30, u'-') + "\r" + word("Service") + "1\r"));
    QVERIFY(!text.contains(u"Beta") && !text.contains(u"M2"));
    // The shorter dashed line closes each service. The 30-dash line under the model is not
    // counted, because the pattern requires a carriage return right after the shorter run.
    QCOMPARE(text.count(QStringLiteral("\r--------------------\r")), 2);
    // The date comes from the service date and the hours from the working time, not from the 9:00
    // in that date.
    QVERIFY(text.contains(word("Service") + "1\r" + word("Date") + "02/04/2025" + word("Time") + "01 h 30 min."));
    // First service: mineral oil, the cartridge without its charcoal, the valve word alone, CO2 0 in ppm.
    QVERIFY(text.contains(word("Operations") + word("Vidange mineral") + word("Cardridge") + word("Valves")
                          + word("Analyzes") + word("Analyse CO2") + "0 ppm" + word("Remarks")));
    QVERIFY(!text.contains(word("Analyse huile")));
    // Second service: no oil change, the charcoal without the cartridge.
    QVERIFY(text.contains("\r--------------------\r" + word("Service") + "2\r"));
    QVERIFY(text.contains(word("Operations") + word("Charcoal") + word("Analyzes") + word("Remarks")));
    QCOMPARE(text.count(word("Vidange mineral")), 1);
    QVERIFY(text.contains("\r--------------------\r\rFile dir : "));

    // The "Service" heading: red, underlined but for its last character.
    const QString heading = word("Service");
    const auto &pieces = card.pieces();
    // The heading is stored as two pieces, split before its last character, so the search is for
    // the text without that character and the next piece holds the rest.
    const auto at = std::find_if(pieces.begin(), pieces.end(), [&](const auto &p) { return p.text == heading.chopped(1); });
    QVERIFY(at != pieces.end());
    QCOMPARE(at->attributes, TextAttributes::underlined(NamedColor::Red));
    QCOMPARE((at + 1)->text, heading.right(1));
    QCOMPARE((at + 1)->attributes, TextAttributes::colored(NamedColor::Red));

    d->openCard();
    QVERIFY(d->cardText()->toPlainText().startsWith(word("Inventory")));
    // Lookups that failed while the card was built are collected, and those in the Compresseur
    // table fail the test with their key. Other tables are left aside.
    for (const auto &[table, key] : Strings::missingLookups())
        QVERIFY2(table != u"Compresseur", qPrintable(key));
}

void TestMaintComp::cardHeadingOfNoText()
{
    AttributedText text;
    CompresseurCard::appendHeading(text, QString());
    QVERIFY(text.isEmpty());
    // The split before the last character is at its limits here: an empty heading must add
    // nothing, and with a single letter the underlined part is empty and the letter is the whole
    // text.
    CompresseurCard::appendHeading(text, QStringLiteral("S"));
    QCOMPARE(text.string(), QStringLiteral("S"));
}

void TestMaintComp::ownWriterFixtureReSavesByteForByte()
{
    const QString path = ServiceFixtures::fixturePath(QStringLiteral("compresseur-two-services.compresseur"));
    // The block runs only when fixtures are being rewritten. It makes the file through the form
    // and the document's writer, after which the usual checks are run on the new file.
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openLog({});
        type(*d, "marqueField", QStringLiteral("Alpha"));
        control<DatePicker>(*d, "dateField")->setDateValue(QDateTime(QDate(2025, 4, 2), QTime(9, 0), QTimeZone::utc()));
        d->addRecord();
        d->addRecord();
        // The second addRecord selected the second service, so 12 goes there. The check on index 1
        // below relies on it.
        type(*d, "anCO2Field", QStringLiteral("12"));
        d->updateRecord();
        QVERIFY(d->writeToFile(path, MaintComp::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    auto d = openLog({});
    QVERIFY(d->loadDataRepresentation(bytes, MaintComp::documentTypeName()));
    QCOMPARE(d->tableauDesMaintenances().size(), 2);
    QCOMPARE(d->tableauDesMaintenances()[1].anCO2, 12.0f);
    // Loading and saving must give back the same bytes, so a field lost, reordered or rounded on
    // the way would show.
    QCOMPARE(d->dataRepresentationOfType(MaintComp::documentTypeName()), bytes);
}

void TestMaintComp::pagesFitTheScreen()
{
    auto d = openLog({service("A")});
    d->openEditWindow();
    // Page 1 comes last, so it too is measured after a change of page and not just as the window
    // opened.
    for (int page : {2, 3, 1}) {
        d->goPage(page);
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        // The frame geometry includes the title bar and borders. Of the 768 pixels of height 40
        // are held back, which leaves 728 for the window.
        QVERIFY2(d->editWindow()->frameGeometry().height() <= 768 - 40, qPrintable(QString::number(page)));
    }
    d->closeEditWindow();
}

// The windows need a QApplication, which this macro creates. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMaintComp)
#include "tst_MaintComp.moc"
