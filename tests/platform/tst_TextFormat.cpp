// The platform's format strings with typed arguments: output, and the mismatches that must show
// the format literally instead of reading arguments that are not there.
#include "platform/TextFormat.h"

#include <QTest>

#include <limits>

// Runs the formatter over two data tables, one of formats that fit their arguments and one of
// formats that do not. For a fit, tryFormat() returns true and fills in the text; for a mismatch
// it returns false, and format() logs a warning and gives back the format unchanged. A last test
// passes percent signs in as an argument. This declaration lets Qt's test tables carry argument
// lists, so it has to come before the columns that use them.
Q_DECLARE_METATYPE(QList<FormatArg>)

class TestTextFormat : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a data function with its test by the _data suffix, so the two have to be
    // renamed together.
    void formats_data();
    void formats();
    void mismatchShowsTheFormat_data();
    void mismatchShowsTheFormat();
    void userTextIsNeverAFormat();
};

using Args = QList<FormatArg>;

void TestTextFormat::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<Args>("args");
    QTest::addColumn<QString>("expected");
    QTest::newRow("object") << "Site : %@" << Args{u"Sund Rock"_qs} << "Site : Sund Rock";
    QTest::newRow("integer") << "Volume disponible : %d L" << Args{2400} << "Volume disponible : 2400 L";
    QTest::newRow("i and ld") << "%i/%ld" << Args{3, 4L} << "3/4";
    QTest::newRow("unsigned") << "%u" << Args{7u} << "7";
    // -1 read as 32 unsigned bits is 2^32 - 1.
    QTest::newRow("negative int as %u: 32-bit pattern") << "%u" << Args{-1} << "4294967295";
    // 6.25 is exact in binary, so it lies halfway between 6.2 and 6.3, and the tie goes to the
    // even digit.
    QTest::newRow("fixed point, C rounding") << "%.1f %%" << Args{6.25} << "6.2 %";
    QTest::newRow("float argument") << "%.2f" << Args{0.125f} << "0.12";
    QTest::newRow("default f") << "%f" << Args{2.5} << "2.500000";
    QTest::newRow("percent alone") << "100 %%" << Args{} << "100 %";
    QTest::newRow("positional, reordered") << "%2$@ %1$@" << Args{u"a"_qs, u"b"_qs} << "b a";
    QTest::newRow("positional, reused") << "%1$d-%1$d" << Args{5} << "5-5";
    QTest::newRow("object of a number") << "%@ m" << Args{12} << "12 m";
    QTest::newRow("object of a double") << "%@" << Args{0.5} << "0.5";
    // The number keeps float precision; widened to double first, it would show as 0.10000000149 or
    // so.
    QTest::newRow("object of a float") << "%@" << Args{0.1f} << "0.1";
    // In turn: padded left to 5, padded right to 4, zero-filled to 5 with the decimal point
    // counted, and an explicit plus sign.
    QTest::newRow("width and flags") << "[%5d|%-4d|%05.1f|%+d]" << Args{42, 7, 3.14159, 3} << "[   42|7   |003.1|+3]";
    QTest::newRow("object padded") << "[%6@]" << Args{u"ab"_qs} << "[    ab]";
    // The lowest value has no positive counterpart in 64 bits, so code that negates before
    // printing would overflow on it.
    QTest::newRow("64-bit integer") << "%lld" << Args{std::numeric_limits<qint64>::min()} << "-9223372036854775808";
    QTest::newRow("hex") << "%04x" << Args{255} << "00ff";
    QTest::newRow("extra arguments are ignored") << "%d" << Args{1, 2} << "1";
    // The sign of a negated NaN is dropped.
    QTest::newRow("nan") << "%.1f" << Args{-std::numeric_limits<double>::quiet_NaN()} << "nan";
    QTest::newRow("line breaks kept") << "\r\r%@ " << Args{u"x"_qs} << "\r\rx ";
    QTest::newRow("non-ASCII text around") << "%d °C" << Args{-50} << "-50 °C";
}

void TestTextFormat::formats()
{
    QFETCH(QString, format);
    QFETCH(Args, args);
    QFETCH(QString, expected);
    QString out;
    QVERIFY(TextFormat::tryFormat(format, args, &out));
    QCOMPARE(out, expected);
}

void TestTextFormat::mismatchShowsTheFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<Args>("args");
    // One missing argument spoils the whole format: the result is not "1 and %d".
    QTest::newRow("too few arguments") << "%d and %d" << Args{1};
    QTest::newRow("no arguments") << "%@" << Args{};
    QTest::newRow("text for an integer") << "%d" << Args{u"12"_qs};
    // Integers and doubles are not converted into each other, in either direction.
    QTest::newRow("integer for a double") << "%.1f" << Args{3};
    QTest::newRow("double for an integer") << "%d" << Args{3.0};
    QTest::newRow("number for a C string") << "%s" << Args{3};
    QTest::newRow("position past the arguments") << "%3$@" << Args{u"a"_qs, u"b"_qs};
    // Positions count from 1.
    QTest::newRow("position zero") << "%0$@" << Args{u"a"_qs};
    // A star would take its width from an argument, which is refused even though enough arguments
    // are given.
    QTest::newRow("star width") << "%*d" << Args{3, 4};
    QTest::newRow("unknown conversion") << "%k" << Args{1};
    QTest::newRow("ends after percent") << "50 %" << Args{1};
    QTest::newRow("ends inside a spec") << "%.2" << Args{1.0};
    QTest::newRow("n writes memory: refused") << "%n" << Args{1};
    // Refused, where obeying it would build a string of almost a billion characters.
    QTest::newRow("huge width") << "%999999999d" << Args{1};
}

void TestTextFormat::mismatchShowsTheFormat()
{
    QFETCH(QString, format);
    QFETCH(Args, args);
    QString out;
    QVERIFY(!TextFormat::tryFormat(format, args, &out));
    // Set after tryFormat() and before format(), which is the call expected to warn; the test
    // fails if no warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"format does not match"_qs));
    QCOMPARE(TextFormat::format(format, args), format);
}

void TestTextFormat::userTextIsNeverAFormat()
{
    // A place typed by the user may hold anything, percent signs included.
    const QString typed = u"100%d %n %s %@"_qs;
    // An argument's text is inserted as it is and not scanned again, so its own specifiers stay
    // literal.
    QCOMPARE(TextFormat::format(u"Lieu : %@"_qs, {typed}), u"Lieu : "_qs + typed);
}

QTEST_GUILESS_MAIN(TestTextFormat)
#include "tst_TextFormat.moc"
