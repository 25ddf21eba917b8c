#pragma once
// Text made of pieces, each with its own colour, underline and font: the synthesis cards.
// "\r" breaks lines. Pieces are always plain text: a record's text never becomes markup.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <memory>
#include <optional>

class QTextDocument;
class AttributedTextView;

// The platform's fixed named colours and its adaptive system colours (which follow the light or
// dark appearance of the application's palette).
enum class NamedColor {
    Black, Blue, Brown, Cyan, DarkGray, Gray, Green, LightGray, Magenta, Orange, Purple, Red, White, Yellow,
    SystemBrown, SystemGray, SystemRed, SystemGreen
};

namespace Colors {
QColor named(NamedColor color);
// The adaptive colours in one appearance, whatever the palette.
QColor named(NamedColor color, bool darkAppearance);
bool isDarkAppearance();
} // namespace Colors

struct TextAttributes {
    std::optional<QColor> color;    // none: the text view's own colour
    bool underline = false;         // single underline
    std::optional<QFont> font;      // none: the text view's own font
    static TextAttributes colored(NamedColor c) { return {Colors::named(c), false, std::nullopt}; }
    static TextAttributes underlined(NamedColor c) { return {Colors::named(c), true, std::nullopt}; }
    friend bool operator==(const TextAttributes &, const TextAttributes &) = default;
};

class AttributedText {
public:
    struct Piece {
        QString text;
        TextAttributes attributes;
    };

    AttributedText() = default;
    explicit AttributedText(const QString &text, const TextAttributes &attributes = {});

    void append(const QString &text, const TextAttributes &attributes = {});
    void append(const AttributedText &other);
    AttributedText &operator+=(const AttributedText &other)
    {
        append(other);
        return *this;
    }

    const QList<Piece> &pieces() const { return _pieces; }
    // The characters alone, "\r" kept.
    QString string() const;
    qsizetype length() const;
    bool isEmpty() const { return length() == 0; }
    void clear() { _pieces.clear(); }

    // Replaces the document's whole content with this text; each "\r" starts a new paragraph.
    void renderInto(QTextDocument *document) const;
    std::unique_ptr<QTextDocument> toTextDocument() const;
    // Makes this text the view's whole content, in the view's font.
    void showIn(AttributedTextView *view) const;
    // A piece's attributes as the text engine takes them.
    static QTextCharFormat charFormat(const TextAttributes &attributes);

private:
    QList<Piece> _pieces;
};
