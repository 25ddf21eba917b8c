// The budget forecast: its record in every stored class version, the reader's refusals, the total and the
// prepaid cards' unit prices worked out from the form, the rating words, list cells and colours, the card and
// its amounts, the toolbars, and a file of its own writer.
#include "registers/BudgetLayout.h"
#include "registers/PreviBudget.h"
#include "support/BudgetDocsFixtures.h"

#include "FreshDefaults.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/Alert.h"
#include "platform/AttributedTextView.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/archive/Archiver.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimeZone>
#include <QtTest>

#include <limits>
#include <memory>

using namespace BudgetDocsFixtures;

namespace {

// The same instant sets the clock in init and stamps the records made by entry, so an update time
// set by the window can be compared exactly.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 5), QTimeZone::utc());

// Makes an entry with a name, the planned spending mark and an update time. A test sets the other
// fields it needs, so the expected values show where they come from.
Budget entry(const char *service, qint32 spending = 0)
{
    Budget b;
    b.prestation = QString::fromUtf8(service);
    b.prevDepense = spending;
    b.miseAJour = kNow;
    return b;
}

constexpr auto openForecast = RegisterWindowTesting::open<PreviBudget, Budget>;
using RegisterWindowTesting::control;
using RegisterWindowTesting::type;

// Expected words come from the same table as the window's own, so the tests do not depend on the
// language. The odd fallback text makes a missing key stand out.
QString budgetWord(const char *key) { return Strings::localized(key, "Budget", "\r\rerror ! "); }

} // namespace

// Besides pairing each _data slot with its test, Qt Test runs init and cleanup around every row,
// so a row begins with a fresh slot and the clock at kNow.
class TestPreviBudget : public QObject {
    Q_OBJECT
private slots:
    void init() { RegisterWindowTesting::freshSlot(kNow); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void storedLayout_data();
    void storedLayout();
    void absentTextsAndFloatsReadBack();
    void refusedData_data();
    void refusedData();
    void total_data();
    void total();
    void cardUnitPrices_data();
    void cardUnitPrices();
    void formRefreshAndCardSwitch();
    void ratingWords_data();
    void ratingWords();
    void openingBlankAndAdd();
    void listCellsAndColours_data();
    void listCellsAndColours();
    void wholeAmounts_data();
    void wholeAmounts();
    void cardOfTwoEntries();
    void toolbars();
    void ownWriterFixtureReSavesByteForByte();
};

// Versions 0 and 7 stand for a number below and one above the current version. Both must read back
// like version 1 with no field changed.
void TestPreviBudget::storedLayout_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("1, the current one") << 1;
    QTest::newRow("0") << 0;
    QTest::newRow("7, unknown yet") << 7;
}

void TestPreviBudget::storedLayout()
{
    QFETCH(int, version);
    const QList<Budget> written = {distinctBudget(1), distinctBudget(2)};
    const QByteArray data = budgetsAtVersion(written, version);
    // The writer produces the current version, so only that row can be compared with the file on
    // disk and with the writer's output.
    if (version == Budget::kClassVersion) {
        QCOMPARE(fixture(QStringLiteral("budget-v1.budget"), data), data);
        QCOMPARE(archivedDataWithRootObject(written), data);   // the writer writes the current version
    }
    ReadResult<QList<Budget>> read = unarchiveObjectWithData<Budget>(data);
    QVERIFY(read.value);
    QCOMPARE(read.value->size(), 2);
    // An empty result means equal entries; otherwise the string tells where they differ.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read.value->at(i), written[i]), QString());
}

