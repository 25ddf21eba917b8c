// The five rebreather windows driven as a user would, with the table rows and their colours.
#include "calculators/SCRCCRController.h"
#include "platform/Strings.h"
#include "support/CalculatorTestSupport.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <QTest>

using namespace CalculatorTestSupport;

namespace {
// Drives SCRCCRController through its windows: a test opens one by name, types into named fields,
// presses an action and reads back texts and colours. Single-result windows share one data-driven
// test, while the two windows with consumption tables have tests of their own. Several tests press
// more than once on the same window, so fields not typed again keep their values and the row
// colours carry over from one step to the next. The order of the steps inside those tests
// therefore matters.
const QColor kRed(255, 0, 0);
// Ordinary rows take the palette's text colour, so expecting black without setting a palette
// relies on a default palette with black text.
const QColor kBlack(0, 0, 0);

// Builds a row's field name from its table letter and its consumption in tenths of a litre per
// minute, padded to two digits: row('c', 8) is "c08Field" and row('d', 18) is "d18Field".
QString row(char prefix, int k)
{
    return QStringLiteral("%1%2Field").arg(QLatin1Char(prefix)).arg(k, 2, 10, QLatin1Char('0'));
}
} // namespace

class TestSCRCCRController : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The list of missing lookups outlives a single test,
    // so it is emptied here to keep one row's misses from failing the next.
    void init() { Strings::clearMissingLookups(); }
    // Runs after each test and data row, so a text that could not be looked up fails the test even
    // when the compared fields are right.
    void cleanup() { QVERIFY(Strings::missingLookups().isEmpty()); }
    void singleResult_data();
    void singleResult();
    void breathedTable();
    void flowTable();
    void ordinaryRowsFollowTheTheme();
};

void TestSCRCCRController::singleResult_data()
{
    QTest::addColumn<QString>("windowFile");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("resultField");
    QTest::addColumn<QString>("expected");
    // The part shared by the first two soda rows; each adds its own production, 1 for a result and
    // 0 for a division by zero.
    const QStringList soda{"sodaWeightField=2", "sodaCapacityField=100"};
    QTest::newRow("soda time 200 min") << "Soda Time" << (soda + QStringList{"metabolicProductionField=1"})
                                       << QByteArray("calcSodaTime") << "sodaTimeField" << "Soda time : 3 h 20 min";
    QTest::newRow("soda time with no production") << "Soda Time" << (soda + QStringList{"metabolicProductionField=0"})
                                                  << QByteArray("calcSodaTime") << "sodaTimeField" << "No valid data";
    // 1e12 min is about 1.67e10 h, well over the 2147483647 that an int holds, so the window must
    // show its message rather than a wrapped number.
    QTest::newRow("soda time past 32-bit hours")
        << "Soda Time" << QStringList{"sodaWeightField=1e12", "sodaCapacityField=1", "metabolicProductionField=1"}
        << QByteArray("calcSodaTime") << "sodaTimeField" << "No valid data";
    QTest::newRow("CCR diluent 60 m, END 30 m") << "CCR Best Trimix" << QStringList{"depthCCR_TxField=60", "ENDCCR_TxField=30"}
                                                << QByteArray("calcCCRBestTx") << "CCR_BestTxField"
                                                << "Diluent : O2 14 % - He 41 %";
    QTest::newRow("loop flush 1.0 bar at 6 m") << "Loop Flush" << QStringList{"loopPpO2Field=1.0", "loopMaxDepthField=6"}
                                               << QByteArray("calcLoopFlush") << "loopFracO2Field" << "Flush gas : 62.5 % O2";
    // 1.2 / 1.6 bar is 75.0 %. Reading only the 1 before the comma would give 62.5 %, the result
    // of the row above, so the two cannot be confused.
    QTest::newRow("loop flush 1,2 bar: a decimal comma") << "Loop Flush" << QStringList{"loopPpO2Field=1,2", "loopMaxDepthField=6"}
                                                         << QByteArray("calcLoopFlush") << "loopFracO2Field" << "Flush gas : 75.0 % O2";
}

void TestSCRCCRController::singleResult()
{
    QFETCH(QString, windowFile);
    QFETCH(QStringList, inputs);
    QFETCH(QByteArray, action);
    QFETCH(QString, resultField);
    QFETCH(QString, expected);
    SCRCCRController controller(windowFile);
    typeInto(controller.window(), inputs);
    // A press that reports failure ends the test here, before a stale result text could be
    // compared.
    QVERIFY(press(controller.window(), action.constData()));
    QCOMPARE(text(controller.window(), resultField), expected);
}

