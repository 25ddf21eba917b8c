// The menu target's calculator openers: one window each, made on first use and kept with its values.
#include "app/AppDelegate.h"
#include "calculators/CalculatorWindow.h"
#include "platform/Strings.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace {

// One table row: the opener invoked by name, and the window file expected to appear for it.
struct Opener {
    const char *slot;
    const char *windowFile;
};

// The table's length is also the expected number of controllers, so two rows leading to one window
// would fail the final count.
constexpr Opener kOpeners[] = {
    {"displayConversionsWindow", "Physique"},
    {"displayConversionsGPSWindow", "Gps"},
    {"displayProfMaxWindow", "Nitrox Prof Max"},
    {"displayBestMixWindow", "Nitrox Best Mix"},
    {"displayEquivalentDepthWindow", "Nitrox Equivalent Depth"},
    {"displayOxygenWindow", "Nitrox Oxygen Window"},
    {"displayBlendNitroxWindow", "Blend Nitrox"},
    {"displayTrimixEAD_ENDWindow", "Trimix"},
    {"displayTrimixProfMinWindow", "Trimix Prof Min"},
    {"displayBestTrimix", "Best Trimix"},
    {"displaySodaTimeWindow", "Soda Time"},
    {"displayCCRBestTrimixWindow", "CCR Best Trimix"},
    {"displayLoopFlushWindow", "Loop Flush"},
    {"displaySCRBreathedFracO2Window", "SCR Breathed Frac O2"},
    {"displaySCRIdealFlowWindow", "SCR Flow Calc"},
};

// Returns null both when no controller has the window file and when two have it, so one null check
// in the caller catches a missing window and a duplicate. findChildren searches the delegate's
// descendants at every depth.
CalculatorWindow *onlyController(const AppDelegate &delegate, const QString &windowFile)
{
    CalculatorWindow *found = nullptr;
    for (CalculatorWindow *c : delegate.findChildren<CalculatorWindow *>()) {
        if (c->windowFileName() == windowFile) {
            if (found)
                return nullptr;
            found = c;
        }
    }
    return found;
}

} // namespace

// Each slot makes its own delegate, and the controllers found beneath it are destroyed with it, so
// no window or typed value passes from one slot to the other.
class TestAppDelegateCalculators : public QObject {
    Q_OBJECT
private slots:
    void everyOpenerShowsItsOwnWindow();
    void openingAgainKeepsTheValues();
};

// Opens all fifteen, presses every button once, and checks that no text fell back to "error !".
void TestAppDelegateCalculators::everyOpenerShowsItsOwnWindow()
{
    AppDelegate delegate;
    // The record of missing texts is process-wide. Emptying it here limits the last check to
    // lookups made by the openers and the button presses.
    Strings::clearMissingLookups();
    for (const Opener &opener : kOpeners) {
        QVERIFY2(delegate.invokeOpener(opener.slot, nullptr), opener.slot);
        CalculatorWindow *controller = onlyController(delegate, QString::fromLatin1(opener.windowFile));
        QVERIFY2(controller, opener.windowFile);
        QVERIFY(controller->window()->isVisible());
        // Visibility alone would also pass for a window without its fields.
        QVERIFY(controller->window()->findChildren<QLineEdit *>().size() >= 2);
        for (QAbstractButton *button : controller->window()->findChildren<QAbstractButton *>()) {
            // property() gives a null QVariant for a name that was never set, so buttons without
            // an action are left alone.
            if (!button->property("action").isNull())
                button->click();
        }
    }
    // Counted after the presses, so this also shows that no button created another controller.
    QCOMPARE(delegate.findChildren<CalculatorWindow *>().size(), int(std::size(kOpeners)));
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>{}));
}

void TestAppDelegateCalculators::openingAgainKeepsTheValues()
{
    AppDelegate delegate;
    QVERIFY(delegate.invokeOpener("displayProfMaxWindow", nullptr));
    CalculatorWindow *controller = onlyController(delegate, QStringLiteral("Nitrox Prof Max"));
    QVERIFY(controller);
    // Taken before the window closes and read again after it reopens, so the slot depends on the
    // widget itself surviving, not just its text.
    auto *field = controller->window()->findChild<QLineEdit *>("fracO2Field");
    QTest::keyClicks(field, "36");
    controller->window()->close();
    QVERIFY(delegate.invokeOpener("displayProfMaxWindow", nullptr));
    // Comparing addresses tells a kept controller from a new one with the same window file.
    QCOMPARE(onlyController(delegate, QStringLiteral("Nitrox Prof Max")), controller);
    QVERIFY(controller->window()->isVisible());
    QCOMPARE(field->text(), QStringLiteral("36"));
    // The best-mix window is another window, not this one shown again.
    QVERIFY(delegate.invokeOpener("displayBestMixWindow", nullptr));
    QCOMPARE(delegate.findChildren<CalculatorWindow *>().size(), 2);
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestAppDelegateCalculators)
#include "tst_AppDelegateCalculators.moc"
