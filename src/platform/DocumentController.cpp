/*
 * Keeps the declared document types and owns the open documents, from creation or reading until
 * removal. Both routes in, untitled and from a file, find a type, run its factory, set the
 * document's type name and id, and end in addDocument, which stores the document and announces it.
 * The way out is removeDocument, which may end the application when no document is left. A
 * file-level pointer names the shared controller; the constructor sets it and the destructor
 * clears it. Types have to be declared before a document of that type can be made or its files
 * opened.
 */
#include "platform/DocumentController.h"

#include "platform/Alert.h"
#include "platform/Defaults.h"
#include "platform/Document.h"
#include "platform/FilePanel.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>

namespace {
DocumentController *gShared = nullptr;
bool gSharedMadeOnDemand = false;
const QString kRecentDocumentsKey = QStringLiteral("recent documents");

QString canonical(const QString &path)
{
    // Two spellings of one path must compare equal, so links and ".." are resolved. That
    // resolution gives an empty string for a file that does not exist, and the absolute path
    // stands in then.
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}
} // namespace

DocumentController::DocumentController(QObject *parent) : QObject(parent)
{
    // The shell's controller takes over from a plain one made on demand before it, while that
    // one holds no document.
    if (!gShared || (gSharedMadeOnDemand && gShared->_documents.empty())) {
        gShared = this;
        gSharedMadeOnDemand = false;
    }
}

DocumentController::~DocumentController()
{
    // Cleared by hand while the shared pointer is still set: a document that asks for shared()
    // during its destruction gets this controller and does not cause a new one to be made.
    _documents.clear();
    if (gShared == this)
        gShared = nullptr;
}

DocumentController *DocumentController::shared()
{
    if (!gShared) {
        // The constructor stores itself in gShared, so the result is not assigned here. It also
        // resets the on-demand flag, which is why the flag is set only afterwards. The application
        // object is the parent and deletes the controller.
        new DocumentController(QCoreApplication::instance());
        gSharedMadeOnDemand = true;
    }
    return gShared;
}

void DocumentController::addDocumentType(DocumentType type)
{
    // A type with a known id is replaced in place and keeps its position. Position matters: the
    // first type is the fallback default, and the first match wins in the lookups. The lookups
    // return pointers into this list, so don't hold one across a call that adds a type.
    for (DocumentType &existing : _types) {
        if (existing.id == type.id) {
            existing = std::move(type);
            return;
        }
    }
    _types.append(std::move(type));
}

const DocumentType *DocumentController::typeForName(const QString &typeName) const
{
    for (const DocumentType &type : _types)
        if (type.name == typeName)
            return &type;
    return nullptr;
}

const DocumentType *DocumentController::typeForId(const QString &id) const
{
    for (const DocumentType &type : _types)
        if (type.id == id)
            return &type;
    return nullptr;
}

const DocumentType *DocumentController::typeForFile(const QString &path) const
{
    // Only the part after the last dot counts: "dive.backup.TXT" gives "TXT", which matches a
    // declared "txt".
    const QString suffix = QFileInfo(path).suffix();
    for (const DocumentType &type : _types)
        for (const QString &extension : type.extensions)
            if (extension.compare(suffix, Qt::CaseInsensitive) == 0)
                return &type;
    return nullptr;
}

QString DocumentController::extensionForType(const QString &typeName) const
{
    // Types are searched in declared order, each with its own name before its extra save types. A
    // type without extensions yields an empty string, as does an unknown name.
    for (const DocumentType &type : _types) {
        if (type.name == typeName)
            return type.extensions.value(0);
        for (const SaveType &extra : type.extraSaveTypes)
            if (extra.name == typeName)
                return extra.extension;
    }
    return {};
}

QString DocumentController::defaultType() const
{
    if (!_defaultType.isNull())
        return _defaultType;
    return _types.isEmpty() ? QString() : _types.constFirst().name;
}

void DocumentController::setDefaultType(const QString &typeName) { _defaultType = typeName; }

Document *DocumentController::makeUntitledDocumentOfType(const QString &typeName, QString *error)
{
    const DocumentType *type = typeForName(typeName);
    if (!type || !type->factory) {
        if (error)
            *error = TextFormat::format(Strings::localized("No document type is named “%@”.", "Main", "No document type is named “%@”."), {typeName});
        return nullptr;
    }
    return makeDocumentOfType(*type, typeName, error);
}

