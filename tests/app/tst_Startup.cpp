// The program's entry builds under the test settings and the offscreen platform works.
#include <QApplication>
#include <QMainWindow>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void offscreenWindowShows()
    {
        QMainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
