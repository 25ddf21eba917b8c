// The register pattern on the wreck directory, driven through its real windows: the count line, the load-time
// selection, sorting, add, update, erase, delete, the moves, the files it refuses, the combo boxes, the photo.
#include "directories/EpavesLayout.h"
#include "directories/RepEpaves.h"
#include "platform/archive/Archiver.h"
#include "support/EpavesFixtures.h"

#include "FreshDefaults.h"
#include "recordkit/support/RegisterWindowTesting.h"
#include "platform/Alert.h"
#include "platform/AttributedTextView.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/PopUpButton.h"
#include "settings/ReferenceLists.h"
#include "RecordFixtures.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>
#include <QtTest>

namespace {

// Sets what the tests look at and leaves the other fields at their defaults. The length -1 means
// not given, which the list shows as "-".
Epaves wreck(const char *name, float bottom)
{
    Epaves w;
    w.nom = QString::fromUtf8(name);
    w.pointBas = bottom;
    w.longueur = -1;
    w.miseAJour = QDateTime(QDate(2024, 5, 1), QTime(9, 0), QTimeZone::utc());
    return w;
}

// A call opens a directory on the given records through its windows and leaves the last one in the
// form, or none when the list is empty. Tests that need the first record have to move to it.
constexpr auto openDirectory = RegisterWindowTesting::open<RepEpaves, Epaves>;
using RegisterWindowTesting::control;
using RegisterWindowTesting::controlNamed;
using RegisterWindowTesting::type;

// Reads the names from the stored array and not from the table, so a sort that changed the view
// alone would fail the tests that use it.
QStringList names(const RepEpaves &d)
{
    QStringList n;
    for (const Epaves &w : d.repertoireDesEpaves())
        n.append(w.nom);
    return n;
}

// Clicks the middle of the column's header, away from the edges, where a press would begin a
// resize. A section that starts at 100 and is 60 wide is clicked at 130. The event goes to the
// viewport, which is the widget that receives a header's mouse events.
void clickHeader(RepEpaves &d, const char *identifier)
{
    QHeaderView *header = d.recordTable()->horizontalHeader();
    const int section = d.tableModel()->columnForIdentifier(QLatin1String(identifier));
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Selects whole rows one at a time, adding to the selection, hence the clearing first. The last
// row also becomes the current one; NoUpdate keeps that step from changing the selection. An empty
// list just clears it.
void selectRows(RepEpaves &d, const QList<int> &rows)
{
    QItemSelectionModel *sm = d.recordTable()->selectionModel();
    sm->clearSelection();
    for (int r : rows)
        sm->select(d.tableModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!rows.isEmpty())
        sm->setCurrentIndex(d.tableModel()->index(rows.last(), 0), QItemSelectionModel::NoUpdate);
}

// Each of the five pages has its own copy of the button. "prevButton_%1" becomes "prevButton_1" to
// "prevButton_5", and comparing five states at once shows a page that was left behind.
QList<bool> buttonsEnabled(RepEpaves &d, const char *pattern)
{
    QList<bool> states;
    for (int page = 1; page <= 5; ++page)
        states.append(control<QAbstractButton>(d, QString::fromLatin1(pattern).arg(page))->isEnabled());
    return states;
}

} // namespace

// The tests drive the document through its controls, table and toolbars, then check the stored
// records, since the form and the array can differ until an update. Alert answers are queued
// before the step that asks.
class TestRepEpaves : public QObject {
    Q_OBJECT
private slots:
    // The clock is set to a known moment, so the dates of a new record can be compared exactly
    // with Clock::now().
    void init() { RegisterWindowTesting::freshSlot(QDateTime(QDate(2026, 3, 4), QTime(10, 20), QTimeZone::utc())); }
    void cleanup() { RegisterWindowTesting::endSlot(); }

    void everyControlOfTheFieldTableIsInTheWindowFile();
    void countLineAndFirstSelection_data();
    void countLineAndFirstSelection();
    void previousAndNextAtTheEnds();
    void headerClicksSortTheArrayAndSaveKeepsTheOrder();
    void afterASortTheFormWritesIntoItsOwnRecord();
    void addOnAnEmptyDirectoryMakesABlankWreck();
    void addWritesTheFormBackFirst();
    void eraseThenAddKeepsTheTypingAndTheHeldRecord();
    void eraseThenUpdateWritesIntoTheHeldRecord();
    void typedValuesReachTheRecord_data();
    void typedValuesReachTheRecord();
    void aPopupCodeWithNoItemIsKept();
    void deleteThreeOfFiveAndCancel();
    void theListOpensAndDeletesByKeyboard();
    void refusedFilesLeaveTheDirectoryAsItWas_data();
    void refusedFilesLeaveTheDirectoryAsItWas();
    void ownWriterFixtureReSavesByteForByte();
    void aNewTypeGrowsTheListAndNoOtherField();
    void spacesAndKnownValues();
    void closingTheWindowOffersNothing();
    void photoRoundTripAndRefusals();
    void photoTheFormCannotShowIsKept_data();
    void photoTheFormCannotShowIsKept();
    void pageMovesKeepTheCornerAndFitTheScreen();
    void theKeyboardLandsInAField();
    void printing();
};

void TestRepEpaves::everyControlOfTheFieldTableIsInTheWindowFile()
{
    // With no record the form is still built, which is enough to find controls that the field
    // table names and the window lacks. The count is cast because QCOMPARE needs both sides of the
    // same type.
    auto d = openDirectory({});
    QCOMPARE(d->form()->missingControls(), QStringList());
    QCOMPARE(d->form()->fields().size(), size_t(49));
}

void TestRepEpaves::countLineAndFirstSelection_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<int>("selected");
    // For an empty directory -1 stands both for the selected row and for the current record.
    QTest::newRow("empty: no row touched, none selected") << 0 << "0 wrecks" << -1;
    QTest::newRow("one: its own text") << 1 << "One wreck" << 0;
    QTest::newRow("two: the last row is loaded") << 2 << "2 wrecks" << 1;
}