Document *DocumentController::makeDocumentOfType(const DocumentType &type, const QString &typeName, QString *error)
{
    // The name asked for is recorded as given and may differ from the type's own name; the id
    // still ties the document to its declaration.
    std::unique_ptr<Document> document = type.factory ? type.factory() : nullptr;
    if (!document) {
        if (error)
            *error = TextFormat::format(Strings::localized("Document not made", "Main",
                                                           "A document of type “%@” could not be made."),
                                        {typeName});
        return nullptr;
    }
    document->setFileType(typeName);
    document->setFileTypeId(type.id);
    Document *raw = document.get();
    addDocument(std::move(document));
    return raw;
}

Document *DocumentController::openUntitledDocumentOfType(const QString &typeName, bool display, QString *error)
{
    Document *document = makeUntitledDocumentOfType(typeName, error);
    if (!document)
        return nullptr;
    // Numbered only once the document exists, so a failed attempt uses up no number. The count
    // only rises: after 1 and 2, the next is 3 even if both have been closed.
    document->_untitledNumber = nextUntitledNumber();
    if (display)
        document->showWindows();
    return document;
}

Document *DocumentController::openUntitledDocumentAndDisplay(bool display, QString *error)
{
    return openUntitledDocumentOfType(defaultType(), display, error);
}

Document *DocumentController::openDocumentWithContentsOfFile(const QString &path, bool display, QString *error,
                                                             bool quiet)
{
    // Checked first so that one file never gets a second document here. This early return leaves
    // the recent list as it is.
    if (Document *open = documentForFile(path)) {
        if (display)
            open->showWindows();
        return open;
    }
    QString reason;
    std::unique_ptr<Document> document;
    const DocumentType *type = typeForFile(path);
    if (!type || !type->factory) {
        reason = Strings::localized("Its kind of file is not one this application opens.", "Main", "Its kind of file is not one this application opens.");
    } else {
        // The document stays local until it has been read. A failed read destroys it before it
        // reaches the open documents, so no documentAdded is sent for it.
        document = type->factory();
        if (!document)
            reason = TextFormat::format(Strings::localized("Document not made", "Main",
                                                           "A document of type “%@” could not be made."),
                                        {type->name});
        else if (!document->readFromFile(canonical(path), type->name, &reason))
            document.reset();
        else
            document->setFileTypeId(type->id);
    }
    if (!document) {
        if (error)
            *error = reason;
        if (!quiet)
            Alert::run(TextFormat::format(Strings::localized("Document not opened", "Main",
                                                             "The document “%@” could not be opened."),
                                          {QFileInfo(path).fileName()}),
                       {Strings::localized("OK", "Main", "OK")}, reason);
        return nullptr;
    }
    Document *raw = document.get();
    addDocument(std::move(document));
    noteRecentDocument(raw->fileName());
    if (display)
        raw->showWindows();
    return raw;
}

Document *DocumentController::documentForFile(const QString &path) const
{
    // Both sides are resolved, so a file opened through a link is found under its real path too.
    // Untitled documents have no file name and are skipped.
    const QString wanted = canonical(path);
    for (const auto &document : _documents)
        if (!document->fileName().isEmpty() && canonical(document->fileName()) == wanted)
            return document.get();
    return nullptr;
}

QList<Document *> DocumentController::documents() const
{
    // A fresh list, so callers can close documents while looping over it although closing changes
    // _documents.
    QList<Document *> list;
    for (const auto &document : _documents)
        if (!document->_closing)
            list.append(document.get());
    return list;
}

void DocumentController::openFilesFromCommandLine(const QStringList &paths)
{
    if (paths.isEmpty()) {
        applicationOpenUntitledFile();
        return;
    }
    for (const QString &path : paths)
        openDocumentWithContentsOfFile(path);
}

bool DocumentController::applicationOpenUntitledFile()
{
    openUntitledDocumentAndDisplay(true);
    return true;
}

QStringList DocumentController::recentDocumentPaths() const
{
    return Defaults::standard().stringArrayForKey(kRecentDocumentsKey);
}

void DocumentController::noteRecentDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = recentDocumentPaths();
    // Removing before prepending moves a known path to the front without a duplicate. With ten
    // entries, reopening the third keeps ten; a new path makes eleven and the oldest drops off.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > maximumRecentDocumentCount())
        recent.removeLast();
    Defaults::standard().setStringArray(kRecentDocumentsKey, recent);
    emit recentDocumentsChanged();
}

