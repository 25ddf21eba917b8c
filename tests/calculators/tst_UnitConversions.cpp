// The converter's rounded factors, including the pairs that do not undo each other.
#include "calculators/UnitConversions.h"

#include <QTest>

using namespace UnitConversions;

// Pins the unit converter to its exact factors, so that replacing one by a more precise constant
// fails a test. Pressure, length and mass use one-way functions, tested through a function pointer
// held in the data row. Volume and temperature functions take one unit and return all of them at
// once, so their rows carry a source unit code, a value and the complete expected set.
class TestUnitConversions : public QObject {
    Q_OBJECT
private slots:
    void pressureLengthMass_data();
    void pressureLengthMass();
    void volume_data();
    void volume();
    void temperature_data();
    void temperature();
};

using Convert = double (*)(double);
// Function pointers become a column type through this. The rows cast with Convert(...) so that the
// streamed type is exactly the column's type, which QTest requires.
Q_DECLARE_METATYPE(Convert)

void TestUnitConversions::pressureLengthMass_data()
{
    QTest::addColumn<Convert>("convert");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // 200 * 14.50377 = 2900.754. The way back divides by the same factor, 3000 / 14.50377 =
    // 206.8428, so this pair does undo itself.
    QTest::newRow("200 bar in psi") << Convert(psiFromBar) << 200.0 << 2900.754;
    QTest::newRow("3000 psi in bar") << Convert(barFromPsi) << 3000.0 << 206.84277260326;
    QTest::newRow("0 bar") << Convert(psiFromBar) << 0.0 << 0.0;
    QTest::newRow("1 foot in metres, not 0.3048") << Convert(metresFromFeet) << 1.0 << 0.3048006;
    QTest::newRow("30 m in feet") << Convert(feetFromMetres) << 30.0 << 98.425003100388;
    QTest::newRow("1 pound in kg") << Convert(kilogramsFromPounds) << 1.0 << 0.4535924;
    QTest::newRow("10 kg in pounds") << Convert(poundsFromKilograms) << 10.0 << 22.046224760380;
}

void TestUnitConversions::pressureLengthMass()
{
    QFETCH(Convert, convert);
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(convert(value), expected);
}

void TestUnitConversions::volume_data()
{
    QTest::addColumn<int>("from");   // 1 litres, 2 cubic feet, other cubic inches
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("litres");
    QTest::addColumn<double>("cubicFeet");
    QTest::addColumn<double>("cubicInches");
    // From litres the factors are 1 / 28.317 for cubic feet and 61.024 for cubic inches.
    QTest::newRow("1 litre") << 1 << 1.0 << 1.0 << 0.035314475403468 << 61.024;
    // From cubic inches the litres come from a slightly different divisor: 61.024 / 61.0241 =
    // 0.9999984. Cubic feet are 61.024 / 1727.972, taken straight from the inches and not through
    // the litres.
    QTest::newRow("61.024 in3 is not quite a litre") << 3 << 61.024 << 0.99999836130316 << 0.035315387054883 << 61.024;
    QTest::newRow("1 cubic foot") << 2 << 1.0 << 28.317 << 1.0 << 1727.972;
    // The same divisor gives 1727.972 / 61.0241 = 28.3162 litres, not the 28.317 of the row above,
    // while feet and inches agree in both directions.
    QTest::newRow("1727.972 in3 is a cubic foot") << 3 << 1727.972 << 28.316222607134 << 1.0 << 1727.972;
    QTest::newRow("80 cubic feet") << 2 << 80.0 << 2265.36 << 80.0 << 138237.76;
}

void TestUnitConversions::volume()
{
    QFETCH(int, from);
    QFETCH(double, value);
    QFETCH(double, litres);
    QFETCH(double, cubicFeet);
    QFETCH(double, cubicInches);
    // Codes other than 1 and 2 fall through to cubic inches, so a mistyped code is converted as
    // such and not reported.
    const Volume v = from == 1 ? fromLitres(value) : from == 2 ? fromCubicFeet(value) : fromCubicInches(value);
    QCOMPARE(v.litres, litres);
    QCOMPARE(v.cubicFeet, cubicFeet);
    QCOMPARE(v.cubicInches, cubicInches);
}

void TestUnitConversions::temperature_data()
{
    QTest::addColumn<int>("from");   // 1 °C, 2 °F, other K
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("fahrenheit");
    QTest::addColumn<double>("kelvin");
    QTest::newRow("0 °C") << 1 << 0.0 << 0.0 << 32.0 << 273.15;
    // Celsius and Fahrenheit meet at -40, so this row and the next must give the same three values
    // from two different functions. They cannot reveal swapped fields; the 77 °F row does, with 45
    // * 5 / 9 = 25 °C.
    QTest::newRow("-40 °C") << 1 << -40.0 << -40.0 << -40.0 << 233.15;
    QTest::newRow("-40 °F") << 2 << -40.0 << -40.0 << -40.0 << 233.15;
    QTest::newRow("77 °F") << 2 << 77.0 << 25.0 << 77.0 << 298.15;
    QTest::newRow("0 K") << 3 << 0.0 << -273.15 << -459.67 << 0.0;
}

void TestUnitConversions::temperature()
{
    QFETCH(int, from);
    QFETCH(double, value);
    QFETCH(double, celsius);
    QFETCH(double, fahrenheit);
    QFETCH(double, kelvin);
    const Temperature t = from == 1 ? fromCelsius(value) : from == 2 ? fromFahrenheit(value) : fromKelvin(value);
    QCOMPARE(t.celsius, celsius);
    QCOMPARE(t.fahrenheit, fahrenheit);
    QCOMPARE(t.kelvin, kelvin);
}

QTEST_GUILESS_MAIN(TestUnitConversions)
#include "tst_UnitConversions.moc"
