#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/PlongeeArchive.h"

#include "FreshDefaults.h"
#include "logbook/support/CountingReports.h"
#include "logbook/support/FormFixtures.h"
#include "logbook/support/LogbookFixtures.h"
#include "logbook/support/PlongeeFixtures.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Builds a dive whose number, depth and boat tell it apart from its neighbours; the other values
// are fixed, so a mix-up between two dives shows in those three.
Plongee makeDive(qint32 number, float depth, const char *boat)
{
    Plongee d;
    d.noPlongee = number;
    d.profondeur = depth;
    d.temps = 40;
    d.tempEau = 18;
    d.tempAir = 22;
    d.bateau = QString::fromUtf8(boat);
    d.lieu = QStringLiteral("Niolon");
    // The remainder keeps the day between 1 and 28, valid in June for the numbers used here: dive
    // 57 gives 57 % 28 + 1 = 2, and the largest qint32 gives 16.
    d.date = QDateTime(QDate(2024, 6, number % 28 + 1), QTime(0, 0));
    d.heure = QDateTime(QDate(2024, 6, number % 28 + 1), QTime(10, 30));
    // Five samples, from the surface and back to it. Tests tell this profile from the one of a
    // blank dive, which has a single sample.
    NumberArray depthSamples;
    for (double m : {0.0, 5.5, double(depth), 3.0, 0.0})
        depthSamples.append(m, 'd');
    d.profilProfondeur = depthSamples;
    return d;
}

QLineEdit *field(Carnet &c, const char *outlet) { return qobject_cast<QLineEdit *>(c.form().formControl(QLatin1String(outlet))); }

void clickHeader(Carnet &c, int section)
{
    QHeaderView *header = c.list().plongeesTableView()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void selectRows(Carnet &c, const QList<int> &rows)
{
    QItemSelectionModel *sm = c.list().plongeesTableView()->selectionModel();
    sm->clearSelection();
    for (int r : rows)
        sm->select(c.list().plongeesTableView()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

using LogbookFixtures::openLogbook;

class TestCarnetDives : public QObject {
    Q_OBJECT
private slots:
    void init() { Alert::clearAnswers(); Alert::clearHistory(); }
    void sortThenMovesWriteIntoTheFormsDive();
    void addNumbersOneAboveTheLastOfTheArray_data();
    void addNumbersOneAboveTheLastOfTheArray();
    void addKeepsWhatWasTypedIntoTheFormsDive();
    void addLeavesAnUntypedDiveAsStored();
    void eraseThenAddKeepsTheFormAsTheNewDive_data();
    void eraseThenAddKeepsTheFormAsTheNewDive();
    void deleteAsksAndOnlyTheFirstButtonDeletes();
    void theListOpensAndDeletesByKeyboard();
    void deleteRemovesExactlyTheSelectedDives_data();
    void deleteRemovesExactlyTheSelectedDives();
    void renumberAfterEraseKeepsTheFirstDiveWhole();
    void renumberEmptyLogbook();
    void eachRenumberPanelNamesItsLogbook();
    void navigationAtTheEnds();
    void pagesKeepTheTopLeftCorner();
    void pageButtonsShowThePageOnShow();
    void addTypeUpdateSaveAndReopen();
    void typingStaysWithItsDive_data();
    void typingStaysWithItsDive();
    void lookingAtDivesWritesNothing();
};

void TestCarnetDives::sortThenMovesWriteIntoTheFormsDive()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 30, "A"), makeDive(2, 10, "B"), makeDive(3, 20, "C")});
    QVERIFY(c);
    QCOMPARE(c->form().currentIndex(), 2);
    QCOMPARE(field(*c, "bateauField")->text(), QStringLiteral("C"));

    clickHeader(*c, 5);   // depth, descending: 30, 20, 10
    QCOMPARE(c->carnet()[1].noPlongee, 3);
    QVERIFY(!c->isDocumentEdited());
    // The form's dive moved to row 1; the selection went with it.
    QCOMPARE(c->form().currentIndex(), 1);
    QCOMPARE(c->list().selectedRow(), 1);

    field(*c, "bateauField")->setText(QStringLiteral("C edited"));
    c->form().nextDive();
    QCOMPARE(c->carnet()[1].bateau, QStringLiteral("C edited"));
    QCOMPARE(c->carnet()[2].bateau, QStringLiteral("B"));
    QCOMPARE(c->form().currentIndex(), 2);
    QCOMPARE(field(*c, "bateauField")->text(), QStringLiteral("B"));

    field(*c, "bateauField")->setText(QStringLiteral("B edited"));
    c->form().prevDive();
    QCOMPARE(c->carnet()[2].bateau, QStringLiteral("B edited"));
    QCOMPARE(c->form().currentIndex(), 1);

    field(*c, "bateauField")->setText(QStringLiteral("C final"));
    c->form().closeEditWindow();
    QCOMPARE(c->carnet()[1].bateau, QStringLiteral("C final"));
    QCOMPARE(c->carnet()[0].bateau, QStringLiteral("A"));
    QCOMPARE(c->carnet()[2].noPlongee, 2);
    QVERIFY(c->isDocumentEdited());
}

