// The equipment inventory through its real windows: the blank form, the switches, the gauge, the list's
// cells and colours, the gauge sort, the drops it refuses, the card and a file of its own writer.
#include "registers/InvMateriel.h"
#include "registers/MaterielCard.h"
#include "registers/MaterielLayout.h"

#include "FreshDefaults.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LevelIndicator.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/Switch.h"
#include "settings/ReferenceLists.h"
#include "support/InventoryFixtures.h"
#include "RecordFixtures.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 7, 2), QTime(12, 0), QTimeZone::utc());
// Midnight in UTC, the same zone as kNow, so the day counts behind the gauge do not depend on the
// machine's zone.
QDateTime utc(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), QTimeZone::utc()); }
// Midnight in local time, unlike utc(). QDateTime compares instants, so outside UTC this is not
// equal to utc(1900, 1, 1).
QDateTime blank1900() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0)); }

// Tests that do not look at the dates pass {}, which gives invalid ones. Fields not set here keep
// the defaults of Materiel, so a test that depends on a switch sets it itself.
Materiel item(const char *no, const QDateTime &last, const QDateTime &next)
{
    Materiel m;
    m.matosNo = QString::fromUtf8(no);
    m.lastRevision = last;
    m.nextRevision = next;
    m.quantiteMatos = 1;
    return m;
}

constexpr auto openInventory = RegisterWindowTesting::open<InvMateriel, Materiel>;
using RegisterWindowTesting::control;

// Lists the card numbers in record order. Tests give items telling numbers such as "A" or "past"
// and can then check a deletion, a sort or a refused drop with one comparison.
QStringList numbers(const InvMateriel &d)
{
    QStringList n;
    for (const Materiel &m : d.inventaireDuMatos())
        n.append(m.matosNo);
    return n;
}

} // namespace

