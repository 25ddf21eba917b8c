/*
 * Expands printf-like format strings against typed arguments. tryFormat() copies literal text and,
 * for each '%', has readSpec() parse the conversion into a Spec, picks the argument by position or
 * running count and lets convert() append the result. Numbers go to the C-style formatters in
 * Numbers with a specification rebuilt by cSpec(), while text and characters are padded here by
 * pad(). A failure at any step ends the whole attempt, and format() then logs a warning and
 * returns the format string unchanged.
 */
#include "platform/TextFormat.h"

#include "platform/Numbers.h"

#include <QDebug>

#include <cstdint>

namespace {

// Wider than any field a window shows; a larger width or precision is a broken format, and
// honouring it would allocate without bound.
constexpr int kMaxField = 4096;

// One parsed conversion. Width and precision stay -1 when the format gives none, which is not the
// same as 0: "%.0f" asks for no decimals, "%f" for the default number of them.
struct Spec {
    int position = 0;         // 1-based when the conversion named its argument
    QByteArray flags;
    int width = -1;
    int precision = -1;
    bool wide = false;        // l, ll, q, z, t, j: a 64-bit unsigned reinterpretation
    char conversion = 0;
};

// Reads ASCII digits at i and leaves i behind them. On failure i may stand part way through the
// number, so a caller that wants to go on has to restore it, as readSpec() does with save.
bool readNumber(const QString &fmt, qsizetype &i, int *out)
{
    if (i >= fmt.size() || !fmt[i].isDigit() || fmt[i].unicode() > 127)
        return false;
    qint64 v = 0;
    while (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9') {
        v = v * 10 + (fmt[i].unicode() - u'0');
        // Tested after each digit, so v cannot overflow however long the number is: "99999" is
        // refused at its fourth digit, when v is 9999.
        if (v > kMaxField)
            return false;
        ++i;
    }
    *out = int(v);
    return true;
}

// Reads one conversion starting after its '%'; false when the text is not one we know.
bool readSpec(const QString &fmt, qsizetype &i, Spec *spec)
{
    // A leading number is either a position (followed by '$') or the width.
    qsizetype save = i;
    int n = 0;
    if (readNumber(fmt, i, &n) && i < fmt.size() && fmt[i] == u'$') {
        if (n == 0)
            return false;
        spec->position = n;
        ++i;
    } else {
        // "%08d" comes here: 08 was read as a number but no '$' follows, so the scan starts again
        // and takes 0 as a flag and 8 as the width.
        i = save;
    }
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == u'-' || c == u'+' || c == u' ' || c == u'0' || c == u'#') {
            spec->flags.append(char(c.unicode()));
            ++i;
        } else {
            break;
        }
    }
    if (i < fmt.size() && fmt[i] == u'*')
        return false;
    if (i < fmt.size() && fmt[i] >= u'1' && fmt[i] <= u'9' && !readNumber(fmt, i, &spec->width))
        return false;
    if (i < fmt.size() && fmt[i] == u'.') {
        ++i;
        spec->precision = 0;
        if (i < fmt.size() && fmt[i] == u'*')
            return false;
        if (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9' && !readNumber(fmt, i, &spec->precision))
            return false;
    }
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == u'h' || c == u'L') {
            // h and L have no effect: the argument carries its own type, so %hd does not narrow
            // the value.
            ++i;
        } else if (c == u'l' || c == u'q' || c == u'z' || c == u't' || c == u'j') {
            spec->wide = true;
            ++i;
        } else {
            break;
        }
    }
    if (i >= fmt.size())
        return false;
    const char16_t conv = fmt[i].unicode();
    static const QString known = QStringLiteral("@sdiuxXocfFeEgGaA");
    if (conv > 127 || !known.contains(QChar(conv)))
        return false;
    spec->conversion = char(conv);
    ++i;
    return true;
}

// Rebuilds the conversion with the length modifier that suits the value the caller passes, not the
// one in the format, and without the position, since a single value goes with it: "%2$-6ld"
// becomes "%-6lld".
QByteArray cSpec(const Spec &spec, const char *length)
{
    QByteArray s("%");
    s += spec.flags;
    if (spec.width >= 0)
        s += QByteArray::number(spec.width);
    if (spec.precision >= 0)
        s += '.' + QByteArray::number(spec.precision);
    s += length;
    s += spec.conversion;
    return s;
}

QString pad(const QString &text, const Spec &spec)
{
    // An absent width is -1 and so returns here too. Sizes count UTF-16 units, and the fill is
    // spaces even with the 0 flag: "ab" at width 5 gets three in front, or behind with '-'.
    if (spec.width <= text.size())
        return text;
    const QString fill(spec.width - text.size(), u' ');
    return spec.flags.contains('-') ? text + fill : fill + text;
}

