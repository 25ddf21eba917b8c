/*
 * Binds a document to one file: bytes go in and out through virtual methods that subclasses
 * supply, and the code here keeps the file name, type, change count and window titles in step with
 * them. A read or a rebinding write touches that binding only after it has succeeded, then records
 * the file's time and size so that a later save can notice a change made elsewhere. The change
 * count decides the edited mark and whether closing asks a question. A close event on a main
 * window is caught by the event filter and turned into performClose, which runs canClose (which
 * may save) and only then close.
 */
#include "platform/Document.h"

#include "platform/Alert.h"
#include "platform/AtomicFile.h"
#include "platform/DocumentController.h"
#include "platform/PrintSettings.h"
#include "platform/RegularFile.h"
#include "platform/FilePanel.h"
#include "platform/MappedFile.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/WindowFrames.h"
#include "platform/archive/ArchiveDecoder.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QWidget>

#include <algorithm>

namespace {

// Up to limit bytes, in pieces read straight into the result: QIODevice::read(limit) would set aside the
// whole limit first, and a buffer per piece would copy every byte twice.
QByteArray readAtMost(QFile &file, qint64 limit)
{
    // The reported size is only a hint for the first allocation, held between 0 and the limit. A
    // file of 2.5 MiB is read straight into place as 1 MiB, 1 MiB and 0.5 MiB; if the buffer is
    // then exactly full, one probe finds the end without growing it.
    QByteArray data;
    data.reserve(qsizetype(std::clamp<qint64>(file.size(), 0, limit)));
    constexpr qint64 kPiece = qint64(1) << 20;
    while (data.size() < limit) {
        const qsizetype at = data.size();
        if (data.capacity() == at) {
            // Full at the size the file gave: more is rare (a device, a file still growing), so look first
            // rather than grow a buffer of the file's size for nothing.
            char probe[1 << 16];
            const qint64 got = file.read(probe, std::min<qint64>(qint64(sizeof probe), limit - at));
            if (got <= 0)
                break;
            // Appending grows the buffer, and if that leaves spare room the next pass reads
            // straight into it again.
            data.append(probe, qsizetype(got));
            continue;
        }
        // At least 1 here, since the size is below both the limit and the capacity. A request for
        // 0 bytes would return 0 and be taken for the end of the file.
        const qint64 want = std::min({limit - at, kPiece, qint64(data.capacity() - at)});
        data.resize(at + qsizetype(want));   // within the capacity: nothing moves
        const qint64 got = file.read(data.data() + at, want);
        // The resize above added bytes with no defined content, so the tail that the read did not
        // fill is cut off again. A failed read gives -1, which counts as nothing read.
        data.resize(at + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0)
            break;
    }
    // A read error ends the loop just as the end of the file does, and what was read so far is
    // returned. The caller has to look at file.error() to tell the two apart.
    return data;
}

} // namespace

Document::Document(QObject *parent) : QObject(parent) {}

Document::~Document()
{
    // Windows are top-level widgets with no Qt parent: the document is their owner.
    for (const WindowEntry &entry : std::as_const(_windows)) {
        // The pointer is null when the window was already deleted elsewhere, so it is not deleted
        // twice.
        if (entry.window) {
            // The subclass part of the document is already gone by now, so events sent to the
            // window while it is deleted must not come back into eventFilter.
            entry.window->removeEventFilter(this);
            delete entry.window.data();
        }
    }
}

// Refuses every type. A subclass overrides this for the types it reads, and the reason set here is
// what readFromFile passes on otherwise.
bool Document::loadDataRepresentation(const QByteArray &, const QString &typeName)
{
    setReadError(TextFormat::format(Strings::localized("Documents of type “%@” cannot be read.", "Main", "Documents of type “%@” cannot be read."), {typeName}));
    return false;
}

