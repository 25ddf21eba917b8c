// Register pattern: document life, the file's writer and reader, the windows and the page moves.
#include "recordkit/RegisterDocument.h"

#include "recordkit/RegisterRecords.h"
#include "platform/AttributedTextView.h"
#include "platform/EditPages.h"
#include "platform/ImageFiles.h"
#include "platform/Strings.h"
#include "platform/TableSelection.h"
#include "platform/TextFormat.h"
#include "platform/WindowFrames.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

RegisterDocument::RegisterDocument(QLatin1String recordClass, QObject *parent)
    : Document(parent), _recordClass(recordClass)
{
}

RegisterDocument::~RegisterDocument()
{
    deleteWindows();
}

void RegisterDocument::deleteWindows()
{
    _closingEditWindow = true;   // for good: no field offers anything while the windows go
    // The windows have no Qt parent; the document owns them. Hidden first, a field that loses the focus ends
    // its editing while the document is still whole.
    for (QWidget *w : {static_cast<QWidget *>(_windows.edit), _windows.card, static_cast<QWidget *>(_windows.list)})
        if (w)
            w->hide();
    delete _windows.edit;
    delete _windows.card;
    delete _windows.list;
    _windows = Windows();
    _form.reset();
    delete _tableModel;
    _tableModel = nullptr;
}

int RegisterDocument::recordCount() const
{
    return const_cast<RegisterDocument *>(this)->records().count();
}

bool RegisterDocument::loadDataRepresentation(const QByteArray &data, const QString &requestedType)
{
    // Each register reads only files of its own type, whatever name another register's type fell back to.
    if (requestedType != typeName()) {
        setReadError(Strings::localized("Wrong document type", "Main", "This file is not a document of this kind."));
        return false;
    }
    const ReadError error = records().replaceFromArchive(data);
    if (error) {
        qWarning().noquote() << "register not read:" << error.detail << "at byte" << error.offset;
        setReadError(error);
        return false;
    }
    // The form's record belonged to the array just replaced.
    _currentIndex = -1;
    _erased = false;
    _unshownImages = countUnshownImages();
    if (windowsLoaded()) {
        sayUnshownImages();
        if (_tableModel)
            _tableModel->reloadData();
        refresh();
    }
    return true;
}

int RegisterDocument::countUnshownImages()
{
    // From the image headers alone: the file opens without decoding one picture.
    int count = 0;
    const std::unique_ptr<RecordArrayAccess> array = records().access();
    for (const FormField &f : formFields()) {
        if (f.kind != FormControlKind::Image || !f.key)
            continue;
        const QString key = QString::fromLatin1(f.key);
        for (int row = 0; row < array->count(); ++row) {
            const QByteArray stored = array->value(row, key).toByteArray();
            if (!stored.isNull() && !ImageFiles::canShowStored(stored))
                ++count;
        }
    }
    return count;
}

void RegisterDocument::sayUnshownImages()
{
    // Said once, where the file's list is, and left there: the pictures stay in the file as stored.
    if (_unshownImages <= 0 || !_windows.list)
        return;
    const QString text = _unshownImages == 1
        ? Strings::localized("One image not shown", "Main", "error !")
        : TextFormat::format(Strings::localized("Images not shown", "Main", "error !"), {qint64(_unshownImages)});
    _windows.list->statusBar()->showMessage(text);
}

std::optional<QByteArray> RegisterDocument::dataRepresentationOfType(const QString &requestedType)
{
    if (requestedType != typeName())
        return Document::dataRepresentationOfType(requestedType);
    return records().archive();
}

void RegisterDocument::loadWindowFiles(Windows &w)
{
    w.list = new QMainWindow;
    w.list->setObjectName(windowNibName());
    auto *central = new QWidget(w.list);
    auto *layout = new QVBoxLayout(central);
    w.table = new QTableView(central);
    w.table->setObjectName(QStringLiteral("recordTableView"));
    w.countLine = new QLabel(central);
    w.countLine->setObjectName(QStringLiteral("nombreFichesField"));
    layout->addWidget(w.table);
    layout->addWidget(w.countLine);
    w.list->setCentralWidget(central);
    w.list->resize(640, 400);
}