void TestRepEpaves::countLineAndFirstSelection()
{
    QFETCH(int, records);
    QFETCH(QString, countLine);
    QFETCH(int, selected);
    QList<Epaves> wrecks;
    for (int i = 0; i < records; ++i)
        wrecks.append(wreck(i ? "Donator" : "Alice Robert", 40 + i));
    auto d = openDirectory(wrecks);
    QCOMPARE(d->countLineText(), countLine);
    QCOMPARE(d->listWindow()->findChild<QLabel *>(QStringLiteral("nombreFichesField"))->text(), countLine);
    // Two values are checked: the row selected in the table and the index of the record the form
    // stands for. They have to agree here, though other steps can part them.
    QCOMPARE(d->selectedRow(), selected);
    QCOMPARE(d->currentIndex(), selected);
    // The guard keeps the empty row, whose index is -1, from reading outside the list.
    if (selected >= 0)
        QCOMPARE(control<QLineEdit>(*d, "nomEpaveField")->text(), wrecks[selected].nom);
    QCOMPARE(d->listToolbar()->itemWithIdentifier(QStringLiteral("deleteWreck"))->isEnabled(), records > 0);
    QCOMPARE(d->editToolbar()->itemWithIdentifier(QStringLiteral("synthese"))->isEnabled(), records > 0);
    // Loading the last record into the form at opening must not count as a change by the user.
    QVERIFY(!d->isDocumentEdited());
}

void TestRepEpaves::previousAndNextAtTheEnds()
{
    auto d = openDirectory({wreck("A", 1), wreck("B", 2), wreck("C", 3)});
    const QList<bool> on(5, true), off(5, false);
    // With true as the second argument the move buttons follow the position in the list. With
    // false, further down, both are off even on a row that has a neighbour.
    d->selectAndShow(0, true);
    QCOMPARE(buttonsEnabled(*d, "prevButton_%1"), off);
    QCOMPARE(buttonsEnabled(*d, "nextButton_%1"), on);
    d->previousRecord();   // past the start: only the update runs
    QCOMPARE(d->selectedRow(), 0);
    d->selectAndShow(2, true);
    QCOMPARE(buttonsEnabled(*d, "prevButton_%1"), on);
    QCOMPARE(buttonsEnabled(*d, "nextButton_%1"), off);
    d->nextRecord();
    QCOMPARE(d->selectedRow(), 2);
    d->selectAndShow(2, false);
    QCOMPARE(buttonsEnabled(*d, "prevButton_%1"), off);
    QCOMPARE(buttonsEnabled(*d, "nextButton_%1"), off);
    // The moves go through the page buttons as well.
    d->selectAndShow(1, true);
    // click() works on a button whose page is not on show, so the button of page 3 can be tried
    // without going to that page.
    control<QAbstractButton>(*d, QStringLiteral("nextButton_3"))->click();
    QCOMPARE(d->selectedRow(), 2);
    QCOMPARE(control<QLineEdit>(*d, "nomEpaveField")->text(), QStringLiteral("C"));
}

void TestRepEpaves::headerClicksSortTheArrayAndSaveKeepsTheOrder()
{
    // Names and depths are in different orders, so each sort gives a sequence of its own: by
    // depth, descending, B 30, C 20, A 10.
    auto d = openDirectory({wreck("B", 30), wreck("A", 10), wreck("C", 20)});
    clickHeader(*d, "nom");        // first click: descending
    QCOMPARE(names(*d), QStringList({"C", "B", "A"}));
    clickHeader(*d, "nom");        // again: ascending, stored
    QCOMPARE(names(*d), QStringList({"A", "B", "C"}));
    clickHeader(*d, "pointBas");   // another column: its own direction, descending
    QCOMPARE(names(*d), QStringList({"B", "C", "A"}));
    clickHeader(*d, "nom");        // back: the stored direction, not flipped
    QCOMPARE(names(*d), QStringList({"A", "B", "C"}));
    // Sorting reorders the array and so the next save, yet it does not mark the document as
    // edited.
    QVERIFY(!d->isDocumentEdited());

    const QByteArray saved = *d->dataRepresentationOfType(RepEpaves::documentTypeName());
    RepEpaves reopened;
    QVERIFY(reopened.loadDataRepresentation(saved, RepEpaves::documentTypeName()));
    QCOMPARE(names(reopened), QStringList({"A", "B", "C"}));
}

void TestRepEpaves::afterASortTheFormWritesIntoItsOwnRecord()
{
    auto d = openDirectory({wreck("B", 30), wreck("A", 10), wreck("C", 20)});
    // The typed name is still in the form when the sort runs. By depth the order becomes 30, 20,
    // 10, which puts this record at index 2 and C at index 1. An index left at 1 would make the
    // update write over C.
    d->selectAndShow(1, true);   // "A"
    type(*d, "nomEpaveField", QStringLiteral("A renamed"));
    clickHeader(*d, "pointBas"); // A moves to the last row; the selection follows it
    QCOMPARE(d->currentIndex(), 2);
    QCOMPARE(d->selectedRow(), 2);
    QCOMPARE(control<QLineEdit>(*d, "nomEpaveField")->text(), QStringLiteral("A renamed"));
    d->updateRecord();
    QCOMPARE(names(*d), QStringList({"B", "C", "A renamed"}));
    d->previousRecord();
    QCOMPARE(control<QLineEdit>(*d, "nomEpaveField")->text(), QStringLiteral("C"));
}

