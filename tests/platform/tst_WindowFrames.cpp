// Window frames kept by name, restored only when they make sense.
#include "platform/Defaults.h"
#include "platform/ToolWindows.h"
#include "platform/WindowFrames.h"

#include <QTest>

class TestWindowFrames : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so a row does not
    // see the frame stored by the one before, and cleanup runs even when a failed check has left
    // the test early.
    void init() { Defaults::resetForTesting(); }
    void cleanup() { ToolWindows::closeAll(); }

    void frameSavedByNameAndRestored()
    {
        QWidget *w = ToolWindows::show(QStringLiteral("Preferences"), [] { return new QWidget; });
        w->setGeometry(120, 140, 333, 222);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->hide();
        // Hiding the window is enough to have its frame stored: nothing here asks for a save.
        QVERIFY(Defaults::standard().hasValue(WindowFrames::key(QStringLiteral("Preferences"))));

        // The next launches put the window where it was, title bar and all: it does not creep by its
        // frame at each one.
        for (int launch = 0; launch < 2; ++launch) {
            // Each pass hides its window again, so the second launch restores what the first one
            // stored. A shift of one title bar per save would show in geometry(), which leaves the
            // window frame out.
            ToolWindows::closeAll();
            Defaults::reloadForTesting();
            QWidget *next = ToolWindows::show(QStringLiteral("Preferences"), [] { return new QWidget; });
            QVERIFY(QTest::qWaitForWindowExposed(next));
            QCOMPARE(next->geometry(), QRect(120, 140, 333, 222));
            next->hide();
        }
    }

    // The tests' screen is 1366 x 768; frames saved on another screen come back whole on this one.
    void frameComesBackWholeOnTheScreen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QRect>("restored");
        QTest::newRow("fits") << "120 140 333 222" << QRect(120, 140, 333, 222);
        // The whole frame comes on the screen: an unframed window counts a title bar of 34 and borders of 4.
        QTest::newRow("saved on a larger screen") << "300 200 1800 1000" << QRect(0, 0, 1366 - 8, 768 - 38);
        QTest::newRow("hangs over the right and bottom") << "1200 700 600 400"
                                                         << QRect(1366 - 608, 768 - 438, 600, 400);
        QTest::newRow("title bar above the top") << "100 -300 500 400" << QRect(100, 0, 500, 400);
    }
    void frameComesBackWholeOnTheScreen()
    {
        QFETCH(QString, stored);
        QFETCH(QRect, restored);
        Defaults::standard().setString(WindowFrames::key(QStringLiteral("Trimix")), stored);
        QWidget w;
        QVERIFY(WindowFrames::restoreFrame(&w, QStringLiteral("Trimix")));
        QCOMPARE(QRect(w.pos(), w.size()), restored);
    }

    void damagedFrameIsIgnored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("too short") << "1 2 3";
        QTest::newRow("not numbers") << "a b c d";
        // Four readable numbers, yet a width of 0 and a height of -5 make no window.
        QTest::newRow("no size") << "10 10 0 -5";
    }
    void damagedFrameIsIgnored()
    {
        QFETCH(QString, stored);
        Defaults::standard().setString(WindowFrames::key(QStringLiteral("Gps")), stored);
        QWidget w;
        // A size set beforehand shows that a refused frame leaves the widget as it was.
        w.resize(200, 100);
        QVERIFY(!WindowFrames::restoreFrame(&w, QStringLiteral("Gps")));
        QCOMPARE(w.size(), QSize(200, 100));
    }
};

QTEST_MAIN(TestWindowFrames)
#include "tst_WindowFrames.moc"
