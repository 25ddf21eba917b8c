// The firm directory through its real windows: the opening and blank forms, list cells and age colours, the
// card, the toolbars without a save item, the activities list, and a file of its own writer.
#include "directories/AdressesEts.h"
#include "directories/EntreprisesLayout.h"
#include "support/DirectoryFixtures.h"

#include "FreshDefaults.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/Alert.h"
#include "platform/AttributedTextView.h"
#include "platform/PrintOperation.h"
#include "platform/Strings.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "RecordFixtures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {

// Works the firm directory through its windows and named controls, then compares the records, list
// cells, colours and card with expected values. Each slot opens its own directory from a list of
// firms, and init() hands this fixed instant to the test support beforehand. Update dates and ages
// are counted from it, and the card's edition date repeats it as text, so a change here must be
// made there too.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 5), QTimeZone::utc());

// A firm with only a name and an update ten days old, recent enough for the grey age colour; slots
// set whatever else they need.
Entreprises firm(const char *name)
{
    Entreprises f;
    f.entreprise = QString::fromUtf8(name);
    f.miseAJour = kNow.addDays(-10);
    return f;
}

constexpr auto openDirectory = RegisterWindowTesting::open<AdressesEts, Entreprises>;
using RegisterWindowTesting::control;

QString label(const char *key) { return Strings::localized(key, "Entreprises", "error !"); }

QString infoText(AdressesEts &d)
{
    return control<QLabel>(d, QStringLiteral("cotationSliderInfoField"))->text();
}

} // namespace

class TestAdressesEts : public QObject {
    Q_OBJECT
private slots:
    void init() { RegisterWindowTesting::freshSlot(kNow); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void openingShowsTheFirstFirm();
    void blankFormAndAdd();
    void ratingCellsAndColours_data();
    void ratingCellsAndColours();
    void updateAgeColours_data();
    void updateAgeColours();
    void cardOfTwoFirms();
    void toolbarsOfferNoSave();
    void activitiesComeFromTheDefaults();
    void pagesFitTheScreen();
    void ownWriterFixtureReSavesByteForByte();
};

void TestAdressesEts::openingShowsTheFirstFirm()
{
    auto d = openDirectory({firm("Aqua"), firm("Bleu"), firm("Corail")});
    QCOMPARE(d->form()->missingControls(), QStringList());
    QCOMPARE(d->selectedRow(), 0);
    QCOMPARE(control<QLineEdit>(*d, "nomField")->text(), QStringLiteral("Aqua"));
    QCOMPARE(d->countLineText(), QStringLiteral("3 cards"));
    // Selecting the first row and filling the form from it must not count as a change by the user.
    QVERIFY(!d->isDocumentEdited());
}

void TestAdressesEts::blankFormAndAdd()
{
    auto d = openDirectory({firm("Aqua")});
    // The rating is moved away from its start first, so that the "?" after the erase proves that
    // it was reset.
    control<QSlider>(*d, "cotationSlider")->setValue(3);
    QCOMPARE(infoText(*d), QStringLiteral("3"));
    d->blankFields();
    QCOMPARE(d->selectedRow(), 0);   // the firm directory's Erase keeps the selection
    QCOMPARE(infoText(*d), QStringLiteral("?"));
    const QString closed = Strings::localized("Closed", "Main", "error !");
    // The blank form has "-" for the hours up to Saturday's last field, while Sunday's fields read
    // as closed.
    QCOMPARE(control<QLineEdit>(*d, "horaireSamedi_4Field")->text(), QStringLiteral("-"));
    QCOMPARE(control<QLineEdit>(*d, "horaireDimanche_1Field")->text(), closed);
    control<QLineEdit>(*d, "nomField")->setText(QStringLiteral("Bleu"));
    control<QLineEdit>(*d, "codePostalField")->setText(QStringLiteral("01200"));
    // The first firm is still selected here, yet the form's values must go into a new record at
    // the end of the list and leave the selected one alone.
    d->addRecord();
    QCOMPARE(d->carnetAdressesEts().size(), 2);
    QCOMPARE(d->carnetAdressesEts().first().entreprise, QStringLiteral("Aqua"));   // the held firm stays
    const Entreprises &added = d->carnetAdressesEts().last();
    QCOMPARE(added.entreprise, QStringLiteral("Bleu"));
    QCOMPARE(added.codePostal, QStringLiteral("01200"));   // text as typed
    // The 3 set on the slider before the erase must not reach the new firm.
    QCOMPARE(added.cotation, 0);
    QCOMPARE(added.miseAJour, kNow);
    // The grid counts days and fields from 0 with Monday first, while the controls' names count
    // fields from 1: at(0, 0) is horaireLundi_1Field and at(6, 3) is Sunday's fourth field.
    QCOMPARE(added.horaires.at(0, 0), QStringLiteral("-"));
    QCOMPARE(added.horaires.at(6, 3), closed);
    QCOMPARE(added.remarques, QString(u""_qs));
    QCOMPARE(d->selectedRow(), 1);
    QVERIFY(d->isDocumentEdited());
}

void TestAdressesEts::ratingCellsAndColours_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0: not rated, grey") << 0 << Strings::localized("Cotation 0", "Main", "error !")
                                        << Colors::named(NamedColor::SystemGray);
    QTest::newRow("3: brown") << 3 << Strings::localized("Cotation 3", "Main", "error !")
                              << Colors::named(NamedColor::Brown);
    // A file can hold a rating that has no label. The cell then stays empty but keeps the brown of
    // a rated firm.
    QTest::newRow("7 from a file: empty cell") << 7 << "" << Colors::named(NamedColor::Brown);
}

