// Alerts: the beep, the named buttons with the first confirming, "\r" line breaks, and the two
// ways tests answer them (queued answers, or the real box pressed from a zero-delay timer).
#include "platform/Alert.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestAlert : public QObject {
    Q_OBJECT
private:
    // Call this before opening the alert: run() blocks in the box's own event loop, and the
    // zero-delay timer fires inside that loop, when the box is the active modal widget. An empty
    // title presses Escape instead of a button.
    static void pressLater(const QString &title)
    {
        QTimer::singleShot(0, [title] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            if (title.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == title)
                    b->click();
        });
    }
private slots:
    // Qt Test calls this before each test function and each data row. Answers and history are
    // static, so without the reset a leftover answer would be taken by the next alert, and
    // value(0) would show an older one.
    void init()
    {
        Alert::clearAnswers();
        Alert::clearHistory();
    }

    void displayText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leading breaks of a fallback") << "\r\rerror ! " << "\n\nerror ! ";
        QTest::newRow("inner break") << "Volume : 1\rNext" << "Volume : 1\nNext";
        // Replacing "\r" and "\n" one by one would give two breaks here.
        QTest::newRow("crlf is one break") << "a\r\nb" << "a\nb";
    }
    void displayText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Alert::displayText(message), shown);
    }

    void realBoxAnswers_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("first confirms") << "OK" << 0;
        QTest::newRow("second") << "Cancel" << 1;
        QTest::newRow("escape backs out with the last") << "" << 1;
    }
    void realBoxAnswers()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        QString shownText;
        // Started before pressLater(): both timers have no delay and run in the order they were
        // started, so the box is read before the press closes it.
        QTimer::singleShot(0, [&shownText] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shownText = box->text();
                QCOMPARE(box->textFormat(), Qt::PlainText);
                QCOMPARE(box->defaultButton()->text(), QStringLiteral("OK"));
            }
        });
        pressLater(press);
        // The tags must show as typed, which is why the text format is checked as plain as well as
        // the text.
        QCOMPARE(Alert::run(QStringLiteral("\r\r<b>Erase card</b>"), {QStringLiteral("OK"), QStringLiteral("Cancel")}),
                 answer);
        QCOMPARE(shownText, QStringLiteral("\n\n<b>Erase card</b>"));
        QCOMPARE(Alert::beepCount(), 1);
        QCOMPARE(Alert::history().value(0).answer, answer);
    }

    // A success is told without a beep and with the information icon; a failure keeps both of the warning.
    void informationIsQuietWarningSounds_data()
    {
        QTest::addColumn<bool>("information");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("beeps");
        QTest::newRow("information") << true << int(QMessageBox::Information) << 0;
        QTest::newRow("warning") << false << int(QMessageBox::Warning) << 1;
    }
    void informationIsQuietWarningSounds()
    {
        QFETCH(bool, information);
        QFETCH(int, icon);
        QFETCH(int, beeps);
        // No QMessageBox icon has the value -1, so the comparison fails if the timer finds no box.
        int shownIcon = -1;
        QTimer::singleShot(0, [&shownIcon] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                shownIcon = int(box->icon());
        });
        pressLater(QStringLiteral("OK"));
        if (information)
            Alert::inform(QStringLiteral("3 dives imported."));
        else
            Alert::run(QStringLiteral("No dive imported."));
        QCOMPARE(shownIcon, icon);
        QCOMPARE(Alert::beepCount(), beeps);
        QCOMPARE(Alert::history().value(0).information, information);
    }

    void queuedAnswersAreTakenInOrder()
    {
        Alert::enqueueAnswer(1);
        Alert::enqueueAnswer(0);
        // confirm() is true for answer 0, the first button: the queued 1 means No and the 0 after
        // it means Yes.
        QVERIFY(!Alert::confirm(QStringLiteral("Add item to ComboBox"), {QStringLiteral("Yes"), QStringLiteral("No")}));
        QVERIFY(Alert::confirm(QStringLiteral("Add item to ComboBox"), {QStringLiteral("Yes"), QStringLiteral("No")}));
        QCOMPARE(Alert::pendingAnswers(), 0);
        QCOMPARE(Alert::history().size(), 2);
        // A queued answer replaces the box but not the beep or the history entry.
        QCOMPARE(Alert::beepCount(), 2);
        // An answer past the last button is the last button.
        Alert::enqueueAnswer(7);
        // Without a button list there is a single button, so 7 is cut down to index 0.
        QCOMPARE(Alert::run(QStringLiteral("m")), 0);
    }
};

// Needs a full QApplication, as the tests open real message boxes.
QTEST_MAIN(TestAlert)
#include "tst_Alert.moc"
