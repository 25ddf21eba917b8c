/*
 * Implements a small document type that keeps a list of notes, reads and writes them as
 * tab-separated lines under a header, and exports titles and priorities as CSV. registerType gives
 * the document controller a factory for it. makeWindowControllers builds the window, table and
 * model, and windowControllerDidLoadNib then adds the toolbar, so it has to run second. Toolbar
 * actions and direct calls change the same list, then reload the model and report the change.
 */
#include "platform/support/NoteDocument.h"

#include "platform/DocumentController.h"
#include "platform/RecordTableModel.h"

#include <QMainWindow>
#include <QTableView>

namespace {
// Written first and required on loading, including its line break, so the note lines start right
// after it.
const QByteArray kMagic = QByteArrayLiteral("NOTES 1\n");
}

// Built once, on the first call, and kept until the program ends, so the reference stays valid.
// The names here are also the column identifiers in makeWindowControllers and must match them.
const KeyValue<Note> &noteKeys()
{
    static const KeyValue<Note> keys = KeyValue<Note>()
                                           .add(QStringLiteral("title"), &Note::title)
                                           .add(QStringLiteral("priority"), &Note::priority)
                                           .add(QStringLiteral("weight"), &Note::weight)
                                           .add(QStringLiteral("when"), &Note::when);
    return keys;
}

void NoteDocument::registerType()
{
    // The CSV type is for saving alone: loadDataRepresentation refuses any type but kTypeName.
    DocumentController::shared()->addDocumentType(
        {.id = QStringLiteral("notes"),
         .name = kTypeName,
         .extensions = {QStringLiteral("notes")},
         .iconPath = {},
         .factory = [] { return std::make_unique<NoteDocument>(); },
         .extraSaveTypes = {{kExportType, QStringLiteral("csv")}}});
}

NoteDocument::NoteDocument(QObject *parent) : Document(parent) {}

bool NoteDocument::loadDataRepresentation(const QByteArray &data, const QString &typeName)
{
    if (typeName != kTypeName) {
        setReadError(QStringLiteral("Not a notes document."));
        return false;
    }
    if (!data.startsWith(kMagic)) {
        setReadError(QStringLiteral("The file is damaged: its header is missing."));
        return false;
    }
    // Lines are gathered here and assigned to _notes at the end, so a damaged file leaves the
    // notes already held as they were.
    QList<Note> read;
    const QList<QByteArray> lines = data.mid(kMagic.size()).split('\n');
    for (const QByteArray &line : lines) {
        // The line break after the last note yields one empty piece when the data is split.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        // Each step runs only if the one before succeeded, so the fields are not indexed unless
        // there are exactly four.
        bool ok = fields.size() == 4;
        Note note;
        if (ok) {
            note.title = QString::fromUtf8(fields[0]);
            note.priority = fields[1].toInt(&ok);
        }
        if (ok)
            note.weight = fields[2].toDouble(&ok);
        if (ok) {
            note.when = QDateTime::fromString(QString::fromUtf8(fields[3]), Qt::ISODate);
            // An empty date is accepted and stays invalid; saving writes it as an empty field
            // again.
            ok = fields[3].isEmpty() || note.when.isValid();
        }
        if (!ok) {
            setReadError(QStringLiteral("The file is damaged: a line cannot be read."));
            return false;
        }
        read.append(note);
    }
    _notes = read;
    return true;
}

std::optional<QByteArray> NoteDocument::dataRepresentationOfType(const QString &typeName)
{
    QByteArray out;
    if (typeName == kTypeName) {
        out = kMagic;
        // as_const keeps the loop from detaching the shared list and copying it.
        for (const Note &n : std::as_const(_notes))
            out += n.title.toUtf8() + '\t' + QByteArray::number(n.priority) + '\t' + QByteArray::number(n.weight)
                + '\t' + n.when.toString(Qt::ISODate).toUtf8() + '\n';
        return out;
    }
    if (typeName == kExportType) {
        out = "title,priority\n";
        for (const Note &n : std::as_const(_notes))
            out += n.title.toUtf8() + ',' + QByteArray::number(n.priority) + '\n';
        return out;
    }
    setWriteError(QStringLiteral("Unknown type."));
    return std::nullopt;
}