void RegisterDocument::findNamedControls(Windows &w)
{
    if (w.list && !w.countLine)
        w.countLine = w.list->findChild<QLabel *>(QStringLiteral("nombreFichesField"));
    if (w.edit && !w.pages) {
        w.pages = w.edit->findChild<QStackedWidget *>(QStringLiteral("editPages"));
        for (int page = 1; w.pages; ++page) {
            auto *view = w.pages->findChild<QWidget *>(QStringLiteral("view_%1").arg(page));
            if (!view)
                break;
            w.views.append(view);
            if (auto *b = w.edit->findChild<QAbstractButton *>(QStringLiteral("prevButton_%1").arg(page)))
                w.previousButtons.append(b);
            if (auto *b = w.edit->findChild<QAbstractButton *>(QStringLiteral("nextButton_%1").arg(page)))
                w.nextButtons.append(b);
        }
    }
    if (w.cardText) {
        // The card is a page of coloured text on paper, whatever the desktop's theme.
        QPalette paper = w.cardText->palette();
        paper.setColor(QPalette::Base, Qt::white);
        paper.setColor(QPalette::Text, Qt::black);
        w.cardText->setPalette(paper);
    }
}

void RegisterDocument::makeWindowControllers()
{
    loadWindowFiles(_windows);
    findNamedControls(_windows);
    addWindow(_windows.list, WindowRole::Main);
    if (_windows.edit) {
        addWindow(_windows.edit, WindowRole::Auxiliary);
        _windows.edit->installEventFilter(this);
    }
    if (_windows.card)
        addWindow(_windows.card, WindowRole::Auxiliary);
    awakeFromNib();
}

void RegisterDocument::awakeFromNib()
{
    if (_windows.pages) {
        _editPages = new EditPages(_windows.edit, _windows.pages, _windows.views, this);
        for (const QString &name : {QStringLiteral("pageButton_%1_%2"), QStringLiteral("goView_%1_%2")})
            _editPages->connectPageButtons(name, [this](int page) { goPage(page); });
        _editPages->connectPageKeys([this](int page) { goPage(page); });
    }
    for (QAbstractButton *b : std::as_const(_windows.previousButtons))
        connect(b, &QAbstractButton::clicked, this, [this] { previousRecord(); });
    for (QAbstractButton *b : std::as_const(_windows.nextButtons))
        connect(b, &QAbstractButton::clicked, this, [this] { nextRecord(); });
    if (_windows.edit) {
        // Writing the form into its record, and leaving the form, are the edit window's own buttons.
        auto *update = new QPushButton(Strings::localized("Update card", "Main", "error !"), _windows.edit);
        update->setObjectName(QStringLiteral("updateButton"));
        connect(update, &QPushButton::clicked, this, [this] { updateRecord(); });
        auto *close = new QPushButton(Strings::localized("Close edit window", "Main", "error !"), _windows.edit);
        close->setObjectName(QStringLiteral("closeEditWindowButton"));
        connect(close, &QPushButton::clicked, this, [this] { closeEditWindow(); });
        _windows.edit->statusBar()->addPermanentWidget(update);
        _windows.edit->statusBar()->addPermanentWidget(close);
        // Tab moves on from a notes field as from any other field of the form, rather than writing a tab
        // character into the notes and holding the keyboard there.
        for (QPlainTextEdit *notes : _windows.edit->findChildren<QPlainTextEdit *>())
            notes->setTabChangesFocus(true);
        _form = std::make_unique<FormBinding>(_windows.edit, formFields());
        for (const QString &name : _form->missingControls())
            qWarning().noquote() << windowNibName() << "window file has no control" << name;
    }
    if (_windows.card)
        if (auto *b = _windows.card->findChild<QAbstractButton *>(QStringLiteral("printSynthesisButton")))
            connect(b, &QAbstractButton::clicked, this, [this] { printCard(); });
    sayUnshownImages();

    _tableModel = new RecordTableModel(records().access(), this);
    _tableModel->setColumns(columns());
    _tableModel->setCellValueProvider([this](int row, const QString &id) { return cellValue(row, id); });
    _tableModel->setCellAppearanceProvider(
        [this](int row, const QString &id, CellAppearance &a) { cellAppearance(row, id, a); });
    _tableModel->attach(_windows.table);
    _windows.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    _windows.table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _windows.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _windows.table->verticalHeader()->hide();
    for (int i = 0; i < _tableModel->layoutColumns().size(); ++i)
        if (_tableModel->layoutColumns()[i].width > 0)
            RecordTableModel::setColumnWidthFittingTitle(_windows.table, i, _tableModel->layoutColumns()[i].width);
    connect(_windows.table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!_selectionSilenced)
            selectionChanged();
    });
    // A click on the row already selected changes no selection, yet still loads its record.
    connect(_windows.table, &QAbstractItemView::clicked, this, [this] { selectionChanged(); });
    connect(_windows.table, &QAbstractItemView::doubleClicked, this, [this] { openEditWindow(); });
    TableSelection::connectListKeys(_windows.table, this, [this] { openEditWindow(); }, [this] { deleteRecords(); });
    // A sort moves the selection with its records; that is no new choice of record, so nothing is loaded.
    connect(_tableModel, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { _selectionSilenced = true; });
    connect(_tableModel, &QAbstractItemModel::layoutChanged, this, [this] { _selectionSilenced = false; });
    // The form keeps following the record it was loaded from, whatever row a sort gives it.
    connect(_tableModel, &RecordTableModel::sorted, this, [this](const QString &, bool, const QList<int> &oldRows) {
        if (_currentIndex >= 0) {
            const int moved = int(oldRows.indexOf(_currentIndex));
            _currentIndex = moved;
        }
        refresh();
    });

    if (_form) {
        setupComboBoxes();
        connectForm();
        // A new register's form shows the blank values the window file stands for.
        _form->blank();
        blankedForm();
        noteFormHeld();
    }
    // Row 0 first, then the last row shown and selected; an empty register touches no row. A register whose
    // opening stops at row 0 shows its first record.
    if (records().count() > 0)
        selectRowsSilently({0}, 0);
    selectAndShow(deviations().openingShowsLast ? records().count() - 1 : std::min(0, records().count() - 1), true);
}

