// The structure directory through its real windows: the blank form and Erase, typed numbers and prices, the
// kind popup, rating words and colours, the card, the toolbars (a save item that can be put back), and a file
// of its own writer.
#include "directories/AdressesStruct.h"
#include "directories/StructuresLayout.h"
#include "support/DirectoryFixtures.h"

#include "FreshDefaults.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/Strings.h"
#include "platform/ToolbarCustomizationDialog.h"
#include "platform/widgets/PopUpButton.h"
#include "RecordFixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimeZone>
#include <QtTest>

#include <cstring>

namespace {

// Handed to every slot as the current time, so stamps can be compared exactly: addRecord's
// miseAJour must equal it, and the card's footer must read 2026-03-04 10:20:05 +0000. Changing it
// means changing that literal too.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 5), QTimeZone::utc());

// Sets the name and kind code only; prices, rating, schedule and the rest keep the defaults of
// Structures, so a test that depends on another field has to set it.
Structures structure(const char *name, qint32 type = 0)
{
    Structures s;
    s.nom = QString::fromUtf8(name);
    s.type = type;
    return s;
}

constexpr auto openDirectory = RegisterWindowTesting::open<AdressesStruct, Structures>;
using RegisterWindowTesting::control;

// Expected captions are looked up in the "Structures" table instead of being spelled out, so the
// assertions follow that table when its wording changes.
QString label(const char *key) { return Strings::localized(key, "Structures", "error !"); }

// QCOMPARE on two floats is approximate and == takes 0.0f and -0.0f as equal. Comparing the bytes
// also catches a price that is off by one in its last binary digit.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Each slot opens its own directories. A slot with a _data partner runs once for each row that
// partner adds, and fetches its columns by name.
class TestAdressesStruct : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every slot and before every data row, and cleanup after each, even
    // a failed one. No row can therefore count on what an earlier row opened.
    void init() { RegisterWindowTesting::freshSlot(kNow); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void blankFormDeselectsAndAddSelects();
    void typedValuesReachTheRecord_data();
    void typedValuesReachTheRecord();
    void kindPopupSelectsByPosition();
    void ratingWordsAndColours_data();
    void ratingWordsAndColours();
    void cardOfTwoStructures();
    void pricesOnTheCard();
    void editToolbarSaveCanBePutBack();
    void pagesFitTheScreen();
    void ownWriterFixtureReSavesByteForByte();
};

void TestAdressesStruct::blankFormDeselectsAndAddSelects()
{
    auto d = openDirectory({structure("Club A"), structure("Centre B")});
    QCOMPARE(d->form()->missingControls(), QStringList());
    QCOMPARE(d->selectedRow(), 0);   // the first structure, not the last
    QCOMPARE(control<QLineEdit>(*d, "nomField")->text(), QStringLiteral("Club A"));
    // Blanking drops the selection without touching the records. The form then holds its own
    // defaults: popup item 1, "-" in the schedule, 0 dives, and empty prices and postcode.
    d->blankFields();
    QCOMPARE(d->selectedRow(), -1);
    QCOMPARE(control<PopUpButton>(*d, "typePopUp")->indexOfSelectedItem(), 1);
    for (const char *name : {"horaireLundi_1Field", "horaireDimanche_4Field"})
        QCOMPARE(control<QLineEdit>(*d, name)->text(), QStringLiteral("-"));
    for (const char *name : {"baptemeField", "prix_3Field", "codePostalField", "formation_6Field"})
        QCOMPARE(control<QLineEdit>(*d, name)->text(), QString());
    QCOMPARE(control<QLineEdit>(*d, "nbPlongeesField")->text(), QStringLiteral("0"));
    QCOMPARE(control<QLabel>(*d, QStringLiteral("cotationSliderInfoField"))->text(), QStringLiteral("N/A"));
    // Nothing selected: an update writes nothing; Add makes the blank form a record and selects it.
    d->updateRecord();
    QCOMPARE(d->carnetAdressesStruct().first().nom, QStringLiteral("Club A"));
    d->addRecord();
    // Two structures were opened and the update in between added nothing, so the new one is the
    // third, at row 2.
    QCOMPARE(d->carnetAdressesStruct().size(), 3);
    QCOMPARE(d->selectedRow(), 2);
    const Structures &added = d->carnetAdressesStruct().last();
    // The 1 comes from the blank form's popup position, not from the record's own starting value.
    // The empty postcode and first-dive price are likewise read as 0 in the two checks below.
    QCOMPARE(added.type, 1);
    QCOMPARE(added.codePostal, 0);
    QCOMPARE(added.bapteme, 0.0f);
    QCOMPARE(added.miseAJour, kNow);
    // Days run from 0 to 6 and fields from 0 to 3, so this is the first slot of the last day: the
    // dash shown by the blank form is stored as text.
    QCOMPARE(added.horaires.at(6, 0), QStringLiteral("-"));

    // With no structures at all, Add must still select the new one, at row 0, and the count line
    // must use the singular text.
    auto empty = openDirectory({});
    empty->addRecord();
    QCOMPARE(empty->selectedRow(), 0);
    QCOMPARE(empty->countLineText(), Strings::localized("One card", "Main", "error !"));
}

void TestAdressesStruct::typedValuesReachTheRecord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    // The type inside the QVariant matters: 12.5f makes the test body add its bit comparison,
    // while a plain 12.5 would be a double and skip it.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("postcode 01200 is the number 1200") << "codePostalField" << "01200" << "codePostal" << QVariant(1200)
                                                        << "1200";
    QTest::newRow("postcode not a number: 0") << "codePostalField" << "BP 12" << "codePostal" << QVariant(0) << "0";
    QTest::newRow("price 12.5") << "prix_2Field" << "12.5" << "prix_2" << QVariant(12.5f) << "12.5";
    // The comma is accepted as a decimal mark but the value comes back with a point. 12.3 has no
    // exact binary form, unlike 12.5, so this row is the one that shows a rounding slip.
    QTest::newRow("price with a decimal comma") << "prixForm_4Field" << "12,3" << "prixForm_4" << QVariant(12.3f)
                                                << "12.3";
    // An empty price is stored as 0 and then shown as "0", so the field doesn't return to the
    // empty look of the blank form.
    QTest::newRow("empty price: 0") << "baptemeField" << "" << "bapteme" << QVariant(0.0f) << "0";
    QTest::newRow("dives, whole part") << "nbPlongeesField" << "42,7" << "nbPlongees" << QVariant(42) << "42";
    // Offers are not trimmed: a single space is stored and shown as it is.
    QTest::newRow("offer as typed") << "plongee_1Field" << " " << "plongee_1" << QVariant(QStringLiteral(" ")) << " ";
}

