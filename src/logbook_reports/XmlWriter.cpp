/*
 * Builds an XML document by appending to one byte buffer, with a stack of open element names that
 * supplies both the closing tags and the indentation. start() pushes a name and end() pops it; the
 * other writing calls add complete lines and leave the depth alone. Element text and attribute
 * values go through one escaping routine, while plain(), instruction() and the number methods put
 * their bytes in as given. finish() comes last, since it closes what is still open and gives the
 * buffer away.
 */
#include "logbook_reports/XmlWriter.h"

#include <charconv>
#include <cmath>

namespace {

void appendEscaped(QByteArray &out, QStringView text, bool attribute)
{
    const QByteArray utf8 = text.toUtf8();
    // Going byte by byte works because every byte of a multi-byte UTF-8 sequence is 0x80 or above
    // and matches no case here. The unsigned cast below keeps such bytes where char is signed: "é"
    // is C3 A9, which would otherwise compare as negative and be dropped.
    for (const char c : utf8) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"':
            if (attribute)
                out.append("&quot;");
            else
                out.append(c);
            break;
        case '\r': out.append("&#13;"); break;
        case '\t':
        case '\n':
            // A parser turns a raw tab or line feed in an attribute value into a space; a
            // reference keeps the character.
            if (attribute)
                out.append(c == '\t' ? "&#9;" : "&#10;");
            else
                out.append(c);
            break;
        default:
            // Control characters have no place in XML 1.0, not even as references.
            if (static_cast<unsigned char>(c) >= 0x20)
                out.append(c);
            break;
        }
    }
}

// "<name" and its attributes, the tag left open for what the caller closes it with.
void appendOpening(QByteArray &out, const char *name, std::initializer_list<std::pair<const char *, QString>> attributes)
{
    out.append('<').append(name);
    for (const auto &[key, value] : attributes) {
        out.append(' ').append(key).append("=\"");
        appendEscaped(out, value, true);
        out.append('"');
    }
}

} // namespace

XmlWriter::XmlWriter()
{
    _out.reserve(1 << 16);
    _out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

void XmlWriter::indent()
{
    _out.append(qsizetype(_open.size()) * 2, ' ');
}

void XmlWriter::escaped(QStringView text, bool attribute)
{
    appendEscaped(_out, text, attribute);
}

void XmlWriter::comment(const QString &text)
{
    indent();
    QString safe = text;
    safe.replace(QStringLiteral("--"), QStringLiteral("- -"));
    // A final dash would run into the closing mark: "a-" is written as "<!--a- -->", not
    // "<!--a--->".
    if (safe.endsWith(QLatin1Char('-')))
        safe.append(QLatin1Char(' '));
    _out.append("<!--");
    _out.append(safe.toUtf8());
    _out.append("-->\n");
}

void XmlWriter::instruction(const char *target, QByteArrayView content)
{
    indent();
    _out.append("<?").append(target).append(' ').append(content).append("?>\n");
}

void XmlWriter::start(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes)
{
    indent();
    appendOpening(_out, name, attributes);
    _out.append(">\n");
    // Only the pointer is kept, so the name must stay valid until its end() or finish(); a string
    // literal does.
    _open.push_back(name);
}

void XmlWriter::end()
{
    // A surplus end() writes nothing.
    if (_open.empty())
        return;
    const char *name = _open.back();
    // Popped before indenting, so the closing tag lines up with its opening one, which was
    // indented before the push.
    _open.pop_back();
    indent();
    _out.append("</").append(name).append(">\n");
}

void XmlWriter::element(const char *name, QStringView text)
{
    indent();
    _out.append('<').append(name).append('>');
    escaped(text, false);
    _out.append("</").append(name).append(">\n");
}

void XmlWriter::plain(const char *name, QByteArrayView ascii)
{
    indent();
    _out.append('<').append(name).append('>').append(ascii).append("</").append(name).append(">\n");
}

void XmlWriter::plain(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes,
                      QByteArrayView ascii)
{
    indent();
    appendOpening(_out, name, attributes);
    _out.append('>').append(ascii).append("</").append(name).append(">\n");
}

namespace {

template <typename T>
QByteArrayView noDigits(T v)
{
    // NaN has to be tested first: it is not greater than 0 and would come out as "-INF".
    if (std::isnan(v))
        return "NaN";
    return v > 0 ? QByteArrayView("INF") : QByteArrayView("-INF");
}

} // namespace

void XmlWriter::fixed(const char *name, double value, int decimals)
{
    // The largest double has 309 digits before the point; with sign and point that is 311
    // characters, leaving 89 for decimals.
    char buf[400];   // the widest double in fixed notation with a few decimals
    if (!std::isfinite(value))
        return plain(name, noDigits(value));
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    plain(name, r.ec == std::errc() ? QByteArrayView(buf, r.ptr - buf) : noDigits(value));
}

void XmlWriter::shortest(const char *name, double value)
{
    char buf[40];
    if (!std::isfinite(value))
        return plain(name, noDigits(value));
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    plain(name, QByteArrayView(buf, r.ptr - buf));
}

// Kept apart from the double overload so that the digits are those a float needs: 0.1f gives
// "0.1", but widened to double it would give "0.10000000149011612".
void XmlWriter::shortest(const char *name, float value)
{
    char buf[40];
    if (!std::isfinite(value))
        return plain(name, noDigits(value));
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    plain(name, QByteArrayView(buf, r.ptr - buf));
}

void XmlWriter::empty(const char *name, std::initializer_list<std::pair<const char *, QString>> attributes)
{
    indent();
    appendOpening(_out, name, attributes);
    _out.append("/>\n");
}

QByteArray XmlWriter::finish()
{
    while (!_open.empty())
        end();
    // The buffer is moved out, declaration included, so a further document needs a new writer.
    return std::move(_out);
}