void TestPreviBudget::absentTextsAndFloatsReadBack()
{
    Budget b;   // no text, no date
    b.prixUnitaire_0 = float(19.99);
    b.quantite_5 = 3;
    b.prixUnitaire_5 = 100;
    b.unitesCarte_4 = 10;
    // The discount switch is left at its default while the card has units and a price, so the
    // archive must not drop them on account of the switch.
    b.prixCarte_4 = 45;   // kept whatever prixDegressif holds
    ReadResult<QList<Budget>> read = unarchiveObjectWithData<Budget>(archivedDataWithRootObject(QList<Budget>{b}));
    QVERIFY(read.value);
    const Budget &back = read.value->first();
    QCOMPARE(firstDifference(back, b), QString());
    // The comparison of QString treats null and empty as equal, so a text that was absent needs
    // this separate check.
    QVERIFY(back.prestation.isNull());
    QVERIFY(back.notes.isNull());
    QCOMPARE(back.prixUnitaire_0, float(19.99));
    // 19.99 has no exact binary form, and the nearest float differs from the nearest double. The
    // inequality shows that the field holds single precision and that widening does not bring the
    // lost digits back.
    QVERIFY(double(back.prixUnitaire_0) != 19.99);
}

// The flag tells which warnings to expect. Data not recognised as an archive of entries gives two,
// a readable archive cut inside a record gives one, and a wrong document type is turned down
// without either.
void TestPreviBudget::refusedData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("unknownFormat");
    const QByteArray good = archivedDataWithRootObject(QList<Budget>{distinctBudget(1), distinctBudget(2)});
    // Three bytes are missing at the end, so the header is intact and reading fails further on,
    // inside a record.
    QTest::newRow("cut in a record") << good.left(good.size() - 3) << "Budget" << false;
    QTest::newRow("cut in the header") << good.left(12) << "Budget" << true;
    QTest::newRow("a string, not an array")
        << archivedDataWithRootValue(ArchiveValue::string(QStringLiteral("Budget"))) << "Budget" << true;
    QTest::newRow("not an archive") << QByteArray("hello, forecast") << "Budget" << true;
    // The bytes are good here and only the type name is wrong.
    QTest::newRow("another type") << good << "Epaves" << false;
}

void TestPreviBudget::refusedData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, type);
    QFETCH(bool, unknownFormat);
    PreviBudget d;
    // The document gets a valid entry first. Without it, an empty list after the refusal could not
    // be told from one that had been cleared.
    const QList<Budget> before = {entry("Nitrox")};
    QVERIFY(d.loadDataRepresentation(archivedDataWithRootObject(before), PreviBudget::documentTypeName()));
    // Expected warnings have to be announced before the load that causes them. Qt Test also fails
    // a test in which an announced message does not arrive, so this checks that the warning is
    // given.
    if (unknownFormat)
        QTest::ignoreMessage(QtWarningMsg, "Format non reconnu");
    if (type == PreviBudget::documentTypeName())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("register not read")));
    QVERIFY(!d.loadDataRepresentation(data, type));
    QCOMPARE(d.tableauDuBudget(), before);   // the document is left as it was
}

void TestPreviBudget::total_data()
{
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<double>("expected");
    QTest::newRow("line 5 not counted") << QStringList{"2", "1", "0", "0", "0", "3"}
                                        << QStringList{"10", "5.5", "0", "0", "0", "100"} << 25.5;
    // The quantity 2,9 counts as 2, while the price keeps its decimals: 2 × 19.99 + 1 × 0.01 =
    // 39.99. Empty fields add nothing.
    QTest::newRow("decimal comma, quantity's integer part")
        << QStringList{"2,9", "1", "", "", "", ""} << QStringList{"19,99", "0.01", "", "", "", ""} << 39.99;
    // Negative quantities and prices are taken as they are: -30 - 4.5 - 1 = -35.5.
    QTest::newRow("negatives") << QStringList{"-1", "2", "0", "0", "1", "0"}
                               << QStringList{"30", "-2.25", "0", "0", "-1", "0"} << -35.5;
    // The sum is 6,000,000,000 + 3,000,000,000, far above the 32-bit limit of 2,147,483,647, so
    // the products must be formed in double and not in integers.
    QTest::newRow("beyond 32 bits in double precision")
        << QStringList{"2000000000", "2000000000", "0", "0", "0", "0"}
        << QStringList{"3", "1.5", "0", "0", "0", "0"} << 9e9;
    // One unreadable half is enough to make a line worth nothing: 0 × 10 and 1 × 0.
    QTest::newRow("text reads as 0") << QStringList{"abc", "1", "", "", "", ""} << QStringList{"10", "x", "", "", "", ""}
                                     << 0.0;
}