void TestAdressesStruct::typedValuesReachTheRecord()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownAgain);
    auto d = openDirectory({structure("Club A"), structure("Centre B")});
    d->form()->show(field, typed);
    // No update is called here, so moving to the next record is what must store the typed text.
    // Coming back fills the form from the record, which makes shownAgain a check of the stored
    // value and not of leftover typing. The second structure exists to give the move somewhere to
    // go.
    d->nextRecord();
    d->previousRecord();
    // Reading the record by key lets one test body serve postcode, price, count and text alike.
    const QVariant value = StructuresLayout::keyValue().value(d->carnetAdressesStruct().first(), key);
    QCOMPARE(value, stored);
    if (stored.typeId() == QMetaType::Float)
        QVERIFY(sameBits(value.toFloat(), stored.toFloat()));
    QCOMPARE(d->form()->shown(field).toString(), shownAgain);
}

void TestAdressesStruct::kindPopupSelectsByPosition()
{
    // The kind code is the popup position itself: 2 selects item 2, while 7 lies beyond the items.
    auto d = openDirectory({structure("Club A", 2), structure("Odd", 7)});
    auto *popup = control<PopUpButton>(*d, "typePopUp");
    QCOMPARE(popup->indexOfSelectedItem(), 2);
    // A code with no item shows no selection and stays the record's.
    d->nextRecord();
    QCOMPARE(popup->indexOfSelectedItem(), -1);
    // The popup is at -1 here. An update that copied the position blindly would replace the
    // record's 7 with -1.
    d->updateRecord();
    QCOMPARE(d->carnetAdressesStruct().last().type, 7);
    popup->setCurrentIndex(0);
    // The index was set from code, so the signal is emitted by hand to stand for a user's choice;
    // the next update then stores 0.
    emit popup->activated(0);
    d->updateRecord();
    QCOMPARE(d->carnetAdressesStruct().last().type, 0);
    // The edits were made with the second structure selected, so the first must keep its 2.
    QCOMPARE(d->carnetAdressesStruct().first().type, 2);
}