// The new number is one above the highest in the logbook, wherever that dive stands: {40, 3, 12}
// gives 41, where counting from the last element would give 13.
void TestCarnetDives::addNumbersOneAboveTheLastOfTheArray_data()
{
    QTest::addColumn<QList<qint32>>("numbers");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("empty logbook") << QList<qint32>{} << 1;
    QTest::newRow("after 57") << QList<qint32>{55, 56, 57} << 58;
    QTest::newRow("sorted: one above the highest, not above the last of the array") << QList<qint32>{40, 3, 12} << 41;
    // One more would overflow a qint32. The number stays at the maximum instead, so here two dives
    // end up sharing it.
    QTest::newRow("largest number does not wrap") << QList<qint32>{std::numeric_limits<qint32>::max()}
                                                   << std::numeric_limits<qint32>::max();
}

void TestCarnetDives::addNumbersOneAboveTheLastOfTheArray()
{
    QFETCH(QList<qint32>, numbers);
    QFETCH(qint32, expected);
    FreshDefaults fresh;
    QList<Plongee> dives;
    for (qint32 n : numbers)
        dives.append(makeDive(n, 12, "x"));
    auto c = openLogbook(dives);
    QVERIFY(c);
    c->form().addDive();
    QCOMPARE(c->carnet().size(), numbers.size() + 1);
    QCOMPARE(c->carnet().last().noPlongee, expected);
    QCOMPARE(c->list().selectedRow(), int(numbers.size()));
    QCOMPARE(c->form().currentIndex(), int(numbers.size()));
    QCOMPARE(field(*c, "plongeeNoField")->text(), QString::number(expected));
    QVERIFY(c->isDocumentEdited());
}

void TestCarnetDives::addKeepsWhatWasTypedIntoTheFormsDive()
{
    FreshDefaults fresh;
    const QList<Plongee> dives = {makeDive(1, 30, "A"), makeDive(2, 10, "B")};
    auto c = openLogbook(dives);
    QVERIFY(c);
    c->form().selectLastDive(0, true);
    field(*c, "bateauField")->setText(QStringLiteral("A typed"));
    c->form().addDive();
    QCOMPARE(c->carnet().size(), 3);
    QCOMPARE(c->carnet()[0].bateau, QStringLiteral("A typed"));
    QCOMPARE(c->carnet()[0].profilProfondeur, dives[0].profilProfondeur);
    QCOMPARE(c->carnet()[1].bateau, QStringLiteral("B"));
    // The new dive is a blank one.
    QCOMPARE(c->carnet()[2].bateau, QString());
    QCOMPARE(c->carnet()[2].noPlongee, 3);
    QCOMPARE(c->form().currentIndex(), 2);
}