// Serves a subclass that accepts mapped files without a reader of its own for them: the mapping is
// copied and goes the ordinary way.
bool Document::loadMappedFile(MappedFile &file, const QString &typeName)
{
    // The copy comes before the failed() test because it touches every byte of the mapping, so a
    // failure during it is seen. From then on the reader works on memory that no longer depends on
    // the file.
    const QByteArray data(file.bytes().data(), file.bytes().size());
    if (file.failed()) {
        setReadError(mappedFileFailed(file));
        return false;
    }
    return loadDataRepresentation(data, typeName);
}

ReadError Document::mappedFileFailed(const MappedFile &file)
{
    // The detail ends up inside the sentence that readErrorReason builds for Unreadable, after its
    // colon, hence no capital and no full stop.
    return {ReadError::Code::Unreadable, file.bytes().size(),
            QStringLiteral("the file was cut short or could not be read while it was read")};
}

// An empty optional means refusal, while an empty byte array is a valid result that writeToFile
// would write.
std::optional<QByteArray> Document::dataRepresentationOfType(const QString &typeName)
{
    setWriteError(TextFormat::format(Strings::localized("Documents of type “%@” cannot be written.", "Main", "Documents of type “%@” cannot be written."), {typeName}));
    return std::nullopt;
}

// Until the reader has succeeded, only the error fields are changed here, so a refused file leaves
// the name, type and change count alone. The reader itself must keep the same rule for the
// contents.
bool Document::readFromFile(const QString &path, const QString &typeName, QString *error)
{
    _lastError.clear();
    _lastReadError = {};
    // Two ways out: this one keeps whatever cause the reader left in _lastReadError, while refuse
    // below sets both the cause and the text made from it.
    auto fail = [&](const QString &reason) {
        _lastError = reason;
        if (error)
            *error = reason;
        return false;
    };
    auto refuse = [&](const ReadError &cause) {
        setReadError(cause);
        return fail(_lastError);
    };
    // Every document file is an archive, and no archive is read past its limit: a larger file is
    // refused before anything of it is read, and no more than the limit is read from one whose size
    // said less (a device, a file still growing).
    const ReadError tooLarge{ReadError::Code::TooLarge, -1, QStringLiteral("file of 1 GB or more")};
    QFile file;
    QString why;
    if (!RegularFile::open(file, path, &why))
        return refuse({ReadError::Code::Unreadable, -1, why});
    // The limit itself is already too large: a file of exactly kMaxBytes is refused, one byte less
    // is read.
    if (file.size() >= ArchiveDecoder::kMaxBytes)
        return refuse(tooLarge);
    bool loaded = false;
    std::optional<MappedFile> mapped;
    if (readsMappedFiles())
        mapped.emplace(file);
    // A file that could not be mapped is no error; it is read into memory like any other.
    if (mapped && mapped->isMapped()) {
        loaded = loadMappedFile(*mapped, typeName);
    } else {
        const QByteArray data = readAtMost(file, ArchiveDecoder::kMaxBytes);
        // Tested before the bytes are used, because readAtMost returns a short result after an
        // error and the reader would take that for a truncated file.
        if (file.error() != QFileDevice::NoError)
            return refuse({ReadError::Code::Unreadable, data.size(), file.errorString()});
        // readAtMost stops at the limit, so reaching it means the file held at least that much,
        // whatever its size said earlier.
        if (data.size() >= ArchiveDecoder::kMaxBytes)
            return refuse(tooLarge);
        loaded = loadDataRepresentation(data, typeName);
    }
    // A reader may fail without giving a reason; the general sentence then stands in, so a failure
    // always comes with a text.
    if (!loaded)
        return fail(_lastError.isEmpty()
                        ? TextFormat::format(Strings::localized("The file is damaged or is not a document of type “%@”.", "Main", "The file is damaged or is not a document of type “%@”."), {typeName})
                        : _lastError);
    // The name comes first because noteFileState looks up the file by _fileName.
    setFileName(path);
    _fileType = typeName;
    noteFileState();
    updateChangeCount(ChangeKind::Cleared);
    return true;
}