// 32 % at 10 l/min: rows 0.8 to 1.4 black (1.4 gives 20.93 %), 1.5 to 1.8 red; the typed consumption plays no part.
void TestSCRCCRController::breathedTable()
{
    SCRCCRController controller("SCR Breathed Frac O2");
    QWidget *w = controller.window();
    typeInto(w, {"brEanxField=32", "brFlowField=10", "brMetabolicField=1.0"});
    QVERIFY(press(w, "calcBreathedFracO2"));
    // The headline uses the typed consumption: (3.2 - 1.0) / 9.0 = 24.4 %.
    QCOMPARE(text(w, "breathedFracO2Field"), QStringLiteral("Breathed O2 : 24.4 %"));
    QCOMPARE(text(w, row('c', 14)), QStringLiteral("1.4 l/min : 20.9 %"));
    QCOMPARE(text(w, row('c', 15)), QStringLiteral("1.5 l/min : 20.0 %"));
    for (int k = 8; k <= 18; ++k)
        QCOMPARE(textColour(w, row('c', k)), k <= 14 ? kBlack : kRed);

    // The other two fields keep 32 and 10. With 1.7 the headline figure becomes 1.5 / 8.3 = 18.1
    // %, below the limit, while row 14 must keep both its text and its colour.
    typeInto(w, {"brMetabolicField=1.7"});
    QVERIFY(press(w, "calcBreathedFracO2"));
    QCOMPARE(text(w, row('c', 14)), QStringLiteral("1.4 l/min : 20.9 %"));
    QCOMPARE(textColour(w, row('c', 14)), kBlack);
}

void TestSCRCCRController::flowTable()
{
    SCRCCRController controller("SCR Flow Calc");
    QWidget *w = controller.window();
    typeInto(w, {"idEanxField=40", "idMetabolicField=1.0", "idRealFracO2Field=28"});
    QVERIFY(press(w, "calcIdealFlow"));
    // 1.0 * 72 / 12 = 6.00, and the rows scale it by their own consumption: 0.8 gives 4.80 and 1.8
    // gives 10.80, all between 3 and 20.
    QCOMPARE(text(w, "idealFlowField"), QStringLiteral("Ideal flow : 6.00 l/min"));
    QCOMPARE(text(w, row('d', 8)), QStringLiteral("0.8 l/min : 4.80 l/min"));
    QCOMPARE(text(w, row('d', 18)), QStringLiteral("1.8 l/min : 10.80 l/min"));
    for (int k = 8; k <= 18; ++k)
        QCOMPARE(textColour(w, row('d', k)), kBlack);

    // 31 l/min per l/min of oxygen: every row above 20, red.
    typeInto(w, {"idRealFracO2Field=38"});
    // (100 - 38) / (40 - 38) = 31, so even the lowest row reaches 0.8 * 31 = 24.8 l/min.
    QVERIFY(press(w, "calcIdealFlow"));
    for (int k = 8; k <= 18; ++k)
        QCOMPARE(textColour(w, row('d', k)), kRed);

    // 0/0 in every row: the rows keep the colours of the last calculation.
    typeInto(w, {"idEanxField=100", "idRealFracO2Field=100"});
    QVERIFY(press(w, "calcIdealFlow"));
    QCOMPARE(text(w, row('d', 8)), QStringLiteral("0.8 l/min : nan l/min"));
    // This step has to follow the red one: after a black table, rows that kept their colour would
    // look the same as rows reset to ordinary text. The texts do change, to nan.
    for (int k = 8; k <= 18; ++k)
        QCOMPARE(textColour(w, row('d', k)), kRed);
}

// Rows within the limit are ordinary text: readable on a dark theme, black on a light one, and they
// follow a change of theme; the rows over the limit stay red.
void TestSCRCCRController::ordinaryRowsFollowTheTheme()
{
    SCRCCRController controller("SCR Breathed Frac O2");
    QWidget *w = controller.window();
    QPalette dark = w->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    // Set before the first press, so that the first colouring already happens under the dark
    // palette.
    w->setPalette(dark);
    typeInto(w, {"brEanxField=32", "brFlowField=10", "brMetabolicField=1.0"});
    QVERIFY(press(w, "calcBreathedFracO2"));
    QCOMPARE(textColour(w, row('c', 14)), QColor(230, 230, 230));
    QCOMPARE(textColour(w, row('c', 15)), kRed);

    // A row turned red and back again takes the theme's colour, not black.
    typeInto(w, {"brEanxField=20"});
    QVERIFY(press(w, "calcBreathedFracO2"));
    QCOMPARE(textColour(w, row('c', 14)), kRed);
    typeInto(w, {"brEanxField=32"});
    QVERIFY(press(w, "calcBreathedFracO2"));
    QCOMPARE(textColour(w, row('c', 14)), QColor(230, 230, 230));

    QPalette light = dark;
    light.setColor(QPalette::Base, QColor(Qt::white));
    light.setColor(QPalette::Text, kBlack);
    // No press follows this change. Row 14 must pick up the new text colour by itself, which fails
    // if it kept a copy of the dark theme's colour when it stopped being red.
    w->setPalette(light);
    QCOMPARE(textColour(w, row('c', 14)), kBlack);
    QCOMPARE(textColour(w, row('c', 15)), kRed);
}

// The windows are widgets and need a full GUI application object, unlike the formula tests.
QTEST_MAIN(TestSCRCCRController)
#include "tst_SCRCCRController.moc"