// A dive that was only looked at keeps what is stored, even where the form shows a stored value corrected.
void TestCarnetDives::addLeavesAnUntypedDiveAsStored()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 30, "A"), PlongeeFixtures::distinctDive(2)});
    QVERIFY(c);
    const QList<Plongee> opened = c->carnet();
    c->form().selectLastDive(1, true);
    c->form().addDive();
    QCOMPARE(c->carnet().size(), 3);
    for (int i = 0; i < opened.size(); ++i)
        QVERIFY2(c->carnet()[i] == opened[i], qPrintable(PlongeeFixtures::firstDifference(c->carnet()[i], opened[i])));
}

// A typed number wins over the computed one. Without it the new dive gets 40 + 1 = 41, whether or
// not something else was typed.
void TestCarnetDives::eraseThenAddKeepsTheFormAsTheNewDive_data()
{
    QTest::addColumn<QString>("boat");
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("erased, nothing typed") << QString() << QString() << 41;
    QTest::newRow("erased, then typed") << "Alcyon" << QString() << 41;
    QTest::newRow("erased, number typed") << "Alcyon" << "17" << 17;
}

void TestCarnetDives::eraseThenAddKeepsTheFormAsTheNewDive()
{
    QFETCH(QString, boat);
    QFETCH(QString, number);
    QFETCH(qint32, expected);
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(40, 30, "A"), makeDive(3, 10, "B")});
    QVERIFY(c);
    const QList<Plongee> stored = c->carnet();
    c->form().selectLastDive(0, true);
    c->form().blankFields();
    if (!boat.isEmpty())
        field(*c, "bateauField")->setText(boat);
    if (!number.isEmpty())
        field(*c, "plongeeNoField")->setText(number);
    c->form().addDive();

    // Erase then Add never wipes the dive the form was erased from.
    QCOMPARE(c->carnet().size(), 3);
    QCOMPARE(c->carnet()[0], stored[0]);
    QCOMPARE(c->carnet()[1], stored[1]);
    QCOMPARE(c->carnet()[2].bateau, boat);
    QCOMPARE(c->carnet()[2].noPlongee, expected);
    QCOMPARE(c->carnet()[2].profilProfondeur->size(), 1);
    QCOMPARE(c->form().currentIndex(), 2);

    // The new dive is the form's dive now: the next add writes the form back into it, then blanks.
    field(*c, "bateauField")->setText(QStringLiteral("Méduse"));
    c->form().addDive();
    QCOMPARE(c->carnet().size(), 4);
    QCOMPARE(c->carnet()[2].bateau, QStringLiteral("Méduse"));
    QCOMPARE(c->carnet()[3].bateau, QString());
    QCOMPARE(c->carnet()[3].noPlongee, std::max(40, expected) + 1);
}

// Return on a selected row opens its edit window as a double click does; Delete asks, as the toolbar's Delete.
void TestCarnetDives::theListOpensAndDeletesByKeyboard()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 10, "a"), makeDive(2, 10, "b")});
    QVERIFY(c);
    QTableView *table = c->list().plongeesTableView();
    table->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table->window()));
    table->setFocus();
    selectRows(*c, {0});
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(c->editWindowWidget()->isVisible());
    c->form().closeEditWindow();
    table->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table->window()));
    table->setFocus();
    selectRows(*c, {1});
    Alert::enqueueAnswer(1);   // Cancel
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(c->carnet().size(), 2);
    Alert::enqueueAnswer(0);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(c->carnet().size(), 1);
    QCOMPARE(c->carnet()[0].noPlongee, 1);
    QCOMPARE(Alert::history().size(), 2);
}

