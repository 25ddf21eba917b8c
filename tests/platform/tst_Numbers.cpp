// Number text read and written as the original platform did, whatever the user's locale.
#include "platform/Numbers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <climits>
#include <cmath>
#include <limits>

// Runs number reading and writing against tables of rows: Qt Test calls a slot once for each row
// of the slot named like it plus "_data", and the slot fetches its columns by name and compares
// the results. The reading tests keep text from files, where a comma ends the number, apart from
// text typed by a user, where a comma can be the decimal sign. The saturating tests cover doubles,
// floats and integers past the target's range. Most rows touch no shared state, but the French
// locale test changes the numeric locale of the whole process and puts "C" back before its last
// check.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void intValue_data();
    void intValue();
    void doubleValue_data();
    void doubleValue();
    void floatValueRoundsOnceToSingle();
    void saturated_data();
    void saturated();
    void saturatedNarrowsIntegers();
    void typedDoubleValue_data();
    void typedDoubleValue();
    void boolValue_data();
    void boolValue();
    void formatDouble_data();
    void formatDouble();
    void formatDoubleUnderFrenchNumericLocale();
    void description_data();
    void description();
};

void TestNumbers::intValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("leading white space and sign") << " \t\n-17" << -17;
    QTest::newRow("plus sign") << "+8" << 8;
    QTest::newRow("stops at the first non-digit") << "12abc" << 12;
    // Reading stops at the point, so this gives 3 and does not round to 4.
    QTest::newRow("decimal text truncates") << "3.99" << 3;
    QTest::newRow("exponent is not read") << "1e3" << 1;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("space inside is the end") << "1 000" << 1;
    QTest::newRow("INT_MAX") << "2147483647" << INT_MAX;
    // One past INT_MAX must clamp; a wrapped 32-bit sum would turn into INT_MIN.
    QTest::newRow("saturates high") << "2147483648" << INT_MAX;
    QTest::newRow("INT_MIN") << "-2147483648" << INT_MIN;
    // These digits overflow 64 bits too, so the limit has to hold while the digits are gathered,
    // not just in a last narrowing from a wider integer.
    QTest::newRow("saturates low") << "-99999999999999999999999" << INT_MIN;
    // U+0663 is the Arabic-Indic digit three. A digit test that accepts all Unicode digits would
    // return 3 here.
    QTest::newRow("non-ASCII digits are not digits") << QString::fromUtf8("\u0663") << 0;
}

void TestNumbers::intValue()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Numbers::intValue(text), expected);
}

void TestNumbers::doubleValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("registered text 0.5") << "0.5" << 0.5;
    QTest::newRow("white space, sign") << "  -2.25" << -2.25;
    QTest::newRow("leading point") << ".75" << 0.75;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    // An "e" with no digits after it is not part of the number, so 2 stands as if the text had
    // ended there.
    QTest::newRow("incomplete exponent ignored") << "2e" << 2.0;
    QTest::newRow("comma ends the number") << "6,2" << 6.0;
    QTest::newRow("units after") << "12.5 m" << 12.5;
    QTest::newRow("nothing numeric") << "m" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    // The C library's strtod would read 16 here and an infinity in the next row; these rules take
    // the 0 before the "x", and nothing from "inf".
    QTest::newRow("hex is not read") << "0x10" << 0.0;
    QTest::newRow("inf is not a number") << "inf" << 0.0;
    QTest::newRow("plus sign") << "+2.5" << 2.5;
    QTest::newRow("rounded once, to nearest") << "0.1000000000000000055511151231257827" << 0.1;
    // Overflow keeps the sign and gives an infinity, unlike the integer reader, which clamps to
    // its largest or smallest value.
    QTest::newRow("overflow") << "-1e400" << -HUGE_VAL;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    // This is the smallest positive double. A reader that flushes subnormal values to zero fails
    // here.
    QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << 4.9406564584124654e-324;
}

void TestNumbers::doubleValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Numbers::doubleValue(text), expected);
    // A file's bytes are read by the same rules.
    const QByteArray latin1 = text.toLatin1();
    // QLatin1String holds just a pointer and a length, so the byte array above has to stay alive
    // through the call.
    QCOMPARE(Numbers::doubleValue(QLatin1String(latin1)), expected);
}