void TestRepEpaves::addOnAnEmptyDirectoryMakesABlankWreck()
{
    // There is no record for the form to write back, so Add has to go straight to making the blank
    // one.
    auto d = openDirectory({});
    d->addRecord();
    QCOMPARE(d->repertoireDesEpaves().size(), 1);
    QCOMPARE(d->selectedRow(), 0);
    QVERIFY(d->isDocumentEdited());
    const Epaves &w = d->repertoireDesEpaves().first();
    // A blank wreck does not treat its measures alike: length and width start at -1, not given,
    // while the two depths start at 0, a real value. The cells checked below therefore differ: "-"
    // for the length, "0 m" for the top depth.
    QCOMPARE(w.longueur, -1.0f);
    QCOMPARE(w.largeur, -1.0f);
    QCOMPARE(w.jauge, 0);
    QCOMPARE(w.pointHaut, 0.0f);
    QCOMPARE(w.pointBas, 0.0f);
    QCOMPARE(w.interet, 0);
    QCOMPARE(w.propulsion, 0);
    QCOMPARE(w.dateConstruction, QStringLiteral("--/--/----"));
    QCOMPARE(w.miseAJour, Clock::now().toUTC());
    QCOMPARE(w.dateVisite, Clock::now().toUTC());
    QVERIFY(w.photo.isNull());
    // The text has to be empty but not null. QString tells the two apart, although both compare
    // equal to an empty string.
    QVERIFY(!w.capitaine.isNull() && w.capitaine.isEmpty());
    QCOMPARE(w.gps, Strings::localized("GPS template", "Carnet", "error !"));
    // What the list shows for it.
    QCOMPARE(RepEpaves::wreckCell(w, QStringLiteral("longueur")).toString(), QStringLiteral("-"));
    QCOMPARE(RepEpaves::wreckCell(w, QStringLiteral("pointHaut")).toString(), QStringLiteral("0 m"));
    QCOMPARE(RepEpaves::wreckCell(w, QStringLiteral("pointBas")).toString(), QStringLiteral("0"));
    QCOMPARE(RepEpaves::wreckCell(w, QStringLiteral("propulsion")).toString(), QStringLiteral("N/A"));
    QCOMPARE(RepEpaves::wreckCell(w, QStringLiteral("interet")).toString(), QStringLiteral("Not rated"));
    QCOMPARE(d->countLineText(), QStringLiteral("One wreck"));
}

void TestRepEpaves::addWritesTheFormBackFirst()
{
    auto d = openDirectory({wreck("Donator", 50)});
    // No update follows the typing: Add itself has to save the form into the selected record
    // before it shows the blank one.
    type(*d, "nomEpaveField", QStringLiteral("Le Donator"));
    d->addRecord();
    QCOMPARE(names(*d), QStringList({"Le Donator", ""}));
    QCOMPARE(d->selectedRow(), 1);
    QCOMPARE(control<QLineEdit>(*d, "nomEpaveField")->text(), QString());
}

void TestRepEpaves::eraseThenAddKeepsTheTypingAndTheHeldRecord()
{
    auto d = openDirectory({wreck("Donator", 50)});
    // After Erase the form is blank but the record stays selected. The depth checked at the end
    // tells the two outcomes apart: 50 when the old record was left alone, 0 if Add had written
    // the blank form into it.
    d->blankFields();
    QCOMPARE(d->selectedRow(), 0);   // the wreck directory's Erase keeps the selection
    type(*d, "nomEpaveField", QStringLiteral("Grec"));
    d->addRecord();
    QCOMPARE(names(*d), QStringList({"Donator", "Grec"}));
    QCOMPARE(d->repertoireDesEpaves().first().pointBas, 50.0f);
}

void TestRepEpaves::eraseThenUpdateWritesIntoTheHeldRecord()
{
    auto d = openDirectory({wreck("Donator", 50), wreck("Grec", 30)});
    d->selectAndShow(0, true);
    d->blankFields();
    type(*d, "nomEpaveField", QStringLiteral("Le Donator"));
    // Closing the window updates the record still selected, here the first. Unlike Add after
    // Erase, this writes the blank values over it, so the depth falls from 50 to 0.
    d->closeEditWindow();
    QCOMPARE(names(*d), QStringList({"Le Donator", "Grec"}));
    QCOMPARE(d->repertoireDesEpaves().first().pointBas, 0.0f);   // the blank form's value
}

// Each row gives a control, the text typed there, the key of the record's field, the value stored
// and the text shown when the record is loaded again. The last two differ where input is
// normalised: "28,5" is stored as 28.5 and comes back as "28.5".
void TestRepEpaves::typedValuesReachTheRecord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("length, decimal comma") << "longueurEpaveField" << "28,5" << "longueur" << QVariant(28.5f) << "28.5";
    QTest::newRow("length not a number: 0") << "longueurEpaveField" << "long" << "longueur" << QVariant(0.0f) << "0";
    QTest::newRow("top depth '-' is not given") << "pointHautEpaveField" << "-" << "pointHaut" << QVariant(-1.0f) << "-";
    // Any negative depth typed becomes the one value that means not given, so -5 is stored as -1
    // and shown as "-".
    QTest::newRow("negative top depth too") << "pointHautEpaveField" << "-5" << "pointHaut" << QVariant(-1.0f) << "-";
    QTest::newRow("empty bottom depth is 0") << "pointBasEpaveField" << "" << "pointBas" << QVariant(0.0f) << "0";
    QTest::newRow("bottom depth 0,5") << "pointBasEpaveField" << "0,5" << "pointBas" << QVariant(0.5f) << "0.5";
    // The fraction is dropped and not rounded: 1200,7 gives 1200, where rounding would give 1201.
    QTest::newRow("tonnage, whole part") << "jaugeField" << "1200,7" << "jauge" << QVariant(1200) << "1200";
    QTest::newRow("a type with spaces stays as typed") << "typeEpaveField" << " cargo " << "type"
                                                       << QVariant(QStringLiteral(" cargo ")) << " cargo ";
}