void TestCarnetDives::deleteAsksAndOnlyTheFirstButtonDeletes()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 10, "a"), makeDive(2, 10, "b"), makeDive(3, 10, "c"), makeDive(4, 10, "d")});
    QVERIFY(c);
    selectRows(*c, {0, 1, 3});

    Alert::enqueueAnswer(1);
    c->form().deleteDive();
    QCOMPARE(c->carnet().size(), 4);
    QCOMPARE(Alert::history().size(), 1);
    QCOMPARE(Alert::history().last().message, Strings::localized("Erase dive", "Main", "\r\rerror ! "));
    QCOMPARE(Alert::history().last().buttons,
             (QStringList{QStringLiteral("OK"), Strings::localized("Cancel", "Main", "\r\rerror ! ")}));
    QVERIFY(!c->isDocumentEdited());

    Alert::enqueueAnswer(0);
    c->form().deleteDive();
    QCOMPARE(c->carnet().size(), 1);
    QCOMPARE(c->carnet()[0].noPlongee, 3);
    QCOMPARE(c->list().selectedRow(), -1);
    QVERIFY(c->isDocumentEdited());

    // Nothing selected: no alert, nothing removed.
    const int beeps = Alert::beepCount();
    c->form().deleteDive();
    QCOMPARE(Alert::history().size(), 2);
    QCOMPARE(Alert::beepCount(), beeps);
    QCOMPARE(c->carnet().size(), 1);
}

void TestCarnetDives::deleteRemovesExactlyTheSelectedDives_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("one run in the middle") << 6 << QList<int>{2, 3};
    QTest::newRow("first, scattered and last") << 9 << QList<int>{0, 2, 3, 4, 7, 8};
    QTest::newRow("every dive") << 4 << QList<int>{0, 1, 2, 3};
    // More runs than the model announces one by one: one reset.
    QTest::newRow("every other of 90") << 90 << [] {
        QList<int> rows;
        for (int r = 1; r < 90; r += 2)
            rows.append(r);
        return rows;
    }();
}