// Run after every successful read and every rebinding write. A missing file leaves an invalid time
// and size -1, which fileChangedSinceNoted takes as nothing to compare with. The QFileInfo is made
// anew each time because one that is kept answers from its cache.
void Document::noteFileState()
{
    const QFileInfo info(_fileName);
    _fileModified = info.exists() ? info.lastModified() : QDateTime();
    _fileSize = info.exists() ? info.size() : -1;
}

bool Document::fileChangedSinceNoted() const
{
    const QFileInfo info(_fileName);
    // A file gone since is written anew where it was: nothing of anyone's is lost by that.
    if (_fileName.isEmpty() || !info.exists() || !_fileModified.isValid())
        return false;
    // Either difference is enough: a file noted at 10000 bytes and now 10200 counts as changed
    // even if its time is the same. Contents are not compared, so a new time alone also counts.
    return info.lastModified() != _fileModified || info.size() != _fileSize;
}

QString Document::readErrorReason(const ReadError &error)
{
    // None, and Unreadable without a detail, leave the switch and get the general sentence at the
    // end.
    switch (error.code) {
    case ReadError::Code::None:
        break;
    case ReadError::Code::Unreadable:
        // The system's own words say why (no such file, no permission).
        if (!error.detail.isEmpty())
            return TextFormat::format(Strings::localized("File not readable", "Main", "The file cannot be read: %@."),
                                      {error.detail});
        break;
    case ReadError::Code::WrongFormat:
        return Strings::localized("File not in document format", "Main",
                                  "The file is not in the format of a Lumare document: it may come from another "
                                  "program, or be damaged.");
    case ReadError::Code::Truncated:
        return Strings::localized("File cut short", "Main",
                                  "The file ends too early: it is incomplete, perhaps cut short by a copy or a save "
                                  "that did not finish.");
    case ReadError::Code::UnknownClass:
        return Strings::localized("File records of another kind", "Main",
                                  "The file holds records of another kind of document, or it is damaged.");
    case ReadError::Code::NewerVersion:
        return Strings::localized("File from a newer version", "Main",
                                  "The file was written by a newer version of Lumare.");
    case ReadError::Code::Empty:
        return Strings::localized("File empty", "Main", "The file is empty.");
    case ReadError::Code::TooLarge:
        return Strings::localized("File too large", "Main",
                                  "This file is too large to open: a document holds at most 1 GB.");
    }
    return Strings::localized("File unreadable", "Main", "The file cannot be read.");
}

// Everything that can refuse comes before the disk is touched: first the typed input is brought
// into the contents, then the target is checked against the open documents, then all bytes are
// built in memory. SaveTo onto the document's own file is allowed only in its own type. This
// method shows no message; callers report the reason.
bool Document::writeToFile(const QString &path, const QString &typeName, SaveOperation operation,
                           QString *error)
{
    _lastError.clear();
    auto fail = [&](const QString &reason) {
        _lastError = reason;
        if (error)
            *error = reason;
        return false;
    };
    // Both calls must precede dataRepresentationOfType, or the file would lack what the user typed
    // last. Their effect on the contents stays even when the write then fails.
    commitEditing();
    keepTypedEntry();
    // Another open document bound to that file would go on showing, and later save, what the file
    // no longer holds; and an export must never replace the document's own file.
    if (auto *controller = DocumentController::shared())
        if (const Document *owner = controller->documentForFile(path);
            owner && (owner != this || (operation == SaveOperation::SaveTo && typeName != _fileType)))
            return fail(TextFormat::format(Strings::localized("File of an open document", "Main",
                                                              "“%@” is the file of an open document: close that "
                                                              "document first, or choose another name."),
                                           {QFileInfo(path).fileName()}));
    const std::optional<QByteArray> data = dataRepresentationOfType(typeName);
    if (!data)
        return fail(_lastError.isEmpty() ? TextFormat::format(Strings::localized("The document cannot be written as “%@”.", "Main", "The document cannot be written as “%@”."), {typeName})
                                         : _lastError);
    // The old file stays whole until the new bytes are all on disk.
    QString reason;
    if (!AtomicFile::write(path, *data, &reason))
        return fail(reason);

    // A copy written by SaveTo leaves name, type, noted file state and change count untouched, so
    // an edited document is still edited after an export.
    if (operation != SaveOperation::SaveTo) {
        // Made absolute so that the binding does not depend on the working directory later on.
        setFileName(QFileInfo(path).absoluteFilePath());
        _fileType = typeName;
        // Without this, the next save would take this document's own write for a change by another
        // application.
        noteFileState();
        updateChangeCount(ChangeKind::Cleared);
        if (auto *controller = DocumentController::shared())
            controller->noteRecentDocument(_fileName);
    }
    return true;
}