void TestAdressesStruct::ratingWordsAndColours_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("info");
    // info is the word shown beside the slider, cell the text in the list's column. They come from
    // different string tables, and part ways for rating 9.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QColor>("colour");
    const auto word = [](const char *key) { return Strings::localized(key, "Budget", "error !"); };
    const auto stars = [](int n) { return Strings::localized(QStringLiteral("Cotation %1").arg(n), "Main", "error !"); };
    // Black, as the list's own text colour: no colour of its own (invalid here).
    QTest::newRow("0: N/A, the list's text colour") << 0 << "N/A" << stars(0) << QColor();
    QTest::newRow("1") << 1 << word("Very bad") << stars(1) << Colors::named(NamedColor::Brown);
    QTest::newRow("4: good, brown") << 4 << word("Good") << stars(4) << Colors::named(NamedColor::Brown);
    QTest::newRow("5: very good") << 5 << word("Very good") << stars(5) << Colors::named(NamedColor::Brown);
    // Above the range the word stays at the top one, as for 5, and the colour stays brown, but the
    // list cell has no text.
    QTest::newRow("9 from a file: empty cell") << 9 << word("Very good") << "" << Colors::named(NamedColor::Brown);
}

void TestAdressesStruct::ratingWordsAndColours()
{
    QFETCH(int, rating);
    QFETCH(QString, info);
    QFETCH(QString, cell);
    QFETCH(QColor, colour);
    QCOMPARE(AdressesStruct::ratingWord(rating), info);
    Structures s = structure("Club A");
    s.cotation = rating;
    QCOMPARE(AdressesStruct::structureCell(s, QStringLiteral("cotation")).toString(), cell);
    // A QColor column can't hold "no colour", so an invalid one stands for it in the rows and is
    // turned into nullopt here.
    QCOMPARE(AdressesStruct::structureCellColor(s, QStringLiteral("cotation")),
             colour.isValid() ? std::optional<QColor>(colour) : std::nullopt);
    // The name column has one colour whatever the rating.
    QCOMPARE(AdressesStruct::structureCellColor(s, QStringLiteral("nom")),
             std::optional<QColor>(Colors::named(NamedColor::SystemBrown)));
    // The slider and its word are checked for 0 to 5; the row with 9 covers only the static
    // functions.
    if (rating <= 5) {
        auto d = openDirectory({s});
        QCOMPARE(control<QSlider>(*d, "cotationSlider")->value(), rating);
        QCOMPARE(control<QLabel>(*d, QStringLiteral("cotationSliderInfoField"))->text(), info);
    }
}

