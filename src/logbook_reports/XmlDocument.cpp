/*
 * Parses bytes into a libxml2 tree and offers read-only lookups on it. parse hands back either a
 * tree or an error, never both, so callers check error() or root() first. The nodes are plain
 * pointers into the tree and die with the XmlDocument that owns it. The lookups accept a null node
 * and answer with an empty result, which lets calls be chained, such as text(firstChild(root(),
 * name)), without a test at each step.
 */
#include "logbook_reports/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <limits>

namespace {

// libxml2 says every error on stderr unless told otherwise. The first error is the one that explains the
// file; what recovery stumbles over after it only follows from it.
struct FirstError {
    bool seen = false;
    int line = 0;
    QString message;
};

// Called by libxml2 for each report during the parse. Warnings are passed over so that they cannot
// take the place of the first real error, and the message is trimmed because libxml2 ends it with
// a line feed.
void keepFirst(void *context, const xmlError *error)
{
    auto *first = static_cast<FirstError *>(context);
    if (first->seen || !error || error->level < XML_ERR_ERROR)
        return;
    first->seen = true;
    first->line = error->line;
    first->message = QString::fromUtf8(error->message ? error->message : "").trimmed();
}

// The loop stops at the end of the shorter name, and the last comparison holds only if both ended
// there: "dive" against "divenumber" compares the end with 'n' and fails. Bytes outside A to Z are
// compared as they are.
bool sameName(const xmlChar *name, const char *wanted)
{
    if (!name)
        return false;
    const auto *a = reinterpret_cast<const unsigned char *>(name);
    const auto *b = reinterpret_cast<const unsigned char *>(wanted);
    for (; *a && *b; ++a, ++b) {
        const unsigned char x = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
        const unsigned char y = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

} // namespace

void XmlDocument::Free::operator()(_xmlDoc *doc) const { xmlFreeDoc(doc); }

XmlDocument XmlDocument::parse(QByteArrayView bytes)
{
    XmlDocument result;
    if (bytes.isEmpty()) {
        result._error = {XmlError::Kind::Empty, 0, QStringLiteral("the file is empty")};
        return result;
    }
    if (bytes.size() > std::numeric_limits<int>::max()) {   // libxml2 takes an int length
        result._error = {XmlError::Kind::TooLarge, 0, QStringLiteral("larger than 2 GB")};
        return result;
    }
    // The context must live until wellFormed has been read below. Freeing it does not free the
    // tree, which has an owner of its own.
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt) {
        result._error = {XmlError::Kind::Empty, 0, QStringLiteral("out of memory")};
        return result;
    }
    FirstError first;
    // The cast covers libxml2 releases that differ in whether the handler's error argument is
    // const.
    xmlSetStructuredErrorFunc(&first, reinterpret_cast<xmlStructuredErrorFunc>(keepFirst));
    // Recover mode still builds a tree for damaged markup; wellFormed tells whether it had to.
    // Without XML_PARSE_NOENT entities stay references, and without DTDLOAD no outside file is read.
    std::unique_ptr<_xmlDoc, Free> doc(xmlCtxtReadMemory(ctxt.get(), bytes.data(), int(bytes.size()), nullptr,
                                                         nullptr, XML_PARSE_RECOVER | XML_PARSE_NONET));
    // The handler holds the address of a local variable, so it has to be taken away before any
    // return; a later parse would otherwise write into a dead stack frame.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // A document type is refused before anything else it may have caused (an entity loop among them).
    if (doc && (doc->intSubset || doc->extSubset)) {
        // A declaration keeps no line of its own: count the lines before it.
        const qsizetype at = bytes.indexOf(QByteArrayView("<!DOCTYPE"));
        const int line = at < 0 ? 0 : int(bytes.first(at).count('\n')) + 1;
        result._error = {XmlError::Kind::DocumentType, line, QStringLiteral("the file declares a document type")};
        return result;
    }
    // Recovery only gives the check above a tree to look at; a document that needed repair is
    // still refused here, and its tree is freed on return.
    if (!doc || !ctxt->wellFormed || !xmlDocGetRootElement(doc.get())) {
        result._error.kind = XmlError::Kind::NotWellFormed;
        result._error.line = first.line;
        result._error.reason = first.seen ? first.message : QStringLiteral("no XML document");
        return result;
    }
    result._doc = std::move(doc);
    return result;
}

const _xmlNode *XmlDocument::root() const
{
    return _doc ? xmlDocGetRootElement(_doc.get()) : nullptr;
}

bool XmlDocument::isNamed(const _xmlNode *node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && sameName(node->name, name);
}

// Matches come in document order and from one level only; grandchildren are not searched.
QList<const _xmlNode *> XmlDocument::children(const _xmlNode *parent, const char *name)
{
    QList<const _xmlNode *> found;
    if (!parent)
        return found;
    for (const _xmlNode *n = parent->children; n; n = n->next)
        if (isNamed(n, name))
            found.append(n);
    return found;
}

// Text, comments and processing instructions between the elements are left out.
QList<const _xmlNode *> XmlDocument::elements(const _xmlNode *parent)
{
    QList<const _xmlNode *> found;
    if (!parent)
        return found;
    for (const _xmlNode *n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            found.append(n);
    return found;
}

const _xmlNode *XmlDocument::firstChild(const _xmlNode *parent, const char *name)
{
    if (!parent)
        return nullptr;
    for (const _xmlNode *n = parent->children; n; n = n->next)
        if (isNamed(n, name))
            return n;
    return nullptr;
}

// Walks backwards from the last child, so of several elements with the same name the final one
// wins.
const _xmlNode *XmlDocument::lastChild(const _xmlNode *parent, const char *name)
{
    if (!parent)
        return nullptr;
    for (const _xmlNode *n = parent->last; n; n = n->prev)
        if (isNamed(n, name))
            return n;
    return nullptr;
}

// libxml2 returns a copy that the caller must free. An element without content gives an empty
// string that is not null, which keeps it apart from a missing node.
QString XmlDocument::text(const _xmlNode *node)
{
    if (!node)
        return {};
    xmlChar *content = xmlNodeGetContent(node);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(content ? content : BAD_CAST ""));
    xmlFree(content);
    return s;
}

// Unlike element names, the attribute name must match in case. An absent attribute gives null,
// while one present with no value gives an empty string that is not null.
QString XmlDocument::attribute(const _xmlNode *node, const char *name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return {};
    xmlChar *value = xmlGetProp(node, BAD_CAST name);
    if (!value)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return s;
}

int XmlDocument::line(const _xmlNode *node)
{
    return node ? int(xmlGetLineNo(node)) : 0;
}
