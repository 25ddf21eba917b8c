#pragma once
// Number text as the original platform read and wrote it: parsing takes the longest numeric prefix
// after leading white space ("." as the decimal point, 0 when there is none); formatting uses the
// C locale and the C library's rounding of the exact binary value, whatever the process locale.

#include <QString>
#include <QStringView>

#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

class Numbers {
public:
    static int intValue(QStringView text);              // saturates at INT_MIN / INT_MAX
    static qint64 longLongValue(QStringView text);      // saturates at the 64-bit limits
    static float floatValue(QStringView text);
    static double doubleValue(QStringView text);        // overflow gives +-HUGE_VAL
    static double doubleValue(QLatin1String text);      // the same, read from bytes (a file's text)
    static bool boolValue(QStringView text);            // "Y", "y", "T", "t" or 1-9 after sign/zeros

    // A number the user typed into a window's field. A comma followed by a digit is a decimal
    // separator ("28,5" is 28.5, "1,000" is 1.0: there are no thousands separators); otherwise the
    // rules above. Stored values and the settings store keep the plain readers.
    static double typedDoubleValue(QStringView text);
    static float typedFloatValue(QStringView text);
    static int typedIntValue(QStringView text);         // the integer part, as intValue
    static QString typedNumberText(QStringView text);   // the text the typed readers parse

    // One printf conversion in the C locale: formatDouble("%.1f", 6.25) gives "6.2". The format
    // must hold exactly one conversion of the right kind; otherwise it comes back literally.
    static QString formatDouble(const QString &fmt, double value);
    static QString formatInteger(const QString &fmt, qint64 value);

    // The plain text of a number, as the platform's number objects describe themselves:
    // shortest text that reads back as the same double ("0.5", "15", "1e+20"), "nan", "inf".
    static QString description(double value);
    static QString description(float value);            // shortest that reads back as the float

    // A number that a file or the user can push out of an integer type's range, brought into it:
    // NaN gives 0, a value beyond the range its nearest limit, a fraction truncates toward zero.
    // The bare conversion is undefined out of range. The double bounds are compared as doubles,
    // where the 64-bit limits round to exactly +-2^63.
    template <std::integral T, typename V>
        requires std::integral<V> || std::floating_point<V>
    static T saturated(V value)
    {
        if constexpr (std::floating_point<V>) {
            if (std::isnan(value))
                return 0;
            if (double(value) >= double(std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            if (double(value) <= double(std::numeric_limits<T>::min()))
                return std::numeric_limits<T>::min();
            return T(value);
        } else {
            if (std::cmp_less(value, std::numeric_limits<T>::min()))
                return std::numeric_limits<T>::min();
            if (std::cmp_greater(value, std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            return T(value);
        }
    }

    // Low level: snprintf of one conversion spec (e.g. "%08.3f", "%lld") in the C locale.
    // spec is trusted code; callers validate it. NaN never prints "-nan".
    static QString cFormatDouble(const char *spec, double value);
    static QString cFormatLongLong(const char *spec, long long value);
    static QString cFormatULongLong(const char *spec, unsigned long long value);
};