void TestAdressesStruct::cardOfTwoStructures()
{
    Structures a = structure("Club A", 1);
    a.adresse = QStringLiteral("2 rue");
    a.codePostal = 1200;
    a.ville = QStringLiteral("Oyonnax");
    a.pays = QStringLiteral("France");
    a.cotation = 4;
    a.nbPlongees = 12;
    a.miseAJour = QDateTime(QDate(2025, 3, 5), QTime(9, 0), QTimeZone::utc());
    for (int day = 0; day < 7; ++day)
        for (int field = 0; field < 4; ++field)
            a.horaires.at(day, field) = QStringLiteral("-");
    Structures b = structure("Odd", 7);
    auto d = openDirectory({a, b});
    d->setFileName(QStringLiteral("/home/diver/clubs.structures"));
    // The separator follows every block, the last included, so the footer starts right after one.
    const QString separator = QStringLiteral("\r------------------------------\r");
    const QString blockA = AdressesStruct::structureBlock(a).string();
    const QString blockB = AdressesStruct::structureBlock(b).string();
    // Checks how the blocks are assembled: heading, blocks in record order, file path, date. The
    // blocks come from structureBlock itself, so their content is checked separately below.
    QCOMPARE(d->synthesis().string(), label("Inventory") + blockA + separator + blockB + separator
                                          + QStringLiteral("\rFile dir : /home/diver/clubs.structures")
                                          + QStringLiteral("\r\rEdition date : 2026-03-04 10:20:05 +0000"));
    QVERIFY(blockA.startsWith(label("Name") + QStringLiteral("Club A") + label("Type") + QStringLiteral("Commerciale")));
    QVERIFY(blockA.contains(label("Address") + QStringLiteral("2 rue 1200 Oyonnax France")));
    QVERIFY(blockA.contains(label("Cotation") + QStringLiteral("4") + label("Update") + QStringLiteral("05/03/2025")));
    // The day's four slots are each "-". They are joined by " - ", " / " and " - ", which gives "-
    // - - / - - -".
    QVERIFY(blockA.contains(label("Monday") + QStringLiteral("- - - / - - -")));
    QVERIFY(blockA.endsWith(label("NBDives") + QStringLiteral("12") + label("Remarks")));
    // A kind with no word adds nothing; an absent postcode shows 0; nothing shows "(null)".
    QVERIFY(blockB.contains(label("Type") + label("Affiliation")));
    // Address, postcode, town and country are joined by single spaces even when absent: nothing,
    // space, 0, space, nothing, space, nothing gives " 0  ".
    QVERIFY(blockB.contains(label("Address") + QStringLiteral(" 0  ")));
    QVERIFY(!blockB.contains(QStringLiteral("(null)")));
    // No red, no underline: labels black, values blue.
    const AttributedText pieces = AdressesStruct::structureBlock(a);
    for (const AttributedText::Piece &p : pieces.pieces()) {
        QVERIFY(!p.attributes.underline);
        QVERIFY(!p.attributes.color || *p.attributes.color == Colors::named(NamedColor::Black)
                || *p.attributes.color == Colors::named(NamedColor::Blue));
    }
    // Every text the windows, the list and the card looked up has an entry.
    d->openCard();
    d->goPage(4);
    // Must come last: the list gathers failed lookups as they happen, so the card and page 4 have
    // to be opened before it is read.
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>{}));
}

void TestAdressesStruct::pricesOnTheCard()
{
    Structures s = structure("Club A");
    s.plongee_1 = QStringLiteral("Boat dive");
    s.prix_1 = 30;
    s.plongee_2 = QString(u""_qs);
    s.prix_2 = 99;
    s.plongee_3 = QStringLiteral(" ");
    s.prix_3 = 12.3f;
    s.formation_2 = QStringLiteral("Level 1");
    s.prixForm_2 = 250.5f;
    const QString prices = AdressesStruct::structureBlock(s).string();
    // The first-dive line is printed even at 0.00. The dive offers follow, then the trainings,
    // each price with two decimals. The offer that is one space keeps its line, which begins with
    // that space. formation_2 appears although formation_1 was never set, so a gap doesn't end the
    // list.
    QVERIFY(prices.contains(label("Prices") + QStringLiteral("Bapteme : 0.00 €\rBoat dive : 30.00 €\r  : 12.30 €\r"
                                                               "Level 1 : 250.50 €\r")
                            + label("Schedules")));
    // The second offer has a price of 99 but no line: the offer's text decides whether a line is
    // printed, not its price.
    QVERIFY(!prices.contains(QStringLiteral("99.00")));
    Structures none = structure("Centre B");
    // With no offer named, the first-dive price is the only line between the two headings.
    none.bapteme = 15;
    QVERIFY(AdressesStruct::structureBlock(none).string().contains(label("Prices") + QStringLiteral("Bapteme : 15.00 €\r")
                                                                   + label("Schedules")));
}