void TestRepEpaves::typedValuesReachTheRecord()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownAgain);
    // A type that is not in the reference list can raise an offer to add it. A standing answer of
    // 1 declines it, so that no row waits on a question.
    Alert::setDefaultAnswerForTesting(1);
    auto d = openDirectory({wreck("Donator", 50), wreck("Grec", 30)});
    d->selectAndShow(0, true);
    d->form()->show(QString(field), typed);
    // Moving on writes the form into the first record, and moving back loads it again. The text
    // checked at the end thus comes from the stored value and not from what was typed.
    d->nextRecord();
    d->previousRecord();
    // The standing answer is taken back before the comparisons, because a failing QCOMPARE leaves
    // the function at once and would skip a reset placed after it.
    Alert::setDefaultAnswerForTesting(-1);
    QCOMPARE(EpavesLayout::keyValue().value(d->repertoireDesEpaves().first(), key), stored);
    QCOMPARE(d->form()->shown(field).toString(), shownAgain);
}

void TestRepEpaves::aPopupCodeWithNoItemIsKept()
{
    Epaves w = wreck("Donator", 50);
    // The menu has no item for code 9, so it shows none and its index is -1. The update has to
    // keep the 9 and not store the index.
    w.materiau = 9;
    w.propulsion = 2;
    auto d = openDirectory({w});
    auto *popup = control<PopUpButton>(*d, "materiauPopUp");
    QCOMPARE(popup->currentIndex(), -1);
    d->updateRecord();
    QCOMPARE(d->repertoireDesEpaves().first().materiau, 9);
    QCOMPARE(d->repertoireDesEpaves().first().propulsion, 2);
    popup->setCurrentIndex(1);
    // Setting the index from code is not a choice by the user, so activated is emitted by hand, as
    // picking the item would do. The code 9 gives way after that.
    emit popup->activated(1);
    d->updateRecord();
    QCOMPARE(d->repertoireDesEpaves().first().materiau, 1);
}

void TestRepEpaves::deleteThreeOfFiveAndCancel()
{
    auto d = openDirectory({wreck("A", 1), wreck("B", 2), wreck("C", 3), wreck("D", 4), wreck("E", 5)});
    // The rows are not next to one another. Removing them in rising order without allowing for the
    // shift would take the wrong records: once row 0 is gone, C stands at 1 and no longer at 2.
    selectRows(*d, {0, 2, 3});
    Alert::enqueueAnswer(1);   // Cancel
    d->deleteRecords();
    QCOMPARE(names(*d).size(), 5);
    QVERIFY(!d->isDocumentEdited());
    Alert::enqueueAnswer(0);   // OK
    d->deleteRecords();
    QCOMPARE(names(*d), QStringList({"B", "E"}));
    // No neighbour is selected after the deletion. The form must then stand for no record, or the
    // update below would write D's fields into one of the two that are left.
    QCOMPARE(d->selectedRow(), -1);
    QVERIFY(d->isDocumentEdited());
    QCOMPARE(Alert::history().last().buttons, QStringList({"OK", "Cancel"}));
    // The form keeps showing the last wreck loaded, and stands for none: an update writes nothing.
    QCOMPARE(control<QLineEdit>(*d, "nomEpaveField")->text(), QStringLiteral("D"));
    d->updateRecord();
    QCOMPARE(names(*d), QStringList({"B", "E"}));
    // Nothing selected: nothing asked.
    const int asked = int(Alert::history().size());
    // The number of questions is compared before and after, since with no row selected the list
    // alone could not tell a question that was asked and declined from none.
    d->deleteRecords();
    QCOMPARE(int(Alert::history().size()), asked);
}

// Return on a selected row opens its edit window as a double click does; Delete asks, as the toolbar's Delete.
void TestRepEpaves::theListOpensAndDeletesByKeyboard()
{
    auto d = openDirectory({wreck("Donator", 50), wreck("Togo", 30)});
    QTableView *table = d->recordTable();
    // Keyboard focus belongs to the active window, so the test waits until the list is active
    // before it gives the table the focus. It does so again after the edit window has closed.
    table->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table->window()));
    table->setFocus();
    selectRows(*d, {0});
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(d->editWindow()->isVisible());
    QCOMPARE(control<QLineEdit>(*d, QStringLiteral("nomEpaveField"))->text(), QStringLiteral("Donator"));
    d->closeEditWindow();
    table->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table->window()));
    table->setFocus();
    selectRows(*d, {1});
    // With the history cleared, the final count of 2 stands for the two Delete keys: one
    // cancelled, one accepted.
    Alert::clearHistory();
    Alert::enqueueAnswer(1);   // Cancel
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(names(*d), QStringList({"Donator", "Togo"}));
    Alert::enqueueAnswer(0);
    // Cancel has to leave the row selected, because this second key press deletes it without
    // selecting it again.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(names(*d), QStringList({"Donator"}));
    QCOMPARE(Alert::history().size(), 2);
}

void TestRepEpaves::refusedFilesLeaveTheDirectoryAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typeName");
    // One good archive serves three of the rows, so each differs from a file that loads by a
    // single fault.
    const QByteArray good = archivedDataWithRootObject(QList<Epaves>{wreck("X", 1)});
    QTest::newRow("another register's type") << good << "Entreprises";
    // The altered name is as long as the real one, so the lengths written in the archive still
    // hold and the refusal comes from the unknown class.
    QTest::newRow("damaged") << QByteArray(good).replace("Epaves", "Epavez") << "Epaves";
    QTest::newRow("cut") << good.left(good.size() - 3) << "Epaves";
    QTest::newRow("not an archive") << QByteArray("nom;type\nDonator;cargo\n") << "Epaves";
}

void TestRepEpaves::refusedFilesLeaveTheDirectoryAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typeName);
    auto d = openDirectory({wreck("A", 1), wreck("B", 2)});
    // The directory already holds records, so the test can see that a failed load neither empties
    // nor half fills it, and that the form still stands for the last one.
    QVERIFY(!d->loadDataRepresentation(bytes, typeName));
    QVERIFY(!d->lastError().isEmpty());
    QCOMPARE(names(*d), QStringList({"A", "B"}));
    QCOMPARE(d->currentIndex(), 1);
}

