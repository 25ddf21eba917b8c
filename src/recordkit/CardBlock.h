#pragma once
// The lines of one record on a register's synthesis card: labels in black from the register's string table,
// the record's values in blue. A register with lines of its own builds them on these.

#include "platform/AttributedText.h"
#include "platform/Strings.h"

#include <utility>

class CardBlock {
public:
    explicit CardBlock(const char *table) : _table(table) {}

    QString localized(const char *key, const char *fallback = "error !") const
    {
        return Strings::localized(key, _table, fallback);
    }
    void label(const char *key, const char *fallback = "error !") { _text.append(localized(key, fallback), _black); }
    // A record's value; an absent text shows as nothing.
    void value(const QString &v) { _text.append(v, _blue); }
    void value(const QString &v, const TextAttributes &attributes) { _text.append(v, attributes); }
    void line(const char *key, const QString &v)
    {
        label(key);
        value(v);
    }
    // Text in the view's own colour, and text in black.
    void plain(const QString &text) { _text.append(text); }
    void literal(const QString &text) { _text.append(text, _black); }

    AttributedText &text() { return _text; }
    AttributedText take() { return std::move(_text); }
    const TextAttributes &black() const { return _black; }
    const TextAttributes &blue() const { return _blue; }

private:
    const char *_table;
    AttributedText _text;
    const TextAttributes _black = TextAttributes::colored(NamedColor::Black);
    const TextAttributes _blue = TextAttributes::colored(NamedColor::Blue);
};
