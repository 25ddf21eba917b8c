// The five Nitrox windows driven as a user would; every text shown must come from the tables.
#include "calculators/NitroxController.h"
#include "platform/Strings.h"
#include "support/CalculatorTestSupport.h"

#include <QComboBox>
#include <QTest>

using namespace CalculatorTestSupport;

// Each table row builds a fresh controller for one window file, types the inputs, may set the
// popup, presses the button and compares the text shown. The figures thus pass through field
// parsing, formula and text formatting together.
class TestNitroxController : public QObject {
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
    void eachWindowHasItsOwnValues();
};

void TestNitroxController::calculate_data()
{
    QTest::addColumn<QString>("windowFile");
    QTest::addColumn<QStringList>("inputs");
    // -1 is different from -2: it clears the combo box selection, which must then count as 1.4
    // bar.
    QTest::addColumn<int>("popupIndex");   // -2: leave the window file's choice
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("resultField");
    QTest::addColumn<QString>("expected");
    // Item 2 is 1.4 bar: (1.4 / 0.36 - 1) × 10 = 28.89 m.
    QTest::newRow("MOD EAN36 at 1.4 bar") << "Nitrox Prof Max" << QStringList{"fracO2Field=36"} << 2
                                          << QByteArray("profMax") << "resultatField" << "MOD : 28.9 m";
    // The popup is left alone, so this result also requires the window to open on 1.4 bar.
    QTest::newRow("MOD EAN32 at 1.4 bar: 33.75 rounds up") << "Nitrox Prof Max" << QStringList{"fracO2Field=32"} << -2
                                                           << QByteArray("profMax") << "resultatField" << "MOD : 33.8 m";
    // 1.4 / 0.325 gives 33.08 m. Dropping what follows the comma would give the 33.8 m of EAN32.
    QTest::newRow("MOD EAN32,5: a decimal comma") << "Nitrox Prof Max" << QStringList{"fracO2Field=32,5"} << 2
                                                  << QByteArray("profMax") << "resultatField" << "MOD : 33.1 m";
    QTest::newRow("MOD EAN32 at 1.6 bar") << "Nitrox Prof Max" << QStringList{"fracO2Field=32"} << 4
                                          << QByteArray("profMax") << "resultatField" << "MOD : 40.0 m";
    QTest::newRow("MOD with no popup item: 1.4 bar") << "Nitrox Prof Max" << QStringList{"fracO2Field=36"} << -1
                                                     << QByteArray("profMax") << "resultatField" << "MOD : 28.9 m";
    // An empty field counts as 0 % oxygen, and the resulting infinity is shown as it is.
    QTest::newRow("MOD of an empty field") << "Nitrox Prof Max" << QStringList{"fracO2Field="} << 2
                                           << QByteArray("profMax") << "resultatField" << "MOD : inf m";
    QTest::newRow("best mix 30 m at 1.4 bar") << "Nitrox Best Mix" << QStringList{"profondeurMaxField=30"} << 2
                                              << QByteArray("bestMix") << "resultatField" << "Best mix : EAN 35.0";
    QTest::newRow("best mix, no popup item") << "Nitrox Best Mix" << QStringList{"profondeurMaxField=30"} << -1
                                             << QByteArray("bestMix") << "resultatField" << "Best mix : EAN 35.0";
    // (30 + 10) × 0.64 / 0.79 - 10 = 22.4 m.
    QTest::newRow("EAD EAN36 at 30 m") << "Nitrox Equivalent Depth"
                                       << QStringList{"fracO2Field=36", "profondeurField=30"} << -2
                                       << QByteArray("profEquivalente") << "resultatField" << "EAD : 22.4 m";
    // Depths are 1.6 / 0.32, 0.5 / 0.32 and 0.79 / 0.68 bar, each converted by × 10 - 10. The best
    // depth is the shallower of the first and the last.
    QTest::newRow("oxygen window EAN32") << "Nitrox Oxygen Window" << QStringList{"winFO2=32", "winMinPpO2=0.5"} << -2
                                         << QByteArray("oxygenWindow") << "winResult"
                                         << "Max. depth (1.6 bar) : 40.0 m - min. depth : 5.6 m - best depth : 1.6 m";
    // 200 × (32 - 21) / 79 = 27.8 bar.
    QTest::newRow("blend to 200 bar of 32 %")
        << "Blend Nitrox"
        << QStringList{"pressionInitialeField=0", "pressionFinaleField=200", "fracO2InitialeField=21", "fracO2FinaleField=32"}
        << -2 << QByteArray("blendNitrox") << "resultatField"
        << "Oxygen to add : 27.8 bar - O2 of the added gas : 32.0 %";
}

void TestNitroxController::calculate()
{
    QFETCH(QString, windowFile);
    QFETCH(QStringList, inputs);
    QFETCH(int, popupIndex);
    QFETCH(QByteArray, action);
    QFETCH(QString, resultField);
    QFETCH(QString, expected);
    // The record of missing lookups outlives a controller, so it is cleared first; otherwise a
    // miss from an earlier row would fail this one at the last check.
    Strings::clearMissingLookups();
    NitroxController controller(windowFile);
    controller.showWindow();
    QWidget *window = controller.window();
    typeInto(window, inputs);
    // The findChild result is used directly, so a row with an index other than -2 needs a window
    // that has a ppO2PopUp.
    if (popupIndex != -2)
        window->findChild<QComboBox *>("ppO2PopUp")->setCurrentIndex(popupIndex);
    QVERIFY(press(window, action.constData()));
    QCOMPARE(text(window, resultField), expected);
    QVERIFY(Strings::missingLookups().isEmpty());
}

// Two controllers on the same window file must not share fields or results. QString() compares
// equal to any empty string, so the last two checks ask for blank text.
void TestNitroxController::eachWindowHasItsOwnValues()
{
    NitroxController first("Nitrox Prof Max");
    NitroxController second("Nitrox Prof Max");
    typeInto(first.window(), {"fracO2Field=36"});
    QVERIFY(press(first.window(), "profMax"));
    QCOMPARE(text(second.window(), "fracO2Field"), QString());
    QCOMPARE(text(second.window(), "resultatField"), QString());
}

// The windows are real widgets, so this test needs the full application object, unlike the formula
// tests.
QTEST_MAIN(TestNitroxController)
#include "tst_NitroxController.moc"