void TestAdressesEts::ratingCellsAndColours()
{
    QFETCH(int, rating);
    QFETCH(QString, cell);
    QFETCH(QColor, colour);
    Entreprises f = firm("Aqua");
    f.cotation = rating;
    // Text and colour are first asked of the static functions, without a window; further down the
    // same values are read through the table's model, which shows that the list passes them on
    // unchanged.
    QCOMPARE(AdressesEts::firmCell(f, QStringLiteral("cotation")).toString(), cell);
    QCOMPARE(AdressesEts::firmCellColor(f, QStringLiteral("cotation"), kNow), std::optional<QColor>(colour));
    QCOMPARE(AdressesEts::firmCellColor(f, QStringLiteral("entreprise"), kNow),
             std::optional<QColor>(Colors::named(NamedColor::SystemBrown)));
    // An absent colour means that the column sets none of its own, which is different from
    // returning black.
    QCOMPARE(AdressesEts::firmCellColor(f, QStringLiteral("ville"), kNow), std::nullopt);
    // The table draws what the record's cell says.
    auto d = openDirectory({f});
    const QModelIndex index = RegisterWindowTesting::cellIndex(*d, 0, QStringLiteral("cotation"));
    QCOMPARE(index.data(Qt::DisplayRole).toString(), cell);
    QCOMPARE(index.data(Qt::ForegroundRole).value<QBrush>().color(), colour);
}

