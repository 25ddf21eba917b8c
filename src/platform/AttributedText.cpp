#include "platform/AttributedText.h"

#include "platform/AttributedTextView.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

QTextCharFormat AttributedText::charFormat(const TextAttributes &attributes)
{
    QTextCharFormat format;
    if (attributes.color)
        format.setForeground(*attributes.color);
    if (attributes.font)
        format.setFont(*attributes.font);
    if (attributes.underline)
        format.setFontUnderline(true);
    return format;
}

void AttributedText::renderInto(QTextDocument *document) const
{
    document->clear();
    // A whole card is hundreds of thousands of runs: no undo history is kept for text nobody edits, each
    // distinct set of attributes becomes a format once, and each piece goes in with one insert, its line
    // breaks as paragraph separators, instead of one insert per line.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QList<std::pair<TextAttributes, QTextCharFormat>> formats;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Piece &piece : _pieces) {
        auto known = std::find_if(formats.cbegin(), formats.cend(),
                                  [&](const auto &f) { return f.first == piece.attributes; });
        if (known == formats.cend()) {
            formats.append({piece.attributes, charFormat(piece.attributes)});
            known = formats.cend() - 1;
        }
        // A paragraph that a piece opens takes the format of the text before it, as a paragraph opened by
        // hand does; the ones inside a piece take the piece's (an empty line's height follows that font).
        qsizetype start = 0;
        while (start < piece.text.size() && piece.text.at(start) == QLatin1Char('\r')) {
            cursor.insertBlock();
            ++start;
        }
        // insertText takes text as text: no markup is read, whatever a record holds. It would read "\r\n" as
        // one break where each of the two starts a paragraph; the separator keeps them apart.
        if (start < piece.text.size()) {
            QString text = piece.text.sliced(start);
            text.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
            cursor.insertText(text, known->second);
        }
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

std::unique_ptr<QTextDocument> AttributedText::toTextDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    renderInto(document.get());
    return document;
}

void AttributedText::showIn(AttributedTextView *view) const
{
    view->setText(*this);
}
