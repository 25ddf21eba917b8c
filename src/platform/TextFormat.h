#pragma once
// The format strings of the original platform ("%@", "%d", "%.1f", "%1$@", "%%") with typed
// arguments. Formats come from code or string tables, never from user data: user text is only ever
// an argument. Numbers are written in the C locale with the C library's rounding.

#include <QList>
#include <QString>

#include <concepts>
#include <initializer_list>
#include <variant>

class FormatArg {
public:
    FormatArg(const QString &text) : _value(text) {}
    FormatArg(const char *text) : _value(QString::fromUtf8(text)) {}
    FormatArg(QLatin1StringView text) : _value(QString(text)) {}
    FormatArg(QStringView text) : _value(text.toString()) {}
    FormatArg(std::signed_integral auto v) : _value(qint64(v)) {}
    FormatArg(std::unsigned_integral auto v) : _value(quint64(v)) {}
    FormatArg(bool) = delete;   // say which: 0/1 (int) or a word (text)
    FormatArg(double v) : _value(v) {}
    FormatArg(float v) : _value(v) {}   // kept single, so %@ shows "0.1", not its widened double

    using Value = std::variant<QString, qint64, quint64, double, float>;
    const Value &value() const { return _value; }

private:
    Value _value;
};

class TextFormat {
public:
    // Conversions: %@ (any argument: text as is, numbers in their plain form), %s (text),
    // %d %i %u %x %X %o %c (integers, any of the length modifiers h hh l ll q z t j),
    // %f %F %e %E %g %G (doubles), %%; flags - + space 0 #, width and precision as in printf;
    // positional %N$. A format that does not match its arguments (too few, wrong kind, a
    // conversion it does not know, '*' widths) comes back literally, unformatted.
    static QString format(const QString &fmt, std::initializer_list<FormatArg> args);
    static QString format(const QString &fmt, const QList<FormatArg> &args);

    // The same, but tells whether the arguments matched instead of falling back silently.
    static bool tryFormat(const QString &fmt, const QList<FormatArg> &args, QString *out);
};