void TestNumbers::typedDoubleValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("decimal comma") << "28,5" << 28.5;
    QTest::newRow("decimal comma, sign and units") << " -1,3 bar" << -1.3;
    // A comma is never a grouping sign: "1,000" is one with three decimals, not a thousand.
    QTest::newRow("no thousands separator") << "1,000" << 1.0;
    QTest::newRow("point as before") << "12.5" << 12.5;
    // Once a point has been read the number has its decimal sign, so a later comma ends it and
    // leaves 1.5.
    QTest::newRow("comma after a point ends the number") << "1.5,3" << 1.5;
    QTest::newRow("comma without a digit after ends it") << "6, 2" << 6.0;
    QTest::newRow("leading comma") << ",75" << 0.75;
    QTest::newRow("only the first comma") << "1,2,3" << 1.2;
    QTest::newRow("nothing numeric") << "m" << 0.0;
}

void TestNumbers::typedDoubleValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Numbers::typedDoubleValue(text), expected);
    QCOMPARE(Numbers::typedFloatValue(text), float(expected));
    // The integer form reads the decimals first and then cuts them toward zero: "28,5" gives 28
    // and " -1,3 bar" gives -1.
    QCOMPARE(Numbers::typedIntValue(text), int(expected));
}

void TestNumbers::floatValueRoundsOnceToSingle()
{
    QCOMPARE(Numbers::floatValue(u"0.1"), 0.1f);
    QCOMPARE(Numbers::floatValue(u" 21.3xyz"), 21.3f);
    QVERIFY(std::isinf(Numbers::doubleValue(u"1e400")));
    // The float overload needs just the digits that tell one single from its neighbours. The same
    // value widened to double prints as 0.10000000149011612, as a row of description_data shows.
    QCOMPARE(Numbers::description(0.1f), u"0.1"_qs);
    QCOMPARE(Numbers::description(21.3f), u"21.3"_qs);
}

void TestNumbers::saturated_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("as64");
    QTest::addColumn<qint32>("as32");
    const qint64 max64 = std::numeric_limits<qint64>::max(), min64 = std::numeric_limits<qint64>::min();
    QTest::newRow("fraction truncates") << -2.9 << qint64(-2) << qint32(-2);
    QTest::newRow("nan") << std::nan("") << qint64(0) << qint32(0);
    // Just below 2^63: still in range, so no saturation (a 9.2e18 bound would clip it).
    QTest::newRow("9.21e18") << 9.21e18 << qint64(9210000000000000000) << std::numeric_limits<qint32>::max();
    // The largest qint64 is 2^63 - 1, which a double cannot hold; converted, it rounds up to 2^63.
    // A check of the form value > double(max) would let this row through to an overflowing cast.
    QTest::newRow("2^63") << 9223372036854775808.0 << max64 << std::numeric_limits<qint32>::max();
    QTest::newRow("-2^63") << -9223372036854775808.0 << min64 << std::numeric_limits<qint32>::min();
    QTest::newRow("+inf") << HUGE_VAL << max64 << std::numeric_limits<qint32>::max();
    QTest::newRow("-inf") << -HUGE_VAL << min64 << std::numeric_limits<qint32>::min();
    QTest::newRow("past 32 bits") << 3e9 << qint64(3000000000) << std::numeric_limits<qint32>::max();
    QTest::newRow("int32 max") << 2147483647.0 << qint64(2147483647) << qint32(2147483647);
}

void TestNumbers::saturated()
{
    QFETCH(double, value);
    QFETCH(qint64, as64);
    QFETCH(qint32, as32);
    QCOMPARE(Numbers::saturated<qint64>(value), as64);
    QCOMPARE(Numbers::saturated<qint32>(value), as32);
    // Narrowing to float can itself leave the range: 2147483647 becomes 2147483648.0f, which must
    // clamp back to the int32 maximum.
    QCOMPARE(Numbers::saturated<qint32>(float(value)), as32);
}

void TestNumbers::saturatedNarrowsIntegers()
{
    // The low 32 bits of 2^40 are zero, so a plain cast would return 0 instead of the maximum.
    QCOMPARE(Numbers::saturated<qint32>(qint64(1) << 40), std::numeric_limits<qint32>::max());
    QCOMPARE(Numbers::saturated<qint32>(-(qint64(1) << 40)), std::numeric_limits<qint32>::min());
    // Signed and unsigned must be compared by value: a cast would turn -1 into 65535 here, and the
    // largest quint64 into -1 in the next check.
    QCOMPARE(Numbers::saturated<quint16>(qint64(-1)), quint16(0));
    QCOMPARE(Numbers::saturated<qint64>(std::numeric_limits<quint64>::max()), std::numeric_limits<qint64>::max());
    QCOMPARE(Numbers::saturated<qint16>(qint64(-300)), qint16(-300));
}

void TestNumbers::boolValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Y") << "Y" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("1") << "1" << true;
    // White space and leading zeros are passed over before the deciding digit, so "007" is true
    // while a lone "0" is false.
    QTest::newRow("leading zeros then 7") << "  007" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("NO") << "NO" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNumbers::boolValue()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(Numbers::boolValue(text), expected);
}

