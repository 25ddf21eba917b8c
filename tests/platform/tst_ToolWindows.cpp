// Tool windows: one instance made on first use, with the application's menu.
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/ToolWindows.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

// Asks for tool windows by name and counts how often the factory runs, so a second window made for
// the same name would show up. Tool windows are closed after the test and the settings reset
// before it.
class TestToolWindows : public QObject {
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
        // Installed before the first show(), so the new window is given this menu.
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
        // Another name gets its own window, which raises the count to 2.
        QVERIFY(ToolWindows::window(QStringLiteral("Trimix"), make) != first);
        QCOMPARE(made, 2);
        QCOMPARE(static_cast<QMainWindow *>(first)->menuBar()->actions().value(0)->text(), QStringLiteral("Lumare"));
        // The controller is shared, so the factory is removed again.
        DocumentController::shared()->setMenuBarFactory({});
    }
};

QTEST_MAIN(TestToolWindows)
#include "tst_ToolWindows.moc"
