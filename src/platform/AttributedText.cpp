#include "platform/AttributedText.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

namespace Colors {

bool isDarkAppearance()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor named(NamedColor color, bool dark)
{
    switch (color) {
    case NamedColor::Black: return QColor::fromRgbF(0, 0, 0);
    case NamedColor::Blue: return QColor::fromRgbF(0, 0, 1);
    case NamedColor::Brown: return QColor::fromRgbF(0.6f, 0.4f, 0.2f);
    case NamedColor::Cyan: return QColor::fromRgbF(0, 1, 1);
    case NamedColor::DarkGray: return QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
    case NamedColor::Gray: return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    case NamedColor::Green: return QColor::fromRgbF(0, 1, 0);
    case NamedColor::LightGray: return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
    case NamedColor::Magenta: return QColor::fromRgbF(1, 0, 1);
    case NamedColor::Orange: return QColor::fromRgbF(1, 0.5f, 0);
    case NamedColor::Purple: return QColor::fromRgbF(0.5f, 0, 0.5f);
    case NamedColor::Red: return QColor::fromRgbF(1, 0, 0);
    case NamedColor::White: return QColor::fromRgbF(1, 1, 1);
    case NamedColor::Yellow: return QColor::fromRgbF(1, 1, 0);
    case NamedColor::SystemBrown: return dark ? QColor(172, 142, 104) : QColor(162, 132, 94);
    case NamedColor::SystemGray: return dark ? QColor(152, 152, 157) : QColor(142, 142, 147);
    case NamedColor::SystemRed: return dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
    case NamedColor::SystemGreen: return dark ? QColor(50, 215, 75) : QColor(40, 205, 65);
    }
    return {};
}

QColor named(NamedColor color) { return named(color, isDarkAppearance()); }

} // namespace Colors

AttributedText::AttributedText(const QString &text, const TextAttributes &attributes)
{
    append(text, attributes);
}

void AttributedText::append(const QString &text, const TextAttributes &attributes)
{
    if (text.isEmpty())
        return;
    if (!_pieces.isEmpty() && _pieces.last().attributes == attributes)
        _pieces.last().text += text;
    else
        _pieces.append({text, attributes});
}

void AttributedText::append(const AttributedText &other)
{
    for (const Piece &piece : other._pieces)
        append(piece.text, piece.attributes);
}

QString AttributedText::string() const
{
    QString all;
    for (const Piece &piece : _pieces)
        all += piece.text;
    return all;
}

qsizetype AttributedText::length() const
{
    qsizetype n = 0;
    for (const Piece &piece : _pieces)
        n += piece.text.size();
    return n;
}

void AttributedText::renderInto(QTextDocument *document) const
{
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Piece &piece : _pieces) {
        QTextCharFormat format;
        if (piece.attributes.color)
            format.setForeground(*piece.attributes.color);
        if (piece.attributes.font)
            format.setFont(*piece.attributes.font);
        if (piece.attributes.underline)
            format.setFontUnderline(true);
        // insertText takes text as text: no markup is read, whatever a record holds.
        const QStringList lines = piece.text.split(QLatin1Char('\r'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i], format);
        }
    }
    cursor.endEditBlock();
}

std::unique_ptr<QTextDocument> AttributedText::toTextDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    renderInto(document.get());
    return document;
}