// Each slot, and each row of a data-driven one, starts from init() with the clock at kNow and ends
// in cleanup(). Answers to alerts are queued inside the test that needs them.
class TestInvMateriel : public QObject {
    Q_OBJECT
private slots:
    void init() { RegisterWindowTesting::freshSlot(kNow); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void everyControlOfTheFieldTableIsInTheWindowFile();
    void addOnAnEmptyInventoryMakesABlankItem();
    void aBlankFormAfterAFilledOneCarriesNoDateOver();
    void openingShowsTheFirstItemAndDeleteBlanksTheForm();
    void switchesShowAndHideTheirFields();
    void formGauge_data();
    void formGauge();
    void outOfDateIsRedOverItsFirst27Characters();
    void listCellsAndColours_data();
    void listCellsAndColours();
    void theGaugeColumnSortsByTheShare();
    void dropsOfTheMaterielTypeAreRefused();
    void cardOfTwoItems();
    void aShopTypedGrowsItsListWithoutAnUpdate();
    void toolbarsOnAnEmptyInventory();
    void ownWriterFixtureReSavesByteForByte();
    void everyTextHasAnEntryAndTheWindowsFitTheScreen();
};

void TestInvMateriel::everyControlOfTheFieldTableIsInTheWindowFile()
{
    auto d = openInventory({});
    QCOMPARE(d->form()->missingControls(), QStringList());
    // Besides the names in the field table, the three gauge outputs are fetched with the widget
    // types that formGauge() reads.
    QVERIFY(control<LevelIndicator>(*d, "tempsProgress"));
    QVERIFY(control<QLabel>(*d, "pourcentageRevField") && control<QLabel>(*d, "delaiDepasseField"));
}

void TestInvMateriel::addOnAnEmptyInventoryMakesABlankItem()
{
    auto d = openInventory({});
    d->addRecord();
    QCOMPARE(d->inventaireDuMatos().size(), 1);
    QCOMPARE(d->selectedRow(), 0);
    const Materiel &m = d->inventaireDuMatos().first();
    // The number is the count of records before the addition plus one: 0 + 1.
    QCOMPARE(m.matosNo, QStringLiteral("1"));
    QCOMPARE(m.quantiteMatos, 1);
    QCOMPARE(m.equipState, 0);
    QCOMPARE(m.factureMatos, 0);
    // A new item starts without inspection. Code that fills in a tank has to clear this first, as
    // the fixture writer below does.
    QCOMPARE(m.noInspection, 1);
    QCOMPARE(m.bloc, 0);
    QCOMPARE(m.tiv, 0);
    // A blank revision date is 1 January 1900, not an invalid date. Both being equal is what keeps
    // the gauge of a new card at 0 %. The purchase date differs: it takes the current time.
    QCOMPARE(m.lastRevision, blank1900());
    QCOMPARE(m.nextRevision, blank1900());
    QCOMPARE(m.capaciteBloc, 0.0f);
    QCOMPARE(m.pressionService, 0);
    // QCOMPARE treats a null and an empty string as equal, so the difference is checked by hand:
    // the blank form stores an empty string, not a null one.
    QVERIFY(!m.valveRef.isNull() && m.valveRef.isEmpty());
    QCOMPARE(m.dateAchat, kNow);
    QCOMPARE(d->countLineText(), QStringLiteral("One card"));
    // Four records: the next card is 5, whatever numbers they carry.
    auto four = openInventory({item("12", {}, {}), item("3", {}, {}), item("7", {}, {}), item("9", {}, {})});
    four->addRecord();
    QCOMPARE(four->inventaireDuMatos().last().matosNo, QStringLiteral("5"));
}

void TestInvMateriel::aBlankFormAfterAFilledOneCarriesNoDateOver()
{
    // Every field that could leak into the next card gets a value that differs from its blank one.
    Materiel tank = item("1", utc(2024, 1, 1), utc(2025, 1, 1));
    tank.noInspection = 0;
    tank.bloc = 1;
    tank.tiv = 1;
    tank.firstRequalificationDate = utc(2010, 5, 1);
    tank.lastRequalification = utc(2020, 5, 1);
    tank.nextRequalification = utc(2025, 5, 1);
    tank.valveRef = QStringLiteral("DIN 300");
    tank.resultTIV = 2;
    auto d = openInventory({tank});
    // Proves that the form really shows the tank's date before the addition; without it the checks
    // below could pass with nothing to carry over.
    QCOMPARE(control<DatePicker>(*d, "lastRequalificationField")->dateValue(), utc(2020, 5, 1));
    d->addRecord();
    const Materiel &fresh = d->inventaireDuMatos().last();
    QCOMPARE(fresh.matosNo, QStringLiteral("2"));
    for (const QDateTime &date : {fresh.lastRevision, fresh.nextRevision, fresh.firstRequalificationDate,
                                  fresh.lastRequalification, fresh.nextRequalification})
        QCOMPARE(date, blank1900());
    QVERIFY(fresh.valveRef.isEmpty());
    QCOMPARE(fresh.resultTIV, 0);
    // Blanking the form for the new card must not write the blanks back into the record that was
    // selected before.
    QCOMPARE(d->inventaireDuMatos().first().valveRef, QStringLiteral("DIN 300"));
}

void TestInvMateriel::openingShowsTheFirstItemAndDeleteBlanksTheForm()
{
    auto d = openInventory({item("A", {}, {}), item("B", {}, {}), item("C", {}, {})});
    QCOMPARE(d->selectedRow(), 0);
    QCOMPARE(control<QLineEdit>(*d, "matosNoField")->text(), QStringLiteral("A"));
    d->selectAndShow(1, true);
    // Queued before the call because deleteRecords() asks for confirmation. Answer 0 lets the
    // deletion go through.
    Alert::enqueueAnswer(0);
    d->deleteRecords();
    QCOMPARE(numbers(*d), QStringList({"A", "C"}));
    QCOMPARE(d->selectedRow(), -1);
    // With nothing selected the form is a blank card, numbered from the records left: A and C make
    // two, so the next is 3.
    QCOMPARE(control<QLineEdit>(*d, "matosNoField")->text(), QStringLiteral("3"));
    // Erase deselects too.
    d->selectAndShow(0, true);
    d->blankFields();
    QCOMPARE(d->selectedRow(), -1);
}

void TestInvMateriel::switchesShowAndHideTheirFields()
{
    auto d = openInventory({item("1", {}, {})});
    d->openEditWindow();
    d->goPage(3);
    auto *none = control<Switch>(*d, "noInspectionSwitch");
    auto *bloc = control<Switch>(*d, "blocSwitch");
    auto *tiv = control<Switch>(*d, "tivSwitch");
    // Shown or hidden by the refresh, whichever page is on show.
    const auto shown = [&](const char *name) { return !control<QWidget>(*d, name)->isHidden(); };
    none->setChecked(false);
    bloc->setChecked(true);
    tiv->setChecked(false);
    // A tank shows its capacity and requalification fields and offers tivSwitch; the valve and
    // number fields wait for that switch.
    QVERIFY(shown("capaciteField") && shown("firstRequalificationField") && shown("tivSwitch"));
    QVERIFY(!shown("valveRefField") && !shown("noTIVField"));
    tiv->setChecked(true);
    QVERIFY(shown("valveRefField") && shown("nomTIVField"));
    // tivSwitch is still checked here, yet the valve field goes with the tank. tankMakerField and
    // resultTIVPopUp stay on show, so the fields do not all follow blocSwitch.
    bloc->setChecked(false);
    QVERIFY(!shown("tivSwitch") && !shown("capaciteField") && !shown("valveRefField"));
    QVERIFY(shown("tankMakerField") && shown("resultTIVPopUp"));
    bloc->setChecked(true);
    none->setChecked(true);   // never a tank without inspection
    // Hiding the two switches would not be enough: they must also be unchecked, or the update
    // below would store a tank that the form no longer shows.
    QVERIFY(!bloc->isChecked() && !tiv->isChecked());
    QVERIFY(!shown("blocSwitch") && !shown("tivSwitch") && !shown("lastRevisionField") && !shown("nextRevisionField"));
    d->updateRecord();
    QCOMPARE(d->inventaireDuMatos().first().bloc, 0);
    QCOMPARE(d->inventaireDuMatos().first().tiv, 0);
}

// The share is the time since the last revision over the time between the two dates. From 1
// January to noon on 2 July 2026 is 182.5 days of 365, so 50 %; starting a year earlier it is
// 547.5 of 365, so 150 % and out of date.
void TestInvMateriel::formGauge_data()
{
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("next");
    QTest::addColumn<bool>("noInspection");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("statusKey");
    QTest::newRow("half a year in") << utc(2026, 1, 1) << utc(2027, 1, 1) << false << "50 %" << "Elapsed time";
    QTest::newRow("past due") << utc(2025, 1, 1) << utc(2026, 1, 1) << false << "150 %" << "Out of date";
    // The interval is zero here, so the share has to be set to 0 instead of being divided.
    QTest::newRow("equal dates, as a blank card") << blank1900() << blank1900() << false << "0 %" << "Elapsed time";
    // About 126.5 of 128 years have passed, 98.8 %, which the label rounds up to 99 %. It is still
    // below 100 %, so the item is not reported as due.
    QTest::newRow("the 1900 blank and a real next date: not due") << blank1900() << utc(2028, 1, 1) << false << "99 %"
                                                                  << "Elapsed time";
    // The same dates as the past due row, which would give 150 %; the switch overrides both the
    // share and the status.
    QTest::newRow("no inspection: 0 whatever the dates") << utc(2025, 1, 1) << utc(2026, 1, 1) << true << "0 %"
                                                         << "Elapsed time";
}

void TestInvMateriel::formGauge()
{
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, next);
    QFETCH(bool, noInspection);
    QFETCH(QString, percent);
    QFETCH(QString, statusKey);
    Materiel m = item("1", last, next);
    m.noInspection = noInspection;
    auto d = openInventory({m});
    QCOMPARE(control<QLabel>(*d, "pourcentageRevField")->text(), percent);
    // The bar and the percentage label must come from the same share.
    QCOMPARE(control<LevelIndicator>(*d, "tempsProgress")->doubleValue(), d->shownShare());
    // The label holds rich text, so the status is searched for inside it, and escaped the way the
    // label needs it.
    QVERIFY(control<QLabel>(*d, "delaiDepasseField")->text().contains(
        Strings::localized(statusKey, "Materiel", "error !").toHtmlEscaped()));
    // The list's column reads the stored dates alone.
    const QString cell = InvMateriel::equipmentCell(m, QStringLiteral("progress"), kNow).toString();
    // Only equal dates give zero here. In the row without inspection the form shows 0 %, while the
    // list cell still holds a share above zero.
    QCOMPARE(cell == u"0.000000", last == next);
}

