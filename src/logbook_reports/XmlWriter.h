#pragma once
// Pretty-printed UTF-8 XML, written straight into bytes: one element per line, two blanks per level.
// Texts are escaped; characters XML 1.0 cannot carry are dropped, and a carriage return is written as a
// character reference so that a reader gets it back instead of a line feed.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

class XmlWriter {
public:
    XmlWriter();   // starts with the declaration naming UTF-8

    void comment(const QString &text);
    // A processing instruction <?target content?>; the content must not hold "?>".
    void instruction(const char *target, QByteArrayView content);
    // attributes: name, value pairs
    void start(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes = {});
    void end();
    void element(const char *name, QStringView text);
    void element(const char *name, const char *text) { element(name, QString::fromUtf8(text)); }
    // A number or other text known to need no escaping.
    void plain(const char *name, QByteArrayView ascii);
    // The same with attributes.
    void plain(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes, QByteArrayView ascii);
    // Numbers written straight into the bytes, as many profiles hold hundreds of thousands of them:
    // with that many decimals, or the shortest text that reads back as the same value (xs:float's
    // "NaN" and "INF" for the values that have no digits).
    void fixed(const char *name, double value, int decimals);
    void shortest(const char *name, double value);
    void shortest(const char *name, float value);
    void empty(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes = {});

    QByteArray finish();

private:
    void indent();
    void escaped(QStringView text, bool attribute);
    QByteArray _out;
    std::vector<const char *> _open;
};