void TestRepEpaves::ownWriterFixtureReSavesByteForByte()
{
    const QString path = QStringLiteral(LUMARE_FIXTURES "/directories/epaves-two-wrecks.epaves");
    // In rewriting mode the file is first produced through the form itself, as a user would enter
    // it. The checks below run in both modes, on the bytes read back from disk.
    if (RecordFixtures::rewritingFixtures()) {
        auto d = openDirectory({});
        d->addRecord();
        type(*d, "nomEpaveField", QStringLiteral("Donator"));
        type(*d, "pointBasEpaveField", QStringLiteral("51"));
        control<ImageView>(*d, "photoEpaveView")->setImageData(EpavesFixtures::smallPng());
        // Add also writes the form back, photo included, into the first record. The second one has
        // no Add after it, so it needs its own updateRecord before the file is written.
        d->addRecord();
        type(*d, "nomEpaveField", QStringLiteral("Grec"));
        d->updateRecord();
        QVERIFY(d->writeToFile(path, RepEpaves::documentTypeName(), Document::SaveOperation::SaveTo));
    }
    const QByteArray bytes = RecordFixtures::fixtureBytes(path);
    QVERIFY2(!bytes.isEmpty(), qPrintable(path));
    auto d = openDirectory({});
    QVERIFY(d->loadDataRepresentation(bytes, RepEpaves::documentTypeName()));
    QCOMPARE(names(*d), QStringList({"Donator", "Grec"}));
    QCOMPARE(d->repertoireDesEpaves().first().photo, EpavesFixtures::smallPng());
    // The loaded directory is saved without any change, so a difference means that reading or
    // writing treats some field unevenly.
    QCOMPARE(d->dataRepresentationOfType(RepEpaves::documentTypeName()), bytes);
}

void TestRepEpaves::aNewTypeGrowsTheListAndNoOtherField()
{
    ReferenceLists::tableauDesTypesEpaves().setEntries({QStringLiteral("Cargo"), QStringLiteral("Tug")});
    auto first = openDirectory({wreck("Donator", 50)});
    first->openEditWindow();   // the combo boxes offer only while their window shows
    auto second = openDirectory({wreck("Grec", 30)});
    second->openEditWindow();
    // These texts are put in the boxes without ending the edit, so they live in the form alone. A
    // refresh that loaded the fields again from the records would wipe them.
    control<ComboBox>(*second, "typeEpaveField")->setStringValue(QStringLiteral("Tug"));
    control<ComboBox>(*first, "causeNaufrageEpaveField")->setStringValue(QStringLiteral("Storm"));
    control<ComboBox>(*first, "typeEpaveField")->setStringValue(QStringLiteral("Liner"));
    Alert::enqueueAnswer(0);   // Yes
    // Ends the edit of that box as leaving the field would. "Liner" is not in the list, so the
    // question comes up, and the queued 0 accepts it. The new entry goes between Cargo and Tug,
    // since the list is kept in order.
    first->endEditingCombo(QStringLiteral("typeEpaveField"));
    QCOMPARE(ReferenceLists::tableauDesTypesEpaves().entries(), QStringList({"Cargo", "Liner", "Tug"}));
    QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("type epave")), QStringList({"Cargo", "Liner", "Tug"}));
    QCOMPARE(first->repertoireDesEpaves().first().type, QStringLiteral("Liner"));
    QVERIFY(first->isDocumentEdited());
    // The second directory learns of the new entry when it refreshes. Its box then offers three
    // types while its own text stays "Tug".
    second->refresh();
    // The grown list changes no other field's text, here or in the other directory.
    QCOMPARE(control<ComboBox>(*second, "typeEpaveField")->stringValue(), QStringLiteral("Tug"));
    QCOMPARE(control<ComboBox>(*first, "causeNaufrageEpaveField")->stringValue(), QStringLiteral("Storm"));
    QCOMPARE(control<ComboBox>(*second, "typeEpaveField")->items(), QStringList({"Cargo", "Liner", "Tug"}));
}

void TestRepEpaves::spacesAndKnownValues()
{
    ReferenceLists::tableauDesTypesEpaves().setEntries({QStringLiteral("Cargo")});
    auto d = openDirectory({wreck("Donator", 50)});
    d->openEditWindow();
    auto *box = control<ComboBox>(*d, "typeEpaveField");
    // The count is taken before two values that must raise no question: one made of spaces and one
    // already listed.
    const qsizetype before = Alert::history().size();
    box->setStringValue(QStringLiteral("   "));
    d->endEditingCombo(QStringLiteral("typeEpaveField"));
    box->setStringValue(QStringLiteral("Cargo"));
    d->endEditingCombo(QStringLiteral("typeEpaveField"));
    QCOMPARE(Alert::history().size(), before);   // nothing asked
    QVERIFY(!Defaults::standard().hasStoredValue(QStringLiteral("type epave")));
    QCOMPARE(d->repertoireDesEpaves().first().type, QStringLiteral("Cargo"));   // the update still ran
    // The spaces around the word are kept both in the record and in the list. Declining refuses
    // the list entry alone; the record takes the text either way.
    box->setStringValue(QStringLiteral(" Tug "));
    Alert::enqueueAnswer(1);   // No: not listed, but kept in the record
    d->endEditingCombo(QStringLiteral("typeEpaveField"));
    QCOMPARE(ReferenceLists::tableauDesTypesEpaves().entries(), QStringList({"Cargo"}));
    QCOMPARE(d->repertoireDesEpaves().first().type, QStringLiteral(" Tug "));
    // The same value is offered a second time, so a refusal is not remembered. Once accepted it
    // comes first, because a space sorts before a letter.
    box->setStringValue(QStringLiteral(" Tug "));
    Alert::enqueueAnswer(0);
    d->endEditingCombo(QStringLiteral("typeEpaveField"));
    QCOMPARE(ReferenceLists::tableauDesTypesEpaves().entries(), QStringList({" Tug ", "Cargo"}));
}