// The red covers at most 27 characters. "Out of date" has 11, so it stays in one red piece. The
// longer sentence is cut after "The inspection of this item", exactly 27 characters, and the rest
// carries no attributes.
void TestInvMateriel::outOfDateIsRedOverItsFirst27Characters()
{
    const QString shortText = QStringLiteral("Out of date");
    const AttributedText whole = InvMateriel::inspectionStatus(shortText, true);
    QCOMPARE(whole.pieces().size(), 1);
    QCOMPARE(whole.pieces().first().attributes, TextAttributes::colored(NamedColor::Red));
    const QString longText = QStringLiteral("The inspection of this item is out of date!");
    const AttributedText part = InvMateriel::inspectionStatus(longText, true);
    QCOMPARE(part.pieces().size(), 2);
    QCOMPARE(part.pieces().first().text, longText.left(27));
    QCOMPARE(part.pieces().last().attributes, TextAttributes());
    // With false nothing is coloured, however long the text is.
    QCOMPARE(InvMateriel::inspectionStatus(longText, false).pieces().first().attributes, TextAttributes());
}

// The code column feeds equipState or factureMatos, whichever the row is about; rows for other
// columns ignore it.
void TestInvMateriel::listCellsAndColours_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("noInspection");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("colour");
    // An invalid colour stands for a cell to which the model gives no foreground.
    const QColor none;
    QTest::newRow("next inspection without inspection") << "nextRevision" << 1 << 0 << "-" << none;
    QTest::newRow("invoice held") << "factureMatos" << 0 << 1 << "✔" << Colors::named(NamedColor::SystemGreen);
    // The green belongs to the column and not to the check mark, so an empty cell has it too.
    QTest::newRow("no invoice") << "factureMatos" << 0 << 0 << "" << Colors::named(NamedColor::SystemGreen);
    QTest::newRow("in service") << "equipState" << 0 << 0 << "In service" << QColor::fromRgbF(0.12f, 0.53f, 0.01f);
    QTest::newRow("to repair: orange") << "equipState" << 0 << 1 << "To be repaired" << Colors::named(NamedColor::Orange);
    QTest::newRow("to replace: orange") << "equipState" << 0 << 6 << "To be replaced" << Colors::named(NamedColor::Orange);
    QTest::newRow("lost: red") << "equipState" << 0 << 5 << "Lost" << Colors::named(NamedColor::Red);
    QTest::newRow("sold: blue") << "equipState" << 0 << 4 << "Sold" << Colors::named(NamedColor::Blue);
    // Known states run from 0 to 6. Another code is shown as its number, so the cell neither fails
    // nor passes for a real state.
    QTest::newRow("7 from a damaged file: the number, no colour") << "equipState" << 0 << 7 << "7" << none;
    QTest::newRow("card number: system brown") << "matosNo" << 0 << 0 << "12" << Colors::named(NamedColor::SystemBrown);
    QTest::newRow("gauge ignores the switch") << "progress" << 1 << 0 << "50.000000" << none;
}