// Whatever the runs, the dives that stay are the unselected ones, in their order, and every row the views
// know shows its own dive: a model that announces other rows than it removed leaves rows showing dives that
// went.
void TestCarnetDives::deleteRemovesExactlyTheSelectedDives()
{
    QFETCH(int, count);
    QFETCH(QList<int>, rows);
    FreshDefaults fresh;
    QList<Plongee> dives;
    for (int n = 1; n <= count; ++n)
        dives.append(makeDive(n, 10, "boat"));
    auto c = openLogbook(dives);
    QVERIFY(c);
    QAbstractItemModel *model = c->list().plongeesTableView()->model();
    QList<QPersistentModelIndex> before;
    for (int r = 0; r < count; ++r)
        before.append(QPersistentModelIndex(model->index(r, 0)));
    selectRows(*c, rows);
    const QString formBoat = field(*c, "bateauField")->text();
    // The diver's column widths and hidden columns stay, a reset or not.
    QHeaderView *header = c->list().plongeesTableView()->horizontalHeader();
    header->resizeSection(2, 211);
    c->list().setColumn(QStringLiteral("site"), false);
    QList<int> widths;
    for (int s = 0; s < header->count(); ++s)
        widths.append(header->isSectionHidden(s) ? -1 : header->sectionSize(s));
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    Alert::enqueueAnswer(0);
    c->form().deleteDive();

    QList<qint32> expected;
    for (int r = 0; r < count; ++r)
        if (!rows.contains(r))
            expected.append(r + 1);
    QList<qint32> kept;
    for (const Plongee &d : c->carnet())
        kept.append(d.noPlongee);
    QCOMPARE(kept, expected);
    QCOMPARE(model->rowCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        QCOMPARE(model->index(r, 0).data().toString(), QString::number(expected[r]));
    for (int s = 0; s < header->count(); ++s)
        QCOMPARE(header->isSectionHidden(s) ? -1 : header->sectionSize(s), widths[s]);
    if (reset.isEmpty()) {
        QVERIFY(removed.size() <= rows.size());
        for (int r = 0; r < count; ++r) {
            QCOMPARE(before[r].isValid(), !rows.contains(r));
            if (before[r].isValid())
                QCOMPARE(before[r].data().toString(), QString::number(r + 1));
        }
    } else {
        QCOMPARE(reset.size(), 1);
        QVERIFY(removed.isEmpty());
    }
    // As before: nothing selected, the form keeps what it showed but stands for no dive, the logbook edited.
    QCOMPARE(c->list().selectedRow(), -1);
    QCOMPARE(c->form().currentIndex(), -1);
    QCOMPARE(field(*c, "bateauField")->text(), formBoat);
    QVERIFY(c->isDocumentEdited());
}

// One request shows the panel of every open logbook: alike, a diver could renumber the wrong one.
void TestCarnetDives::eachRenumberPanelNamesItsLogbook()
{
    FreshDefaults fresh;
    auto north = openLogbook({makeDive(1, 10, "a")});
    auto south = openLogbook({makeDive(1, 10, "b")});
    QVERIFY(north && south);
    north->setFileName(QStringLiteral("/dives/North.carnet"));
    south->setFileName(QStringLiteral("/dives/South.carnet"));
    north->sendRenumDivesReceptor();
    south->sendRenumDivesReceptor();
    QVERIFY(north->form().renumPanel()->windowTitle().contains(u"North.carnet"));
    QVERIFY(south->form().renumPanel()->windowTitle().contains(u"South.carnet"));
    QVERIFY(north->form().renumPanel()->windowTitle().startsWith(Strings::localized("Renumber dives", "Carnet", "error !")));
}

void TestCarnetDives::renumberAfterEraseKeepsTheFirstDiveWhole()
{
    FreshDefaults fresh;
    const QList<Plongee> dives = {makeDive(7, 31.5f, "first"), makeDive(9, 12, "second"), makeDive(4, 18, "third")};
    ReportCounts counts;   // outlives the logbook that counts into it
    auto c = openLogbook(dives);
    QVERIFY(c);
    c->form().selectLastDive(0, true);
    // The user erases the form, then renumbers while dive 0 is still the selected row.
    c->form().blankFields();
    c->sendRenumDivesReceptor();
    QVERIFY(c->form().renumPanel()->isVisible());
    c->form().renumPanel()->findChild<QLineEdit *>(QStringLiteral("renumNumberField"))->setText(QStringLiteral("100 dives"));
    CountingReports::attach(*c, counts);
    c->form().renumDives();
    QCOMPARE(counts.statistics, 1);

    QCOMPARE(c->carnet().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(c->carnet()[i].noPlongee, 100 + i);
        QCOMPARE(c->carnet()[i].bateau, dives[i].bateau);
        QCOMPARE(c->carnet()[i].profondeur, dives[i].profondeur);
        QCOMPARE(c->carnet()[i].lieu, dives[i].lieu);
        QCOMPARE(c->carnet()[i].profilProfondeur, dives[i].profilProfondeur);
    }
    QVERIFY(c->isDocumentEdited());
    QVERIFY(!c->form().renumPanel()->isVisible());
}

void TestCarnetDives::renumberEmptyLogbook()
{
    FreshDefaults fresh;
    auto c = openLogbook({});
    QVERIFY(c);
    c->sendRenumDivesReceptor();
    c->form().renumDives();
    QVERIFY(c->carnet().isEmpty());
    QVERIFY(c->isDocumentEdited());
    QVERIFY(!c->form().renumPanel()->isVisible());
}

void TestCarnetDives::navigationAtTheEnds()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 10, "a"), makeDive(2, 20, "b")});
    QVERIFY(c);
    QWidget *prev = c->form().formControl(QStringLiteral("prevButton_3"));
    QWidget *next = c->form().formControl(QStringLiteral("nextButton_3"));
    QVERIFY(prev && next);
    QVERIFY(prev->isEnabled());
    QVERIFY(!next->isEnabled());

    // Next on the last dive writes the form back and stays there.
    field(*c, "bateauField")->setText(QStringLiteral("b2"));
    c->form().nextDive();
    QCOMPARE(c->form().currentIndex(), 1);
    QCOMPARE(c->carnet()[1].bateau, QStringLiteral("b2"));

    c->form().prevDive();
    QCOMPARE(c->form().currentIndex(), 0);
    QVERIFY(!prev->isEnabled());
    QVERIFY(next->isEnabled());
    field(*c, "bateauField")->setText(QStringLiteral("a2"));
    c->form().prevDive();
    QCOMPARE(c->form().currentIndex(), 0);
    QCOMPARE(c->carnet()[0].bateau, QStringLiteral("a2"));

    // With no dive selected the moves write nothing.
    selectRows(*c, {});
    field(*c, "bateauField")->setText(QStringLiteral("lost"));
    c->form().nextDive();
    c->form().updateDive();
    QCOMPARE(c->carnet()[0].bateau, QStringLiteral("a2"));
    QCOMPARE(c->carnet()[1].bateau, QStringLiteral("b2"));
}

