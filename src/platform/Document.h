#pragma once
// A document: the contents of one file, read and written as one data representation by type
// name, with its windows, its change count and the edited mark in their titles.
// Subclasses implement the two representation calls and make their own windows.

#include "platform/ReadError.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class MappedFile;
class QWidget;
class QCloseEvent;
class QTableView;
struct DocumentType;

class Document : public QObject {
    Q_OBJECT
public:
    enum class ChangeKind { Done, Undone, Cleared };
    // Save rebinds to nothing new; SaveAs binds the document to the new file and type;
    // SaveTo writes a copy and leaves the document bound to its own file, type and change count.
    enum class SaveOperation { Save, SaveAs, SaveTo };
    // A main window carries the title and the edited mark, and closing it closes the document;
    // an auxiliary window (edit form, card, panel) only hides when closed.
    enum class WindowRole { Main, Auxiliary };

    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    // Reading and writing. A reader that fails returns false and may give the reason with
    // setReadError(); it must leave the document as it was before the call.
    virtual bool loadDataRepresentation(const QByteArray &data, const QString &typeName);
    // A document whose reader keeps nothing of the bytes may read a file mapped rather than copied
    // (MappedFile): readFromFile then hands it the mapping in place of the bytes. Its reader must refuse
    // the file, as loadDataRepresentation would, when the mapping failed() by the end of the read.
    virtual bool readsMappedFiles() const { return false; }
    virtual bool loadMappedFile(MappedFile &file, const QString &typeName);
    // The reason to give, through setReadError, for a mapping that failed.
    static ReadError mappedFileFailed(const MappedFile &file);
    // nullopt when the type cannot be written; the reason may be given with setWriteError().
    virtual std::optional<QByteArray> dataRepresentationOfType(const QString &typeName);

    // Reads the file and hands its bytes to loadDataRepresentation; on success the document is
    // bound to path and typeName with a clear change count. On failure *error holds the reason.
    bool readFromFile(const QString &path, const QString &typeName, QString *error = nullptr);
    // Writes dataRepresentationOfType(typeName) atomically to path. Save and SaveAs rebind and
    // clear the change count; SaveTo changes nothing on the document. On failure the document
    // stays as it was (still edited) and *error holds the reason.
    bool writeToFile(const QString &path, const QString &typeName, SaveOperation operation,
                     QString *error = nullptr);

    // The window file's name ("Notes"): the .ui the subclass loads its windows from.
    virtual QString windowNibName() const { return {}; }
    // Builds the windows and registers them with addWindow(). Runs once, before the first show.
    virtual void makeWindowControllers() {}
    // Called once right after makeWindowControllers(), when every window exists (toolbars,
    // first refresh).
    virtual void windowControllerDidLoadNib() {}
    void showWindows();
    bool windowsLoaded() const { return _windowsLoaded; }
    void addWindow(QWidget *window, WindowRole role = WindowRole::Main);
    QList<QWidget *> windows() const;
    QWidget *mainWindow() const;

    // File binding.
    QString fileName() const { return _fileName; }
    void setFileName(const QString &path);
    QString fileType() const { return _fileType; }
    void setFileType(const QString &typeName) { _fileType = typeName; }
    // The stable id of the declared type this document was made or opened as. Type names may be
    // localized texts that fall back to one same text, so the type is found by this id when set.
    QString fileTypeId() const { return _fileTypeId; }
    void setFileTypeId(const QString &id) { _fileTypeId = id; }
    // The file's name without its folder, or "Untitled" ("Untitled 2", ...) for a new document.
    QString displayName() const;

    // Change count and the edited mark.
    void updateChangeCount(ChangeKind kind);
    bool isDocumentEdited() const { return _changeCount != 0; }
    int changeCount() const { return _changeCount; }