void TestInvMateriel::listCellsAndColours()
{
    QFETCH(QString, column);
    QFETCH(int, noInspection);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QColor, colour);
    Materiel m = item("12", utc(2026, 1, 1), utc(2027, 1, 1));
    m.noInspection = noInspection;
    m.equipState = column == u"equipState" ? code : 0;
    m.factureMatos = column == u"factureMatos" ? code : 0;
    auto d = openInventory({m});
    const int section = d->tableModel()->columnForIdentifier(column);
    // An unknown identifier would lead to an invalid index, whose data is empty, and the failure
    // would then point at the text instead of the column name.
    QVERIFY(section >= 0);
    const QModelIndex cell = d->tableModel()->index(0, section);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
    const QVariant fg = cell.data(Qt::ForegroundRole);
    // Without a colour the variant itself must be invalid; reading a brush from it would give a
    // default colour and hide the difference.
    if (colour.isValid())
        QCOMPARE(fg.value<QBrush>().color(), colour);
    else
        QVERIFY(!fg.isValid());
}

void TestInvMateriel::theGaugeColumnSortsByTheShare()
{
    // Shares 25, 150 and 75 %; as texts "150..." would sort before "25...".
    auto d = openInventory({item("quarter", utc(2026, 5, 3), utc(2026, 11, 30)), item("past", utc(2025, 7, 2), utc(2026, 3, 2)),
                            item("three quarters", utc(2026, 1, 1), utc(2026, 9, 1))});
    d->clickColumn(QStringLiteral("progress"));   // descending
    QCOMPARE(numbers(*d), QStringList({"past", "three quarters", "quarter"}));
    // A second click on the same column turns the order round. In both cases the records
    // themselves are reordered, since numbers() reads them and not the view.
    d->clickColumn(QStringLiteral("progress"));
    QCOMPARE(numbers(*d), QStringList({"quarter", "three quarters", "past"}));
}