void TestAdressesStruct::editToolbarSaveCanBePutBack()
{
    auto d = openDirectory({});
    const QString sep = Toolbar::separatorItemIdentifier();
    const QStringList defaults = {"saveDocument", "addStructure", "blankFields", "synthese", sep,
                                  Toolbar::customizeItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier()};
    QCOMPARE(d->editToolbar()->itemIdentifiers(), defaults);
    QCOMPARE(d->listToolbar()->itemIdentifiers(),
             QStringList({"saveDocument", "imprimer", sep, "addStructure", "deleteStructure", "synthese", sep,
                          Toolbar::customizeItemIdentifier(), Toolbar::flexibleSpaceItemIdentifier()}));
    // The directory is empty, so there is nothing to print, delete or summarise. Saving stays
    // enabled in the edit toolbar.
    for (const char *id : {"imprimer", "deleteStructure", "synthese"})
        QVERIFY2(!d->listToolbar()->itemWithIdentifier(QLatin1String(id))->isEnabled(), id);
    QVERIFY(d->editToolbar()->itemWithIdentifier(QStringLiteral("saveDocument"))->isEnabled());

    // Removed, then put back from the customisation palette.
    d->editToolbar()->removeItemAtIndex(0);
    QVERIFY(!d->editToolbar()->itemIdentifiers().contains(QStringLiteral("saveDocument")));
    // Built after the removal, so that the palette starts from a toolbar without the item and can
    // offer it.
    ToolbarCustomizationDialog palette(d->editToolbar());
    QVERIFY(palette.availableItemIdentifiers().contains(QStringLiteral("saveDocument")));
    QVERIFY(palette.addItem(QStringLiteral("saveDocument"), 0));
    // The palette's arrangement is handed back to the toolbar here. Position 0 in addItem is what
    // makes the result equal the default order again.
    d->editToolbar()->setItemIdentifiers(palette.itemIdentifiers());
    QCOMPARE(d->editToolbar()->itemIdentifiers(), defaults);
    // The arrangement is kept for the next structure directory.
    auto next = openDirectory({});
    QCOMPARE(next->editToolbar()->itemIdentifiers(), defaults);
}

void TestAdressesStruct::pagesFitTheScreen()
{
    auto d = openDirectory({});
    d->openEditWindow();
    // Each page is measured after it is shown, from the last to the first, so a window that stayed
    // at a larger page's size would be measured too.
    for (int page = 4; page >= 1; --page) {
        d->goPage(page);
        QCOMPARE(d->currentPage(), page);
        // With its frame, every page fits a 1366 x 768 screen.
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        // The height limit works out at 728. The page number is the failure message, since the
        // loop would otherwise hide which page is too tall.
        QVERIFY2(d->editWindow()->frameGeometry().height() <= 768 - 40, qPrintable(QString::number(page)));
    }
    d->closeEditWindow();
}

void TestAdressesStruct::ownWriterFixtureReSavesByteForByte()
{
    const QString path = DirectoryFixtures::fixturePath(QStringLiteral("structures-two-structures.structures"));
    // Runs only when fixtures are being rewritten; a normal run goes straight to the stored bytes.
    // The values are typed into the controls, so the file passes through the same conversions as a
    // user's input.
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openDirectory({});
        d->addRecord();
        control<QLineEdit>(*d, "nomField")->setText(QStringLiteral("Club A"));
        control<QLineEdit>(*d, "codePostalField")->setText(QStringLiteral("01200"));
        control<QLineEdit>(*d, "prix_1Field")->setText(QStringLiteral("12,3"));
        control<QLineEdit>(*d, "plongee_1Field")->setText(QStringLiteral("Boat dive"));
        control<QPlainTextEdit>(*d, "remarquesField")->setPlainText(QStringLiteral("line 1\nline 2"));
        // No update is called before this, so Add itself must store what was typed for the first
        // structure. The second one has no later move or Add, hence the explicit update below.
        d->addRecord();
        control<QLineEdit>(*d, "nomField")->setText(QStringLiteral("Centre B"));
        d->updateRecord();
        QVERIFY(d->writeToFile(path, AdressesStruct::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    // A fresh document does the reading, so nothing left over from writing can hide a loss.
    auto d = openDirectory({});
    QVERIFY(d->loadDataRepresentation(bytes, AdressesStruct::documentTypeName()));
    QCOMPARE(d->carnetAdressesStruct().size(), 2);
    const Structures &first = d->carnetAdressesStruct().first();
    QCOMPARE(first.codePostal, 1200);
    QVERIFY(sameBits(first.prix_1, 12.3f));
    QCOMPARE(first.plongee_1, QStringLiteral("Boat dive"));
    QCOMPARE(d->carnetAdressesStruct().last().nom, QStringLiteral("Centre B"));
    // Any field dropped, reordered or rounded between loading and writing would change the bytes,
    // including fields that have no check of their own above.
    QCOMPARE(d->dataRepresentationOfType(AdressesStruct::documentTypeName()), bytes);
}

// Creates a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestAdressesStruct)
#include "tst_AdressesStruct.moc"