void RegisterDocument::windowControllerDidLoadNib()
{
    setupToolbars();
    // The edit toolbar takes its height from the window, not from page 1.
    if (_editPages)
        _editPages->resizeToPage(1);
    refresh();
}

void RegisterDocument::goPage(int page)
{
    if (_editPages && _editPages->goTo(page))
        refresh();
}

int RegisterDocument::currentPage() const
{
    return _editPages ? _editPages->currentPage() : 0;
}

void RegisterDocument::openEditWindow()
{
    if (!_windows.edit)
        return;
    // Typing in a window already open reaches its record before another record is loaded over it.
    commitEditing();
    WindowFrames::makeKeyAndOrderFront(_windows.edit);
    const int row = selectedRow();
    if (row >= 0) {
        _currentIndex = row;
        loadCurrent();
        noteFormHeld();
    }
    // Typing goes into the form at once; a field the window left off in keeps the focus.
    if (_editPages)
        _editPages->focusFirstField(true);
}

void RegisterDocument::closeEditWindow()
{
    if (!_windows.edit)
        return;
    _closingEditWindow = true;
    writeBackTyping();
    _windows.edit->close();
    endClosingEditWindow();
}

void RegisterDocument::commitEditing()
{
    // Only an edit window on show can hold typing, and an erased form no longer stands for its record: written
    // over it unasked, the new entry typed there would replace the old one.
    if (!_form || !_windows.edit || !_windows.edit->isVisible() || _erased)
        return;
    if (_currentIndex < 0 || _currentIndex >= records().count())
        return;
    // An untouched form marks nothing, so a save or a close asks nothing more than before; the form is weighed
    // against what it showed once loaded, since a stored value the form corrects is no typing.
    if (_form->touched())
        updateRecord();
}

bool RegisterDocument::holdsTypedEntry() const
{
    return _form && _erased && _form->touched();
}

void RegisterDocument::keepTypedEntry()
{
    if (!holdsTypedEntry())
        return;
    // Where Erase keeps the selection the erased form still stands for its record, as a move or Close writes it;
    // otherwise it stands for none, and becomes the new record Add makes of a typed form.
    if (!deviations().eraseDeselects && _currentIndex >= 0 && _currentIndex < records().count()) {
        updateRecord();
        // Written, the form shows its record again: a later Add starts a blank one.
        _erased = false;
    } else
        addRecord();
}

void RegisterDocument::endClosingEditWindow()
{
    // The focus leaves the window's fields as it hides, after the close itself.
    QTimer::singleShot(0, this, [this] {
        if (_windows.edit)
            _closingEditWindow = false;
    });
}

bool RegisterDocument::eventFilter(QObject *watched, QEvent *event)
{
    // The window's own close box closes as its Close button does: what was typed reaches the record.
    if (watched == _windows.edit && event->type() == QEvent::Close && !_closingEditWindow && windowsLoaded()) {
        writeBackTyping();
        _closingEditWindow = true;
        endClosingEditWindow();
    }
    return Document::eventFilter(watched, event);
}

QList<RecordColumn> RegisterDocument::columnsFrom(std::span<const ColumnSpec> specs, const char *table)
{
    QList<RecordColumn> columns;
    for (const ColumnSpec &s : specs) {
        RecordColumn c(QLatin1String(s.identifier), Strings::localized(s.title, table, "error !"),
                       s.dateFormat ? QString::fromLatin1(s.dateFormat) : QString());
        c.width = s.width;
        columns.append(c);
    }
    return columns;
}

QString RegisterDocument::ratingCellText(qint32 rating)
{
    if (rating < 0 || rating > 5)
        return QString();
    return Strings::localized(QStringLiteral("Cotation %1").arg(rating), QStringLiteral("Main"),
                              QStringLiteral("error !"));
}