void TestInvMateriel::dropsOfTheMaterielTypeAreRefused()
{
    auto d = openInventory({item("A", {}, {}), item("B", {}, {})});
    // The type is announced and the table accepts drops, so the refusal has to come from the two
    // checks below and not from a missing drop target.
    QVERIFY(d->tableModel()->mimeTypes().contains(QStringLiteral("materiel")));
    QVERIFY(d->recordTable()->acceptDrops());
    QMimeData data;
    // The data carries the right type but only the header of a binary property list, without any
    // rows.
    data.setData(InvMateriel::MovedRowsUTI, QByteArray("bplist00"));
    // Must be registered before the call that logs it. QtTest fails a test whose expected message
    // never arrives, so this also checks that the refusal is logged.
    QTest::ignoreMessage(QtInfoMsg, "validate Drop 2");
    QVERIFY(!d->tableModel()->canDropMimeData(&data, Qt::CopyAction, 0, 0, {}));
    QTest::ignoreMessage(QtInfoMsg, "validate Drop 3");
    QVERIFY(!d->acceptDrop(&data, 0));
    QCOMPARE(numbers(*d), QStringList({"A", "B"}));
    // A refused drop must not mark the document as changed, or closing it could ask to save
    // nothing.
    QVERIFY(!d->isDocumentEdited());
}