    // Ends the editing in progress, so that the contents hold what the user typed and the change
    // count says so. Every write and the unsaved-changes question run it first.
    virtual void commitEditing() {}
    // A new entry typed into an erased form, which the editing above leaves unwritten so as not to put it over
    // a record unasked: the unsaved-changes question counts it as a change, and a write keeps it first.
    virtual bool holdsTypedEntry() const { return false; }
    virtual void keepTypedEntry() {}
    // The unsaved-changes question (Save / Don't Save / Cancel) when edited; true when the
    // document may close (saved, discarded or not edited).
    bool canClose();
    // Closes the windows and leaves the document controller; the object is deleted later.
    void close();
    // Close Window for one of the document's windows: the main window closes the document (the
    // unsaved-changes question first), an auxiliary window closes alone.
    virtual void performCloseWindow(QWidget *window);

    // The types this document can be written as: its own type first, then the extra save types
    // its type declares (exports).
    QStringList writableTypes() const;

    QString lastError() const { return _lastError; }
    // The decoder's refusal behind the last failed read, kind and byte; no code when the reader
    // refused before decoding (a wrong type) or the read succeeded.
    const ReadError &lastReadError() const { return _lastReadError; }
    // What the user is told about a refusal of that kind, from the string tables.
    static QString readErrorReason(const ReadError &error);

    // File > Page Setup and File > Print with one of this document's windows in front: each
    // document prints what that window shows; one that prints nothing leaves both items disabled.
    virtual bool canPrintFromWindow(const QWidget *window) const;
    virtual void printFromWindow(QWidget *window);
    // The page set-up panel on the shared print settings.
    virtual void runPageLayoutFromWindow(QWidget *window);

    // The Records menu: every operation that the document's toolbars and edit-window buttons offer on its
    // records, so that the keyboard reaches each one. A document offers those it has, enabled exactly as
    // their toolbar items and buttons are.
    enum class RecordCommand {
        Add, Delete, Erase, Update, Previous, Next, Card, Profile, ProfileData, ImportUDCF, ImportUDDF,
        Statistics, Find, PrintList
    };
    virtual QList<RecordCommand> recordCommands() const { return {}; }
    virtual bool recordCommandEnabled(RecordCommand command) const;
    // Runs a command from one of the document's windows; an offered command that is disabled does nothing.
    virtual void runRecordCommand(RecordCommand command, QWidget *window);
    // The table listing the records, whose header the Records menu's sort items click.
    virtual QTableView *recordTable() const { return nullptr; }

public slots:
    // The standard menu and toolbar actions; panels and messages as the user expects them.
    bool saveDocument();
    bool saveDocumentAs();
    bool saveDocumentTo();
    void performClose();

signals:
    void editedChanged(bool edited);
    void fileNameChanged(const QString &path);
    void closed(Document *document);
    // The state behind recordCommandEnabled() may have changed (the window's refresh ran).
    void recordCommandsChanged();

protected:
    void setReadError(const QString &reason, const ReadError &cause = {})
    {
        _lastError = reason;
        _lastReadError = cause;
    }
    // The decoder's refusal, told to the user by its kind.
    void setReadError(const ReadError &cause) { setReadError(readErrorReason(cause), cause); }
    void setWriteError(const QString &reason) { _lastError = reason; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DocumentController;
    bool runSavePanel(SaveOperation operation);
    const DocumentType *declaredType() const;
    void refreshTitles();
    void reportSaveFailure(const QString &path, const QString &reason);
    // What the file looked like when this document last read or wrote it.
    void noteFileState();
    bool fileChangedSinceNoted() const;

    QString _fileName;
    QString _fileType;
    QString _fileTypeId;
    QString _lastError;
    ReadError _lastReadError;
    QDateTime _fileModified;
    qint64 _fileSize = -1;
    int _changeCount = 0;
    int _untitledNumber = 0;
    bool _windowsLoaded = false;
    bool _closing = false;
    struct WindowEntry {
        QPointer<QWidget> window;
        WindowRole role;
    };
    QList<WindowEntry> _windows;
};