void TestRepEpaves::closingTheWindowOffersNothing()
{
    auto d = openDirectory({wreck("Donator", 50)});
    d->openEditWindow();
    QVERIFY(QTest::qWaitForWindowActive(d->editWindow()));
    auto *box = control<ComboBox>(*d, "typeEpaveField");
    box->setFocus();
    // The close has to happen while the box really has the focus, as losing it is what would bring
    // up the offer. The macro waits for the focus to arrive.
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Tug"));
    const qsizetype asked = Alert::history().size();
    Alert::setDefaultAnswerForTesting(1);   // an offer would be answered, and counted, rather than wait
    d->closeEditWindow();
    // Lets the events queued by the close run, so that a late offer would be counted before the
    // comparison.
    QTest::qWait(0);
    Alert::setDefaultAnswerForTesting(-1);
    // The typed value reaches the record through the closer; no list offer pops up as the window goes.
    QCOMPARE(Alert::history().size(), asked);
    QCOMPARE(d->repertoireDesEpaves().first().type, QStringLiteral("Tug"));
    // Once closed, the offer comes back with the next editing.
    d->openEditWindow();
    Alert::enqueueAnswer(1);
    d->endEditingCombo(QStringLiteral("typeEpaveField"));
    // Exactly one more question: the close must silence the offer for its own duration and not for
    // good.
    QCOMPARE(Alert::history().size(), asked + 1);
}

void TestRepEpaves::photoRoundTripAndRefusals()
{
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    // One red pixel off the centre makes a flipped or shifted picture differ from the original,
    // which a flat colour would not.
    picture.setPixelColor(3, 4, Qt::red);
    const QString photoPath = dir.filePath(QStringLiteral("donator.png"));
    QVERIFY(picture.save(photoPath));
    QFile photoFile(photoPath);
    QVERIFY(photoFile.open(QIODevice::ReadOnly));
    const QByteArray photoBytes = photoFile.readAll();

    auto d = openDirectory({wreck("Donator", 50)});
    d->openEditWindow();
    d->goPage(5);
    auto *view = control<ImageView>(*d, "photoEpaveView");
    QVERIFY(view->takeFile(photoPath));
    d->updateRecord();
    QCOMPARE(d->repertoireDesEpaves().first().photo, photoBytes);   // the file's own bytes, not re-encoded
    const QString saved = dir.filePath(QStringLiteral("wrecks.epaves"));
    QVERIFY(d->writeToFile(saved, RepEpaves::documentTypeName(), Document::SaveOperation::SaveAs));
    RepEpaves reopened;
    QVERIFY(reopened.readFromFile(saved, RepEpaves::documentTypeName()));
    const QImage back = QImage::fromData(reopened.repertoireDesEpaves().first().photo);
    // A decoder may hand back another pixel format than the one drawn, so both images are compared
    // in the same format.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);

    // Too many pixels, and a damaged file: each refused with a message, the wreck and its photo kept.
    QImage huge(12000, 1, QImage::Format_Mono);
    // At one bit a pixel, 12000 x 1 takes little memory: a limit on memory alone would let it
    // through.
    huge.fill(0);
    const QString hugePath = dir.filePath(QStringLiteral("huge.png"));
    QVERIFY(huge.save(hugePath));
    const QString cutPath = dir.filePath(QStringLiteral("cut.png"));
    QFile cut(cutPath);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(photoBytes.left(photoBytes.size() / 2));
    cut.close();
    for (const QString &path : {hugePath, cutPath}) {
        // Each refusal shows a message, so an answer is queued for each pass of the loop.
        Alert::enqueueAnswer(0);
        QVERIFY(!view->takeFile(path));
        QCOMPARE(Alert::history().last().message, Strings::localized("Image not readable", "Main", "error !"));
    }
    // The update comes after the two refusals: had either of them emptied the view, the record
    // would lose its photo here.
    d->updateRecord();
    QCOMPARE(d->repertoireDesEpaves().first().photo, photoBytes);

    // A pasted image: the same bounded reader, stored as PNG.
    QApplication::clipboard()->setImage(picture);
    view->paste();
    QVERIFY(view->imageData().startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(view->imageData()).convertToFormat(QImage::Format_RGB32), picture);
    // A stored photo that does not decode is no longer dropped: the form keeps it as stored and says it
    // cannot show it, and an Update writes it back unchanged.
    Epaves damaged = wreck("Grec", 30);
    // 40 bytes cover the PNG signature and its header chunk, 33 in all, and break off in what
    // follows.
    damaged.photo = photoBytes.left(40);
    auto other = openDirectory({damaged});
    auto *kept = control<ImageView>(*other, "photoEpaveView");
    // The two questions differ: hasImage tells that the view holds data, showsImage that it can
    // draw it. A damaged photo has the first without the second.
    QVERIFY(kept->hasImage());
    QVERIFY(!kept->showsImage());
    QCOMPARE(kept->text(), Strings::localized("Image not shown", "Main", "error !"));
    other->updateRecord();
    QCOMPARE(other->repertoireDesEpaves().first().photo, damaged.photo);
    QCOMPARE(other->repertoireDesEpaves().first().nom, QStringLiteral("Grec"));
}

namespace {

// The CRC-32 that PNG uses, worked out one bit at a time: start with all ones, shift right, invert
// at the end. The nine characters "123456789" give 0xcbf43926, and no bytes at all give 0.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (char c : bytes) {
        // The cast matters where char is signed: the byte 0x89 would otherwise widen to 0xffffff89
        // and disturb the upper bits.
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A chunk is its length, its type, its data and a CRC, with the numbers in big-endian order. The
// length counts the data alone while the CRC covers type and data. A 13-byte header thus makes 25
// bytes and an empty chunk 12. `type` must have at least four characters, since four are read.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(body), crc.data());
    return out + body + crc;
}

