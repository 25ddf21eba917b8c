// The unit converter driven as a user would: choose a tab and a unit, type, convert.
#include "calculators/PhysiqueController.h"
#include "support/CalculatorTestSupport.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace CalculatorTestSupport;

// Each row opens a new converter, picks a tab and a unit, types in one field and presses convert.
// The expected texts fix the number of decimals as well as the value, so 30.48 would not match
// 30.480.
class TestPhysiqueController : public QObject {
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void unknownTabChangesNothing();
};

// Both the typed entry and the expected ones are written "field=text". The typed field may belong
// to another unit than the radio button, which the last rows use on purpose.
void TestPhysiqueController::convert_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("unitRadio");   // the unit chosen before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");   // "field=text"
    QTest::newRow("200 bar") << "pression" << "barRadio" << "barField=200" << QStringList{"psiField=2900.754"};
    QTest::newRow("3000 psi") << "pression" << "psiRadio" << "psiField=3000" << QStringList{"barField=206.843"};
    // The typed field keeps the comma as typed; the result is written with a point.
    QTest::newRow("200,5 bar: a decimal comma") << "pression" << "barRadio" << "barField=200,5"
                                                << QStringList{"psiField=2908.006"};
    QTest::newRow("1 litre") << "volume" << "litresRadio" << "litresField=1"
                             << QStringList{"cubicFeetUSField=0.035314", "cubicInchesUSField=61.024"};
    QTest::newRow("61.024 in3 is not quite a litre") << "volume" << "cubicInchesRadio" << "cubicInchesUSField=61.024"
                                                     << QStringList{"litresField=0.999998", "cubicFeetUSField=0.035315"};
    QTest::newRow("1 cubic foot") << "volume" << "cubicFeetRadio" << "cubicFeetUSField=1"
                                  << QStringList{"litresField=28.317000", "cubicInchesUSField=1727.972"};
    QTest::newRow("30 m") << "longueur" << "metresRadio" << "metresField=30" << QStringList{"feetField=98.425"};
    QTest::newRow("100 ft") << "longueur" << "feetRadio" << "feetField=100" << QStringList{"metresField=30.480"};
    QTest::newRow("10 kg") << "masse" << "kilogrammeRadio" << "kilogrammeField=10" << QStringList{"livreUSField=22.046"};
    // The two scales meet here: -40 × 1.8 + 32 = -40, and -40 + 273.15 = 233.15.
    QTest::newRow("-40 °C") << "temperature" << "celsiusRadio" << "celsiusField=-40"
                            << QStringList{"farenheitField=-40.00", "kelvinField=233.15"};
    // Kelvin goes through Celsius values: -273.15 × 1.8 + 32 = -459.67.
    QTest::newRow("0 K") << "temperature" << "kelvinRadio" << "kelvinField=0"
                         << QStringList{"celsiusField=-273.15", "farenheitField=-459.67"};
    // Nothing follows the equals sign, so the field is emptied and must still be empty after the
    // conversion.
    QTest::newRow("empty °C field is 0") << "temperature" << "celsiusRadio" << "celsiusField="
                                         << QStringList{"farenheitField=32.00", "kelvinField=273.15"};
    // The radio group still names another unit; the field typed into becomes the typed unit.
    QTest::newRow("psi typed, bar chosen") << "pression" << "barRadio" << "psiField=3000"
                                           << QStringList{"barField=206.843"};
    QTest::newRow("cubic feet typed, litres chosen") << "volume" << "litresRadio" << "cubicFeetUSField=1"
                                                     << QStringList{"litresField=28.317000"};
    // The typed figure is the result of the 1 cubic foot row, so the way back must agree to six
    // decimals. A factor of exactly 1728 would show 0.999984.
    QTest::newRow("cubic inches typed, cubic feet chosen")
        << "volume" << "cubicFeetRadio" << "cubicInchesUSField=1727.972" << QStringList{"cubicFeetUSField=1.000000"};
    QTest::newRow("feet typed, metres chosen") << "longueur" << "metresRadio" << "feetField=100"
                                               << QStringList{"metresField=30.480"};
    QTest::newRow("pounds typed, kilograms chosen") << "masse" << "kilogrammeRadio" << "livreUSField=10"
                                                    << QStringList{"kilogrammeField=4.536"};
    // The Fahrenheit field is not compared in this row; the "0 K" row does that.
    QTest::newRow("kelvin typed, Fahrenheit chosen") << "temperature" << "farenheitRadio" << "kelvinField=0"
                                                     << QStringList{"celsiusField=-273.15"};
    QTest::newRow("Celsius typed, kelvin chosen") << "temperature" << "kelvinRadio" << "celsiusField=-40"
                                                  << QStringList{"kelvinField=233.15"};
}

void TestPhysiqueController::convert()
{
    QFETCH(QString, tab);
    QFETCH(QString, unitRadio);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    PhysiqueController controller("Physique");
    controller.showWindow();
    QWidget *w = controller.window();
    // The window must be on screen before the tab and the radio button are operated. A failure
    // here stops the row early.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *tabs = w->findChild<QTabWidget *>("conversionsTabView");
    // Tab pages are found by object name, not by title or position, so the tab column has to hold
    // those names.
    tabs->setCurrentWidget(tabs->findChild<QWidget *>(tab));
    // click() emits the signals of a real press. It comes before typing, so that in the mismatched
    // rows the typing is the later choice and decides the unit.
    w->findChild<QRadioButton *>(unitRadio)->click();
    typeInto(w, {typed});
    QVERIFY(press(w, "convertir"));
    // section('=', 0, 0) is the field name and section('=', 1) is all that follows the first
    // equals sign. This check catches a conversion that rewrites its own input, for example
    // "200,5" with a point.
    QCOMPARE(text(w, typed.section('=', 0, 0)), typed.section('=', 1));   // the typed field keeps its text
    for (const QString &e : expected)
        QCOMPARE(text(w, e.section('=', 0, 0)), e.section('=', 1));
}

// Renaming the current page gives the converter a tab name it does not know. The press must still
// succeed, and psiField must stay blank although barField holds 200.
void TestPhysiqueController::unknownTabChangesNothing()
{
    PhysiqueController controller("Physique");
    QWidget *w = controller.window();
    typeInto(w, {"barField=200"});
    w->findChild<QTabWidget *>("conversionsTabView")->currentWidget()->setObjectName("pressure");
    QVERIFY(press(w, "convertir"));
    QCOMPARE(text(w, "psiField"), QString());
}

// Tabs, radio buttons and fields are widgets, so the full application object is required.
QTEST_MAIN(TestPhysiqueController)
#include "tst_PhysiqueController.moc"
