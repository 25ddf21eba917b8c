// The list editors, driven through the menu target's openers as the Lists menu drives them.
#include "app/AppDelegate.h"
#include "app/support/AppSession.h"
#include "app/ComboListController.h"

#include "FreshDefaults.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "platform/Alert.h"
#include "platform/Defaults.h"
#include "settings/ReferenceLists.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// Searches the window's children at any depth by object name and type. The result is null for a
// null window and also when the name exists on a widget of another type.
template <typename T> T *outlet(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Clears the old selection once and then adds row by row with the plain Select flag; a flag that
// clears as well would leave just the last row selected.
void select(QListView *table, std::initializer_list<int> rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0), QItemSelectionModel::Select);
}

// Types into the field and presses the add button, as a diver does.
void typeAndAdd(QWidget *editor, const char *field, const char *add, const QString &text)
{
    // setText replaces what the field held and sends no Return or editingFinished, so the button
    // is the one thing that adds the entry. click() runs the connected slots before it returns,
    // and callers can compare results straight away.
    auto *f = outlet<QLineEdit>(editor, field);
    f->setText(text);
    outlet<QPushButton>(editor, add)->click();
}

} // namespace

// Each slot opens an editor through the menu target, finds its widgets by object name and compares
// what the user sees with the reference list and, in most slots, with the stored settings. The
// lists outlive a single slot, which is why init reads them again.
class TestComboListController : public QObject {
    Q_OBJECT
    AppSession _app;

private slots:
    void init()
    {
        // The editors need just the menu target, so no document controller is made. Reading the
        // reference lists again drops the entries an earlier slot added; without it the counts
        // that start from 0 would depend on the order of the slots.
        _app.setUp({.controller = false, .referenceLists = true});
        // Emptied by hand after the reload, so the activities row of openingReloadsInPlace starts
        // from no entry whatever the settings gave.
        ReferenceLists::tableauDesActivites().setEntries({});
    }
    // Qt Test calls this after a failed slot too, so an editor left open by a failed check is
    // still closed.
    void cleanup() { _app.tearDown(); }