void TestAdressesEts::updateAgeColours_data()
{
    const QColor grey = Colors::named(NamedColor::SystemGray);
    const QColor orange = Colors::named(NamedColor::Orange);
    const QColor salmon = QColor::fromRgbF(1, 0.502f, 0.455f, 1);
    QTest::addColumn<QDateTime>("update");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("200 days") << kNow.addDays(-200) << grey;
    QTest::newRow("400 days") << kNow.addDays(-400) << orange;
    QTest::newRow("800 days") << kNow.addDays(-800) << salmon;
    // A year is counted as 365.25 days of 86400 seconds, which is 31557600. An update 365 days
    // old, at 31536000 seconds, is therefore still grey, and the colour changes at the limit
    // itself, not one second later.
    QTest::newRow("a second under a year") << kNow.addSecs(-31557599) << grey;
    QTest::newRow("exactly a year: the older colour") << kNow.addSecs(-31557600) << orange;
    QTest::newRow("a second under two years") << kNow.addSecs(-63115199) << orange;
    QTest::newRow("exactly two years: the older colour") << kNow.addSecs(-63115200) << salmon;
    QTest::newRow("in the future") << kNow.addDays(3) << grey;
    // Two hundred years are about 6.3 thousand million seconds, more than the 2147483647 a signed
    // 32-bit number can hold. The age must stay at the old end of the scale and keep the oldest
    // colour.
    QTest::newRow("past 32 bits: clamped, not wrapped") << kNow.addYears(-200) << salmon;
    QTest::newRow("far future: clamped") << kNow.addYears(300) << grey;
    // Without a date there is no age to work out, and the cell takes the same grey as a recent
    // update.
    QTest::newRow("no date") << QDateTime() << grey;
}

void TestAdressesEts::updateAgeColours()
{
    QFETCH(QDateTime, update);
    QFETCH(QColor, colour);
    Entreprises f = firm("Aqua");
    f.miseAJour = update;
    QCOMPARE(AdressesEts::firmCellColor(f, QStringLiteral("miseAJour"), kNow), std::optional<QColor>(colour));
}

void TestAdressesEts::cardOfTwoFirms()
{
    Entreprises a = firm("Aqua");
    a.adresse = QStringLiteral("1 quai");
    a.codePostal = QStringLiteral("06000");
    a.ville = QStringLiteral("Nice");
    a.pays = QStringLiteral("France");
    a.activite = QStringLiteral("Shop");
    // Day and month differ, so the expected "05/03/2025" would expose a swapped order.
    a.miseAJour = QDateTime(QDate(2025, 3, 5), QTime(9, 0), QTimeZone::utc());
    for (int day = 0; day < 7; ++day)
        for (int field = 0; field < 4; ++field)
            a.horaires.at(day, field) = day == 6 ? QStringLiteral("Closed") : QStringLiteral("-");
    // Four different texts show the order on the card: the first two fields form one span, the
    // last two the other, giving "9h - 12h / 14h - 18h".
    a.horaires.at(0, 0) = QStringLiteral("9h");
    a.horaires.at(0, 1) = QStringLiteral("12h");
    a.horaires.at(0, 2) = QStringLiteral("14h");
    a.horaires.at(0, 3) = QStringLiteral("18h");
    Entreprises b;   // read from a file: nothing held, no date
    b.entreprise = QStringLiteral("Bleu");
    auto d = openDirectory({a, b});
    const AttributedText card = d->synthesis();
    const QString separator = QStringLiteral("\r------------------------------\r");
    const QString blockA = AdressesEts::firmBlock(a).string();
    const QString blockB = AdressesEts::firmBlock(b).string();
    // Separators come after the title and between the firms, not after the last one, so two firms
    // give two of them. The file's folder is empty because this directory was never saved.
    QCOMPARE(card.string(), label("Inventory") + separator + blockA + separator + blockB
                                + QStringLiteral("\rFile dir : ") + QStringLiteral("\r\rEdition date : 2026-03-04 10:20:05 +0000"));
    QVERIFY(blockA.contains(label("Address") + QStringLiteral("1 quai 06000 Nice France")));
    QVERIFY(blockA.contains(label("Monday") + QStringLiteral("9h - 12h / 14h - 18h")));
    QVERIFY(blockA.contains(label("Sunday") + QStringLiteral("Closed - Closed / Closed - Closed")));
    QVERIFY(blockA.endsWith(label("Update") + QStringLiteral("05/03/2025")));
    QVERIFY(!blockA.contains(QStringLiteral("Cotation")));
    // The firm without a date keeps its label with nothing after it.
    QVERIFY(blockB.endsWith(label("Update")));
    QVERIFY(!card.string().contains(QStringLiteral("(null)")));
    // Colours: labels and joiners black, values blue, the address spaces and separators plain, title brown.
    const AttributedText block = AdressesEts::firmBlock(a);
    // Finds the first piece whose whole text matches and returns its attributes. When there is
    // none it returns magenta, a colour that none of the comparisons below expects, so a missing
    // piece fails instead of passing unnoticed.
    const auto pieceOf = [&](const QString &text) {
        for (const AttributedText::Piece &p : block.pieces())
            if (p.text == text)
                return p.attributes;
        return TextAttributes{QColor(Qt::magenta), false, std::nullopt};
    };
    QCOMPARE(pieceOf(QStringLiteral("Aqua")), TextAttributes::colored(NamedColor::Blue));
    QCOMPARE(pieceOf(QStringLiteral(" ")), TextAttributes());
    QCOMPARE(pieceOf(QStringLiteral(" / ")), TextAttributes::colored(NamedColor::Black));
    QCOMPARE(pieceOf(label("Name")), TextAttributes::colored(NamedColor::Black));
    QCOMPARE(card.pieces().first().attributes, TextAttributes::colored(NamedColor::Brown));
    QCOMPARE(card.pieces().last().attributes, TextAttributes::colored(NamedColor::Brown));

    // The card window, and its print to PDF.
    QTemporaryDir dir;
    d->openCard();
    QCOMPARE(d->cardText()->toPlainText().count(QStringLiteral("------------------------------")), 2);
    PrintOperation::setPdfOutputForTesting(dir.filePath(QStringLiteral("card.pdf")));
    d->printCard();
    // Taken back straight after printing, so that no later print is sent to a folder that is
    // deleted at the end of this slot.
    PrintOperation::setPdfOutputForTesting({});
    // QFileInfo gives size 0 for a missing file too, so this one check covers both a print that
    // wrote nothing and one that never ran.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("card.pdf"))).size() > 0);
    // Every text the windows, the list and the card looked up has an entry.
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>{}));
}

