// Tool windows: one instance made on first use, the application's menu, the frame kept by name.
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/WindowFrames.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

class TestWindowFrames : public QObject {
    Q_OBJECT
private slots:
    void init() { Defaults::resetForTesting(); }
    void cleanup() { ToolWindows::closeAll(); }

    void madeOnceAndKept()
    {
        int made = 0;
        auto make = [&]() -> QWidget * {
            ++made;
            return new QMainWindow;
        };
        DocumentController::shared()->setMenuBarFactory([](QWidget *w) {
            auto *bar = new QMenuBar(w);
            bar->addMenu(QStringLiteral("Lumare"));
            return bar;
        });
        QWidget *first = ToolWindows::show(QStringLiteral("Nitrox"), make);
        first->close();   // closing hides; the same window comes back
        QWidget *again = ToolWindows::show(QStringLiteral("Nitrox"), make);
        QCOMPARE(again, first);
        QCOMPARE(made, 1);
        QVERIFY(ToolWindows::window(QStringLiteral("Trimix"), make) != first);
        QCOMPARE(made, 2);
        QCOMPARE(static_cast<QMainWindow *>(first)->menuBar()->actions().value(0)->text(), QStringLiteral("Lumare"));
        DocumentController::shared()->setMenuBarFactory({});
    }

    void frameSavedByNameAndRestored()
    {
        QWidget *w = ToolWindows::show(QStringLiteral("Preferences"), [] { return new QWidget; });
        w->setGeometry(120, 140, 333, 222);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->hide();
        QCOMPARE(Defaults::standard().stringForKey(WindowFrames::key(QStringLiteral("Preferences"))),
                 QStringLiteral("120 140 333 222"));

        ToolWindows::closeAll();
        Defaults::reloadForTesting();   // next launch
        QWidget *next = ToolWindows::window(QStringLiteral("Preferences"), [] { return new QWidget; });
        QCOMPARE(next->size(), QSize(333, 222));
        QCOMPARE(next->pos(), QPoint(120, 140));
    }

    void damagedFrameIsIgnored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("too short") << "1 2 3";
        QTest::newRow("not numbers") << "a b c d";
        QTest::newRow("no size") << "10 10 0 -5";
    }
    void damagedFrameIsIgnored()
    {
        QFETCH(QString, stored);
        Defaults::standard().setString(WindowFrames::key(QStringLiteral("Gps")), stored);
        QWidget w;
        w.resize(200, 100);
        QVERIFY(!WindowFrames::restoreFrame(&w, QStringLiteral("Gps")));
        QCOMPARE(w.size(), QSize(200, 100));
    }
};

QTEST_MAIN(TestWindowFrames)
#include "tst_WindowFrames.moc"