// Formats one argument; false when the argument's kind does not suit the conversion.
bool convert(const Spec &spec, const FormatArg::Value &arg, QString *out)
{
    switch (spec.conversion) {
    case '@':
    case 's': {
        QString text;
        if (const QString *s = std::get_if<QString>(&arg))
            text = *s;
        else if (spec.conversion == 's')
            return false;
        else if (const qint64 *v = std::get_if<qint64>(&arg))
            text = QString::number(*v);
        else if (const quint64 *u = std::get_if<quint64>(&arg))
            text = QString::number(*u);
        else if (const double *d = std::get_if<double>(&arg))
            text = Numbers::description(*d);
        else
            text = Numbers::description(std::get<float>(arg));
        if (spec.conversion == 's' && spec.precision >= 0)
            text.truncate(spec.precision);
        *out += pad(text, spec);
        return true;
    }
    case 'd':
    case 'i': {
        if (const qint64 *v = std::get_if<qint64>(&arg)) {
            *out += Numbers::cFormatLongLong(cSpec(spec, "ll").constData(), *v);
            return true;
        }
        // An unsigned value switches to %u, because one above the signed 64-bit maximum would come
        // out negative with %d.
        if (const quint64 *u = std::get_if<quint64>(&arg)) {
            Spec asUnsigned = spec;
            asUnsigned.conversion = 'u';
            *out += Numbers::cFormatULongLong(cSpec(asUnsigned, "ll").constData(), *u);
            return true;
        }
        return false;
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        unsigned long long value = 0;
        if (const qint64 *v = std::get_if<qint64>(&arg))
            // A negative int passed to %u reads as its 32-bit pattern, a long as its 64-bit one.
            value = spec.wide ? static_cast<unsigned long long>(*v)
                              : (*v < 0 ? static_cast<std::uint32_t>(*v) : static_cast<unsigned long long>(*v));
        else if (const quint64 *u = std::get_if<quint64>(&arg))
            value = *u;
        else
            return false;
        *out += Numbers::cFormatULongLong(cSpec(spec, "ll").constData(), value);
        return true;
    }
    case 'c': {
        const qint64 *v = std::get_if<qint64>(&arg);
        const quint64 *u = std::get_if<quint64>(&arg);
        if (!v && !u)
            return false;
        // A negative value becomes a huge unsigned one here, so the single upper bound rejects it
        // together with codes beyond Unicode.
        const quint64 code = v ? quint64(*v) : *u;
        if (code == 0 || code > 0x10FFFF)
            return false;
        const char32_t c32 = char32_t(code);
        *out += pad(QString::fromUcs4(&c32, 1), spec);
        return true;
    }
    // readSpec() lets only the floating-point letters get this far. An integer argument is
    // refused, not converted, so "%.1f" needs 3.0 and not 3.
    default: {
        double value = 0;
        if (const double *d = std::get_if<double>(&arg))
            value = *d;
        else if (const float *f = std::get_if<float>(&arg))
            value = *f;
        else
            return false;
        *out += Numbers::cFormatDouble(cSpec(spec, "").constData(), value);
        return true;
    }
    }
}

} // namespace

bool TextFormat::tryFormat(const QString &fmt, const QList<FormatArg> &args, QString *out)
{
    // Collected apart from out, so that a failure half way leaves the caller's string as it was.
    QString result;
    result.reserve(fmt.size() + 16);
    qsizetype next = 0;   // the argument an unnumbered conversion takes
    qsizetype i = 0;
    while (i < fmt.size()) {
        const qsizetype percent = fmt.indexOf(u'%', i);
        if (percent < 0) {
            result += QStringView(fmt).mid(i);
            break;
        }
        result += QStringView(fmt).mid(i, percent - i);
        i = percent + 1;
        if (i < fmt.size() && fmt[i] == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        Spec spec;
        if (!readSpec(fmt, i, &spec))
            return false;
        // Numbered conversions do not advance next: in "%2$@ %@" the second one takes the first
        // argument. Arguments left over are not an error.
        const qsizetype index = spec.position > 0 ? spec.position - 1 : next++;
        if (index >= args.size())
            return false;
        if (!convert(spec, args[index].value(), &result))
            return false;
    }
    *out = result;
    return true;
}

QString TextFormat::format(const QString &fmt, const QList<FormatArg> &args)
{
    QString out;
    if (tryFormat(fmt, args, &out))
        return out;
    qWarning() << "format does not match its arguments:" << fmt << "with" << args.size() << "argument(s)";
    return fmt;
}

QString TextFormat::format(const QString &fmt, std::initializer_list<FormatArg> args)
{
    return format(fmt, QList<FormatArg>(args));
}