    // The first column is typed in order, one add per text; the second is the list after the last
    // add. With Zembra then Niolon the list is {Zembra} after the first click and {Niolon, Zembra}
    // after the second.
    void addingSortsStoresAndCounts_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("later one alphabetically first") << QStringList{"Zembra", "Niolon"} << QStringList{"Niolon", "Zembra"};
        QTest::newRow("empty field adds an empty entry, sorted first") << QStringList{"Niolon", ""}
                                                                       << QStringList{"", "Niolon"};
        QTest::newRow("a listed text is listed twice") << QStringList{"Niolon", "Niolon"}
                                                       << QStringList{"Niolon", "Niolon"};
        // The order follows character codes, not the alphabet: M is 0x4D and c is 0x63, so
        // Marseille comes before cassis. A locale-aware sort would fail this row.
        QTest::newRow("upper-case initials before lower-case") << QStringList{"cassis", "Marseille"}
                                                               << QStringList{"Marseille", "cassis"};
    }
    void addingSortsStoresAndCounts()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        QVERIFY(_app.delegate()->invokeOpener("showLieuWindow", nullptr));
        ComboListController *editor = _app.delegate()->listEditor("showLieuWindow");
        QVERIFY(editor && editor->isVisible());
        auto *count = outlet<QLabel>(editor, "totalLieuxField");
        // The counter has to read 0 before the first add, or the count at the end would prove
        // nothing.
        QCOMPARE(count->text(), QStringLiteral("Entries: 0"));
        for (const QString &text : typed)
            typeAndAdd(editor, "lieuField", "addLieu", text);
        // The same expected list is checked in the reference list, the settings, the table and the
        // counter, so a failure shows which of them did not follow the add.
        QCOMPARE(ReferenceLists::tableauDesLieux().entries(), expected);
        QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("lieux")), expected);
        QCOMPARE(outlet<QListView>(editor, "lieuTableView")->model()->rowCount(), expected.size());
        QCOMPARE(count->text(), QStringLiteral("Entries: %1").arg(expected.size()));
        QVERIFY(outlet<QLineEdit>(editor, "lieuField")->text().isEmpty());
    }

    void returnInTheFieldAdds()
    {
        _app.delegate()->showSiteWindow();
        ComboListController *editor = _app.delegate()->listEditor("showSiteWindow");
        // The keys are sent straight to the field, so this slot does not have to wait for an
        // active window. Return alone must add the entry, as no button is clicked.
        QTest::keyClicks(outlet<QLineEdit>(editor, "siteField"), "Tombant");
        QTest::keyClick(outlet<QLineEdit>(editor, "siteField"), Qt::Key_Return);
        QCOMPARE(ReferenceLists::tableauDesSites().entries(), QStringList{"Tombant"});
    }

    // The answer is the index of the alert's button, 0 for OK and 1 for Cancel; asked says whether
    // an alert is expected at all.
    void deleting_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("left");
        const QStringList all = {"A", "B", "C", "D", "E"};
        // Rows 0, 2 and 4 are A, C and E, with gaps on purpose of the check: deleting row 0 first
        // and then row 2 of the shortened list B, C, D, E would take D instead of C.
        QTest::newRow("three rows, OK") << QList<int>{0, 2, 4} << 0 << true << QStringList{"B", "D"};
        QTest::newRow("three rows, Cancel") << QList<int>{0, 2, 4} << 1 << true << all;
        QTest::newRow("nothing selected: no alert") << QList<int>{} << 0 << false << all;
    }
    void deleting()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QStringList, left);
        ReferenceLists::tableauDesPalanquees().setEntries({"A", "B", "C", "D", "E"});
        _app.delegate()->showPalanqueeWindow();
        ComboListController *editor = _app.delegate()->listEditor("showPalanqueeWindow");
        auto *table = outlet<QListView>(editor, "palanqueeTableView");
        for (int row : selected)
            table->selectionModel()->select(table->model()->index(row, 0), QItemSelectionModel::Select);
        outlet<QLineEdit>(editor, "palanqueeField")->setText(QStringLiteral("typed"));
        // Queued before the click, because the alert is answered while click() is still running.
        // When nothing is selected no alert takes the answer, and it stays queued until tearDown.
        Alert::enqueueAnswer(answer);
        outlet<QPushButton>(editor, "deletePalanquee")->click();

        QCOMPARE(Alert::history().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(Alert::history().first().buttons, (QStringList{"OK", "Cancel"}));
            QCOMPARE(Alert::beepCount(), 1);
        }
        QCOMPARE(ReferenceLists::tableauDesPalanquees().entries(), left);
        // Cancel leaves the list as it was, written or not; OK writes the shorter list.
        if (answer == 0 && asked)
            QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("partenaires")), left);
        // After OK no row may stay selected, or a second click would delete the entries that moved
        // up. After Cancel the three rows are still selected; in the last case both sides are 0.
        QCOMPARE(table->selectionModel()->selectedRows().size(), answer == 0 && asked ? 0 : selected.size());
        QCOMPARE(outlet<QLabel>(editor, "totalPalanqueesField")->text(), QStringLiteral("Entries: %1").arg(left.size()));
        // The field empties whenever the alert was shown; with nothing selected it keeps its text.
        QCOMPARE(outlet<QLineEdit>(editor, "palanqueeField")->text(), asked ? QString() : QStringLiteral("typed"));
    }

    void countriesEditorKeepsItsTwoListsApart()
    {
        _app.delegate()->showPaysWindow();
        ComboListController *editor = _app.delegate()->listEditor("showPaysWindow");
        typeAndAdd(editor, "countryCodeField", "addCountryCode", QStringLiteral("ITA"));
        QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("countryCode")), QStringList{"ITA"});
        QVERIFY(Defaults::standard().stringArrayForKey(QStringLiteral("pays")).isEmpty());
        // An empty array could also come from an empty list that was stored. This check shows that
        // adding a country code wrote nothing at all under the other key.
        QVERIFY(!Defaults::standard().hasStoredValue(QStringLiteral("pays")));
        QCOMPARE(outlet<QLabel>(editor, "totalCountryCodeField")->text(), QStringLiteral("Entries: 1"));
        QCOMPARE(outlet<QLabel>(editor, "totalPaysField")->text(), QStringLiteral("Entries: 0"));
        QCOMPARE(outlet<QListView>(editor, "paysTableView")->model()->rowCount(), 0);
        // The other direction: adding a country must leave the codes at the single ITA entered
        // before.
        typeAndAdd(editor, "paysField", "addPays", QStringLiteral("Italie"));
        QCOMPARE(Defaults::standard().stringArrayForKey(QStringLiteral("pays")), QStringList{"Italie"});
        QCOMPARE(ReferenceLists::countryCodeArray().entries(), QStringList{"ITA"});
    }

    // The eight lists owned by the registers are read again from the store on every opening, into the
    // same list object, so a combo box already showing that list follows.
    void openingReloadsInPlace_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("activities, before any firm directory") << "showActiviteWindow" << "activite" << true;
        QTest::newRow("tank makers") << "showTankMakerWindow" << "tankMakers" << true;
        QTest::newRow("causes of sinking") << "showNaufrageWindow" << "cause naufrage" << true;
        // The contrasting case: the settings change behind the list, yet opening this editor keeps
        // the list in memory, here empty.
        QTest::newRow("places are not reloaded") << "showLieuWindow" << "lieux" << false;
    }
    void openingReloadsInPlace()
    {
        QFETCH(QString, opener);
        QFETCH(QString, key);
        QFETCH(bool, reloads);
        ReferenceList *list = ReferenceLists::forKey(key);
        QComboBox elsewhere;
        // The combo box is attached before the store changes, so its count can grow from 0 to 1
        // only if the list object it shows is refilled.
        elsewhere.setModel(list);
        Defaults::standard().setStringArray(key, {"from the store"});
        QVERIFY(_app.delegate()->invokeOpener(opener.toLatin1().constData(), nullptr));
        QCOMPARE(list->entries(), reloads ? QStringList{"from the store"} : QStringList{});
        QCOMPARE(elsewhere.count(), reloads ? 1 : 0);
        // Same pointer as before the opening: a new list object would leave the combo box on the
        // old one.
        QCOMPARE(ReferenceLists::forKey(key), list);
        // A second opening shows the same window again.
        ComboListController *first = _app.delegate()->listEditor(opener.toLatin1().constData());
        QVERIFY(_app.delegate()->invokeOpener(opener.toLatin1().constData(), nullptr));
        QCOMPARE(_app.delegate()->listEditor(opener.toLatin1().constData()), first);
    }

    // An open logbook's combo boxes and an open editor show one list: each sees the other's additions, and a
    // deletion after a combo box re-sorted the list removes the entries that were selected, not their old rows.
    void editorAndLogbookComboShareTheList()
    {
        // Filled before the logbook and the editor are made, so both start from the same three
        // places.
        ReferenceLists::tableauDesLieux().setEntries({"Agay", "Bandol", "Dramont"});
        auto logbook = std::make_unique<Carnet>();
        logbook->showWindows();
        logbook->form().openEditWindow();
        auto *lieu = qobject_cast<QComboBox *>(logbook->form().formControl(QStringLiteral("lieuField")));
        QVERIFY(lieu);
        _app.delegate()->showLieuWindow();
        ComboListController *editor = _app.delegate()->listEditor("showLieuWindow");

        typeAndAdd(editor, "lieuField", "addLieu", QStringLiteral("Embiez"));
        QCOMPARE(lieu->count(), 4);
        // Embiez sorts after Dramont, so it lands in row 3 of the logbook's combo box without the
        // box being touched.
        QCOMPARE(lieu->itemText(3), QStringLiteral("Embiez"));

        auto *table = outlet<QListView>(editor, "lieuTableView");
        select(table, {1, 2});   // Bandol, Dramont
        // setEditText does not emit editingFinished, so the signal is emitted by hand below to
        // commit the text. The queued 0 is there for an alert raised during that commit.
        lieu->setEditText(QStringLiteral("Cassis"));
        Alert::enqueueAnswer(0);
        emit lieu->lineEdit()->editingFinished();
        // Cassis goes in at row 2 and pushes Dramont from row 2 to row 3, while the editor's
        // selection was made on rows 1 and 2.
        QCOMPARE(ReferenceLists::tableauDesLieux().entries(), (QStringList{"Agay", "Bandol", "Cassis", "Dramont", "Embiez"}));
        QCOMPARE(table->model()->rowCount(), 5);
        QCOMPARE(outlet<QLabel>(editor, "totalLieuxField")->text(), QStringLiteral("Entries: 5"));

        Alert::enqueueAnswer(0);
        outlet<QPushButton>(editor, "deleteLieu")->click();
        // Bandol and Dramont are gone. Deleting by the old row numbers 1 and 2 would have removed
        // Bandol and Cassis and left Dramont.
        QCOMPARE(ReferenceLists::tableauDesLieux().entries(), (QStringList{"Agay", "Cassis", "Embiez"}));
        QCOMPARE(lieu->count(), 3);
        // Cassis moved from row 2 to row 1 in the deletion; the combo box must still show its
        // text, not whatever now stands in its old row.
        QCOMPARE(lieu->currentText(), QStringLiteral("Cassis"));
        logbook.reset();
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included at the end for
// the test slots to exist.
QTEST_MAIN(TestComboListController)
#include "tst_ComboListController.moc"
