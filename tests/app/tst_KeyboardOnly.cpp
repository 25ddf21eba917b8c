// A diver with no mouse: the logbook and a register are filled, updated, walked and pruned by keys alone,
// through the Records menu's shortcuts, the list's Return, the edit window's page keys and Tab.
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetList.h"
#include "platform/Alert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

// The helpers send keys to whichever widget has the focus, so a slot depends on the right window
// being active before it types. Records are then read from the document itself, not from the form,
// to show that the keys had their effect.
class TestKeyboardOnly : public QObject {
    Q_OBJECT
    AppSession _app;

    // Asked again at every use and not kept, because a key may move the focus or open another
    // window. It is null while no window of the application is active.
    static QWidget *focus() { return QApplication::focusWidget(); }

    // Falls back on the active window when none of its children has the focus, since a window
    // shortcut works from there too. The events are processed before returning so that a window
    // opened by the shortcut can take the focus before the next key. A failed QVERIFY leaves this
    // helper, not the calling slot.
    static void keys(QKeySequence sequence)
    {
        QWidget *target = focus() ? focus() : QApplication::activeWindow();
        QVERIFY(target);
        QTest::keySequence(target, sequence);
        QApplication::processEvents();
    }

    static void type(const QString &text)
    {
        QVERIFY(focus());
        QTest::keyClicks(focus(), text);
    }

