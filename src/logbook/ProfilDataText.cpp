#include "logbook/ProfilDataText.h"

#include "platform/Numbers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

QString entryText(const NumberArray &a, qsizetype i, int precision)
{
    if (precision == 1)
        return Numbers::formatDouble(QStringLiteral("%.1f"), a.at(i));
    switch (a.typeAt(i)) {
    case 'f':
        return Numbers::description(float(a.at(i)));
    case 'd':
    case NumberArray::kDecimal:
        return Numbers::description(a.at(i));
    case 'C': case 'S': case 'I': case 'L': case 'Q':
        return QString::number(quint64(a.bitsAt(i)));
    default:
        return QString::number(a.integerAt(i));
    }
}

// A text editor ends the last line with a line break; that break holds no value.
QStringList valueLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

namespace ProfilDataText {

QString editProfil(const NumberArray &array, int precision)
{
    QString text;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += entryText(array, i, precision);
    }
    return text;
}

bool showsText(const NumberArray &array)
{
    return array.size() > 1 || (array.size() == 1 && array.at(0) != 0);
}

DecimalLines readDecimalLines(const QString &text)
{
    NumberArray values;
    const QStringList lines = valueLines(text);
    if (lines.size() == 1 && lines.first().trimmed().isEmpty()) {
        values.append(0.0, 'd');
        return {values, 0};
    }
    values.reserve(lines.size());
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool ok = false;
        const double v = c.toDouble(Numbers::typedNumberText(lines[i].trimmed()), &ok);
        if (!ok || !std::isfinite(v))
            return {std::nullopt, int(i + 1)};
        values.append(Numbers::typedDoubleValue(lines[i]), 'd');
    }
    return {values, 0};
}

NumberArray readMarkLines(const QString &text)
{
    NumberArray values;
    const QStringList lines = valueLines(text);
    values.reserve(lines.size());
    for (const QString &line : lines)
        values.appendInteger(Numbers::typedIntValue(line), 'i');
    return values;
}

} // namespace ProfilDataText
