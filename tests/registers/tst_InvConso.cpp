// The consumables inventory through its real windows: the blank form and its hidden date, the list's fill
// level and colours, the toolbars without a save item, the card and a file of its own writer.
#include "registers/ConsommablesLayout.h"
#include "registers/InvConso.h"

#include "FreshDefaults.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/Switch.h"
#include "support/InventoryFixtures.h"
#include "RecordFixtures.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimeZone>
#include <QtTest>

namespace {

// The pinned present of the whole run, in UTC. Dates stamped by the windows can then be compared
// exactly, down to the edition date printed on the card.
const QDateTime kNow(QDate(2026, 7, 2), QTime(12, 0), QTimeZone::utc());

// Leaving out full keeps reserveMax at 0, the case in which the fill level divides by 1. The
// inventory date is always set, so a test that finds it hidden or blank knows the record did hold
// one.
Consommables part(const char *reference, float stock, float reserve, float full = 0)
{
    Consommables c;
    c.reference = QString::fromUtf8(reference);
    c.stock = stock;
    c.reserve = reserve;
    c.reserveMax = full;
    c.dateInventaire = kNow;
    return c;
}

constexpr auto openInventory = RegisterWindowTesting::open<InvConso, Consommables>;
using RegisterWindowTesting::control;

} // namespace