void TestPreviBudget::total()
{
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, prices);
    QFETCH(double, expected);
    QList<PreviBudget::PriceLine> lines;
    for (int i = 0; i < quantities.size(); ++i)
        lines.append({quantities[i], prices[i]});
    // The function takes the texts as typed and needs no window. QCOMPARE allows a tiny relative
    // difference between doubles, which sums such as 39.99 need.
    QCOMPARE(PreviBudget::total(lines), expected);

    // The form shows the same total, from its fields and not from the stored entry.
    auto d = openForecast({entry("Trip")});
    for (int i = 0; i < quantities.size(); ++i) {
        type(*d, qPrintable(QStringLiteral("quantite_%1Field").arg(i)), quantities[i]);
        type(*d, qPrintable(QStringLiteral("prixUnitaire_%1Field").arg(i)), prices[i]);
    }
    d->refresh();
    // The shown text is turned back into a number before comparing, so the test does not depend on
    // how the total is formatted.
    QCOMPARE(Numbers::typedDoubleValue(control<QLineEdit>(*d, "totalField")->text()), expected);
    // updateRecord has not been called, so the stored quantity must still be 0 even though the
    // form shows typed values and a total.
    QCOMPARE(d->tableauDuBudget().first().quantite_0, 0);   // nothing is stored by the refresh
}

// The price of a card is divided by its units, and the result is put into a localised sentence: 45
// / 10 = 4.5 and 10.5 / 3 = 3.5. Units of zero, below zero or unreadable give an empty text, which
// avoids a division by zero and a meaningless negative price.
void TestPreviBudget::cardUnitPrices_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("expected");
    const QString format = budgetWord("Discount price");
    QTest::newRow("10 for 45") << "10" << "45" << TextFormat::format(format, {4.5});
    QTest::newRow("3 for 10,5") << "3" << "10,5" << TextFormat::format(format, {3.5});
    QTest::newRow("0 units: nothing divided") << "0" << "45" << "";
    QTest::newRow("negative units") << "-2" << "45" << "";
    QTest::newRow("text units") << "ten" << "45" << "";
}

void TestPreviBudget::cardUnitPrices()
{
    QFETCH(QString, units);
    QFETCH(QString, price);
    QFETCH(QString, expected);
    QCOMPARE(PreviBudget::cardUnitPrice(units, price), expected);
}

void TestPreviBudget::formRefreshAndCardSwitch()
{
    auto d = openForecast({entry("Trip")});
    type(*d, "unitesCarte_2Field", QStringLiteral("10"));
    type(*d, "prixCarte_2Field", QStringLiteral("45"));
    d->refresh();
    // With the switch off the card fields are disabled, yet a card with units still shows its unit price.
    QVERIFY(!control<QLineEdit>(*d, "unitesCarte_2Field")->isEnabled());
    // Card 1 was not filled in, so its disabled field shows that the switch governs the card
    // fields as a group and does not look at their contents.
    QVERIFY(!control<QLineEdit>(*d, "prixCarte_1Field")->isEnabled());
    QCOMPARE(control<QLineEdit>(*d, "calculPrixUnite_2Field")->text(),
             TextFormat::format(budgetWord("Discount price"), {4.5}));
    // Card 1 has no units, so its unit price stays empty while card 2 shows one.
    QCOMPARE(control<QLineEdit>(*d, "calculPrixUnite_1Field")->text(), QString());
    control<Switch>(*d, "prixDegressifSwitch")->setState(1);
    // The refresh after the switch is set brings the enabled state of the card fields up to date
    // before it is checked.
    d->refresh();
    QVERIFY(control<QLineEdit>(*d, "unitesCarte_2Field")->isEnabled());
    QCOMPARE(control<QLineEdit>(*d, "unitesCarte_2Field")->text(), QStringLiteral("10"));   // contents stay
    // The values were typed while the fields were disabled, and they must still reach the stored
    // entry.
    d->updateRecord();
    const Budget &b = d->tableauDuBudget().first();
    QCOMPARE(b.prixDegressif, 1);
    QCOMPARE(b.unitesCarte_2, 10);
    QCOMPARE(b.prixCarte_2, 45.0f);
}