void TestNumbers::formatDouble_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The C library rounds the exact binary value: 6.25 is exact and rounds to even; 0.15 is
    // stored a little below and goes down, 2.675 too.
    QTest::newRow("6.25 -> 6.2") << "%.1f" << 6.25 << "6.2";
    QTest::newRow("6.35 -> 6.3 (binary below)") << "%.1f" << 6.35 << "6.3";
    QTest::newRow("0.15 -> 0.1") << "%.1f" << 0.15 << "0.1";
    QTest::newRow("2.675 -> 2.67") << "%.2f" << 2.675 << "2.67";
    QTest::newRow("0.5 -> 0") << "%.0f" << 0.5 << "0";
    QTest::newRow("1.5 -> 2") << "%.0f" << 1.5 << "2";
    QTest::newRow("default precision") << "%f" << 1.0 / 3.0 << "0.333333";
    // -0.04 rounds to zero at one decimal, yet the minus sign stays, as printf leaves it.
    QTest::newRow("negative zero keeps its sign") << "%.1f" << -0.04 << "-0.0";
    // Negating sets the sign bit of the NaN, which glibc's printf would show as "-nan".
    QTest::newRow("nan is never -nan") << "%.1f" << -std::numeric_limits<double>::quiet_NaN() << "nan";
    QTest::newRow("infinity") << "%.2f" << std::numeric_limits<double>::infinity() << "inf";
    // The width of 6 counts the point and the decimals, so 3.14 gets two zeros in front.
    QTest::newRow("width and zero fill") << "%06.2f" << 3.14159 << "003.14";
    QTest::newRow("text around") << "%.1f m" << 28.94 << "28.9 m";
    // printf given a double for %d has undefined behaviour, so the format text comes back
    // unfilled.
    QTest::newRow("an integer format is a mismatch") << "%d" << 2.0 << "%d";
}

void TestNumbers::formatDouble()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The expected warning has to be announced before the call; Qt Test fails the row if it then
    // does not arrive.
    if (format == expected)   // a mismatch shows the format, and says so
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("format does not match")));
    QCOMPARE(Numbers::formatDouble(format, value), expected);
}

void TestNumbers::formatDoubleUnderFrenchNumericLocale()
{
    // What Qt does to a French desktop on Linux: the C library's numeric locale follows the user's.
    // The machine may have no French locale installed: compile one from the locale sources.
    QTemporaryDir localeDir;
    // A null return means the locale is not installed, and the current one stays in force.
    const char *french = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    if (!french && localeDir.isValid()) {
        QProcess::execute(QStringLiteral("localedef"),
                          {u"-i"_qs, u"fr_FR"_qs, u"-f"_qs, u"UTF-8"_qs, localeDir.filePath(u"fr_FR.UTF-8"_qs)});
        // glibc searches LOCPATH for locales, so it is set just for the second attempt and removed
        // straight after.
        qputenv("LOCPATH", QFile::encodeName(localeDir.path()));
        french = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
        qunsetenv("LOCPATH");
    }
    if (!french)
        QSKIP("no French locale available");
    // The probe goes directly through the C library to learn whether the decimal comma is in
    // force. Without it, the comparisons below could pass with the locale never having changed.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 6.25);
    const bool commaActive = QByteArray(probe) == "6,2";
    QCOMPARE(Numbers::formatDouble(u"%.1f"_qs, 6.25), u"6.2"_qs);
    QCOMPARE(Numbers::doubleValue(u"6.5"), 6.5);
    QCOMPARE(Numbers::description(0.5), u"0.5"_qs);
    // The locale goes back before the probe's verdict is checked, because a failing QVERIFY2
    // returns at once and would leave the comma to the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    QVERIFY2(commaActive, "the French locale was set but did not change the decimal point");
}

void TestNumbers::description_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integral") << 15.0 << "15";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("shortest round trip") << 0.1 << "0.1";
    QTest::newRow("float widened keeps its binary value") << double(0.1f) << "0.10000000149011612";
    QTest::newRow("whole digits, not an exponent") << 30.0 << "30";
    QTest::newRow("a million") << 1e6 << "1000000";
    QTest::newRow("whole part and fraction") << 1200.5 << "1200.5";
    QTest::newRow("sixteen whole digits") << 1e15 << "1000000000000000";
    // Somewhere between 1e15 and 1e20 the text changes from whole digits to an exponent; these
    // rows do not pin down where.
    QTest::newRow("large") << 1e20 << "1e+20";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "nan";
}

void TestNumbers::description()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Numbers::description(value), expected);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_Numbers.moc"