// QtTest runs the private slots in declaration order, with init() and cleanup() around each one
// and around each data row. A test must therefore build its own window and may not rely on what an
// earlier one left.
class TestInvConso : public QObject {
    Q_OBJECT
private slots:
    // Passing kNow again matters: blankFormHidesTheInventoryDate() moves the fixed clock a day on,
    // and the card test later expects 2 July.
    void init() { RegisterWindowTesting::freshSlot(kNow); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void blankFormHidesTheInventoryDate();
    void listCellsAndColours_data();
    void listCellsAndColours();
    void theFillLevelColumnSortsByItsNumber();
    void toolbars();
    void cardOfTwoItems();
    void ownWriterFixtureReSavesByteForByte();
    void everyTextHasAnEntryAndTheWindowsFitTheScreen();
};

void TestInvConso::blankFormHidesTheInventoryDate()
{
    auto d = openInventory({part("Joint", 3, 2, 10), part("Graisse", 1, 1)});
    QCOMPARE(d->selectedRow(), 0);   // opens with the first item
    QCOMPARE(d->form()->shown(QStringLiteral("referenceField")).toString(), QStringLiteral("Joint"));
    d->addRecord();
    // Two records occupy rows 0 and 1, so the added one lands at the end, as row 2, and becomes
    // the selection.
    QCOMPARE(d->selectedRow(), 2);
    const Consommables &fresh = d->tableauDesConsommables().last();
    QCOMPARE(fresh.stock, 0.0f);
    QCOMPARE(fresh.reserveMax, 0.0f);
    // 1 means that no inventory date is kept. The record is stamped with the current time all the
    // same, and only the picker and its button are hidden.
    QCOMPARE(fresh.noInventaire, 1);
    QCOMPARE(fresh.dateInventaire, kNow);
    auto *date = control<DatePicker>(*d, QStringLiteral("dateInventaireField"));
    auto *now = control<QPushButton>(*d, QStringLiteral("dateNowBtn"));
    // isHidden() reads the widget's own flag. isVisible() would also be false for a control whose
    // window is not on screen.
    QVERIFY(date->isHidden() && now->isHidden());
    control<Switch>(*d, QStringLiteral("noInventaireSwitch"))->setChecked(false);
    QVERIFY(!date->isHidden() && !now->isHidden());
    date->setDateValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    // The picker holds 2020 and the record holds kNow, so a result of kNow plus one day can only
    // come from reading the clock at the click.
    Clock::setFixedNow(kNow.addDays(1));
    now->click();
    QCOMPARE(date->dateValue(), kNow.addDays(1));
    // Typed with a decimal comma and expected back as 2.5, which a float holds exactly, so the
    // comparison needs no tolerance.
    d->form()->show(QStringLiteral("stockField"), QStringLiteral("2,5"));
    d->updateRecord();
    QCOMPARE(d->tableauDesConsommables().last().stock, 2.5f);
    d->blankFields();
    QCOMPARE(d->selectedRow(), -1);
}

// The fill level is stock / reserveMax * 100 with six decimals: 1 of 10 gives 10, 2 of 4 gives 50,
// and 3 with no full reserve gives 3 / 1 * 100 = 300. The colours depend on stock against reserve
// instead: below it both cells take the short colour, at it only the reference turns brown, above
// it both are gray.
void TestInvConso::listCellsAndColours_data()
{
    QTest::addColumn<float>("stock");
    QTest::addColumn<float>("reserve");
    QTest::addColumn<float>("full");
    QTest::addColumn<QColor>("reference");
    QTest::addColumn<QColor>("stockColour");
    QTest::addColumn<QString>("fill");
    // QColor compares its stored components, so the expected colour is built from the float
    // values; a close 8-bit colour could compare unequal.
    const QColor shortColour = QColor::fromRgbF(1.0f, 0.502f, 0.455f);
    const QColor gray = Colors::named(NamedColor::Gray);
    QTest::newRow("below the reserve") << 1.0f << 2.0f << 10.0f << shortColour << shortColour << "10.000000";
    QTest::newRow("at the reserve") << 2.0f << 2.0f << 4.0f << Colors::named(NamedColor::SystemBrown) << gray
                                    << "50.000000";
    QTest::newRow("above, no full reserve: divides by 1") << 3.0f << 2.0f << 0.0f << gray << gray << "300.000000";
}

void TestInvConso::listCellsAndColours()
{
    QFETCH(float, stock);
    QFETCH(float, reserve);
    QFETCH(float, full);
    QFETCH(QColor, reference);
    QFETCH(QColor, stockColour);
    QFETCH(QString, fill);
    Consommables c = part("Joint", stock, reserve, full);
    // Set so that the date cell must come out empty even though part() stored kNow.
    c.noInventaire = 1;
    auto d = openInventory({c});
    const auto cell = [&](const char *id) { return RegisterWindowTesting::cellIndex(*d, 0, QLatin1String(id)); };
    QCOMPARE(cell("reference").data(Qt::ForegroundRole).value<QBrush>().color(), reference);
    QCOMPARE(cell("stock").data(Qt::ForegroundRole).value<QBrush>().color(), stockColour);
    // An invalid variant means the model sets no colour at all, so the stock colours stay out of
    // the other columns.
    QVERIFY(!cell("marque").data(Qt::ForegroundRole).isValid());
    QCOMPARE(cell("progress").data().toString(), fill);
    // No inventory date kept: an empty cell, though the record holds a date.
    QCOMPARE(cell("dateInventaire").data().toString(), QString());
}

void TestInvConso::theFillLevelColumnSortsByItsNumber()
{
    // The levels are 25, 150 and 50. Sorted downwards as text they would give half, quarter, over;
    // sorted by stock alone, over, quarter, half. Only a sort on the computed number gives the
    // expected order.
    auto d = openInventory({part("quarter", 25, 0, 100), part("over", 150, 0, 100), part("half", 5, 0, 10)});
    // The first click sorts downwards. The order is then read from the records themselves, not
    // from the view.
    d->clickColumn(QStringLiteral("progress"));
    QStringList order;
    for (const Consommables &c : d->tableauDesConsommables())
        order.append(c.reference);
    QCOMPARE(order, QStringList({"over", "half", "quarter"}));
}

void TestInvConso::toolbars()
{
    auto d = openInventory({});
    QVERIFY(!d->listToolbar()->itemIdentifiers().contains(QStringLiteral("saveDocument")));
    QCOMPARE(d->editToolbar()->itemIdentifiers().first(), QStringLiteral("addPart"));
    // These three act on existing items, so an empty list disables them. The id passed as the
    // message tells which one failed.
    for (const char *id : {"imprimer", "deletePart", "synthese"})
        QVERIFY2(!d->listToolbar()->itemWithIdentifier(QLatin1String(id))->isEnabled(), id);
    QVERIFY(d->listToolbar()->itemWithIdentifier(QStringLiteral("addPart"))->isEnabled());
}

void TestInvConso::cardOfTwoItems()
{
    Consommables a = part("Joint", 3, 2);
    a.marque = QStringLiteral("Apeks");
    a.notes = QStringLiteral("Torique 2-015");
    Consommables b = part("Graisse", 2.5f, 1);
    auto d = openInventory({a, b});
    // Labels come from the string table, so the expected card follows the language in use.
    const auto word = [](const char *key) { return Strings::localized(key, "Consommables", "error !"); };
    const QString sep = QStringLiteral("\r\r--------------------");
    const QString blockA = word("Reference") + "Joint" + word("Trade mark") + "Apeks" + word("Use") + word("Quantity")
                           + "3" + word("Location") + word("Remarks") + "Torique 2-015";
    // An empty field keeps its label: this item has no trade mark, use or remarks. The quantity is
    // printed with a point, 2.5, although the form is typed with a comma.
    const QString blockB = word("Reference") + "Graisse" + word("Trade mark") + word("Use") + word("Quantity") + "2.5"
                           + word("Location") + word("Remarks");
    // Nothing follows "File dir : " because the document has no file name yet.
    QCOMPARE(d->synthesis().string(), word("Inventory") + sep + blockA + sep + blockB + QStringLiteral("\rFile dir : ")
                                          + QStringLiteral("\r\rEdition date : 2026-07-02 12:00:00 +0000"));
    const AttributedText card = d->synthesis();
    QCOMPARE(card.pieces().first().attributes, TextAttributes::colored(NamedColor::Brown));
    // The separator belongs to the item's black piece, not to the brown heading before it.
    QVERIFY(card.pieces().at(1).text.startsWith(sep));
    QCOMPARE(card.pieces().at(1).attributes, TextAttributes::colored(NamedColor::Black));
}

void TestInvConso::ownWriterFixtureReSavesByteForByte()
{
    const QString path = InventoryFixtures::fixturePath(QStringLiteral("consommables-own-writer.consommables"));
    // In rewriting mode the fixture is made again through the form, as a user would fill it in.
    // The checks below run in both modes, so a new file is verified at once.
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openInventory({});
        d->addRecord();
        d->form()->show(QStringLiteral("referenceField"), QStringLiteral("Joint torique"));
        d->form()->show(QStringLiteral("stockField"), QStringLiteral("12"));
        d->form()->show(QStringLiteral("reserveMaxField"), QStringLiteral("20"));
        d->updateRecord();
        d->addRecord();
        d->form()->show(QStringLiteral("referenceField"), QStringLiteral("Graisse silicone"));
        d->updateRecord();
        QVERIFY(d->writeToFile(path, InvConso::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    auto d = openInventory({});
    QVERIFY(d->loadDataRepresentation(bytes, InvConso::documentTypeName()));
    QCOMPARE(d->tableauDesConsommables().size(), 2);
    QCOMPARE(d->tableauDesConsommables().first().stock, 12.0f);
    // Loading and saving without an edit must give back the same bytes; a lost field, a changed
    // type or another order shows up here.
    QCOMPARE(d->dataRepresentationOfType(InvConso::documentTypeName()), bytes);
}

void TestInvConso::everyTextHasAnEntryAndTheWindowsFitTheScreen()
{
    auto d = openInventory({part("Joint", 1, 2, 4), part("Graisse", 2, 2)});
    d->openEditWindow();
    for (int page : {1, 2}) {
        d->goPage(page);
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        QVERIFY(d->editWindow()->frameGeometry().height() <= 768 - 40);
    }
    // The values are thrown away. Reading each cell makes the model look up its texts, so that a
    // missing one is recorded.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < d->tableModel()->columnCount(); ++column)
            d->tableModel()->index(row, column).data();
    d->openCard();
    QVERIFY(d->listWindow()->frameGeometry().width() <= 1366);
    // Has to come last: it reports only the lookups made so far by the form, the cells and the
    // card.
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>{}));
}

// The class is declared in a .cpp file, so its generated moc code has to be included below.
QTEST_MAIN(TestInvConso)
#include "tst_InvConso.moc"