void TestAdressesEts::toolbarsOfferNoSave()
{
    // Opened without firms on purpose: the items that need a firm have to be disabled first, and
    // are enabled once the toolbar's own add item has made one.
    auto d = openDirectory({});
    const QString sep = Toolbar::separatorItemIdentifier();
    QCOMPARE(d->listToolbar()->itemIdentifiers(),
             QStringList({"imprimer", sep, "addFirm", "deleteFirm", "synthese", sep, Toolbar::customizeItemIdentifier(),
                          Toolbar::flexibleSpaceItemIdentifier()}));
    QCOMPARE(d->editToolbar()->itemIdentifiers(),
             QStringList({"addFirm", "blankFields", "synthese", sep, Toolbar::customizeItemIdentifier(),
                          Toolbar::flexibleSpaceItemIdentifier()}));
    // Asking for the save item by its identifier must give nothing either; its absence from the
    // default items alone would not show that.
    QVERIFY(!d->toolbarItemForIdentifier(d->listToolbar(), QStringLiteral("saveDocument"), true));
    for (const char *id : {"imprimer", "deleteFirm", "synthese"})
        QVERIFY2(!d->listToolbar()->itemWithIdentifier(QLatin1String(id))->isEnabled(), id);
    QVERIFY(d->listToolbar()->itemWithIdentifier(QStringLiteral("addFirm"))->isEnabled());
    d->listToolbar()->itemWithIdentifier(QStringLiteral("addFirm"))->trigger();
    for (const char *id : {"imprimer", "deleteFirm", "synthese"})
        QVERIFY2(d->listToolbar()->itemWithIdentifier(QLatin1String(id))->isEnabled(), id);
}