void Document::showWindows()
{
    if (!_windowsLoaded) {
        // Set before the windows are built, so that a call to showWindows from within the building
        // does not build them a second time.
        _windowsLoaded = true;
        makeWindowControllers();
        windowControllerDidLoadNib();
        refreshTitles();
    }
    // Auxiliary windows are left as they are; only main windows are brought to the front.
    for (const WindowEntry &entry : std::as_const(_windows)) {
        if (entry.window && entry.role == WindowRole::Main) {
            WindowFrames::makeKeyAndOrderFront(entry.window);
        }
    }
}

// Adding a window again does nothing, and it keeps the role it was first given. From here on the
// document owns the window and deletes it in its destructor.
void Document::addWindow(QWidget *window, WindowRole role)
{
    if (!window)
        return;
    for (const WindowEntry &entry : std::as_const(_windows))
        if (entry.window == window)
            return;
    // Listed before the filter and the titles are set up, since both eventFilter and refreshTitles
    // find the window and its role through this list.
    _windows.append({window, role});
    window->installEventFilter(this);
    if (auto *controller = DocumentController::shared()) {
        controller->installMenuBar(window);
        if (const DocumentType *type = controller->typeForName(_fileType); type && !type->iconPath.isEmpty())
            window->setWindowIcon(QIcon(type->iconPath));
    }
    refreshTitles();
}

QList<QWidget *> Document::windows() const
{
    QList<QWidget *> list;
    for (const WindowEntry &entry : _windows)
        if (entry.window)
            list.append(entry.window);
    return list;
}

// The first main window still alive, in the order added; null before any is made. The panels and
// messages here use it as their parent.
QWidget *Document::mainWindow() const
{
    for (const WindowEntry &entry : _windows)
        if (entry.window && entry.role == WindowRole::Main)
            return entry.window;
    return nullptr;
}

// Changes the binding and the titles only. The noted time and size still belong to the earlier
// file until noteFileState runs.
void Document::setFileName(const QString &path)
{
    if (path == _fileName)
        return;
    _fileName = path;
    refreshTitles();
    emit fileNameChanged(path);
}

QString Document::displayName() const
{
    if (!_fileName.isEmpty())
        return QFileInfo(_fileName).fileName();
    // Numbers 0 and 1 both give the plain name; 3 gives "Untitled 3".
    if (_untitledNumber <= 1)
        return Strings::localized("Untitled", "Main", "Untitled");
    return TextFormat::format(Strings::localized("Untitled %@", "Main", "Untitled %@"), {QString::number(_untitledNumber)});
}

// Titles and signal follow only when the count leaves or reaches zero: 0 to 1 emits true, 1 to 2
// nothing, back from 1 to 0 emits false. The count may go below zero: undoing a change made before
// the last save gives -1, which is edited, and redoing it gives 0 again.
void Document::updateChangeCount(ChangeKind kind)
{
    const bool wasEdited = isDocumentEdited();
    switch (kind) {
    case ChangeKind::Done:
        ++_changeCount;
        break;
    case ChangeKind::Undone:
        --_changeCount;
        break;
    case ChangeKind::Cleared:
        _changeCount = 0;
        break;
    }
    if (wasEdited != isDocumentEdited()) {
        refreshTitles();
        emit editedChanged(isDocumentEdited());
    }
}

