// Start-up, the launch-time choice and the New actions, driven as the menu drives them.
#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"
#include "app/PenseBeteWindow.h"
#include "app/Preferences.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook_reports/CarnetReports.h"
#include "platform/Alert.h"
#include "platform/Defaults.h"
#include "platform/FilePanel.h"
#include "platform/NotificationCenter.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"
#include "registers/InvMateriel.h"
#include "registers/RebreatherServ.h"
#include "settings/PreferenceKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Two kinds of document whose type names fell back to the same text, as the looked-up names do
// when the string table lacks their keys; each writes and reads its own marker.
template <char Marker>
class CollidingDocument : public Document {
public:
    // Answers only to its own byte under the shared type name. A file holding 'b' is refused by
    // CollidingDocument<'a'> and taken by CollidingDocument<'b'>, so reading succeeds only when
    // the right class was chosen.
    bool loadDataRepresentation(const QByteArray &data, const QString &type) override
    {
        return type == QLatin1String("error !") && data == QByteArray(1, Marker);
    }
    // Writes a single byte, the marker, and gives nullopt for any other type name. Reading and
    // writing must agree on that name, or a saved file could not be read back.
    std::optional<QByteArray> dataRepresentationOfType(const QString &type) override
    {
        if (type != QLatin1String("error !"))
            return std::nullopt;
        return QByteArray(1, Marker);
    }
};
} // namespace

class TestMyDocumentController : public QObject {
    Q_OBJECT
    AppSession _app;
    // One directory serves the whole run, not one per test, so file names must not clash between
    // tests. The launch test for an absent file relies on no other test writing absent.epaves.
    QTemporaryDir _files;

    // Class names come from the meta-object, in the order of the controller's own list. A
    // comparison therefore checks how many documents are open, their kinds and the order in which
    // they were opened.
    QStringList classesOpen() const
    {
        QStringList names;
        for (Document *document : _app.controller()->documents())
            names.append(QString::fromLatin1(document->metaObject()->className()));
        return names;
    }
    // Lets a new RepEpaves write itself, so the bytes are ones the same class can read. The file
    // is closed when the function returns, before a caller opens the path. An empty path comes
    // back if the file can't be created.
    QString writeEmptyWreckDirectory(const QString &name)
    {
        RepEpaves directory;
        const QString path = _files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(*directory.dataRepresentationOfType(RepEpaves::documentTypeName()));
        return path;
    }

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so every row starts from its own setUp().
    void init() { _app.setUp(); }
    void cleanup() { _app.tearDown(); }

    void firstLaunchOpensOneUntitledLogbook()
    {
        QVERIFY(_app.controller()->applicationOpenUntitledFile());
        QCOMPARE(classesOpen(), QStringList{"Carnet"});
        // Opening the first logbook must not leave a default type behind, or a later plain New
        // could be steered by it.
        QVERIFY(!_app.controller()->hasDefaultType());
        QVERIFY(!_app.controller()->penseBeteWindow()->isVisible());
        QVERIFY(Alert::history().isEmpty());
    }

    void launchWithReminderAndRecentOpensTheRecentOnly()
    {
        // The recent entry and the reminder key are both in place before the launch call, which is
        // what acts on them.
        const QString recent = writeEmptyWreckDirectory(QStringLiteral("wrecks.epaves"));
        _app.controller()->noteRecentDocument(recent);
        Defaults::standard().setBool(PreferenceKeys::penseBete, true);

        QVERIFY(_app.controller()->applicationOpenUntitledFile());
        // A recent document takes the place of the untitled logbook. A list of RepEpaves and
        // Carnet would mean that both had been opened.
        QCOMPARE(classesOpen(), QStringList{"RepEpaves"});
        // Only the last part of the path is compared, so it doesn't matter whether the temporary
        // directory is spelt directly or through a symbolic link.
        QCOMPARE(QFileInfo(_app.controller()->documents().first()->fileName()).fileName(),
                 QStringLiteral("wrecks.epaves"));
        QVERIFY(_app.controller()->penseBeteWindow()->isVisible());
        _app.controller()->penseBeteWindow()->hide();
    }

