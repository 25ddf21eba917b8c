#include "logbook/ProfilDataText.h"

#include "platform/Numbers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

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

// A copy of entry i of from, with its own type, as the file stored it.
void appendEntry(NumberArray &to, const NumberArray &from, qsizetype i)
{
    if (from.typeAt(i) == NumberArray::kDecimal)
        to.appendDecimal(qint64(from.bitsAt(i)), from.decimalExponentAt(i));
    else
        to.appendSlot(from.bitsAt(i), from.typeAt(i));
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

DecimalLines readDecimalLines(const QString &text, const NumberArray &shown)
{
    NumberArray values;
    const QStringList lines = valueLines(text);
    if (lines.size() == 1 && lines.first().trimmed().isEmpty()) {
        values.append(0.0, 'd');
        return {values, 0};
    }
    std::vector<double> read;
    read.reserve(size_t(lines.size()));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool ok = false;
        const double v = c.toDouble(Numbers::typedNumberText(lines[i].trimmed()), &ok);
        if (!ok || !std::isfinite(v))
            return {std::nullopt, int(i + 1)};
        read.push_back(Numbers::typedDoubleValue(lines[i]));
    }
    // The window shows one decimal: the lines before the first and after the last the diver changed (an
    // inserted or removed line moves those after it) keep the stored samples they show, not the rounded text.
    const qsizetype n = lines.size();
    const qsizetype stored = showsText(shown) ? shown.size() : 0;
    qsizetype head = 0;
    while (head < n && head < stored && lines[head].trimmed() == entryText(shown, head, 1))
        ++head;
    qsizetype tail = 0;
    while (tail < n - head && tail < stored - head
           && lines[n - 1 - tail].trimmed() == entryText(shown, stored - 1 - tail, 1))
        ++tail;
    values.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (i < head)
            appendEntry(values, shown, i);
        else if (i >= n - tail)
            appendEntry(values, shown, stored - (n - i));
        else
            values.append(read[size_t(i)], 'd');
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
