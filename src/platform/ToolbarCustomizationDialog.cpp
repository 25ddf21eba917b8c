/*
 * Edits a toolbar's items on a private copy: _current starts as the toolbar's own identifiers and
 * _allowed as the ones its delegate offers. The edits change _current and then call refreshLists,
 * which rebuilds both list widgets, so a row number in a widget is also an index into the matching
 * identifier list. Nothing is written back to the toolbar here; whoever opened the dialog reads
 * itemIdentifiers() once it is accepted, and after a cancel simply ignores it.
 */
#include "platform/ToolbarCustomizationDialog.h"

#include "platform/Strings.h"
#include "platform/Toolbar.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ToolbarCustomizationDialog::ToolbarCustomizationDialog(Toolbar *toolbar, QWidget *parent)
    : QDialog(parent), _toolbar(toolbar), _current(toolbar->itemIdentifiers())
{
    setWindowTitle(Strings::localized("Customize Toolbar", "Main", "Customize Toolbar"));
    // Without a delegate _allowed stays empty: the palette shows nothing and addItem refuses every
    // identifier.
    if (ToolbarDelegate *delegate = toolbar->delegate())
        _allowed = delegate->toolbarAllowedItemIdentifiers(toolbar);

    _availableList = new QListWidget(this);
    _availableList->setObjectName(QStringLiteral("availableItems"));
    _currentList = new QListWidget(this);
    _currentList->setObjectName(QStringLiteral("currentItems"));

    auto *add = new QPushButton(Strings::localized("Add →", "Main", "Add →"), this);
    auto *remove = new QPushButton(Strings::localized("← Remove", "Main", "← Remove"), this);
    auto *up = new QPushButton(Strings::localized("Move Up", "Main", "Move Up"), this);
    auto *down = new QPushButton(Strings::localized("Move Down", "Main", "Move Down"), this);
    auto *defaults = new QPushButton(Strings::localized("Use Default Set", "Main", "Use Default Set"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Strings::localized("Done", "Main", "Done"));

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton *b : {add, remove, up, down})
        middle->addWidget(b);
    middle->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(Strings::localized("Available items", "Main", "Available items"), this), 0, 0);
    grid->addWidget(new QLabel(Strings::localized("Toolbar", "Main", "Toolbar"), this), 0, 2);
    grid->addWidget(_availableList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(_currentList, 1, 2);
    grid->addWidget(defaults, 2, 0);
    grid->addWidget(buttons, 2, 2);

    // The new item goes right after the selected toolbar row: with row 2 selected it is inserted
    // at 3. With no selection -1 is passed, which addItem takes as the end.
    connect(add, &QPushButton::clicked, this, [this] {
        const int row = _availableList->currentRow();
        if (row >= 0)
            addItem(_allowed.value(row), _currentList->currentRow() < 0 ? -1 : _currentList->currentRow() + 1);
    });
    // currentRow() is -1 when nothing is selected, and removeItemAt ignores that.
    connect(remove, &QPushButton::clicked, this, [this] { removeItemAt(_currentList->currentRow()); });
    // No range check is needed in these two handlers, because moveItem drops impossible moves:
    // Move Up on row 0 asks for row -1 and does nothing.
    connect(up, &QPushButton::clicked, this, [this] {
        const int row = _currentList->currentRow();
        moveItem(row, row - 1);
    });
    connect(down, &QPushButton::clicked, this, [this] {
        const int row = _currentList->currentRow();
        moveItem(row, row + 1);
    });
    connect(defaults, &QPushButton::clicked, this, &ToolbarCustomizationDialog::useDefaultSet);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both list widgets must exist by now, since refreshLists clears and fills them.
    refreshLists();
}

// Goes from the fixed names of the standard items to an item already on the toolbar, then to one
// made by the delegate, and ends with the bare identifier, so a row has some text even for an item
// nobody can describe.
QString ToolbarCustomizationDialog::paletteLabel(const QString &id) const
{
    if (id == Toolbar::separatorItemIdentifier())
        return Strings::localized("Separator", "Main", "Separator");
    if (id == Toolbar::spaceItemIdentifier())
        return Strings::localized("Space", "Main", "Space");
    if (id == Toolbar::flexibleSpaceItemIdentifier())
        return Strings::localized("Flexible Space", "Main", "Flexible Space");
    if (id == Toolbar::customizeItemIdentifier())
        return Strings::localized("Customize", "Main", "Customize");
    if (ToolbarItem *shown = _toolbar->itemWithIdentifier(id))
        return shown->paletteLabel().isEmpty() ? shown->label() : shown->paletteLabel();
    // The item made here is owned by the unique_ptr and destroyed on return; only its label
    // outlives it.
    if (ToolbarDelegate *delegate = _toolbar->delegate()) {
        // Not inserted: the owner makes the item only so that the palette can name it.
        if (std::unique_ptr<ToolbarItem> item = delegate->toolbarItemForIdentifier(_toolbar, id, false))
            return item->paletteLabel().isEmpty() ? item->label() : item->paletteLabel();
    }
    return id;
}

bool ToolbarCustomizationDialog::addItem(const QString &id, int index)
{
    if (id.isEmpty() || !_allowed.contains(id))
        return false;
    // Standard items such as spaces and separators may repeat; another item may be in the list
    // only once.
    if (!Toolbar::isStandardItemIdentifier(id) && _current.contains(id))
        return false;
    // An index out of range means the end: with three items, both -1 and 7 become 3. An index
    // equal to the size is valid and also appends.
    if (index < 0 || index > _current.size())
        index = int(_current.size());
    _current.insert(index, id);
    refreshLists();
    // The rebuild has dropped the selection. Selecting the new row makes a second Add land after
    // this item.
    _currentList->setCurrentRow(index);
    return true;
}

void ToolbarCustomizationDialog::removeItemAt(int index)
{
    // QList::removeAt requires a valid index, so -1 for no selection has to stop here.
    if (index < 0 || index >= _current.size())
        return;
    _current.removeAt(index);
    refreshLists();
}

void ToolbarCustomizationDialog::moveItem(int from, int to)
{
    if (from < 0 || from >= _current.size() || to < 0 || to >= _current.size() || from == to)
        return;
    // QList::move takes the final position: moving 0 to 2 in a, b, c gives b, c, a. So the same
    // number selects the moved item below.
    _current.move(from, to);
    refreshLists();
    _currentList->setCurrentRow(to);
}

void ToolbarCustomizationDialog::useDefaultSet()
{
    // The default set replaces the whole list and is not filtered through _allowed. Without a
    // delegate the current items stay.
    if (ToolbarDelegate *delegate = _toolbar->delegate())
        _current = delegate->toolbarDefaultItemIdentifiers(_toolbar);
    refreshLists();
}

// Must run after each change to _current, or the rows would no longer match the indexes the
// buttons pass on. Clearing also loses the selection, which callers restore if they need it.
void ToolbarCustomizationDialog::refreshLists()
{
    _availableList->clear();
    for (const QString &id : std::as_const(_allowed))
        _availableList->addItem(paletteLabel(id));
    _currentList->clear();
    for (const QString &id : std::as_const(_current))
        _currentList->addItem(paletteLabel(id));
}
