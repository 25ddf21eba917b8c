/*
 * Converts between numbers and text by C rules, whatever locale the user has set. Reading skips
 * leading space, takes the longest numeric prefix and ignores what follows; text without a number
 * gives 0. Integers are accumulated digit by digit, while floating values go through
 * decimalPrefix, whose clean ASCII copy the library parsers then read. The typed variants for
 * floating values first turn a decimal comma into a point. Writing goes through cFormat under a
 * temporary C locale, and description searches for the shortest text that its own parser reads
 * back as the same value.
 */
#include "platform/Numbers.h"

#include "platform/TextFormat.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// Qt sets LC_NUMERIC from the user's locale on Linux; the C library must still write "6.2", not "6,2".
locale_t cLocale()
{
    // Made once, on first use, and kept for the life of the program, since parsers and scopes on
    // any thread share it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// Switches the calling thread to the C locale and restores the earlier one on leaving, early
// returns included. uselocale affects one thread only, so others keep their locale; a scope must
// end on the thread that began it.
class CLocaleScope {
public:
    CLocaleScope() : _previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(_previous); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t _previous;
};

// The spec must hold one conversion that matches T exactly, as snprintf cannot check it: %g for a
// double, %lld for a long long.
template <typename T>
QString cFormat(const char *spec, T value)
{
    CLocaleScope scope;
    char small[128];
    const int n = std::snprintf(small, sizeof small, spec, value);
    if (n < 0)
        return {};
    // snprintf returns the length it needed without the nul, so 127 characters fit and 128 do not.
    // Longer text, such as 1e300 in %.2f with its 304 characters, is written again into a buffer
    // of the right size.
    if (size_t(n) < sizeof small)
        return QString::fromLatin1(small, n);
    QByteArray big(n + 1, Qt::Uninitialized);
    std::snprintf(big.data(), big.size(), spec, value);
    return QString::fromLatin1(big.constData(), n);
}

// Text is a QStringView or a QLatin1String; wrapping each element in QChar lets one body serve
// both.
template <typename Text>
qsizetype skipSpace(Text text)
{
    qsizetype i = 0;
    while (i < text.size() && QChar(text[i]).isSpace())
        ++i;
    return i;
}

// ASCII only, unlike QChar::isDigit, which accepts digits of other scripts. Callers subtract u'0'
// or narrow to char and depend on this.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The longest prefix of the form [+-]digits[.digits][(e|E)[+-]digits], as nul-terminated ASCII; false when it
// holds no digit before the exponent. Hex, "inf" and "nan" are not numbers here. It is written into a buffer
// on the stack: an import reads millions of numbers.
using NumberBytes = QVarLengthArray<char, 64>;

template <typename Text>
bool decimalPrefix(Text text, NumberBytes &out)
{
    const qsizetype start = skipSpace(text);
    qsizetype i = start;
    if (i < text.size() && (QChar(text[i]) == u'+' || QChar(text[i]) == u'-'))
        ++i;
    // One flag serves both sides of the point, so "5." and ".5" are numbers and "." is not.
    bool digits = false;
    for (; i < text.size() && isDigit(QChar(text[i])); ++i)
        digits = true;
    if (i < text.size() && QChar(text[i]) == u'.') {
        for (++i; i < text.size() && isDigit(QChar(text[i])); ++i)
            digits = true;
    }
    if (!digits)
        return false;
    out.clear();
    for (qsizetype k = start; k < i; ++k)
        out.append(char(QChar(text[k]).unicode()));
    if (i < text.size() && (QChar(text[i]) == u'e' || QChar(text[i]) == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (QChar(text[j]) == u'+' || QChar(text[j]) == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < text.size() && isDigit(QChar(text[j])))
            ++j;
        // An exponent counts only with a digit in it: "2E-3x" yields "2e-3", but "12em" yields
        // "12".
        if (j > expStart) {
            out.append('e');
            for (qsizetype k = i + 1; k < j; ++k)
                out.append(char(QChar(text[k]).unicode()));
        }
    }
    // The nul is part of out.size(), which doubleOf allows for when it finds the end.
    out.append('\0');
    return true;
}

} // namespace

qint64 Numbers::longLongValue(QStringView text)
{
    qsizetype i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Accumulate towards the sign's side so INT64_MIN itself still fits.
    qint64 value = 0;
    bool saturated = false;
    // Digits beyond the range are walked over without effect, so the value stays at the limit it
    // reached.
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - u'0';
        if (saturated)
            continue;
        if (negative) {
            // Tested before multiplying, since signed overflow is undefined. With value at
            // -922337203685477580, a digit 8 has the bound -922337203685477580 and gives the
            // minimum exactly; a digit 9 has the bound -922337203685477579 and saturates.
            if (value < (std::numeric_limits<qint64>::min() + digit) / 10) {
                value = std::numeric_limits<qint64>::min();
                saturated = true;
            } else {
                value = value * 10 - digit;
            }
        } else {
            if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
                value = std::numeric_limits<qint64>::max();
                saturated = true;
            } else {
                value = value * 10 + digit;
            }
        }
    }
    return value;
}

