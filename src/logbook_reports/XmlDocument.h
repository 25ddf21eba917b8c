#pragma once
// The one way dive files' XML is read: libxml2's streaming reader, with no network, no DTD and no entity
// substitution. A document that is not well-formed, or whose document type declaration brings anything
// (an internal subset, an external identifier: a dive file never needs one), is refused with the line and
// the reason in our own words. A bare declaration such as <!DOCTYPE PROFILE> is harmless and accepted.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

struct _xmlNode;
using xmlNodeConst = const _xmlNode;

struct XmlError {
    enum class Kind { None, Empty, NotWellFormed, DocumentType, TooLarge };
    Kind kind = Kind::None;
    int line = 0;        // 1-based line where the parser stopped; 0 when it has none
    QString reason;      // what is wrong, in the user's words
    explicit operator bool() const { return kind != Kind::None; }
};

class QIODevice;

// Node helpers over the elements a stream expands.
class XmlDocument {
public:
    // Element helpers over direct children. Names are compared by local name (any namespace), ASCII
    // case-insensitively: dive files are written in either case.
    static bool isNamed(const _xmlNode *node, const char *name);
    static QList<const _xmlNode *> children(const _xmlNode *parent, const char *name);
    static QList<const _xmlNode *> elements(const _xmlNode *parent);   // every element child
    static const _xmlNode *firstChild(const _xmlNode *parent, const char *name);
    static const _xmlNode *lastChild(const _xmlNode *parent, const char *name);
    // The whole text content of the element (its descendants' texts run together); null for no node.
    static QString text(const _xmlNode *node);
    // The element's attribute, null when absent.
    static QString attribute(const _xmlNode *node, const char *name);
    static int line(const _xmlNode *node);
};

// A dive file read from its device as a stream of elements, so that only the element in hand is ever held
// in memory: the caller expands what it reads whole (a dive, a gas list) and skips or enters the rest.
class XmlStream {
public:
    explicit XmlStream(QIODevice &in);
    ~XmlStream();
    XmlStream(const XmlStream &) = delete;
    XmlStream &operator=(const XmlStream &) = delete;

    // Moves to the next element start, in document order (entering the current element); false at the end
    // of the document or on an error, which error() then tells.
    bool next();
    // Moves past the current element and everything in it, to the next element start after it.
    bool skip();
    bool onElement() const;        // whether the last move reached an element start
    int depth() const;             // 0 for the root element
    bool isNamed(const char *name) const;
    // The current element with everything in it; valid until the next move. Null on an error.
    const _xmlNode *expand();

    const XmlError &error() const { return _error; }
    qint64 bytesRead() const;

private:
    bool advance(int (*move)(struct _xmlTextReader *));
    bool refuseDocumentType(const struct _xmlDoc *doc);
    struct State;
    std::unique_ptr<State> _s;
    XmlError _error;
};