void TestInvMateriel::cardOfTwoItems()
{
    Materiel tank = item("1", utc(2024, 1, 1), utc(2025, 1, 1));
    tank.noInspection = 0;
    tank.bloc = 1;
    // Chosen with a fraction to show that the card drops it.
    tank.capaciteBloc = 12.5f;
    tank.pressionService = 232;
    tank.dateAchat = QDateTime(QDate(2004, 3, 5), QTime(0, 0));
    tank.factureMatos = 1;
    Materiel regulator = item("2", utc(2024, 1, 1), utc(2025, 1, 1));
    regulator.noInspection = 1;
    regulator.bloc = 1;   // ignored: no inspection
    regulator.tiv = 1;
    // Neither 0 nor 1: on the card the invoice label is then followed by no value.
    regulator.factureMatos = 2;
    regulator.equipState = 7;
    regulator.notesMatos = QStringLiteral("Révisé");
    auto d = openInventory({tank, regulator});
    d->setFileName(QStringLiteral("/home/diver/matos.materiel"));
    const AttributedText card = d->synthesis();
    const QString sep = QStringLiteral("\r\r--------------------");
    // The blocks are taken from MaterielCard itself, so the comparison below checks only how the
    // card is put together. What a block says is checked after it.
    const QString a = MaterielCard::block(tank).string();
    const QString b = MaterielCard::block(regulator).string();
    QCOMPARE(card.string(), Strings::localized("Inventory", "Materiel", "error !") + sep + a + sep + b
                                + QStringLiteral("\rFile dir : /home/diver/matos.materiel")
                                + QStringLiteral("\r\rEdition date : 2026-07-02 12:00:00 +0000"));
    QVERIFY(card.pieces().at(1).text.startsWith(sep));
    QCOMPARE(card.pieces().at(1).attributes, TextAttributes::colored(NamedColor::Black));
    const QString label = [](const char *k) { return Strings::localized(k, "Materiel", "error !"); }("Capacity");
    // The capacity is cut to whole units, 12.5 to 12, while the record keeps its fraction.
    QVERIFY(a.contains(label + QStringLiteral("12")) && !a.contains(QStringLiteral("12.5")));
    // Dates in a block are written day first: 5 March 2004 becomes 05/03/2004, unlike the edition
    // date at the foot of the card.
    QVERIFY(a.contains(QStringLiteral("\rbloc")) && a.contains(QStringLiteral("05/03/2004")));
    QVERIFY(a.contains(Strings::localized("Facture", "Materiel", "") + QStringLiteral("Yes")));
    QVERIFY(!a.contains(Strings::localized("TIV No", "Materiel", "")));
    // Without inspection: straight from the invoice to the state, which a code of 7 leaves empty.
    QVERIFY(b.contains(Strings::localized("Facture", "Materiel", "") + Strings::localized("Equipment state", "Materiel", "")
                       + Strings::localized("Remarks", "Materiel", "") + QStringLiteral("Révisé")));
}

void TestInvMateriel::aShopTypedGrowsItsListWithoutAnUpdate()
{
    auto d = openInventory({item("1", {}, {})});
    auto *shop = d->form()->control(QStringLiteral("lieuAchatMatosField"));
    QVERIFY(shop);
    d->form()->show(QStringLiteral("lieuAchatMatosField"), QStringLiteral("Plongée Shop"));
    // Leaving the combo with a new name asks whether to keep it; answer 0 adds it. The answer must
    // be waiting before editing ends.
    Alert::enqueueAnswer(0);
    d->endEditingCombo(QStringLiteral("lieuAchatMatosField"));
    QCOMPARE(ReferenceLists::tableauDesMagasins().entries(), QStringList({"Plongée Shop"}));
    // The new name reaches the stored defaults as well as the list in memory, so it outlives the
    // window.
    QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("magasins")), QStringList({"Plongée Shop"}));
    // Null, not just empty: nothing from the form has been written to the record. The shop list
    // grows on its own, and the item changes only with updateRecord().
    QVERIFY(d->inventaireDuMatos().first().lieuAchatMatos.isNull());
    QVERIFY(!d->isDocumentEdited());
    d->updateRecord();
    QCOMPARE(d->inventaireDuMatos().first().lieuAchatMatos, QStringLiteral("Plongée Shop"));
}