void Document::refreshTitles()
{
    for (const WindowEntry &entry : std::as_const(_windows)) {
        if (!entry.window || entry.role != WindowRole::Main)
            continue;
        // Qt shows its modified mark in place of "[*]"; without this placeholder setWindowModified
        // could not show one in the title.
        entry.window->setWindowTitle(displayName() + QStringLiteral("[*]"));
        entry.window->setWindowModified(isDocumentEdited());
        entry.window->setWindowFilePath(_fileName);
    }
}

bool Document::canClose()
{
    // Has to come before the test, because ending an edit may be what makes the document edited.
    commitEditing();
    if (!isDocumentEdited() && !holdsTypedEntry())
        return true;
    const QString message = TextFormat::format(
        Strings::localized("Save changes?", "Main", "Do you want to save the changes made to the document “%@”?"),
        {displayName()});
    const int answer = Alert::run(message,
                                  {Strings::localized("Save", "Main", "Save"),
                                   Strings::localized("Don't Save", "Main", "Don't Save"),
                                   Strings::localized("Cancel", "Main", "Cancel")},
                                  Strings::localized("Changes lost unsaved", "Main",
                                                     "Your changes will be lost if you don't save them."),
                                  mainWindow());
    // The answer is the button's index in the list above: 0 Save, 1 Don't Save, anything else
    // keeps the document open. A save that fails, or whose panel is cancelled, returns false and
    // so also prevents closing.
    switch (answer) {
    case 0:
        return saveDocument();
    case 1:
        return true;
    default:
        return false;
    }
}

// Asks nothing: unsaved changes must have been settled through canClose before. The windows are
// only hidden here and are deleted with the document.
void Document::close()
{
    if (_closing)
        return;
    // Set first, so that a second call made while hiding or from a listener returns at once and
    // eventFilter stops holding back close events.
    _closing = true;
    for (const WindowEntry &entry : std::as_const(_windows))
        if (entry.window)
            entry.window->hide();
    // Sent before the document leaves the controller, so a directly connected listener runs while
    // it is still registered there.
    emit closed(this);
    if (auto *controller = DocumentController::shared())
        controller->removeDocument(this);
}

void Document::performClose()
{
    if (canClose())
        close();
}

void Document::performCloseWindow(QWidget *window)
{
    for (const WindowEntry &entry : std::as_const(_windows))
        if (window && entry.window == window && entry.role == WindowRole::Auxiliary) {
            // The resulting close event passes eventFilter, which holds back main windows only. A
            // null or unknown window falls through to closing the whole document.
            window->close();
            return;
        }
    performClose();
}

QStringList Document::writableTypes() const
{
    // The own type must stay first: runSavePanel takes the extension of the suggested name from
    // the first entry.
    QStringList types{_fileType};
    if (const DocumentType *type = declaredType())
        for (const SaveType &extra : type->extraSaveTypes)
            types.append(extra.name);
    return types;
}

const DocumentType *Document::declaredType() const
{
    auto *controller = DocumentController::shared();
    if (!controller)
        return nullptr;
    // The id counts only while its type still bears the current name, because setFileType and
    // writeToFile change the name without touching the id. Otherwise the name decides.
    if (!_fileTypeId.isEmpty())
        if (const DocumentType *type = controller->typeForId(_fileTypeId); type && type->name == _fileType)
            return type;
    return controller->typeForName(_fileType);
}

bool Document::saveDocument()
{
    if (_fileName.isEmpty())
        return saveDocumentAs();
    // Another program (or another Lumare) wrote the file since: saving would silently replace its work.
    if (fileChangedSinceNoted()
        && !Alert::confirm(TextFormat::format(Strings::localized("File changed by another application", "Main",
                                                                 "The file “%@” has been changed by another "
                                                                 "application since you opened or saved it."),
                                              {displayName()}),
                           {Strings::localized("Save Anyway", "Main", "Save Anyway"),
                            Strings::localized("Cancel", "Main", "Cancel")},
                           Strings::localized("Saving replaces those changes", "Main",
                                              "Saving replaces the changes made there with this document's contents. "
                                              "To keep both, cancel and use Save As."),
                           mainWindow()))
        return false;
    QString reason;
    if (!writeToFile(_fileName, _fileType, SaveOperation::Save, &reason)) {
        // The failure is shown here, and false tells canClose to keep the document open.
        reportSaveFailure(_fileName, reason);
        return false;
    }
    return true;
}