    void reminderSwitchIsHowTheUserSetsTheKey()
    {
        auto *window = qobject_cast<PenseBeteWindow *>(_app.controller()->penseBeteWindow());
        QVERIFY(window);
        window->show();
        // The switch must start unchecked, because the single click below inverts whatever state
        // it finds.
        QVERIFY(!window->showAtLaunchSwitch()->isChecked());
        // click() goes through the button as a mouse would and emits clicked as well as toggled.
        // The key is then read from the defaults rather than from the switch, which shows that the
        // choice was stored.
        window->showAtLaunchSwitch()->click();
        QVERIFY(Defaults::standard().boolForKey(PreferenceKeys::penseBete));
        window->hide();
    }

    void unreadableRecentIsReportedThenALogbookOpens()
    {
        // The file does exist, but its bytes are no archive, so the refusal comes from reading the
        // contents and not from looking up the path.
        const QString missing = _files.filePath(QStringLiteral("gone.carnet"));
        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an archive");
        file.close();
        _app.controller()->noteRecentDocument(missing);

        QVERIFY(_app.controller()->applicationOpenUntitledFile());
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(Alert::history().first().message.contains(QStringLiteral("gone.carnet")));
        QCOMPARE(classesOpen(), QStringList{"Carnet"});
        // An empty file name proves that this is a new untitled logbook and not one tied to the
        // refused gone.carnet, whose extension would suggest the same class.
        QVERIFY(_app.controller()->documents().first()->fileName().isEmpty());
    }

    void launchWithOnlyUnreadableFilesStillOpensALogbook()
    {
        // Nothing is written at this path. The launch reports it once and then falls back to a
        // logbook, so the user isn't left without a window.
        _app.controller()->openAtLaunch({_files.filePath(QStringLiteral("absent.epaves"))});
        QCOMPARE(Alert::history().size(), 1);
        QCOMPARE(classesOpen(), QStringList{"Carnet"});
    }

    void launchWithAReadableFileOpensItAlone()
    {
        _app.controller()->openAtLaunch({writeEmptyWreckDirectory(QStringLiteral("a.epaves"))});
        // The fallback logbook appears only when no file could be opened. Here one was, so it
        // stands alone.
        QCOMPARE(classesOpen(), QStringList{"RepEpaves"});
    }

