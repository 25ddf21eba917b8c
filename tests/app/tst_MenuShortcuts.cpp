// The application menu's standard shortcuts typed in each kind of window reach that window's document.
#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "platform/Alert.h"
#include "recordkit/RegisterDocument.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
enum class Kind { List, Edit, Card };
}
// Lets Kind travel through a test data column and QFETCH. The macro specialises a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestMenuShortcuts : public QObject {
    Q_OBJECT
    AppSession _app;

    // Shows the window, gives it the keyboard as a click would, and types the keys in its focused field.
    static bool type(QWidget *window, QKeySequence keys)
    {
        // False means the window did not become active and no key was sent, so callers must check
        // the result before judging what the shortcut did. A window without a focused field gets
        // the keys itself.
        window->show();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keySequence(target, keys);
        QApplication::processEvents();
        return true;
    }

    // Adds a record on every call, so that the edit window or card has something to show. A
    // logbook has no card here: Kind::Card gives its main window. The result is null for a
    // document that is neither a logbook nor a register.
    QWidget *windowOf(Document *document, Kind kind)
    {
        if (auto *carnet = qobject_cast<Carnet *>(document)) {
            carnet->form().addDive();
            if (kind == Kind::Edit) {
                carnet->form().openEditWindow();
                return carnet->editWindowWidget();
            }
            return carnet->mainWindow();
        }
        auto *records = qobject_cast<RegisterDocument *>(document);
        if (!records)
            return nullptr;
        records->addRecord();
        switch (kind) {
        case Kind::Edit:
            records->openEditWindow();
            return records->editWindow();
        case Kind::Card:
            records->openCard();
            return records->cardWindow();
        case Kind::List:
            break;
        }
        return records->listWindow();
    }

private slots:
    void init() { _app.setUp(); }
    void cleanup()
    {
        // Events are delivered on both sides of tearDown, which delivers none itself: before it
        // for the windows still open, after it for what their closing queued.
        QApplication::processEvents();
        _app.tearDown();
        QApplication::processEvents();
    }

    void saveReachesTheDocumentOfTheWindowInFront_data()
    {
        QTest::addColumn<QString>("typeId");
        for (const QString &id : {MyDocumentController::carnetId, MyDocumentController::epavesId,
                                  MyDocumentController::entreprisesId, MyDocumentController::structuresId,
                                  MyDocumentController::materielId, MyDocumentController::consommablesId,
                                  MyDocumentController::compresseurId, MyDocumentController::rebreatherId,
                                  MyDocumentController::budgetId, MyDocumentController::diversDocumentsId})
            QTest::newRow(qPrintable(id)) << id;
    }
    // Every window of the document in turn, list, edit window and card alike. Two documents are open,
    // so a shortcut that went to the wrong one shows.
    void saveReachesTheDocumentOfTheWindowInFront()
    {
        QFETCH(QString, typeId);
        QTemporaryDir dir;
        // The decoy: an edited logbook with a file name of its own. A Save that went to it would
        // create that file and clear its edited mark, and both are checked at the end.
        Document *other = _app.controller()->newDocumentWithTypeId(MyDocumentController::carnetId);
        other->setFileName(dir.filePath(QStringLiteral("other")));
        other->updateChangeCount(Document::ChangeKind::Done);
        Document *document = _app.controller()->newDocumentWithTypeId(typeId);
        QVERIFY(document);
        // Called for its effect alone: opening the edit window and the card makes sure they exist
        // before windows() is walked.
        for (Kind kind : {Kind::Edit, Kind::Card})
            windowOf(document, kind);
        QVERIFY(!document->windows().isEmpty());
        const QString path = dir.filePath(QStringLiteral("saved"));
        // With a file name set, Save can write at once; an untitled document would have to ask for
        // one.
        document->setFileName(path);
        for (QWidget *window : document->windows()) {
            const QByteArray name = window->objectName().toLatin1();
            // The file is removed and the document marked edited again for each window. Otherwise
            // the file saved from the first window would let all the later ones pass.
            QFile::remove(path);
            document->updateChangeCount(Document::ChangeKind::Done);
            QVERIFY2(type(window, QKeySequence::Save), name);
            QVERIFY2(QFile::exists(path), name);
            QVERIFY2(!document->isDocumentEdited(), name);
        }
        QVERIFY(!QFile::exists(other->fileName()));
        QVERIFY(other->isDocumentEdited());
        // No alert may have come up during any of the saves, as the default answer would have
        // hidden it.
        QVERIFY(Alert::history().isEmpty());
    }

    // Close Window closes the window in front only: an edit window or a card hides and its document stays.
    void closeWindowClosesOnlyTheWindowInFront_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("logbook edit") << MyDocumentController::carnetId << Kind::Edit;
        QTest::newRow("firm edit") << MyDocumentController::entreprisesId << Kind::Edit;
        QTest::newRow("firm card") << MyDocumentController::entreprisesId << Kind::Card;
    }
    void closeWindowClosesOnlyTheWindowInFront()
    {
        QFETCH(QString, typeId);
        QFETCH(Kind, kind);
        Document *document = _app.controller()->newDocumentWithTypeId(typeId);
        QWidget *window = windowOf(document, kind);
        QVERIFY(window);
        QVERIFY(type(window, QKeySequence::Close));
        QVERIFY(!window->isVisible());
        // The document is still registered with the controller, and its main window still shows:
        // the shortcut hid one window and did not close the document.
        QCOMPARE(_app.controller()->documents().size(), 1);
        QVERIFY(document->mainWindow()->isVisible());
    }

    // A tool window belongs to no document: its document items are disabled, and Quit still quits.
    void quitFromAToolWindow_data()
    {
        QTest::addColumn<QByteArray>("opener");
        QTest::newRow("calculator") << QByteArray("displayConversionsGPSWindow");
        QTest::newRow("list editor") << QByteArray("showLieuWindow");
        // An empty opener stands for the preferences, which the controller opens and not the menu
        // target.
        QTest::newRow("preferences") << QByteArray();
    }
    void quitFromAToolWindow()
    {
        QFETCH(QByteArray, opener);
        if (opener.isEmpty())
            _app.controller()->showPreferencePanel();
        else
            QVERIFY(_app.delegate()->invokeOpener(opener.constData(), nullptr));
        QWidget *tool = nullptr;
        // No document is open in this slot, so the visible top-level window is the tool that was
        // just opened.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                tool = w;
        QVERIFY(tool);
        auto *bar = tool->findChild<QMenuBar *>();
        QVERIFY(bar);
        QVERIFY(!bar->findChild<QAction *>(QStringLiteral("saveDocument"))->isEnabled());

        QTimer guard;   // nothing quit the loop
        guard.setSingleShot(true);
        // Ends the loop after 5000 ms if Quit did nothing. The code 99 differs from the 0 of a
        // normal quit, so the comparison fails instead of the test hanging.
        connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
        bool typed = false;
        // The keys are typed from inside the running loop, because a quit requested before exec()
        // starts would have no effect. The captured references stay valid, as exec() returns
        // before this slot does.
        QTimer::singleShot(0, this, [&] { typed = type(tool, QKeySequence(Qt::CTRL | Qt::Key_Q)); });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        // Rules out a loop that ended with 0 for another reason while the window never became
        // active and the keys were not sent.
        QVERIFY(typed);
    }
};

QTEST_MAIN(TestMenuShortcuts)
#include "tst_MenuShortcuts.moc"