// The value and delay scales use different words, apart from "Medium", which they share, and "N/A"
// for 0. A rating above 5, possible in a file, is given the words of 5.
void TestPreviBudget::ratingWords_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("delay");
    QTest::newRow("0") << 0 << "N/A" << "N/A";
    QTest::newRow("1") << 1 << budgetWord("Very bad") << budgetWord("Very inefficient");
    QTest::newRow("3") << 3 << budgetWord("Medium") << budgetWord("Medium");
    QTest::newRow("4") << 4 << budgetWord("Good") << budgetWord("Satisfying");
    QTest::newRow("5") << 5 << budgetWord("Very good") << budgetWord("Very satisfying");
    QTest::newRow("7 from a file") << 7 << budgetWord("Very good") << budgetWord("Very satisfying");
}

void TestPreviBudget::ratingWords()
{
    QFETCH(int, rating);
    QFETCH(QString, value);
    QFETCH(QString, delay);
    Budget b = entry("Trip");
    // Both ratings get the same number, so one row can check the two scales. The form is checked
    // through the label beside the value slider, the delay through its function.
    b.qualitePrix = rating;
    b.delai = rating;
    auto d = openForecast({b});
    QCOMPARE(control<QLabel>(*d, "qualitePrixSliderInfoField")->text(), value);
    QCOMPARE(PreviBudget::valueWord(rating), value);
    QCOMPARE(PreviBudget::delayWord(rating), delay);
}

void TestPreviBudget::openingBlankAndAdd()
{
    auto d = openForecast({entry("Bateau"), entry("Gonflage"), entry("Nitrox")});
    QCOMPARE(d->form()->missingControls(), QStringList());
    QCOMPARE(d->selectedRow(), 0);   // the first entry, not the last
    QCOMPARE(control<ComboBox>(*d, "prestationField")->currentText(), QStringLiteral("Bateau"));
    // The count line is a localised pattern, here filled in with the three entries.
    QCOMPARE(d->countLineText(), TextFormat::format(Strings::localized("Cards", "Main", "\r\rerror ! "), {3}));

    type(*d, "quantite_0Field", QStringLiteral("2"));
    type(*d, "prixUnitaire_0Field", QStringLiteral("10"));
    d->refresh();
    QCOMPARE(control<QLineEdit>(*d, "totalField")->text(), QStringLiteral("20"));
    d->blankFields();
    QCOMPARE(d->selectedRow(), -1);   // Erase leaves no entry selected
    QCOMPARE(control<QLineEdit>(*d, "quantite_0Field")->text(), QStringLiteral("0"));
    // The total is back at 0 without a call to refresh, so blanking the form must update the
    // computed fields as well.
    QCOMPARE(control<QLineEdit>(*d, "totalField")->text(), QStringLiteral("0"));

    // The name is set as free text because the services list need not contain it. The accent also
    // takes a non-ASCII name through the form.
    control<ComboBox>(*d, "prestationField")->setEditText(QStringLiteral("Plongée de nuit"));
    type(*d, "prixUnitaire_0Field", QStringLiteral("19,99"));
    type(*d, "quantite_0Field", QStringLiteral("1"));
    control<QPlainTextEdit>(*d, "notesField")->setPlainText(QStringLiteral("deux lignes\nici"));
    // Adding an entry with a new service name brings up a question, so the answer must be waiting
    // before addRecord is called.
    Alert::enqueueAnswer(1);   // not for the services list
    d->addRecord();
    QCOMPARE(d->tableauDuBudget().size(), 4);
    const Budget &added = d->tableauDuBudget().last();
    QCOMPARE(added.prestation, QStringLiteral("Plongée de nuit"));
    QCOMPARE(added.prixUnitaire_0, float(19.99));
    QCOMPARE(added.quantite_0, 1);
    QCOMPARE(added.miseAJour, kNow);   // a new entry is up to date now
    QCOMPARE(added.notes, QStringLiteral("deux lignes\nici"));
    QCOMPARE(added.supplement_1, QString(u""_qs));
    // Three entries were there, so the new one sits at index 3 and is selected, although no entry
    // was selected before the addition.
    QCOMPARE(d->selectedRow(), 3);
    QVERIFY(d->isDocumentEdited());
}