    // Each row pairs a slot name with the class it must open. The names are looked up as text at
    // run time, so renaming a slot means changing its row as well.
    void newActionsOpenTheirClass_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::newRow("logbook") << "newCarnetDocumentMenuAction" << "Carnet";
        QTest::newRow("personal documents") << "newDocumentDocumentMenuAction" << "DiversDocuments";
        QTest::newRow("equipment") << "newMaterielDocumentMenuAction" << "InvMateriel";
        QTest::newRow("rebreather") << "newRebreatherDocumentMenuAction" << "RebreatherServ";
        QTest::newRow("consumables") << "newConsommablesDocumentMenuAction" << "InvConso";
        QTest::newRow("compressor") << "newCompresseurDocumentMenuAction" << "MaintComp";
        QTest::newRow("wrecks") << "newEpavesDocumentMenuAction" << "RepEpaves";
        QTest::newRow("budget") << "newBudgetDocumentMenuAction" << "PreviBudget";
        QTest::newRow("firms") << "newEntrepriseDocumentMenuAction" << "AdressesEts";
        QTest::newRow("structures") << "newStructureDocumentMenuAction" << "AdressesStruct";
    }
    void newActionsOpenTheirClass()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        const QByteArray slot = action.toLatin1();
        // invokeMethod finds the slot by name and argument type and returns false if none matches,
        // so a wrong name fails here rather than later. The null argument stands for a call
        // without a sender.
        QVERIFY(QMetaObject::invokeMethod(_app.controller(), slot.constData(), Q_ARG(QObject *, nullptr)));
        QVERIFY(QMetaObject::invokeMethod(_app.controller(), slot.constData(), Q_ARG(QObject *, nullptr)));
        // Twice: two separate untitled documents of that type.
        QCOMPARE(classesOpen(), QStringList({className, className}));
        const QList<Document *> open = _app.controller()->documents();
        QVERIFY(open[0] != open[1]);
        // Two untitled documents of one type must also be told apart by name, since the user sees
        // only their titles.
        QVERIFY(open[0]->displayName() != open[1]->displayName());
        // The type picked by a New action applies to that one document and must not stay behind as
        // the default.
        QVERIFY(!_app.controller()->hasDefaultType());
    }

    void platformNewOpensTheFirstTypeAfterANewAction()
    {
        // The order matters: the budget comes first, so a type remembered from it would make the
        // plain New open a second PreviBudget instead of a Carnet.
        _app.controller()->newBudgetDocumentMenuAction();
        _app.controller()->newDocument();
        QCOMPARE(classesOpen(), QStringList({"PreviBudget", "Carnet"}));
    }

    void typesWhoseNamesCollideAreFoundByTheirId()
    {
        // As when the string table lacks both keys and both names fall back to the same text.
        for (const QString &id : {MyDocumentController::materielId, MyDocumentController::rebreatherId}) {
            // This is a copy of the registered type. Only its name changes, and it is registered
            // again under the same id, so the id is all that still separates the two kinds.
            DocumentType type = *_app.controller()->typeForId(id);
            type.name = QStringLiteral("error !");
            _app.controller()->addDocumentType(type);
        }
        // Both types now share one name, so a lookup by name would give the same class for both
        // calls. Getting two different classes, in the order asked, shows that the id decides.
        _app.controller()->newRebreatherDocumentMenuAction();
        _app.controller()->newMaterielDocumentMenuAction();
        QCOMPARE(classesOpen(), QStringList({"RebreatherServ", "InvMateriel"}));
    }

    void collidingTypeNamesKeepEachTypesExtension()
    {
        // The two types share their name but differ in id, extension and class. The test uses the
        // second one, so a search by name that stops at the first match would suggest .aaa.
        _app.controller()->addDocumentType({QStringLiteral("first"), QStringLiteral("error !"),
                                            {QStringLiteral("aaa")}, {},
                                            [] { return std::make_unique<CollidingDocument<'a'>>(); }, {}});
        _app.controller()->addDocumentType({QStringLiteral("second"), QStringLiteral("error !"),
                                            {QStringLiteral("bbb")}, {},
                                            [] { return std::make_unique<CollidingDocument<'b'>>(); }, {}});
        QStringList suggested;
        // Stands in for the save panel. It records the suggested name and accepts it unchanged, so
        // the extension the controller proposes is also the one the file gets on disk.
        FilePanel::setSaveHandler([&](const FilePanel::SaveRequest &request) {
            suggested.append(request.suggestedName);
            return std::optional<FilePanel::SaveAnswer>({_files.filePath(request.suggestedName), QString()});
        });
        Document *untitled = _app.controller()->newDocumentWithTypeId(QStringLiteral("second"));
        QVERIFY(untitled);
        // The result is kept and checked only after the handler has been removed. A failing
        // QVERIFY leaves the function at once, and the handler holds references to locals that
        // would then be gone.
        const bool saved = untitled->saveDocumentAs();
        FilePanel::setSaveHandler({});
        QVERIFY(saved);
        QVERIFY2(suggested.value(0).endsWith(QLatin1String(".bbb")), qPrintable(suggested.value(0)));

        // Reopened, the file comes back as the kind that wrote it.
        const QString path = untitled->fileName();
        // The path was copied out first, since the document need not outlive close().
        untitled->close();
        Document *reopened = _app.controller()->openDocumentWithContentsOfFile(path, false);
        QVERIFY(reopened);
        // The file holds the byte 'b', which the first type refuses even under the common name.
        // Reopening as "second" therefore depends on finding the type by something other than its
        // name.
        QCOMPARE(reopened->fileTypeId(), QStringLiteral("second"));
        QVERIFY(Alert::history().isEmpty());
    }

    void preferencesWindowIsMadeOnce()
    {
        // No preferences window exists until it is first asked for.
        QVERIFY(!_app.controller()->preferences());
        _app.controller()->showPreferencePanel();
        Preferences *first = _app.controller()->preferences();
        QVERIFY(first && first->isVisible());
        first->close();
        _app.controller()->showPreferencePanel();
        // The same pointer after closing shows that close() only hides the window. Were it
        // destroyed on close, the pointer kept in first would dangle.
        QCOMPARE(_app.controller()->preferences(), first);
        QVERIFY(first->isVisible());
        first->close();
    }

    void renumberRequestReachesEveryObserverWithItsSender()
    {
        // Plain objects are enough here, because the test compares only addresses: two owners for
        // the observers and one sender.
        QObject logbookA, logbookB, sender;
        QList<QObject *> seen;
        for (QObject *owner : {&logbookA, &logbookB})
            NotificationCenter::defaultCenter().addObserver(owner, QStringLiteral("renumDives"),
                                                            [&seen](const Notification &n) { seen.append(n.object); });
        _app.delegate()->sendRenumDivesNotification(&sender);
        // One request gives two entries, one per observer, and both carry the sender's address. A
        // single entry would mean that an observer had been passed over.
        QCOMPARE(seen, QList<QObject *>({&sender, &sender}));
    }

    void closeWindowClosesTheWindowInFront()
    {
        _app.controller()->newCarnetDocumentMenuAction();
        auto *carnet = qobject_cast<Carnet *>(_app.controller()->documents().first());
        QVERIFY(carnet);
        // The dive added here and the boat typed further down are the unsaved changes that the
        // question at the end is about.
        carnet->form().addDive();
        carnet->form().openEditWindow();
        QWidget *edit = carnet->editWindowWidget();
        // Finds the item by object name in the window's own menu bar. It gives null when either
        // the bar or the item is absent, so the check below covers both cases.
        const auto closeItem = [](QWidget *window) {
            QMenuBar *bar = window->findChild<QMenuBar *>();
            return bar ? bar->findChild<QAction *>(QStringLiteral("performClose")) : nullptr;
        };
        QVERIFY(closeItem(edit) && closeItem(carnet->mainWindow()));
        QCOMPARE(closeItem(edit)->shortcut(), QKeySequence(QKeySequence::Close));

        // In the edit window it closes that window as its Close button does, and the logbook stays.
        qobject_cast<QLineEdit *>(carnet->form().formControl(QStringLiteral("bateauField")))->setText(QStringLiteral("Alcyon"));
        // The text was set without leaving the field or pressing Return. Closing must still carry
        // it into the dive, which the check on bateau confirms.
        closeItem(edit)->trigger();
        QVERIFY(!edit->isVisible());
        QCOMPARE(classesOpen(), QStringList{"Carnet"});
        QVERIFY(carnet->mainWindow()->isVisible());
        QCOMPARE(carnet->carnet().first().bateau, QStringLiteral("Alcyon"));
        QVERIFY(Alert::history().isEmpty());

        // In the list window it closes the logbook, after the unsaved-changes question.
        Alert::setDefaultAnswerForTesting(1);
        // Answer 1 is the one the quit test marks as Don't Save, so the logbook closes without
        // asking for a file name.
        closeItem(carnet->mainWindow())->trigger();
        QCOMPARE(Alert::history().size(), 1);
        QVERIFY(classesOpen().isEmpty());
    }

    // Printing is sent to a PDF file, so the existence of that file is the proof that a job ran.
    // The shared orientation then tells which window's job it was: landscape for the logbook list,
    // portrait for the statistics.
    void filePrintActsOnTheWindowInFront()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        PrintOperation::setPdfOutputForTesting(pdf);
        _app.controller()->newCarnetDocumentMenuAction();
        auto *carnet = qobject_cast<Carnet *>(_app.controller()->documents().first());
        QVERIFY(carnet);
        carnet->form().addDive();
        // Pending events are handled before the menu is examined, so that window activation and
        // the state of its items have caught up.
        QApplication::processEvents();
        const auto item = [](QWidget *window, const char *name) {
            QMenuBar *bar = window->findChild<QMenuBar *>();
            return bar ? bar->findChild<QAction *>(QLatin1String(name)) : nullptr;
        };
        QAction *print = item(carnet->mainWindow(), "printDocument");
        QVERIFY(print && item(carnet->mainWindow(), "runPageLayout"));
        QVERIFY(print->isEnabled());
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        print->trigger();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(PrintSettings::shared().orientation(), QPageLayout::Landscape);

        CarnetReports::of(*carnet)->showStatisticsWindow();
        QWidget *statistics = carnet->tableViewWindow()->window();
        // The statistics window is picked out by object name. If none carries that name, the
        // variable keeps its starting value, hence the comparison with the main window that
        // follows.
        for (QWidget *w : carnet->windows())
            if (w->objectName() == QLatin1String("statisticsWindow"))
                statistics = w;
        QVERIFY(statistics != carnet->mainWindow());
        // The first job left a file at this path. Without removing it, the next existence check
        // would pass even if the statistics printed nothing.
        QFile::remove(pdf);
        item(statistics, "printDocument")->trigger();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(PrintSettings::shared().orientation(), QPageLayout::Portrait);

        // A window that belongs to no document prints nothing.
        _app.controller()->showPreferencePanel();
        QApplication::processEvents();
        QAction *toolPrint = item(_app.controller()->preferences()->window(), "printDocument");
        QVERIFY(toolPrint);
        QVERIFY(!toolPrint->isEnabled());
        _app.controller()->preferences()->close();
        // The PDF setting outlasts this function but the temporary directory doesn't, so the
        // setting is taken back before the directory goes.
        PrintOperation::setPdfOutputForTesting({});
    }

    void everyWindowGetsTheMenuWithTheTenNewActions()
    {
        _app.controller()->newEpavesDocumentMenuAction();
        QWidget *window = _app.controller()->documents().first()->mainWindow();
        auto *bar = window->findChild<QMenuBar *>();
        QVERIFY(bar);
        QMenu *newMenu = bar->findChild<QMenu *>(QStringLiteral("newMenu"));
        QVERIFY(newMenu);
        // Ten items, one for each row of newActionsOpenTheirClass_data. A new kind of document
        // changes both places.
        QCOMPARE(newMenu->actions().size(), 10);
        // "error !" is the text shown when a lookup fails, so finding it in a title means that the
        // item's key has no entry.
        for (QAction *action : newMenu->actions())
            QVERIFY2(!action->text().contains(QStringLiteral("error !")), qPrintable(action->objectName()));
        auto *lists = bar->findChild<QMenu *>(QStringLiteral("listsMenu"));
        QVERIFY(lists);
        QCOMPARE(lists->actions().size(), 16);
        for (QAction *action : lists->actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));

        // Both windows are shown before the failed lookups are read, because a text is looked up
        // only when the window that uses it is built.
        _app.controller()->showPenseBeteWindow();
        _app.controller()->showPreferencePanel();
        // Every text of the menu and of the shell's own windows has its entry.
        for (const auto &[table, key] : Strings::missingLookups())
            QVERIFY2(table != QLatin1String("Main"), qPrintable(key));
        _app.controller()->penseBeteWindow()->close();
        _app.controller()->preferences()->close();

        // The first New item is the logbook. Triggering it from a wreck window adds a Carnet after
        // the RepEpaves and leaves the latter open.
        newMenu->actions().at(0)->trigger();
        QCOMPARE(classesOpen(), QStringList({"RepEpaves", "Carnet"}));
    }

    // The real Calculators and Lists menus: each item opens its own window, which carries the application menu
    // in turn; a typo in an opener's name would leave the item disabled and open nothing.
    void calculatorsAndListsMenusOpenTheirWindows_data()
    {
        // The counts are part of the check. An item dropped from a menu would otherwise just be
        // skipped by the walk and go unnoticed.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("items");
        QTest::newRow("Calculators") << "calculatorsMenu" << 15;
        QTest::newRow("Lists") << "listsMenu" << 16;
    }
    void calculatorsAndListsMenusOpenTheirWindows()
    {
        QFETCH(QString, menu);
        QFETCH(int, items);
        _app.controller()->newCarnetDocumentMenuAction();
        QMenu *walked = _app.controller()->documents().first()->mainWindow()->findChild<QMenu *>(menu);
        QVERIFY(walked);
        QCOMPARE(walked->actions().size(), items);
        // Menus are left out because an open popup is a top-level widget too and would be counted
        // as a window.
        auto shownWindows = [] {
            QSet<QWidget *> shown;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu *>(w))
                    shown.insert(w);
            return shown;
        };
        QSet<QWidget *> opened;
        for (QAction *action : walked->actions()) {
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            QVERIFY2(!action->text().contains(QStringLiteral("error !")), qPrintable(action->objectName()));
            // Taking the set before and after the trigger isolates what this item opened. With 3
            // windows before and 4 after, the difference holds exactly one; none, or two, fails.
            const QSet<QWidget *> before = shownWindows();
            action->trigger();
            const QSet<QWidget *> now = shownWindows() - before;
            QVERIFY2(now.size() == 1, qPrintable(action->objectName()));
            QWidget *window = *now.begin();
            // Each window is hidden at the end of its turn, so one opened a second time would
            // again look new in the difference. Only the set of earlier windows shows that two
            // items lead to the same one.
            QVERIFY2(!opened.contains(window), qPrintable(action->objectName()));
            opened.insert(window);
            QVERIFY2(window->findChild<QMenu *>(menu), qPrintable(action->objectName()));
            // Hiding the window keeps it out of the next item's before set.
            window->hide();
        }
    }

    // Closing the last document window quits and closes the tool windows with it; the question on
    // unsaved changes comes first, and Cancel keeps everything open. Each run of the main loop ends
    // in a code of its own, so a quit that comes too early or not at all shows in the result.
    void closingTheLastDocumentWindowQuits()
    {
        // Two documents are needed: one whose closing is cancelled and one that closes without a
        // question. The GPS window belongs to neither and shows whether tool windows follow the
        // quit.
        Document *logbook = _app.controller()->newDocumentWithTypeId(MyDocumentController::carnetId);
        Document *wrecks = _app.controller()->newDocumentWithTypeId(MyDocumentController::epavesId);
        _app.delegate()->displayConversionsGPSWindow();
        QWidget *gps = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Gps"))
                gps = w;
        QVERIFY(gps && gps->isVisible());
        // Only the logbook is marked as changed, so only its closing asks a question and uses up
        // the queued answer.
        logbook->updateChangeCount(Document::ChangeKind::Done);

        QTimer guard;   // nothing quit the loop
        guard.setSingleShot(true);
        // Code 99 can come only from this timer, so a loop that nothing ends fails after five
        // seconds instead of hanging the run.
        connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
        // The closing is put off until the loop runs, because a quit requested before exec() has
        // no effect on it. The answer is queued first, since the question comes up during close().
        QTimer::singleShot(0, this, [&] {
            Alert::enqueueAnswer(2);   // Cancel
            logbook->mainWindow()->close();
            wrecks->mainWindow()->close();
            // This exit is queued behind both closings. If either had wrongly quit the
            // application, exec() would return 0 before reaching it; a 3 shows that the loop was
            // still alive.
            QTimer::singleShot(0, this, [] { QCoreApplication::exit(3); });
        });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 3);
        QCOMPARE(classesOpen(), QStringList{"Carnet"});
        QVERIFY(logbook->mainWindow()->isVisible());
        QVERIFY(gps->isVisible());

        // The logbook is now the last document. No exit is queued this time, so the 0 expected
        // below has to come from the application's own quit.
        QTimer::singleShot(0, this, [&] {
            Alert::enqueueAnswer(1);   // Don't Save
            logbook->mainWindow()->close();
        });
        // Starting the timer again gives the second run its full five seconds, whatever was left
        // of the first.
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(_app.controller()->documents().isEmpty());
        QVERIFY(!gps->isVisible());
        // No loop is running any more, so objects waiting for deferred deletion are deleted by
        // hand before the test ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMyDocumentController)
#include "tst_MyDocumentController.moc"
