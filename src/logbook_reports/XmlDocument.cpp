#include "logbook_reports/XmlDocument.h"

#include <QIODevice>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <cstring>

namespace {

// libxml2 says every error on stderr unless told otherwise. The first error is the one that explains the
// file; what follows only follows from it.
struct FirstError {
    bool seen = false;
    int line = 0;
    int code = 0;
    QString message;
};

void keepFirst(void *context, xmlErrorPtr error)
{
    auto *first = static_cast<FirstError *>(context);
    if (first->seen || !error || error->level < XML_ERR_ERROR)
        return;
    first->seen = true;
    first->line = error->line;
    first->code = error->code;
    first->message = QString::fromUtf8(error->message ? error->message : "");
}

// The parser's reason in the user's words: its own name the options that would lift its limits, which the
// user has no way to set.
QString reasonOf(const FirstError &e)
{
    switch (e.code) {
    case XML_ERR_DOCUMENT_EMPTY:
        return QStringLiteral("the file holds no XML element");
    case XML_ERR_DOCUMENT_END:
    case XML_ERR_EXTRA_CONTENT:
        return QStringLiteral("something follows the end of the document");
    case XML_ERR_TAG_NAME_MISMATCH:
        return QStringLiteral("an element is closed by the end tag of another");
    case XML_ERR_TAG_NOT_FINISHED:
        return QStringLiteral("the file ends before its elements are closed");
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_CHARREF:
        return QStringLiteral("a character that XML does not allow");
    case XML_ERR_INVALID_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
        return QStringLiteral("the text is not in the encoding the file declares");
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
        return QStringLiteral("a reference to an entity that the file does not declare");
    case XML_ERR_ATTRIBUTE_REDEFINED:
        return QStringLiteral("an attribute given twice in one element");
    case XML_ERR_NAME_TOO_LONG:
        return QStringLiteral("a name longer than a dive file may hold");
    default:
        break;
    }
    if (e.message.contains(QLatin1String("depth"), Qt::CaseInsensitive))
        return QStringLiteral("elements nested deeper than a dive file may be (256 levels)");
    if (e.message.contains(QLatin1String("huge"), Qt::CaseInsensitive))
        return QStringLiteral("a text or a name longer than a dive file may hold");
    return QStringLiteral("the markup is broken here");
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

struct XmlStream::State {
    QIODevice *in = nullptr;
    xmlTextReaderPtr reader = nullptr;
    FirstError first;
    qint64 bytes = 0;
    // Where the document type declaration starts, counted as the bytes go by (a declaration keeps no line).
    int lines = 1;
    int doctypeLine = 0;
    bool rootSeen = false;
    bool onElement = false;
    xmlDocPtr keptDoc = nullptr;   // the document the reader was told to keep, freed after it

    static int read(void *context, char *buffer, int length)
    {
        auto *s = static_cast<State *>(context);
        const qint64 n = s->in->read(buffer, length);
        if (n < 0)
            return -1;
        if (!s->rootSeen && s->doctypeLine == 0) {
            const char *at = static_cast<const char *>(memmem(buffer, size_t(n), "<!DOCTYPE", 9));
            const char *end = at ? at : buffer + n;
            for (const char *c = buffer; c < end; ++c)
                s->lines += *c == '\n';
            if (at)
                s->doctypeLine = s->lines;
        }
        s->bytes += n;
        return int(n);
    }
    static int close(void *) { return 0; }
};

XmlStream::XmlStream(QIODevice &in) : _s(std::make_unique<State>())
{
    _s->in = &in;
    // Without XML_PARSE_NOENT entities stay references, without DTDLOAD no outside file is read, and
    // without HUGE the parser keeps its limits on depth and text length.
    _s->reader = xmlReaderForIO(&State::read, &State::close, _s.get(), nullptr, nullptr, XML_PARSE_NONET);
    if (!_s->reader) {
        _error = {XmlError::Kind::Empty, 0, QStringLiteral("out of memory")};
        return;
    }
    xmlTextReaderSetStructuredErrorHandler(_s->reader, &keepFirst, &_s->first);
}

XmlStream::~XmlStream()
{
    if (_s->reader)
        xmlFreeTextReader(_s->reader);
    if (_s->keptDoc)
        xmlFreeDoc(_s->keptDoc);
}

bool XmlStream::advance(int (*move)(xmlTextReaderPtr))
{
    if (_error || !_s->reader)
        return false;
    int r = move(_s->reader);
    while (r == 1 && xmlTextReaderNodeType(_s->reader) != XML_READER_TYPE_ELEMENT)
        r = xmlTextReaderRead(_s->reader);
    if (r == 1 && !_s->rootSeen) {
        _s->rootSeen = true;
        const xmlNode *root = xmlTextReaderCurrentNode(_s->reader);
        if (refuseDocumentType(root ? root->doc : nullptr))
            return false;
    }
    if (r == 1 && !_s->first.seen)
        return true;
    if (r == 0 && !_s->first.seen)
        return false;
    // What a document type brings is refused as such, also when it is what broke the parse. Asking for the
    // document makes the reader keep it; it is no longer reading.
    _s->keptDoc = xmlTextReaderCurrentDoc(_s->reader);
    if (refuseDocumentType(_s->keptDoc))
        return false;
    if (_s->bytes == 0)
        _error = {XmlError::Kind::Empty, 0, QStringLiteral("the file is empty")};
    else
        _error = {XmlError::Kind::NotWellFormed, _s->first.line, _s->first.seen ? reasonOf(_s->first)
                                                                              : QStringLiteral("the markup is broken here")};
    return false;
}

// A bare declaration names the root and brings nothing; an internal subset can declare entities (an entity
// loop among them) and an external identifier names a file elsewhere.
bool XmlStream::refuseDocumentType(const _xmlDoc *doc)
{
    const xmlDtd *dtd = doc ? doc->intSubset : nullptr;
    const bool brings = (doc && doc->extSubset)
                        || (dtd && (dtd->ExternalID || dtd->SystemID || dtd->children || dtd->entities || dtd->elements
                                    || dtd->attributes || dtd->notations || dtd->pentities));
    if (!brings)
        return false;
    _error = {XmlError::Kind::DocumentType, _s->doctypeLine, QStringLiteral("the file declares a document type")};
    return true;
}

bool XmlStream::next() { return _s->onElement = advance(&xmlTextReaderRead); }

bool XmlStream::skip() { return _s->onElement = advance(&xmlTextReaderNext); }

bool XmlStream::onElement() const { return _s->onElement; }

int XmlStream::depth() const { return _s->reader ? xmlTextReaderDepth(_s->reader) : -1; }

bool XmlStream::isNamed(const char *name) const
{
    return _s->reader && sameName(xmlTextReaderConstLocalName(_s->reader), name);
}

const _xmlNode *XmlStream::expand()
{
    if (_error || !_s->reader)
        return nullptr;
    const _xmlNode *node = xmlTextReaderExpand(_s->reader);
    if (!node || _s->first.seen) {
        _error = {XmlError::Kind::NotWellFormed, _s->first.line,
                  _s->first.seen ? reasonOf(_s->first) : QStringLiteral("the markup is broken here")};
        return nullptr;
    }
    return node;
}

qint64 XmlStream::bytesRead() const { return _s->bytes; }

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

QString XmlDocument::text(const _xmlNode *node)
{
    if (!node)
        return {};
    // An element holding one text, as nearly every value of a dive file is, is read in place.
    const _xmlNode *only = node->type == XML_ELEMENT_NODE ? node->children : nullptr;
    if (only && !only->next && only->type == XML_TEXT_NODE && only->content)
        return QString::fromUtf8(reinterpret_cast<const char *>(only->content));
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