// Columns without a colour rule of their own take it from the planned spending: red for exactly 1
// and grey for anything else, 2 included.
void TestPreviBudget::listCellsAndColours_data()
{
    QTest::addColumn<int>("spending");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QColor>("others");
    QTest::newRow("planned: red") << 1 << 3 << 0 << Colors::named(NamedColor::SystemRed);
    QTest::newRow("not planned: grey") << 0 << 3 << 0 << Colors::named(NamedColor::Gray);
    // This row also carries ratings outside the scale, 9 and 6, for which the cell must show the
    // bare number.
    QTest::newRow("2 is not planned") << 2 << 9 << 6 << Colors::named(NamedColor::Gray);
}

void TestPreviBudget::listCellsAndColours()
{
    QFETCH(int, spending);
    QFETCH(int, value);
    QFETCH(int, delay);
    QFETCH(QColor, others);
    Budget b = entry("Bateau", spending);
    b.qualitePrix = value;
    b.delai = delay;
    // Computes what a rating cell should hold: a localised text for 0 to 5 and the number itself
    // beyond that range. The list thus differs from the rating words of the form, where 7 reads
    // like 5.
    const auto rating = [](int r) -> QVariant {
        if (r < 0 || r > 5)
            return r;
        return Strings::localized(QStringLiteral("Cotation %1").arg(r), QStringLiteral("Main"), QStringLiteral("error !"));
    };
    QCOMPARE(PreviBudget::budgetCell(b, QStringLiteral("qualitePrix")), rating(value));
    QCOMPARE(PreviBudget::budgetCell(b, QStringLiteral("delai")), rating(delay));
    QCOMPARE(PreviBudget::budgetCell(b, QStringLiteral("prestation")), QVariant(QStringLiteral("Bateau")));
    QCOMPARE(PreviBudget::budgetCellColor(b, QStringLiteral("prestation")), Colors::named(NamedColor::SystemBrown));
    QCOMPARE(PreviBudget::budgetCellColor(b, QStringLiteral("qualitePrix")), Colors::named(NamedColor::Brown));
    // A delay of 0 means that none was rated, so its cell is grey. The value column stays brown,
    // and the service name has its own colour whatever the entry holds.
    QCOMPARE(PreviBudget::budgetCellColor(b, QStringLiteral("delai")),
             Colors::named(delay != 0 ? NamedColor::Brown : NamedColor::Gray));
    QCOMPARE(PreviBudget::budgetCellColor(b, QStringLiteral("entreprise")), others);
    QCOMPARE(PreviBudget::budgetCellColor(b, QStringLiteral("miseAJour")), others);
}