bool Document::saveDocumentAs() { return runSavePanel(SaveOperation::SaveAs); }
bool Document::saveDocumentTo() { return runSavePanel(SaveOperation::SaveTo); }

bool Document::runSavePanel(SaveOperation operation)
{
    auto *controller = DocumentController::shared();
    FilePanel::SaveRequest request;
    request.title = operation == SaveOperation::SaveTo ? Strings::localized("Export", "Main", "Export")
                                                       : Strings::localized("Save", "Main", "Save");
    request.typeNames = writableTypes();
    const DocumentType *ownType = declaredType();
    // Extensions run parallel to the type names, one for each, so an empty text is added where
    // none is known rather than skipping the entry.
    for (const QString &type : std::as_const(request.typeNames)) {
        // The own type's extension comes from the type itself: another type may bear the same name.
        if (ownType && type == _fileType)
            request.extensions.append(ownType->extensions.value(0));
        else
            request.extensions.append(controller ? controller->extensionForType(type) : QString());
    }
    request.selectedType = _fileType;
    const QFileInfo current(_fileName);
    request.directory = _fileName.isEmpty() ? QDir::homePath() : current.absolutePath();
    // completeBaseName drops only the last suffix: "trip.2024.abc" gives "trip.2024", and with the
    // own type's extension "abc" the suggestion is "trip.2024.abc" again.
    const QString base = _fileName.isEmpty() ? displayName() : current.completeBaseName();
    const QString extension = request.extensions.value(0);
    request.suggestedName = extension.isEmpty() ? base : base + QLatin1Char('.') + extension;

    const std::optional<FilePanel::SaveAnswer> answer = FilePanel::runSavePanel(mainWindow(), request);
    // Cancelling is no failure, so no message appears; callers see false, as for a save that did
    // not happen.
    if (!answer || answer->path.isEmpty())
        return false;
    const QString type = answer->typeName.isEmpty() ? _fileType : answer->typeName;
    // An export type writes a copy: the document never becomes its exported file.
    if (type != _fileType)
        operation = SaveOperation::SaveTo;
    QString reason;
    if (!writeToFile(answer->path, type, operation, &reason)) {
        reportSaveFailure(answer->path, reason);
        return false;
    }
    return true;
}

// Names the file that was to be written, which after Save As or an export differs from the
// document's own.
void Document::reportSaveFailure(const QString &path, const QString &reason)
{
    Alert::run(TextFormat::format(Strings::localized("Document not saved", "Main",
                                                     "The document “%@” could not be saved."),
                                  {QFileInfo(path).fileName()}),
               {Strings::localized("OK", "Main", "OK")}, reason, mainWindow());
}

// Close events of auxiliary windows, and all of them once _closing is set, go on to the window as
// usual.
bool Document::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && !_closing) {
        for (const WindowEntry &entry : std::as_const(_windows)) {
            if (entry.window != watched || entry.role != WindowRole::Main)
                continue;
            // The question decides; the window only goes with the document.
            event->ignore();
            // If the user agrees, close() hides the windows rather than closing them, so no
            // further close event arises from here. Returning true keeps this one from the window
            // in either case.
            performClose();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Printing is off unless a subclass overrides this together with printFromWindow.
bool Document::canPrintFromWindow(const QWidget *) const { return false; }

void Document::printFromWindow(QWidget *) {}

void Document::runPageLayoutFromWindow(QWidget *window)
{
    // The settings are shared, so a page set up from one document holds for the others too.
    PrintSettings::shared().runPageLayout(window);
}

// A subclass that lists commands in recordCommands must override this as well, or each of them
// stays disabled.
bool Document::recordCommandEnabled(RecordCommand) const { return false; }

void Document::runRecordCommand(RecordCommand, QWidget *) {}
