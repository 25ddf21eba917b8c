// The three Trimix windows driven as a user would; every text shown must come from the tables.
#include "calculators/TrimixController.h"
#include "platform/Strings.h"
#include "support/CalculatorTestSupport.h"

#include <QTest>

using namespace CalculatorTestSupport;

// Runs the Trimix windows from typed text to displayed text, one data row at a time. A row names
// the window file, the fields to fill, the action to press and the exact result text, which each
// window shows in the same result field. The test empties the list of missing lookups before it
// creates the controller, so misses during construction, showing and calculation all count in the
// final check.
class TestTrimixController : public QObject {
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
};

void TestTrimixController::calculate_data()
{
    QTest::addColumn<QString>("windowFile");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("expected");
    // Nitrogen is 37 %: 37 / 79 * 7 bar is 3.28 bar, or 22.8 m. END leaves out only helium: 0.55 *
    // 7 is 3.85 bar, or 28.5 m.
    QTest::newRow("EAD and END of 18/45 at 60 m")
        << "Trimix" << QStringList{"fracO2TxField=18", "fracHeTxField=45", "profondeurMaxField=60"}
        << QByteArray("calcEAD_END") << "EAD : 22.8 m - END : 28.5 m";
    // Without nitrogen the EAD would be -10 m and is floored to 0. END is not floored: 0.1 * 1 bar
    // gives -9 m.
    QTest::newRow("heliox at the surface: EAD 0, END negative")
        << "Trimix" << QStringList{"fracO2TxField=10", "fracHeTxField=90", "profondeurMaxField=0"}
        << QByteArray("calcEAD_END") << "EAD : 0.0 m - END : -9.0 m";
    // The limit is 0.16 bar of oxygen: 0.16 / 0.10 = 1.6 bar, which is 6 m. At 16 % it is reached
    // at the surface, hence 0.0 m and still a valid result.
    QTest::newRow("minimum depth of 10 %") << "Trimix Prof Min" << QStringList{"fracO2TxField=10"}
                                           << QByteArray("profMin") << "Min. depth : 6.0 m";
    QTest::newRow("minimum depth of 16 %") << "Trimix Prof Min" << QStringList{"fracO2TxField=16"}
                                           << QByteArray("profMin") << "Min. depth : 0.0 m";
    QTest::newRow("air is not hypoxic") << "Trimix Prof Min" << QStringList{"fracO2TxField=21"}
                                        << QByteArray("profMin") << "No valid data";
    // An empty field must end in the message and not in a division by zero.
    QTest::newRow("empty field is 0 %") << "Trimix Prof Min" << QStringList{"fracO2TxField="}
                                        << QByteArray("profMin") << "No valid data";
    // Oxygen is 1.4 / 7 = 20 %, nitrogen 79 * 4 / 7 = 45.1 %, and helium is the remaining 34.9 %.
    QTest::newRow("best Trimix 60 m, END 30 m, 1.4 bar")
        << "Best Trimix" << QStringList{"depthTxField=60", "ENDField=30", "ppO2Field=1.4"}
        << QByteArray("calcBestTx") << "Best Trimix : O2 20.0 % - He 34.9 %";
    // 1.3 / 7 bar at 60 m is 18.6 %; a comma read as the end of the number would give 1.0 bar and 14.3 %.
    QTest::newRow("best Trimix with a decimal comma: 1,3 bar")
        << "Best Trimix" << QStringList{"depthTxField=60", "ENDField=30", "ppO2Field=1,3"}
        << QByteArray("calcBestTx") << "Best Trimix : O2 18.6 % - He 36.3 %";
}

void TestTrimixController::calculate()
{
    QFETCH(QString, windowFile);
    QFETCH(QStringList, inputs);
    QFETCH(QByteArray, action);
    QFETCH(QString, expected);
    Strings::clearMissingLookups();
    TrimixController controller(windowFile);
    controller.showWindow();
    typeInto(controller.window(), inputs);
    QVERIFY(press(controller.window(), action.constData()));
    QCOMPARE(text(controller.window(), "resultatField"), expected);
    // Checked last, once every text of this row has been asked for. An earlier failure skips it,
    // and the clearing at the start keeps leftovers out of the next row.
    QVERIFY(Strings::missingLookups().isEmpty());
}

QTEST_MAIN(TestTrimixController)
#include "tst_TrimixController.moc"