void TestCarnetDives::pagesKeepTheTopLeftCorner()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 10, "a")});
    QVERIFY(c);
    c->form().openEditWindow();
    QWidget *edit = c->editWindowWidget();
    const QPoint corner = edit->pos();
    c->form().goView(3);
    QCOMPARE(edit->pos(), corner);
    auto *pages = edit->findChild<QStackedWidget *>(QStringLiteral("editPages"));
    QVERIFY(pages);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("view_3"));
}

void TestCarnetDives::pageButtonsShowThePageOnShow()
{
    FreshDefaults fresh;
    auto c = openLogbook({makeDive(1, 10, "a")});
    QVERIFY(c);
    c->form().openEditWindow();
    auto *pages = c->editWindowWidget()->findChild<QStackedWidget *>(QStringLiteral("editPages"));
    const auto button = [&](int row, int page) {
        return c->editWindowWidget()->findChild<QAbstractButton *>(QStringLiteral("pageButton_%1_%2").arg(row).arg(page));
    };
    const auto checkedOn = [&](int row) {
        for (int page = 1; page <= 6; ++page)
            if (button(row, page)->isChecked())
                return page;
        return 0;
    };
    // Every row of page buttons shows the page on show, whichever row was clicked.
    button(1, 3)->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("view_3"));
    button(3, 1)->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("view_1"));
    c->form().goView(6);
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(checkedOn(row), 6);
    button(6, 1)->click();
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(checkedOn(row), 1);
}

void TestCarnetDives::addTypeUpdateSaveAndReopen()
{
    FreshDefaults fresh;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logbook.carnet"));
    {
        auto c = openLogbook({});
        QVERIFY(c);
        c->form().addDive();
        field(*c, "bateauField")->setText(QStringLiteral("Alcyon"));
        c->form().updateDive();
        c->form().addDive();
        field(*c, "bateauField")->setText(QStringLiteral("Méduse"));
        c->form().closeEditWindow();
        QString error;
        QVERIFY2(c->writeToFile(path, Carnet::typeName(), Document::SaveOperation::SaveAs, &error), qPrintable(error));
        QVERIFY(!c->isDocumentEdited());
    }
    auto reopened = std::make_unique<Carnet>();
    QString error;
    QVERIFY2(reopened->readFromFile(path, Carnet::typeName(), &error), qPrintable(error));
    reopened->showWindows();
    QCOMPARE(reopened->carnet().size(), 2);
    QCOMPARE(reopened->carnet()[0].noPlongee, 1);
    QCOMPARE(reopened->carnet()[0].bateau, QStringLiteral("Alcyon"));
    QCOMPARE(reopened->carnet()[1].noPlongee, 2);
    QCOMPARE(reopened->carnet()[1].bateau, QStringLiteral("Méduse"));
    // The last dive is selected and in the form.
    QCOMPARE(reopened->form().currentIndex(), 1);
    QCOMPARE(field(*reopened, "bateauField")->text(), QStringLiteral("Méduse"));
}

// However the diver leaves a dive they typed into without pressing Update, the typing ends in that dive and
// nowhere else, and the logbook says it changed.
enum class Leave { OtherRowChosen, FindMatchesNothing, Saved, Closed, EditWindowCloseBox };
// Lets Leave be the type of a test data column, which addColumn and QFETCH carry through Qt's
// meta-type system.
Q_DECLARE_METATYPE(Leave)