// Amounts are cut towards zero and not rounded, so -2.5 gives -2 and not -3.
void TestPreviBudget::wholeAmounts_data()
{
    QTest::addColumn<float>("amount");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("19.99 cut to 19") << 19.99f << 19;
    QTest::newRow("7.5") << 7.5f << 7;
    QTest::newRow("-2.5 towards zero") << -2.5f << -2;
    QTest::newRow("0") << 0.0f << 0;
    // Converting a float outside the range of qint32 is undefined in C++, so the limits must be
    // applied before the cast. Too large gives the maximum, too small the minimum, and infinity is
    // treated like any number that is too large.
    QTest::newRow("beyond 32 bits") << 1e12f << std::numeric_limits<qint32>::max();
    QTest::newRow("below 32 bits") << -1e12f << std::numeric_limits<qint32>::min();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << std::numeric_limits<qint32>::max();
    // NaN compares false with everything, so limits alone do not catch it and it needs a case of
    // its own, with 0 as the result.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestPreviBudget::wholeAmounts()
{
    QFETCH(float, amount);
    QFETCH(qint32, expected);
    QCOMPARE(PreviBudget::wholeAmount(amount), expected);
}

void TestPreviBudget::cardOfTwoEntries()
{
    Budget first = entry("Bateau");
    // The card prints whole amounts, so 19.99 appears as 19, 7.5 as 7 and 45.9 as 45.
    first.prixUnitaire_0 = 19.99f;
    first.quantite_0 = 2;
    first.supplement_2 = QStringLiteral("Lampe");
    first.prixUnitaire_2 = 7.5f;
    first.quantite_2 = 1;
    first.unitesCarte_3 = 10;
    first.prixCarte_3 = 45.9f;
    first.qualitePrix = 3;
    // For a delay of 6 the card prints the heading with no word after it, whereas the second
    // entry's 5 gets its word.
    first.delai = 6;
    first.quantite_5 = 9;   // line 5 is not printed
    first.prixUnitaire_5 = 999;
    Budget second = entry("Nitrox");
    second.qualitePrix = 5;
    second.delai = 5;
    auto d = openForecast({first, second});
    d->openCard();
    // The text view may return line ends as a newline or as the paragraph separator U+2029. Both
    // are turned into the carriage return used in the expected text.
    const QString card = d->cardText()->toPlainText().replace(u'\n', u'\r').replace(QChar(0x2029), u'\r');
    const auto label = [](const char *k) { return Strings::localized(k, "Budget", "error !"); };
    const QString l = label("Quantity");
    const QString separator = QStringLiteral("\r\r--------------------");
    QString expected = label("Inventory");
    expected += separator + label("Prestation") + "Bateau" + label("Price per unit") + "19" + l + "2";
    for (int i = 1; i <= 4; ++i)
        expected += label("Supplement") + (i == 2 ? "Lampe 7" : " 0") + l + (i == 2 ? "1" : "0");
    // The prepaid cards are printed whether or not the discount switch is on; it is not set for
    // this entry. Card 3 has 10 units at 45 and the others show zeros.
    for (int i = 1; i <= 4; ++i)
        expected += label("Card") + (i == 3 ? "10" : "0") + label("Units at") + (i == 3 ? "45" : "0") + label("Money");
    expected += label("Entreprise") + label("Cotation") + budgetWord("Medium") + label("Delay") + label("Remarks");
    expected += separator + label("Prestation") + "Nitrox" + label("Price per unit") + "0" + l + "0";
    for (int i = 1; i <= 4; ++i)
        expected += label("Supplement") + " 0" + l + "0";
    for (int i = 1; i <= 4; ++i)
        expected += label("Card") + "0" + label("Units at") + "0" + label("Money");
    expected += label("Entreprise") + label("Cotation") + budgetWord("Very good") + label("Delay")
                + budgetWord("Very satisfying") + label("Remarks");
    expected += QStringLiteral("\r\rFile dir : ");
    // Only the beginning is compared, because the rest of the card contains the edition date. On
    // failure the whole card is printed.
    QVERIFY2(card.startsWith(expected), qPrintable(card));
    // The document has not been saved, so no folder follows "File dir : " and the next heading
    // comes directly after it.
    QVERIFY(card.mid(expected.size()).startsWith(QStringLiteral("\r\rEdition date : ")));
    // Unlike a check limited to one table, this demands that no lookup at all has failed while the
    // window and card were built.
    QVERIFY(Strings::missingLookups().isEmpty());
}

void TestPreviBudget::toolbars()
{
    auto d = openForecast({});
    const QStringList list = d->toolbarDefaultItemIdentifiers(d->listToolbar());
    QCOMPARE(list, (QStringList{"imprimer", Toolbar::separatorItemIdentifier(), "addPrestation", "deletePrestation",
                                "synthese", Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
                                Toolbar::flexibleSpaceItemIdentifier()}));
    // The choice offered when customising equals the default set, so the user cannot add an item
    // that is not already there by default.
    QCOMPARE(d->toolbarAllowedItemIdentifiers(d->listToolbar()), list);
    QCOMPARE(d->toolbarDefaultItemIdentifiers(d->editToolbar()),
             (QStringList{"addPrestation", "updatePrestation", "blankFields", "synthese",
                          Toolbar::separatorItemIdentifier(), Toolbar::customizeItemIdentifier(),
                          Toolbar::flexibleSpaceItemIdentifier()}));
    // The identifier is among the defaults of the edit toolbar checked above, yet asking for its
    // item gives null. Code that builds this toolbar must cope with an identifier that has no
    // item.
    QVERIFY(!d->toolbarItemForIdentifier(d->editToolbar(), QStringLiteral("updatePrestation"), true));
    QVERIFY(!d->toolbarItemForIdentifier(d->listToolbar(), QStringLiteral("saveDocument"), true));
    // Makes a new item for each question, so the answer reflects the document at that moment and
    // not a state kept in an item. The unique_ptr owns the item and the validation merely borrows
    // it.
    const auto enabled = [&](const char *id) {
        std::unique_ptr<ToolbarItem> item = d->toolbarItemForIdentifier(d->listToolbar(), QLatin1String(id), true);
        return d->validateToolbarItem(item.get());
    };
    // An empty forecast leaves nothing to print, delete or summarise, but adding must be possible
    // or the first entry could not be made.
    QVERIFY(!enabled("imprimer"));
    QVERIFY(!enabled("deletePrestation"));
    QVERIFY(!enabled("synthese"));
    QVERIFY(enabled("addPrestation"));
    // The tool tip is looked up in the Epaves table and not in Budget, so a change to that text
    // affects this toolbar too.
    QCOMPARE(d->toolbarItemForIdentifier(d->listToolbar(), QStringLiteral("imprimer"), true)->toolTip(),
             Strings::localized("Tip print", "Epaves", "error !"));
    d->addRecord();
    QVERIFY(enabled("imprimer"));
    QVERIFY(enabled("deletePrestation"));
}

void TestPreviBudget::ownWriterFixtureReSavesByteForByte()
{
    auto d = openForecast({});
    // Fills the form and stores it as one new entry. It blanks the form first, because what was
    // typed for the previous entry would otherwise carry over into the fields not set here.
    const auto add = [&](const char *service, const char *quantity, const char *price, bool planned) {
        d->blankFields();
        control<ComboBox>(*d, "prestationField")->setEditText(QString::fromUtf8(service));
        type(*d, "quantite_0Field", QLatin1String(quantity));
        type(*d, "prixUnitaire_0Field", QLatin1String(price));
        type(*d, "supplement_1Field", QStringLiteral("Location"));
        type(*d, "quantite_5Field", QStringLiteral("2"));
        control<Switch>(*d, "prevDepenseSwitch")->setState(planned ? 1 : 0);
        // Each new service name raises the question about the services list, so one answer is
        // queued per entry, before addRecord.
        Alert::enqueueAnswer(1);
        d->addRecord();
    };
    add("Sortie bateau", "4", "35,5", true);
    add("Gonflage Nitrox", "10", "6", false);
    const std::optional<QByteArray> written = d->dataRepresentationOfType(PreviBudget::documentTypeName());
    // An empty optional means that the writer failed. It has to be checked before the value is
    // used in the next step.
    QVERIFY(written);
    const QByteArray stored = fixture(QStringLiteral("budget-two-entries.budget"), *written);
    QVERIFY(!stored.isEmpty());
    // A second document, created without windows, reads the stored bytes, so nothing left in the
    // first form can make the checks pass.
    auto reopened = std::make_unique<PreviBudget>();
    QVERIFY(reopened->loadDataRepresentation(stored, PreviBudget::documentTypeName()));
    QCOMPARE(reopened->tableauDuBudget().size(), 2);
    // 35,5 was typed with a comma and must come back as 35.5. A float holds that value exactly, so
    // a plain comparison is enough.
    QCOMPARE(reopened->tableauDuBudget()[0].prixUnitaire_0, 35.5f);
    QCOMPARE(reopened->tableauDuBudget()[0].prevDepense, 1);
    QCOMPARE(reopened->tableauDuBudget()[1].quantite_5, 2);
    // Saving the document just read must reproduce the file byte for byte, including the update
    // times, which reading and saving must not renew.
    QCOMPARE(reopened->dataRepresentationOfType(PreviBudget::documentTypeName()), std::optional<QByteArray>(stored));
}

// Forms, toolbars and the card view are widgets, so the test needs the QApplication that this
// macro creates.
QTEST_MAIN(TestPreviBudget)
#include "tst_PreviBudget.moc"