// A PNG whose header gives its size and depth; its pixels are a few bytes the reader never gets to.
QByteArray pngHeaderOnly(quint32 width, quint32 height, int depth, int colourType)
{
    // Width is at offset 0, height at 4, depth at 8 and colour type at 9; the last three bytes
    // stay 0. With 9999, 9999, 16 and 6, a pixel has four channels of two bytes, so the picture
    // asks for 9999 x 9999 x 8, about 800 million bytes, from a file of 65.
    QByteArray ihdr(13, '\0');
    qToBigEndian(width, ihdr.data());
    qToBigEndian(height, ihdr.data() + 4);
    ihdr[8] = char(depth);
    ihdr[9] = char(colourType);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr)
        + pngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + pngChunk("IEND", {});
}

} // namespace

void TestRepEpaves::photoTheFormCannotShowIsKept_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<int>("toldAtOpen");   // from the headers: data damaged past them shows only in the form
    QImage wide(10001, 10, QImage::Format_Mono);
    // The image is filled because QImage leaves a new buffer uninitialised. It is a real, complete
    // PNG of about 12 KB in memory, so its width and not its weight is what stands in the way.
    wide.fill(0);
    QByteArray widePng;
    QBuffer buffer(&widePng);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(wide.save(&buffer, "PNG"));
    QTest::newRow("10001 x 10 pixels") << widePng << 1;
    // 9999 x 9999 at 16 bits a channel asks for more than the allocation limit.
    QTest::newRow("16-bit 9999 x 9999") << pngHeaderOnly(9999, 9999, 16, 6) << 1;
    // 45 bytes go past the 33 of signature and header. The size reads well at opening, so nothing
    // is announced then and the count is 0.
    QTest::newRow("damaged") << EpavesFixtures::smallPng().left(45) << 0;
}

void TestRepEpaves::photoTheFormCannotShowIsKept()
{
    QFETCH(QByteArray, photo);
    QFETCH(int, toldAtOpen);
    Epaves kept = wreck("Grec", 30);
    kept.photo = photo;
    auto d = openDirectory({kept, wreck("Donator", 50)});
    d->openEditWindow();
    // Opening loads the last record, so one step back reaches the one with the photo.
    d->previousRecord();
    auto *view = control<ImageView>(*d, "photoEpaveView");
    QVERIFY(view->hasImage());
    QVERIFY(!view->showsImage());
    QCOMPARE(view->text(), Strings::localized("Image not shown", "Main", "error !"));
    // Another field changed, Update, Next and back, then a save: the photo stays as it was stored.
    type(*d, "nomEpaveField", QStringLiteral("Grec II"));
    // Four steps, each able to write the form into a record: if the view handed back nothing for a
    // photo it cannot draw, one of them would erase it.
    d->updateRecord();
    d->nextRecord();
    d->previousRecord();
    d->updateRecord();
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("wrecks.epaves"));
    QVERIFY(d->writeToFile(saved, RepEpaves::documentTypeName(), Document::SaveOperation::SaveAs));
    RepEpaves reopened;
    QVERIFY(reopened.readFromFile(saved, RepEpaves::documentTypeName()));
    QCOMPARE(reopened.repertoireDesEpaves().first().nom, QStringLiteral("Grec II"));
    QCOMPARE(reopened.repertoireDesEpaves().first().photo, photo);
    // One record alone has such a photo, so the flag of 0 or 1 is also the count expected. It is
    // asked of a document read without its windows.
    QCOMPARE(reopened.unshownImages(), toldAtOpen);
    // Only the user's own removal lets it go.
    view->setFocus();
    // The Delete key empties the view first; the record follows at the update. This is the
    // difference between a photo that cannot be shown and one that has been removed.
    QTest::keyClick(view, Qt::Key_Delete);
    QVERIFY(!view->hasImage());
    d->updateRecord();
    QVERIFY(d->repertoireDesEpaves().first().photo.isNull());
}

void TestRepEpaves::pageMovesKeepTheCornerAndFitTheScreen()
{
    auto d = openDirectory({wreck("Donator", 50)});
    d->openEditWindow();
    d->editWindow()->move(40, 30);
    // The position is read back and not taken as 40, 30, since the window system may place the
    // window elsewhere.
    const QPoint corner = d->editWindow()->pos();
    auto *pages = control<QStackedWidget>(*d, QStringLiteral("editPages"));
    int from = 1;
    for (int page : {3, 1, 5, 2, 4}) {
        // Each page has its own row of page buttons, named by the page they are on and the page
        // they lead to: going from 1 to 3 presses "pageButton_1_3". The variable `from` has to
        // follow each move, or the next name would be that of a button on a hidden page.
        control<QAbstractButton>(*d, QStringLiteral("pageButton_%1_%2").arg(from).arg(page))->click();
        QCOMPARE(d->currentPage(), page);
        from = page;
        QCOMPARE(d->editWindow()->pos(), corner);
        // Pages count from 1 and the stack's widgets from 0, hence page - 1. The stack must take
        // the size of the page on show and not that of the largest.
        QCOMPARE(pages->size(), pages->widget(page - 1)->size());
        // With its frame, every page fits a 1366 x 768 screen.
        QVERIFY(d->editWindow()->frameGeometry().width() <= 1366);
        QVERIFY2(d->editWindow()->frameGeometry().height() <= 768 - 40, qPrintable(QString::number(page)));
        // Both places in the pattern take the same number: page 3 gives "pageButton_3_3", the
        // page's button for itself, which has to look pressed.
        const auto *shown = pages->widget(page - 1)->findChild<QAbstractButton *>(
            QStringLiteral("pageButton_%1_%1").arg(page));
        QVERIFY(shown->isChecked());
    }
    d->closeEditWindow();
}