void TestCarnetDives::typingStaysWithItsDive_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::newRow("another row chosen in the list") << Leave::OtherRowChosen;
    QTest::newRow("a find that matches nothing") << Leave::FindMatchesNothing;
    QTest::newRow("saved") << Leave::Saved;
    QTest::newRow("closing asks") << Leave::Closed;
    QTest::newRow("the edit window's close box") << Leave::EditWindowCloseBox;
}

void TestCarnetDives::typingStaysWithItsDive()
{
    QFETCH(Leave, leave);
    FreshDefaults fresh;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logbook.carnet"));
    auto c = openLogbook({makeDive(1, 10, "a"), makeDive(2, 20, "b"), makeDive(3, 30, "c")});
    QVERIFY(c);
    selectRows(*c, {1});
    QCOMPARE(c->form().currentIndex(), 1);
    field(*c, "bateauField")->setText(QStringLiteral("b typed"));

    switch (leave) {
    case Leave::OtherRowChosen:
        selectRows(*c, {0});
        QCOMPARE(field(*c, "bateauField")->text(), QStringLiteral("a"));
        break;
    case Leave::FindMatchesNothing: {
        auto *search = c->tableViewWindow()->findChild<QLineEdit *>(QStringLiteral("searchField"));
        search->setText(QStringLiteral("nowhere"));
        c->list().findInNotes();
        QCOMPARE(c->form().currentIndex(), -1);
        break;
    }
    case Leave::Saved: {
        QString error;
        QVERIFY2(c->writeToFile(path, Carnet::typeName(), Document::SaveOperation::SaveAs, &error), qPrintable(error));
        Carnet reopened;
        QVERIFY(reopened.readFromFile(path, Carnet::typeName()));
        QCOMPARE(reopened.carnet()[1].bateau, QStringLiteral("b typed"));
        QVERIFY(!c->isDocumentEdited());
        break;
    }
    case Leave::Closed:
        Alert::enqueueAnswer(2);   // Cancel
        QVERIFY(!c->canClose());
        QCOMPARE(Alert::history().size(), 1);
        break;
    case Leave::EditWindowCloseBox: {
        QWidget *edit = c->editWindowWidget();
        edit->show();
        // As the window manager's close box does it: a close event from outside the application.
        QCloseEvent closing;
        QApplication::sendEvent(edit, &closing);
        QVERIFY(closing.isAccepted());
        break;
    }
    }
    QCOMPARE(c->carnet()[1].bateau, QStringLiteral("b typed"));
    QCOMPARE(c->carnet()[0].bateau, QStringLiteral("a"));
    QCOMPARE(c->carnet()[2].bateau, QStringLiteral("c"));
    QCOMPARE(c->isDocumentEdited(), leave != Leave::Saved);
}

// Going through the dives, or erasing the form and choosing another dive, changes no stored dive.
void TestCarnetDives::lookingAtDivesWritesNothing()
{
    FreshDefaults fresh;
    // Every field of the distinct dives holds its own value, out of range too, which the form shows corrected.
    auto c = openLogbook({makeDive(1, 10, "a"), FormFixtures::cleanDive(), PlongeeFixtures::distinctDive(1),
                          PlongeeFixtures::distinctDive(2)});
    QVERIFY(c);
    const QList<Plongee> dives = c->carnet();
    for (int row : {0, 1, 2, 3, 1})
        selectRows(*c, {row});
    c->form().blankFields();
    field(*c, "bateauField")->setText(QStringLiteral("for a new dive"));
    selectRows(*c, {2});
    QVERIFY(!c->isDocumentEdited());
    QVERIFY(c->canClose());
    QVERIFY(Alert::history().isEmpty());
    for (int i = 0; i < dives.size(); ++i)
        QVERIFY2(c->carnet()[i] == dives[i], qPrintable(PlongeeFixtures::firstDifference(c->carnet()[i], dives[i])));
}

QTEST_MAIN(TestCarnetDives)
#include "tst_CarnetDives.moc"
