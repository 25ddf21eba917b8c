#pragma once
// The application's one document controller: the declared document types, New by type, opening
// by path (panel, recent list, command line), the recent-documents list, and closing everything
// with the unsaved-changes question. The shell derives from it; the first one made is the shared one.

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Document;
class QMenuBar;
class QWidget;

// A type a document can additionally be written as (an export); writing it saves a copy.
struct SaveType {
    QString name;          // type name, as dataRepresentationOfType receives it
    QString extension;     // without the dot: "csv", "txt", "uddf"
};

struct DocumentType {
    QString id;                  // stable internal id ("notes"), never shown
    QString name;                // the type name, possibly a localized text
    QStringList extensions;      // without the dot; the first is given to new files
    QString iconPath;            // resource path of the document icon, may be empty
    std::function<std::unique_ptr<Document>()> factory;
    QList<SaveType> extraSaveTypes;
};

class DocumentController : public QObject {
    Q_OBJECT
public:
    explicit DocumentController(QObject *parent = nullptr);
    ~DocumentController() override;

    // The first controller created, until it goes; made on demand when none exists (a controller
    // created later, while that one holds no document, takes its place).
    static DocumentController *shared();

    // Types.
    void addDocumentType(DocumentType type);
    const QList<DocumentType> &documentTypes() const { return _types; }
    const DocumentType *typeForName(const QString &typeName) const;
    const DocumentType *typeForId(const QString &id) const;
    // By the file's extension, case-insensitively; extra save types do not open documents.
    const DocumentType *typeForFile(const QString &path) const;
    QString extensionForType(const QString &typeName) const;   // own types and save types

    // The type of the next untitled document: the one set, otherwise the first declared type.
    virtual QString defaultType() const;
    // A null string clears it.
    virtual void setDefaultType(const QString &typeName);

    // Documents made by the controller are owned by it until they close.
    virtual Document *makeUntitledDocumentOfType(const QString &typeName, QString *error = nullptr);
    Document *openUntitledDocumentOfType(const QString &typeName, bool display = true,
                                         QString *error = nullptr);
    Document *openUntitledDocumentAndDisplay(bool display = true, QString *error = nullptr);
    // A file already open brings its document to the front. A file that cannot be read shows one
    // message naming the file and the reason (unless quiet) and opens nothing.
    Document *openDocumentWithContentsOfFile(const QString &path, bool display = true,
                                             QString *error = nullptr, bool quiet = false);
    Document *documentForFile(const QString &path) const;
    QList<Document *> documents() const;

    // Launch: opens each path given; with none (or none that could be read is not a reason to
    // open another), asks applicationOpenUntitledFile().
    void openFilesFromCommandLine(const QStringList &paths);
    // What to show when the application starts with nothing to open; the shell overrides it.
    virtual bool applicationOpenUntitledFile();

    // Recent documents, most recent first, kept in the user's defaults.
    QStringList recentDocumentPaths() const;
    void noteRecentDocument(const QString &path);
    void clearRecentDocuments();
    int maximumRecentDocumentCount() const { return 10; }

    // Filters for the Open panel: one per declared type, and one for all of them first.
    QStringList openPanelFilters() const;

    // Asks each edited document the unsaved-changes question; false when one was cancelled
    // (documents already closed stay closed). The shell calls it before quitting.
    bool closeAllDocuments();
    // closeAllDocuments(), then quits the application when it succeeded. Closing the last document
    // in any other way quits as well.
    bool terminate();

    // Linux has no global menu bar: every document and tool window asks for the application's
    // menu through this factory when it is registered.
    void setMenuBarFactory(std::function<QMenuBar *(QWidget *window)> factory);
    void installMenuBar(QWidget *window) const;

public slots:
    void openDocument();          // the Open panel
    void newDocument();           // the default type
    void clearRecentDocumentsAction() { clearRecentDocuments(); }

signals:
    void documentAdded(Document *document);
    void documentRemoved(Document *document);
    void recentDocumentsChanged();

protected:
    // Makes a document of that declared type under the name asked for and adds it to the open documents.
    Document *makeDocumentOfType(const DocumentType &type, const QString &typeName, QString *error);
    void addDocument(std::unique_ptr<Document> document);

private:
    friend class Document;
    void removeDocument(Document *document);
    // Closing the last document window closes the tool windows and quits; the unsaved-changes
    // question has been answered by then.
    void lastDocumentClosed();
    int nextUntitledNumber();

    QList<DocumentType> _types;
    QString _defaultType;
    std::vector<std::unique_ptr<Document>> _documents;
    std::function<QMenuBar *(QWidget *)> _menuBarFactory;
    int _untitledCount = 0;
};