void DocumentController::clearRecentDocuments()
{
    Defaults::standard().setStringArray(kRecentDocumentsKey, {});
    emit recentDocumentsChanged();
}

QStringList DocumentController::openPanelFilters() const
{
    QStringList patterns;
    QStringList filters;
    for (const DocumentType &type : _types) {
        QStringList own;
        for (const QString &extension : type.extensions)
            own.append(QStringLiteral("*.") + extension);
        if (own.isEmpty())
            continue;
        patterns.append(own);
        // Qt reads the patterns from the parentheses of a filter, so those in the name become
        // brackets: "Notes (old)" with txt and md gives "Notes [old] (*.txt *.md)".
        QString label = type.name;
        label.replace(QLatin1Char('('), QLatin1Char('['));
        label.replace(QLatin1Char(')'), QLatin1Char(']'));
        filters.append(QStringLiteral("%1 (%2)").arg(label, own.join(QLatin1Char(' '))));
    }
    if (!patterns.isEmpty())
        filters.prepend(TextFormat::format(Strings::localized("All documents (%@)", "Main", "All documents (%@)"),
                                           {patterns.join(QLatin1Char(' '))}));
    return filters;
}

bool DocumentController::closeAllDocuments()
{
    // Each document is asked and closed before the next is asked. If the second of three refuses,
    // the first is already closed and the third is never asked.
    for (Document *document : documents()) {
        if (!document->canClose())
            return false;
        document->close();
    }
    return true;
}

bool DocumentController::terminate()
{
    if (!closeAllDocuments())
        return false;
    QCoreApplication::quit();
    return true;
}

void DocumentController::setMenuBarFactory(std::function<QMenuBar *(QWidget *)> factory)
{
    _menuBarFactory = std::move(factory);
}

void DocumentController::installMenuBar(QWidget *window) const
{
    if (!_menuBarFactory || !window)
        return;
    // The factory runs only once there is a place for its bar. A window that is neither a main
    // window nor has a layout gets none, so a plain window needs its layout set before this call.
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window)) {
        if (QMenuBar *bar = _menuBarFactory(window))
            mainWindow->setMenuBar(bar);
        return;
    }
    if (QLayout *layout = window->layout()) {
        if (QMenuBar *bar = _menuBarFactory(window)) {
            bar->setParent(window);
            layout->setMenuBar(bar);
        }
    }
}

void DocumentController::openDocument()
{
    const QStringList paths =
        FilePanel::runOpenPanel(QApplication::activeWindow(), Strings::localized("Open", "Main", "Open"), openPanelFilters(), true);
    for (const QString &path : paths)
        openDocumentWithContentsOfFile(path);
}

void DocumentController::newDocument() { openUntitledDocumentAndDisplay(true); }

void DocumentController::addDocument(std::unique_ptr<Document> document)
{
    // The plain pointer is taken before the move empties the owner. The signal follows the
    // insertion, so its receivers already find the document in documents().
    Document *raw = document.get();
    _documents.push_back(std::move(document));
    emit documentAdded(raw);
}

void DocumentController::removeDocument(Document *document)
{
    for (auto it = _documents.begin(); it != _documents.end(); ++it) {
        if (it->get() != document)
            continue;
        // Ownership is given up first, otherwise erasing the entry would delete the document at
        // once. The signal then goes out with the document off the list but still alive.
        Document *released = it->release();
        _documents.erase(it);
        emit documentRemoved(released);
        // The close may come from one of its own windows' events.
        released->deleteLater();
        // Tested after the signal: if a receiver opens another document in response, the list is
        // not empty and the application goes on. A pointer that is not in the list never gets
        // here.
        if (_documents.empty())
            lastDocumentClosed();
        return;
    }
}

void DocumentController::lastDocumentClosed()
{
    // Without a global menu bar nothing could reach an application left with no document window, so it
    // quits, and the tool windows go with it. A tool window that refuses to close keeps it running.
    bool allClosed = true;
    // The loop continues after a refusal, so the remaining visible windows are still asked to
    // close. Hidden windows are passed over and cannot prevent quitting.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->close())
            allClosed = false;
    if (allClosed)
        QCoreApplication::quit();
}

int DocumentController::nextUntitledNumber() { return ++_untitledCount; }
