// Start-up as the program's entry does it: the menu target, the document controller, then what the command line
// names, or a new logbook shown with the application's menu when it names nothing readable.
#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"
#include "logbook/Carnet.h"
#include "logbook/PlongeeArchive.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
    AppSession _app;

private slots:
    // The session leaves out its own delegate and controller because the test builds both itself,
    // in the order start-up uses.
    void init() { _app.setUp({.delegate = false, .controller = false}); }
    void cleanup() { _app.tearDown(); }

    void launchShowsALogbookWindow_data()
    {
        QTest::addColumn<bool>("namesAFile");
        QTest::addColumn<int>("dives");
        QTest::newRow("no arguments: a new logbook") << false << 0;
        QTest::newRow("a logbook on the command line") << true << 2;
    }
    void launchShowsALogbookWindow()
    {
        QFETCH(bool, namesAFile);
        QFETCH(int, dives);
        QTemporaryDir dir;
        QStringList arguments;
        if (namesAFile) {
            Plongee a, b;
            a.noPlongee = 1;
            b.noPlongee = 2;
            const QString path = dir.filePath(QStringLiteral("two.carnet"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(PlongeeArchive::archive({a, b}));
            // Closing flushes the buffered bytes, so the controller reads a complete file.
            f.close();
            arguments << path;
        }
        // As locals these are destroyed in reverse order, the controller before the delegate, and
        // both before cleanup() takes down the session.
        AppDelegate delegate;
        MyDocumentController controller;
        controller.openAtLaunch(arguments);

        // Exactly one document: a file named on the command line must not bring an empty logbook
        // with it.
        QCOMPARE(controller.documents().size(), 1);
        auto *carnet = qobject_cast<Carnet *>(controller.documents().first());
        QVERIFY(carnet);
        // A new logbook holds 0 dives and the written file 2, so the count tells whether the file
        // was really read.
        QCOMPARE(carnet->carnet().size(), dives);
        QWidget *window = carnet->mainWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window's menu reaches the menu target's openers.
        QMenu *calculators = window->findChild<QMenu *>(QStringLiteral("calculatorsMenu"));
        QVERIFY(calculators);
        QVERIFY(!calculators->actions().isEmpty());
        // An enabled first entry shows that the menu found a target, not merely that it was
        // filled.
        QVERIFY(calculators->actions().first()->isEnabled());
        // Closes the logbook while the delegate and the controller still exist.
        for (Document *document : controller.documents())
            document->close();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