void TestInvMateriel::toolbarsOnAnEmptyInventory()
{
    auto d = openInventory({});
    for (const char *id : {"imprimer", "deleteMatos", "synthese"})
        QVERIFY2(!d->listToolbar()->itemWithIdentifier(QLatin1String(id))->isEnabled(), id);
    // Adding and saving make sense without any item, so they stay enabled. This list does offer
    // saveDocument, which the consumables list leaves out.
    for (const char *id : {"addMatos", "saveDocument"})
        QVERIFY2(d->listToolbar()->itemWithIdentifier(QLatin1String(id))->isEnabled(), id);
    // The buttons must follow the number of records, so one addition is enough to enable printing.
    d->addRecord();
    QVERIFY(d->listToolbar()->itemWithIdentifier(QStringLiteral("imprimer"))->isEnabled());
}

void TestInvMateriel::ownWriterFixtureReSavesByteForByte()
{
    const QString path = InventoryFixtures::fixturePath(QStringLiteral("materiel-own-writer.materiel"));
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openInventory({});
        d->addRecord();
        d->form()->show(QStringLiteral("typeMatosField"), QStringLiteral("Bloc"));
        // A new card starts without inspection, which excludes a tank, so this switch is cleared
        // before blocSwitch is set.
        d->form()->show(QStringLiteral("noInspectionSwitch"), 0);
        d->form()->show(QStringLiteral("blocSwitch"), 1);
        d->form()->show(QStringLiteral("capaciteField"), QStringLiteral("12,5"));
        // Commits the form before the next addRecord() blanks it; otherwise the typed values would
        // not be in the saved file.
        d->updateRecord();
        d->addRecord();
        d->form()->show(QStringLiteral("typeMatosField"), QStringLiteral("Détendeur"));
        d->updateRecord();
        QVERIFY(d->writeToFile(path, InvMateriel::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    auto d = openInventory({});
    QVERIFY(d->loadDataRepresentation(bytes, InvMateriel::documentTypeName()));
    QCOMPARE(numbers(*d), QStringList({"1", "2"}));
    // Typed as "12,5" and exact as a float. The fraction that the printed card drops has to
    // survive in the file.
    QCOMPARE(d->inventaireDuMatos().first().capaciteBloc, 12.5f);
    QCOMPARE(d->dataRepresentationOfType(InvMateriel::documentTypeName()), bytes);
    // The same valid bytes are refused under another document type, so the type name is checked
    // and not only the content.
    QVERIFY(!d->loadDataRepresentation(bytes, QStringLiteral("Consommables")));
}

void TestInvMateriel::everyTextHasAnEntryAndTheWindowsFitTheScreen()
{
    QList<Materiel> items;
    // Covers all seven known states. Odd codes turn bloc, tiv and factureMatos on and even codes
    // turn them off, so one set of items takes the card through blocks with and without them. The
    // dates are past due, which brings in the out of date text too.
    for (int code = 0; code <= 6; ++code) {
        Materiel m = item("1", utc(2025, 1, 1), utc(2026, 1, 1));
        m.equipState = code;
        m.noInspection = 0;
        m.bloc = m.tiv = m.factureMatos = code % 2;
        items.append(m);
    }
    auto d = openInventory(items);
    d->openEditWindow();
    for (int page : {1, 2, 3}) {
        // Each page is measured while it is on show. The height limit is 768 - 40 = 728.
        d->goPage(page);
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        QVERIFY(d->editWindow()->frameGeometry().height() <= 768 - 40);
    }
    // Only the side effect counts: each read looks up the texts of that cell.
    for (int row = 0; row < items.size(); ++row)
        for (int column = 0; column < d->tableModel()->columnCount(); ++column)
            d->tableModel()->index(row, column).data();
    // Building the card adds the lookups of its labels, so it has to come before the final check.
    d->openCard();
    QVERIFY(d->listWindow()->frameGeometry().width() <= 1366);
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>{}));
}

QTEST_MAIN(TestInvMateriel)
#include "tst_InvMateriel.moc"