void TestAdressesEts::activitiesComeFromTheDefaults()
{
    auto first = openDirectory({firm("Aqua")});
    auto *box = control<ComboBox>(*first, "activiteField");
    QCOMPARE(box->items(), QStringList());
    box->setStringValue(QStringLiteral("Shop"));
    // The answer has to be waiting before the editing ends, since that is the step that raises the
    // question.
    Alert::enqueueAnswer(0);   // Yes
    first->endEditingCombo(QStringLiteral("activiteField"));
    QCOMPARE(Alert::history().size(), 1);
    // After the Yes, the new activity is in the stored list, and the check below finds it in the
    // selected firm as well.
    QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("activite")), QStringList{"Shop"});
    QCOMPARE(first->carnetAdressesEts().first().activite, QStringLiteral("Shop"));
    // A second directory reloads the list in place: the first one's combo box still offers it.
    Defaults::standard().setStringArray(QStringLiteral("activite"), {"Repairs", "Shop"});
    auto second = openDirectory({});
    QCOMPARE(control<ComboBox>(*second, "activiteField")->items(), QStringList({"Repairs", "Shop"}));
    // The first window takes up the changed list when refreshed. The text already in its box must
    // survive the reload, as the last check confirms.
    first->refresh();
    QCOMPARE(box->items(), QStringList({"Repairs", "Shop"}));
    QCOMPARE(box->stringValue(), QStringLiteral("Shop"));
}

void TestAdressesEts::pagesFitTheScreen()
{
    auto d = openDirectory({});
    d->openEditWindow();
    // Each page is measured in turn, because the window's frame can differ in size from one to the
    // next. The height limit is 768 - 40 = 728, leaving the space of a desktop panel.
    for (int page = 3; page >= 1; --page) {
        d->goPage(page);
        QCOMPARE(d->currentPage(), page);
        // With its frame, every page fits a 1366 x 768 screen.
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        QVERIFY2(d->editWindow()->frameGeometry().height() <= 768 - 40, qPrintable(QString::number(page)));
    }
    d->closeEditWindow();
}

void TestAdressesEts::ownWriterFixtureReSavesByteForByte()
{
    const QString path = DirectoryFixtures::fixturePath(QStringLiteral("entreprises-two-firms.entreprises"));
    // In rewriting mode the file is first produced by filling in the real forms, and the checks
    // below then run on the new bytes; otherwise the stored file is only read.
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openDirectory({});
        d->addRecord();
        control<QLineEdit>(*d, "nomField")->setText(QStringLiteral("Aqua"));
        control<QLineEdit>(*d, "horaireLundi_1Field")->setText(QStringLiteral("9h"));
        control<QSlider>(*d, "cotationSlider")->setValue(4);
        // What was typed so far must end up in the first firm: the checks below expect its hours
        // "9h" and rating 4 there, with "Bleu" as the last firm.
        d->addRecord();
        control<QLineEdit>(*d, "nomField")->setText(QStringLiteral("Bleu"));
        // No further addRecord() follows, so the second name is put into its record explicitly
        // before the file is written.
        d->updateRecord();
        QVERIFY(d->writeToFile(path, AdressesEts::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    auto d = openDirectory({});
    QVERIFY(d->loadDataRepresentation(bytes, AdressesEts::documentTypeName()));
    QCOMPARE(d->carnetAdressesEts().size(), 2);
    QCOMPARE(d->carnetAdressesEts().first().horaires.at(0, 0), QStringLiteral("9h"));
    QCOMPARE(d->carnetAdressesEts().first().cotation, 4);
    QCOMPARE(d->carnetAdressesEts().last().entreprise, QStringLiteral("Bleu"));
    // Reading and writing again must give the same bytes, so any change to the layout, the order
    // of the values or the way they are encoded shows up here, even when the values themselves
    // still read back correctly.
    QCOMPARE(d->dataRepresentationOfType(AdressesEts::documentTypeName()), bytes);
}

QTEST_MAIN(TestAdressesEts)
#include "tst_AdressesEts.moc"
