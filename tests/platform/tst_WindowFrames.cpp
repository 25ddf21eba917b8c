// Window frames kept by name, restored only when they make sense.
#include "platform/Defaults.h"
#include "platform/ToolWindows.h"
#include "platform/WindowFrames.h"

#include <QTest>

class TestWindowFrames : public QObject {
    Q_OBJECT
private slots:
    void init() { Defaults::resetForTesting(); }
    void cleanup() { ToolWindows::closeAll(); }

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