// Opening the edit window, or a page button pressed from the keyboard, leaves the focus in the page's first
// field, not on a button; a field the window was left in keeps it.
void TestRepEpaves::theKeyboardLandsInAField()
{
    auto d = openDirectory({wreck("Donator", 50)});
    d->openEditWindow();
    // The window is asked for its own focus widget, which it knows even when it is not the active
    // window.
    QCOMPARE(d->editWindow()->focusWidget(), controlNamed(*d, QStringLiteral("nomEpaveField")));
    auto *button = control<QAbstractButton>(*d, QStringLiteral("pageButton_1_2"));
    button->setFocus();
    // Space presses a focused button. The focus must then leave it, because the button belongs to
    // the page that has just been hidden.
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(d->currentPage(), 2);
    QCOMPARE(d->editWindow()->focusWidget(), controlNamed(*d, QStringLiteral("propulsionPopUp")));
    // Tab goes round the page's fields and buttons, each of them on show, and back to where it began.
    d->editWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d->editWindow()));
    QWidget *const first = d->editWindow()->focusWidget();
    // The bound stops the walk if Tab never comes back to the first field. The counter grows just
    // when the focus is elsewhere, so a full round ends below 80.
    int stops = 0;
    do {
        QWidget *stop = d->editWindow()->focusWidget();
        QVERIFY(stop && stop->isVisible());
        // A scroll area that took the focus would be a stop where nothing can be typed or pressed.
        QVERIFY2(!qobject_cast<QScrollArea *>(stop), qPrintable(stop->objectName()));
        QTest::keyClick(stop, Qt::Key_Tab);
    } while (d->editWindow()->focusWidget() != first && ++stops < 80);
    QCOMPARE_LT(stops, 80);
    // This field is neither the first of its page nor on page 1, so finding it focused after
    // reopening shows that both page and field were kept.
    QWidget *engine = controlNamed(*d, QStringLiteral("typeMachineField"));
    engine->setFocus();
    d->closeEditWindow();
    d->openEditWindow();
    QCOMPARE(d->editWindow()->focusWidget(), engine);
    d->closeEditWindow();
}

void TestRepEpaves::printing()
{
    QTemporaryDir dir;
    auto d = openDirectory({wreck("A", 1), wreck("B", 2)});
    // The settings are shared by the whole program, so they are reset before the values set by
    // printing are checked.
    PrintSettings::shared().reset();
    const QString listPdf = dir.filePath(QStringLiteral("list.pdf"));
    // Sends the output to a file, so that printing needs no printer and the result can be
    // measured.
    PrintOperation::setPdfOutputForTesting(listPdf);
    d->printList();
    // A reference to the shared settings, so the checks further down see what each later print
    // changed.
    PrintSettings &s = PrintSettings::shared();
    QCOMPARE(s.orientation(), QPageLayout::Landscape);
    QCOMPARE(d->selectedRow(), -1);   // printed with no row highlighted
    QCOMPARE(s.topMargin(), 24.8);
    QCOMPARE(s.bottomMargin(), 25.0);
    QCOMPARE(s.leftMargin(), 10.0);
    QCOMPARE(s.rightMargin(), 10.0);
    QCOMPARE(s.scalingFactor(), 0.7f);
    QVERIFY(!s.isHorizontallyCentered() && !s.isVerticallyCentered());
    QCOMPARE(PrintOperation::lastPageCount(), 1);
    QVERIFY(QFileInfo(listPdf).size() > 0);

    d->openCard();
    d->openCard();   // built again, into a fresh text
    QVERIFY(d->cardText()->toPlainText().contains(QStringLiteral("\nName : B")));
    const QString cardPdf = dir.filePath(QStringLiteral("card.pdf"));
    PrintOperation::setPdfOutputForTesting(cardPdf);
    // The list has just set landscape, so portrait here can come from the card's own print button
    // alone.
    d->cardWindow()->findChild<QAbstractButton *>(QStringLiteral("printSynthesisButton"))->click();
    QCOMPARE(s.orientation(), QPageLayout::Portrait);
    QCOMPARE(s.scalingFactor(), 0.7f);
    QVERIFY(PrintOperation::lastPageCount() >= 1);
    QVERIFY(QFileInfo(cardPdf).size() > 0);
    // File > Print prints what the window in front shows: the list, the card, and from the edit window the
    // card of the form's record alone.
    QVERIFY(d->canPrintFromWindow(d->listWindow()) && d->canPrintFromWindow(d->cardWindow()));
    // List and card are printed in turn so that the orientation changes each time. A call that did
    // nothing would leave the value of the one before.
    d->printFromWindow(d->listWindow());
    QCOMPARE(s.orientation(), QPageLayout::Landscape);
    d->printFromWindow(d->cardWindow());
    QCOMPARE(s.orientation(), QPageLayout::Portrait);
    d->selectAndShow(0, true);
    d->openEditWindow();
    QVERIFY(d->canPrintFromWindow(d->editWindow()));
    const QString formPdf = dir.filePath(QStringLiteral("form.pdf"));
    PrintOperation::setPdfOutputForTesting(formPdf);
    // Puts the orientation back to landscape and leaves no row selected. Printing from the edit
    // window must then set portrait itself and go by the form's record, not by the selection.
    d->printList();
    QCOMPARE(s.orientation(), QPageLayout::Landscape);
    const QString oneCard = d->synthesisOf({0}).string();
    QVERIFY(oneCard.contains(QStringLiteral("Name : A")) && !oneCard.contains(QStringLiteral("Name : B")));
    d->printFromWindow(d->editWindow());
    QCOMPARE(s.orientation(), QPageLayout::Portrait);
    QCOMPARE(PrintOperation::lastPageCount(), 1);
    QVERIFY(QFileInfo(formPdf).size() > 0);
    // With no record in the form there is nothing to print from it.
    d->selectAndShow(0, true);
    // The first record is selected again because printing the list cleared the selection. After
    // the deletion one wreck is left but the form stands for none, so what decides is the form's
    // record and not the number of records.
    Alert::enqueueAnswer(0);
    d->deleteRecords();
    QCOMPARE(d->recordCount(), 1);
    QVERIFY(!d->canPrintFromWindow(d->editWindow()));
    PrintOperation::setPdfOutputForTesting({});
}

// Each test file is a program of its own with its own main(), which is why both can define a class
// around the same document and a helper called wreck.
QTEST_MAIN(TestRepEpaves)
#include "tst_RepEpaves.moc"