// Clamps a second time for the narrower type: "3000000000" gives 2147483647 rather than a wrapped
// negative number.
int Numbers::intValue(QStringView text)
{
    const qint64 v = longLongValue(text);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

namespace {

// from_chars does not accept a leading plus, so parsing begins after it.
template <typename Text>
double doubleOf(Text text)
{
    NumberBytes prefix;
    if (!decimalPrefix(text, prefix))
        return 0.0;
    // from_chars rounds as strtod does, correctly, and faster; what it does not give (a number beyond the
    // range of a double, either way) is left to strtod.
    const char *begin = prefix.constData() + (prefix.at(0) == '+' ? 1 : 0);
    const char *end = prefix.constData() + prefix.size() - 1;   // before the nul
    double value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // Accepted only if the whole prefix was used. Out of range, strtod_l decides: "1e999" becomes
    // infinity and "1e-999" becomes 0.
    if (ec == std::errc() && stop == end)
        return value;
    return strtod_l(prefix.constData(), nullptr, cLocale());
}

} // namespace

double Numbers::doubleValue(QStringView text) { return doubleOf(text); }

double Numbers::doubleValue(QLatin1String text) { return doubleOf(text); }

float Numbers::floatValue(QStringView text)
{
    NumberBytes prefix;
    if (!decimalPrefix(text, prefix))
        return 0.0f;
    // Parsed directly as a float: going through a double would round twice and could land on a
    // neighbouring value.
    return strtof_l(prefix.constData(), nullptr, cLocale());
}

QString Numbers::typedNumberText(QStringView text)
{
    QString plain = text.toString();
    // Stops one short of the end, so the look at the next character stays in range and a trailing
    // comma is left alone.
    for (qsizetype i = 0; i + 1 < plain.size(); ++i) {
        if (plain[i] == u'.')
            break;                                  // a point already stands for the decimals
        // Only a comma directly before an ASCII digit is a decimal one: "3,5" becomes "3.5", while
        // "3, 5" is unchanged. At most one comma is replaced.
        if (plain[i] == u',' && plain[i + 1].isDigit() && plain[i + 1].unicode() < 128) {
            plain[i] = u'.';
            break;
        }
    }
    return plain;
}

double Numbers::typedDoubleValue(QStringView text)
{
    return doubleValue(typedNumberText(text));
}

float Numbers::typedFloatValue(QStringView text)
{
    return floatValue(typedNumberText(text));
}

int Numbers::typedIntValue(QStringView text)
{
    // Needs no comma handling: reading stops at the first character that is no digit, so "3,7"
    // gives 3 either way.
    return intValue(text);
}

bool Numbers::boolValue(QStringView text)
{
    qsizetype i = skipSpace(text);
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Leading zeros decide nothing; the first character after them does. "-0012" reaches the 1 and
    // is true, "000" runs out and is false, and "no" is false.
    while (i < text.size() && text[i] == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text[i];
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

QString Numbers::formatDouble(const QString &fmt, double value)
{
    return TextFormat::format(fmt, {value});
}

QString Numbers::formatInteger(const QString &fmt, qint64 value)
{
    return TextFormat::format(fmt, {value});
}

namespace {

// The buffer belongs to the thread and is overwritten by the next call, so the pointer must be
// used before then. A precision of 3 gives "%.3g".
const char *gSpec(int precision)
{
    static thread_local char spec[16];
    std::snprintf(spec, sizeof spec, "%%.%dg", precision);
    return spec;
}

// The shortest precision can still be too short for the whole part: 30 reads back from "3e+01". The
// platform writes every whole digit up to sixteen of them ("30", "1000000") and only larger values in
// exponent form.
QString withWholeDigits(const QString &text, double value, int precision)
{
    const int e = text.indexOf(u'e');
    if (e < 0)
        return text;
    const int exponent = text.mid(e + 1).toInt();
    // 1000000 first reads back as "1e+06"; its exponent 6 is formatted again with 7 digits as
    // "1000000". 1e16 keeps its exponent, and so does 0.00001, whose exponent of -5 is below any
    // precision.
    if (exponent < precision || exponent >= 16)
        return text;
    return Numbers::cFormatDouble(gSpec(exponent + 1), value);
}

} // namespace

QString Numbers::description(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // %.17g always reads back; try the shorter precisions first so 0.1 stays "0.1".
    for (int precision = 1; precision < 17; ++precision) {
        const QString text = cFormatDouble(gSpec(precision), value);
        // Equality with the original is the test, so the first precision that passes is the
        // shortest. 0.1 + 0.2 fails up to sixteen digits and falls through to 0.30000000000000004.
        if (strtod_l(text.toLatin1().constData(), nullptr, cLocale()) == value)
            return withWholeDigits(text, value, precision);
    }
    return cFormatDouble("%.17g", value);
}

QString Numbers::description(float value)
{
    if (std::isnan(value) || std::isinf(value))
        return description(double(value));
    for (int precision = 1; precision < 9; ++precision) {
        const QString text = cFormatDouble(gSpec(precision), value);
        // Read back as a float, or 0.1f would not stop at "0.1". Nine digits are enough to tell
        // any two floats apart.
        if (strtof_l(text.toLatin1().constData(), nullptr, cLocale()) == value)
            return withWholeDigits(text, value, precision);
    }
    return cFormatDouble("%.9g", value);
}

QString Numbers::cFormatDouble(const char *spec, double value)
{
    // Clears the sign bit, because printf may write a negative NaN as "-nan".
    if (std::isnan(value))
        value = std::fabs(value);
    return cFormat(spec, value);
}

QString Numbers::cFormatLongLong(const char *spec, long long value)
{
    return cFormat(spec, value);
}

QString Numbers::cFormatULongLong(const char *spec, unsigned long long value)
{
    return cFormat(spec, value);
}