void NoteDocument::makeWindowControllers()
{
    _window = new QMainWindow;
    _window->setObjectName(QStringLiteral("notesWindow"));
    _table = new QTableView(_window);
    _window->setCentralWidget(_table);
    _model = new RecordTableModel(RecordTableModel::over(_notes, noteKeys()), this);
    RecordColumn title(QStringLiteral("title"), QStringLiteral("Title"));
    // The other three columns keep RecordColumn's default for editing.
    title.editable = true;
    _model->setColumns({title, {QStringLiteral("priority"), QStringLiteral("Priority")},
                        {QStringLiteral("weight"), QStringLiteral("Weight")},
                        {QStringLiteral("when"), QStringLiteral("Date"), QStringLiteral("dd/MM/yyyy")}});
    _model->attach(_table);
    _window->resize(600, 400);
    addWindow(_window);
}

void NoteDocument::windowControllerDidLoadNib()
{
    _toolbar = new Toolbar(kToolbarId, this);
    // The delegate is set before attaching, so the toolbar can already ask it for items.
    _toolbar->setDelegate(this);
    _toolbar->setAllowsUserCustomization(true);
    _toolbar->setAutosavesConfiguration(true);
    _toolbar->attachToWindow(_window);
}

// Returns null for an identifier it does not build, such as a separator. The actions capture this,
// so they must not run after the document is gone.
std::unique_ptr<ToolbarItem> NoteDocument::toolbarItemForIdentifier(Toolbar *, const QString &id, bool)
{
    auto item = std::make_unique<ToolbarItem>(id);
    if (id == QLatin1String("addNote")) {
        item->setLabel(QStringLiteral("Add"));
        item->setAction([this] { addNote({QStringLiteral("new"), 1, 0, {}}); });
    } else if (id == QLatin1String("deleteNote")) {
        item->setLabel(QStringLiteral("Delete"));
        item->setAction([this] { deleteLast(); });
    } else if (id == QLatin1String("saveDocument")) {
        item->setLabel(QStringLiteral("Save"));
        item->setAction([this] { saveDocument(); });
    } else {
        return nullptr;
    }
    item->setPaletteLabel(item->label());
    item->setToolTip(item->label());
    return item;
}

// Includes each identifier of the default set below; one added there belongs here too.
QStringList NoteDocument::toolbarAllowedItemIdentifiers(Toolbar *)
{
    return {QStringLiteral("addNote"), QStringLiteral("deleteNote"), QStringLiteral("saveDocument"),
            Toolbar::separatorItemIdentifier(), Toolbar::spaceItemIdentifier(),
            Toolbar::flexibleSpaceItemIdentifier(), Toolbar::customizeItemIdentifier()};
}

QStringList NoteDocument::toolbarDefaultItemIdentifiers(Toolbar *)
{
    return {QStringLiteral("saveDocument"), Toolbar::separatorItemIdentifier(), QStringLiteral("addNote"),
            QStringLiteral("deleteNote"), Toolbar::customizeItemIdentifier(),
            Toolbar::flexibleSpaceItemIdentifier()};
}

bool NoteDocument::validateToolbarItem(ToolbarItem *item)
{
    if (item->itemIdentifier() == QLatin1String("deleteNote"))
        return !_notes.isEmpty();
    return true;
}

void NoteDocument::addNote(const Note &note)
{
    _notes.append(note);
    // There is no model until the window is built, yet notes can be added before that.
    if (_model)
        _model->reloadData();
    updateChangeCount(ChangeKind::Done);
}

void NoteDocument::deleteLast()
{
    // Returning early keeps an empty document from being marked as changed.
    if (_notes.isEmpty())
        return;
    _notes.removeLast();
    if (_model)
        _model->reloadData();
    updateChangeCount(ChangeKind::Done);
}
