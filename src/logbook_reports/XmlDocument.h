#pragma once
// The one way dive files' XML is read: libxml2 with no network, no DTD and no entity substitution,
// behind a handle that frees the tree. A document that is not well-formed, or that declares a document
// type (entities, an external DTD: a dive file never needs one), is refused with the line and reason.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;
using xmlNodeConst = const _xmlNode;

struct XmlError {
    enum class Kind { None, Empty, NotWellFormed, DocumentType, TooLarge };
    Kind kind = Kind::None;
    int line = 0;        // 1-based line where the parser stopped; 0 when it has none
    QString reason;      // the parser's own words, for the message and the log
    explicit operator bool() const { return kind != Kind::None; }
};

class XmlDocument {
public:
    static XmlDocument parse(QByteArrayView bytes);

    const XmlError &error() const { return _error; }
    // Null when the document was refused.
    const _xmlNode *root() const;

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

private:
    struct Free {
        void operator()(_xmlDoc *doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> _doc;
    XmlError _error;
};