    // Tab through the window until the field has the keyboard, as a diver looking for it would.
    static bool tabTo(QWidget *field)
    {
        // Presses nothing if the field already has the focus. The limit of 200 ends the search
        // when the tab order does not lead to the field, and the caller gets false instead of an
        // endless loop.
        for (int i = 0; i < 200 && focus() != field; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == field;
    }

    static bool bringToFront(QWidget *window)
    {
        // Shortcuts and focusWidget() depend on the active window, and the window system activates
        // a window in its own time, hence the wait. False means it did not become active before
        // the wait ran out.
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    template <typename W>
    static W *field(QWidget *window, const char *name)
    {
        return window->findChild<W *>(QString::fromLatin1(name));
    }

    // The list has the keyboard and opens the selected record with Return; the form takes the keys at once.
    static QWidget *openSelectedByReturn(QWidget *list, QTableView *table)
    {
        // A null result makes the caller's comparison with its edit window fail, so the reason
        // need not be reported here.
        if (!bringToFront(list) || !tabTo(table))
            return nullptr;
        QTest::keyClick(table, Qt::Key_Return);
        QApplication::processEvents();
        // Returns the window in front rather than the document's edit window: the caller's
        // comparison then proves that Return both opened the form and gave it the keyboard.
        return QApplication::activeWindow();
    }

    // Needs the edit window in front, showing the dive to fill. gasSteps counts presses of Down in
    // the gas list, from the entry the dive already has.
    static void fillDive(QWidget *edit, const QString &depth, const QString &time, int gasSteps)
    {
        // Goes back to the first page from wherever the window was left, for example from the
        // fourth, where the previous call set the gas. The two steps forward then reach the third
        // page, which holds depth and time.
        for (int page = 0; page < 6; ++page)
            keys(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
        keys(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        keys(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        QVERIFY(tabTo(field<QLineEdit>(edit, "profondeurField")));
        // Selects the old value so that typing replaces it. Arriving by Tab selects a line edit's
        // text, but tabTo presses no Tab when the field already has the focus.
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        type(depth);
        QVERIFY(tabTo(field<QLineEdit>(edit, "tempsField")));
        QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
        type(time);
        keys(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        auto *gas = field<QComboBox>(edit, "gazPopUp");
        QVERIFY(tabTo(gas));
        // One press moves from entry 0 to entry 1, which the logbook slot then finds as gaz 1;
        // with 0 steps the entry stays as it is.
        for (int i = 0; i < gasSteps; ++i)
            QTest::keyClick(gas, Qt::Key_Down);
        // Commits the form to the record; the callers read the document's records right after
        // this.
        keys(QKeySequence(Qt::CTRL | Qt::Key_Return));
    }

private slots:
    void init() { _app.setUp(); }
    void cleanup()
    {
        // tearDown delivers no events, so the work queued by shown windows runs here while the
        // document still exists, and what closing them queues runs after it, before the next slot
        // starts.
        QApplication::processEvents();
        _app.tearDown();
        QApplication::processEvents();
    }

    void logbookByKeys()
    {
        auto *carnet = qobject_cast<Carnet *>(_app.controller()->newDocumentWithTypeId(MyDocumentController::carnetId));
        QVERIFY(carnet);
        QWidget *list = carnet->mainWindow();
        QVERIFY(bringToFront(list));
        // Adds the first dive from the list window. The new record must also become the selected
        // one, as Return on the table opens the selection.
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QCOMPARE(carnet->carnet().size(), 1);

        QWidget *edit = openSelectedByReturn(list, carnet->recordTable());
        QCOMPARE(edit, carnet->editWindowWidget());
        fillDive(edit, QStringLiteral("25"), QStringLiteral("40"), 1);
        QCOMPARE(carnet->carnet().at(0).profondeur, 25.0f);
        QCOMPARE(carnet->carnet().at(0).temps, 40);
        QCOMPARE(carnet->carnet().at(0).gaz, 1);

        // The second dive from the edit window itself.
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        // The same shortcut from the edit window adds a second dive and must move the form to it:
        // the next fillDive writes into whatever the form shows, and the values are looked for in
        // record 1.
        QCOMPARE(carnet->carnet().size(), 2);
        fillDive(edit, QStringLiteral("12"), QStringLiteral("55"), 0);
        QCOMPARE(carnet->carnet().at(1).profondeur, 12.0f);
        QCOMPARE(carnet->carnet().at(1).temps, 55);

        // Previous and next, enabled as the edit window's buttons are.
        auto *depth = field<QLineEdit>(edit, "profondeurField");
        // Both the list's selection and the form's depth are checked at each step, so a form that
        // stayed on the other dive would show. The depth is compared as a number, which lets 25
        // and 25.0 both pass.
        keys(QKeySequence(Qt::ALT | Qt::Key_PageUp));
        QCOMPARE(carnet->list().selectedRow(), 0);
        QCOMPARE(depth->text().toDouble(), 25.0);
        keys(QKeySequence(Qt::ALT | Qt::Key_PageUp));   // the first dive has none before it
        QCOMPARE(carnet->list().selectedRow(), 0);
        keys(QKeySequence(Qt::ALT | Qt::Key_PageDown));
        QCOMPARE(carnet->list().selectedRow(), 1);
        QCOMPARE(depth->text().toDouble(), 12.0);

        // Delete asks first; the first button confirms.
        Alert::enqueueAnswer(0);
        // The second dive is selected at this point, after the step forward. The remaining 40
        // minutes belong to the first dive, so the right one was deleted.
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
        QCOMPARE(carnet->carnet().size(), 1);
        QCOMPARE(carnet->carnet().at(0).temps, 40);
    }

    void wreckDirectoryByKeys()
    {
        auto *epaves =
            qobject_cast<RepEpaves *>(_app.controller()->newDocumentWithTypeId(MyDocumentController::epavesId));
        QVERIFY(epaves);
        QWidget *list = epaves->listWindow();
        QVERIFY(bringToFront(list));
        const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Bravo")};
        for (const QString &name : names) {
            keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
            // In the first pass the list is in front and the new wreck is opened with Return. In
            // the second the edit window may still be in front from the first, and the new wreck
            // is then typed there directly.
            QWidget *edit = QApplication::activeWindow() == epaves->editWindow()
                                ? epaves->editWindow()
                                : openSelectedByReturn(list, epaves->recordTable());
            QCOMPARE(edit, epaves->editWindow());
            QVERIFY(tabTo(field<QLineEdit>(edit, "nomEpaveField")));
            type(name);
            keys(QKeySequence(Qt::CTRL | Qt::Key_Return));
        }
        QCOMPARE(epaves->repertoireDesEpaves().size(), 2);
        QCOMPARE(epaves->repertoireDesEpaves().at(0).nom, names.at(0));
        QCOMPARE(epaves->repertoireDesEpaves().at(1).nom, names.at(1));

        auto *name = field<QLineEdit>(epaves->editWindow(), "nomEpaveField");
        // The form is on Bravo, the last one added, so one step back shows Alpha and one forward
        // returns to Bravo, the record the deletion below removes.
        keys(QKeySequence(Qt::ALT | Qt::Key_PageUp));
        QCOMPARE(name->text(), names.at(0));
        keys(QKeySequence(Qt::ALT | Qt::Key_PageDown));
        QCOMPARE(name->text(), names.at(1));

        Alert::enqueueAnswer(0);
        keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
        QCOMPARE(epaves->repertoireDesEpaves().size(), 1);
        QCOMPARE(epaves->repertoireDesEpaves().at(0).nom, names.at(0));
    }

    // Every shortcut of the Records menu and the page keys is free of the keys that fields and the desktop
    // already give a meaning.
    void recordShortcutsClashWithNoStandardKey()
    {
        auto *carnet = _app.controller()->newDocumentWithTypeId(MyDocumentController::carnetId);
        auto *records = carnet->mainWindow()->findChild<QMenu *>(QStringLiteral("recordsMenu"));
        QVERIFY(records);
        // Keys that fields, combo boxes, page switching or the input method use and that the loop
        // over Qt's standard keys may not give on this platform.
        QList<QKeySequence> taken{QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Backspace),
                                  QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::ALT | Qt::Key_Up),
                                  QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                                  QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)};   // the input method's
        // Walks Qt's whole range of standard keys and takes every binding of each on the running
        // platform, so the set differs between desktops. Find is left out because the menu's own
        // find action is meant to have it, as checked below.
        for (int k = QKeySequence::HelpContents; k <= QKeySequence::Cancel; ++k)
            if (k != QKeySequence::Find)
                taken << QKeySequence::keyBindings(QKeySequence::StandardKey(k));
        int shortcuts = 0;
        for (QAction *action : records->actions()) {
            if (action->shortcut().isEmpty())
                continue;
            ++shortcuts;
            if (action->objectName() == u"find") {
                QCOMPARE(action->shortcut(), QKeySequence(QKeySequence::Find));
                continue;
            }
            QVERIFY2(!taken.contains(action->shortcut()), qPrintable(action->objectName()));
        }
        // The total includes find. It makes a shortcut that was dropped by mistake fail the test,
        // and has to be changed when one is added.
        QCOMPARE(shortcuts, 8);
        // Every menu of the bar opens with Alt and a letter of its own.
        QSet<QChar> letters;
        for (QAction *menu : carnet->mainWindow()->findChild<QMenuBar *>()->actions()) {
            // The letter after the ampersand is the one Alt opens the menu with: "&File" gives f.
            // Lower case is compared because Alt+F does not tell F from f.
            const qsizetype at = menu->text().indexOf(QLatin1Char('&'));
            QVERIFY2(at >= 0, qPrintable(menu->text()));
            QVERIFY2(!letters.contains(menu->text().at(at + 1).toLower()), qPrintable(menu->text()));
            letters.insert(menu->text().at(at + 1).toLower());
        }
    }

    // Sort by from the Records menu clicks the header: the second time the same column sorts the other way.
    void sortByMenuSortsAsAHeaderClick()
    {
        auto *epaves =
            qobject_cast<RepEpaves *>(_app.controller()->newDocumentWithTypeId(MyDocumentController::epavesId));
        // Added in the order B, A, C, which is neither of the two orders expected later, so an
        // unsorted list cannot pass.
        for (const char *name : {"Bravo", "Alpha", "Charlie"}) {
            epaves->addRecord();
            epaves->openEditWindow();
            field<QLineEdit>(epaves->editWindow(), "nomEpaveField")->setText(QString::fromLatin1(name));
            epaves->updateRecord();
        }
        QWidget *list = epaves->listWindow();
        QVERIFY(bringToFront(list));
        auto *sortBy = list->findChild<QMenu *>(QStringLiteral("sortByMenu"));
        QVERIFY(sortBy);
        // Stands in for opening the menu, which would put a popup on screen; the entries are
        // looked up only after this signal.
        QMetaObject::invokeMethod(sortBy, "aboutToShow");
        const QString title = epaves->tableModel()->headerData(
            epaves->tableModel()->columnForIdentifier(QStringLiteral("nom")), Qt::Horizontal).toString();
        QAction *byName = nullptr;
        // Header titles may contain line breaks; simplified() turns them into single spaces, so
        // the comparison is with a one-line menu text.
        for (QAction *a : sortBy->actions())
            if (a->text() == title.simplified())
                byName = a;
        QVERIFY(byName);
        QStringList orders;
        for (int i = 0; i < 2; ++i) {
            byName->trigger();
            QString order;
            // Reads the records themselves and not the table, so the sort has to reorder the
            // document's own list. The first trigger gives CBA, the second turns it round to ABC.
            for (const auto &e : epaves->repertoireDesEpaves())
                order += e.nom.left(1);
            orders << order;
        }
        QCOMPARE(orders, (QStringList{QStringLiteral("CBA"), QStringLiteral("ABC")}));
    }
};

QTEST_MAIN(TestKeyboardOnly)
#include "tst_KeyboardOnly.moc"
