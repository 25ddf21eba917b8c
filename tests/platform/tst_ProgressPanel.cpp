// The progress window of long work: nothing shows for work that ends at once; work that goes on shows the
// window over every other (so no action can start again inside it), and its Cancel stops the work.
#include "platform/ProgressPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

class TestProgressPanel : public QObject {
    Q_OBJECT
private slots:
    void shortWorkShowsNothing()
    {
        QMainWindow window;
        window.show();
        ProgressPanel panel(QStringLiteral("Printing…"), &window);
        for (int done = 0; done <= 100; ++done)
            QVERIFY(panel.update(done, 100));
        const auto *dialog = window.findChild<QProgressDialog *>();
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!panel.wasCancelled());
    }

    void longWorkShowsOverEveryWindowAndCancelStopsIt()
    {
        QMainWindow window;
        window.show();
        QElapsedTimer clock;
        clock.start();
        ProgressPanel panel(QStringLiteral("Printing…"), &window);
        auto *dialog = window.findChild<QProgressDialog *>();
        QVERIFY(dialog);
        // Work at this pace would take ten seconds: the window shows.
        QTRY_VERIFY(panel.update(clock.elapsed(), 10000) && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        dialog->findChild<QPushButton *>()->click();
        QVERIFY(!panel.update(clock.elapsed(), 10000));
        QVERIFY(panel.wasCancelled());
    }

    void theTestHookCancelsAtTheGivenUpdate()
    {
        ProgressPanel::cancelAtUpdateForTesting(3);
        ProgressPanel panel(QStringLiteral("Exporting…"));
        QVERIFY(panel.update(0, 10));
        QVERIFY(panel.update(1, 10));
        QVERIFY(!panel.update(2, 10));
        QVERIFY(!panel.update(3, 10));
        // It held for that panel only.
        ProgressPanel next(QStringLiteral("Exporting…"));
        QVERIFY(next.update(0, 10) && next.update(5, 10) && next.update(9, 10));
    }
};

QTEST_MAIN(TestProgressPanel)
#include "tst_ProgressPanel.moc"
