// The logbook's list window: columns, colours, sort, find, selection.
#include "logbook/CarnetList.h"

#include "logbook/Carnet.h"

#include "logbook/CarnetTableModel.h"
#include "platform/Defaults.h"
#include "platform/RecordTableModel.h"
#include "platform/Strings.h"
#include "platform/TableSelection.h"
#include "platform/TextFormat.h"

#include "ui_Carnet.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <algorithm>

// Shows the dives in a table and handles sorting, column display, selection and text search. It
// does not load dives into the form: it emits signals, and the form reacts. A sort reorders the
// logbook's own array through changeDives, so a row number is also an index into the dives.
// _selectionSilenced separates selection changes made by code from those made by the user.
// setupTableView must run before any sort, search or selection from code, as these use the view or
// the model directly.
CarnetList::CarnetList(Carnet &carnet) : QObject(&carnet), _carnet(carnet) {}

void CarnetList::setupTableView(Ui::Carnet &ui)
{
    _view = ui._plongeesTableView;
    _stateField = ui.stateField;
    _searchView = ui.searchView;
    _searchField = ui.searchField;
    _foundDivesField = ui.foundDivesField;
    _tableModel = new CarnetTableModel(_carnet.carnet(), this);
    // setModel gives the view a new selection model, so the selectionChanged connection below has
    // to come after it.
    _view->setModel(_tableModel);
    _view->setSelectionBehavior(QAbstractItemView::SelectRows);
    _view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _view->setSortingEnabled(false);   // a header click sorts the array itself, below
    _view->setWordWrap(false);
    _view->verticalHeader()->hide();
    QHeaderView *header = _view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // Widths of the layout, in column order: words and places wide, marks narrow.
    const int widths[] = {50, 90, 140, 140, 60, 75, 65, 65, 110, 105, 95, 55, 55, 95, 65};
    // Stops the build if a width is added or dropped by mistake. The position in the array is the
    // column's section number, so a new column needs its width at the same place.
    static_assert(std::size(widths) == 15);
    for (int i = 0; i < int(std::size(widths)); ++i)
        RecordTableModel::setColumnWidthFittingTitle(_view, i, widths[i]);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { tableViewDidClickTableColumn(section); });
    // Pressing another row changes the selection, and the release then emits clicked as well, so
    // diveChosen can arrive twice for one click. Whoever listens must cope with the same dive
    // chosen again.
    connect(_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!_selectionSilenced)
            changementSelectionMaTableView();
    });
    // A click on the row already selected changes no selection, yet still reloads its dive.
    connect(_view, &QAbstractItemView::clicked, this, [this] { handlePlongeeClick(); });
    connect(_view, &QAbstractItemView::doubleClicked, this, [this] { emit openRequested(); });
    TableSelection::connectListKeys(_view, this, [this] { emit openRequested(); }, [this] { emit deleteRequested(); });

    _findMenu = new QMenu(_searchField);
    struct FindItem {
        const char *key;
        const char *property;
        void (CarnetList::*action)();
    };
    const FindItem items[] = {
        {"Find in boats", "bateau", &CarnetList::findInBateaux},
        {"Find in wrecks", "epaves", &CarnetList::findInEpaves},
        {"Find in notes", "notes", &CarnetList::findInNotes},
        {"Find in computers", "ordinateur", &CarnetList::findInOrdinateurs},
        {"Find in buddies", "partenaires", &CarnetList::findInPartenaires},
    };
    // The item chosen last is where Return looks; the menu ticks it and the empty field names it.
    auto *chosen = new QActionGroup(_findMenu);
    // Each title is bound to the property it searches. When _findProperty matches none of them, no
    // item is ticked and the placeholder is left alone.
    for (const FindItem &item : items) {
        QAction *a = _findMenu->addAction(Strings::localized(item.key, "Carnet", "error !"));
        a->setCheckable(true);
        chosen->addAction(a);
        const QString property = QLatin1String(item.property);
        if (property == _findProperty) {
            a->setChecked(true);
            _searchField->setPlaceholderText(a->text());
        }
        // property and the member pointer are captured by value, as items and item are gone once
        // setup returns. triggered also fires for the item already ticked, so choosing it again
        // repeats the search; setChecked above does not fire it.
        connect(a, &QAction::triggered, this, [this, a, property, action = item.action] {
            _findProperty = property;
            _searchField->setPlaceholderText(a->text());
            (this->*action)();
        });
    }
    // _findProperty is read when Return is pressed, so the latest menu choice counts.
    connect(_searchField, &QLineEdit::returnPressed, this, [this] { findTextWithField(_findProperty); });
    // The search field's menu holds the five places to look in; it opens from the field's own button.
    QAction *menuButton = _searchField->addAction(QIcon(QStringLiteral(":/images/loupe.png")),
                                                 QLineEdit::LeadingPosition);
    menuButton->setObjectName(QStringLiteral("findMenuButton"));
    menuButton->setText(Strings::localized("Find", "Carnet", "error !"));
    connect(menuButton, &QAction::triggered, this, [this] {
        _findMenu->popup(_searchField->mapToGlobal(QPoint(0, _searchField->height())));
    });
    _searchField->setClearButtonEnabled(true);

    _ascendingDirection.clear();
    displayColumnsInTableView();
}

// Reads the preferences afresh at each call, so calling it again applies a changed visibility.
void CarnetList::displayColumnsInTableView()
{
    const Defaults &defaults = Defaults::standard();
    for (const DiveColumn &c : DiveColumns::all())
        setColumn(QLatin1String(c.key), defaults.boolForKey(c.visibilityKey));
}

// Every column of the layout stays in the model, so a column shown again takes its layout place back.
void CarnetList::setColumn(const QString &identifier, bool visible)
{
    // An identifier with a negative index, or a call before the view is set, changes nothing.
    const int section = DiveColumns::indexOf(identifier);
    if (section >= 0 && _view)
        _view->setColumnHidden(section, !visible);
}

void CarnetList::reloadTable()
{
    if (_tableModel)
        _tableModel->reload();
}

void CarnetList::tableViewDidClickTableColumn(int section)
{
    if (section < 0 || section >= int(DiveColumns::all().size()))
        return;
    // The header section is used directly as an index into DiveColumns::all(), so the model's
    // columns must keep the same order. Hiding a column does not shift the numbers.
    const DiveColumn &column = DiveColumns::all()[size_t(section)];
    const bool ascending =
        DiveColumns::clickSortDirection(_ascendingDirection, _idColonne, QLatin1String(column.key));
    sortDives(column, ascending);
    QHeaderView *header = _view->horizontalHeader();
    // Draws the arrow only: sorting is disabled on the view, so this does not sort a second time.
    header->setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    header->setSortIndicatorShown(true);
}

// order[i] is the old row of the dive that goes to row i; newRow is its inverse, from old row to
// new. For A B C D with order {2, 0, 1, 3}, the result is C A B D and newRow is {1, 2, 0, 3}.
void CarnetList::sortDives(const DiveColumn &column, bool ascending)
{
    const std::vector<int> order = DiveColumns::sortedOrder(_carnet.carnet(), column, ascending);
    std::vector<int> newRow(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRow[size_t(order[i])] = int(i);

    _tableModel->beginReorder();
    // Follow the permutation's cycles in place: each dive moves once, and no second array is made.
    std::vector<bool> placed(order.size(), false);
    _carnet.changeDives([&](QList<Plongee> &dives) {
        // With that order, start 0 holds A, moves C to row 0 and B to row 2, then puts A in row 1
        // and closes the cycle. Rows 1 and 2 are then skipped, and D is put back where it was.
        // order must be a true permutation: with a repeated row, a cycle might never return to
        // start and the loop would not end.
        for (size_t start = 0; start < order.size(); ++start) {
            if (placed[start])
                continue;
            Plongee held = std::move(dives[qsizetype(start)]);
            size_t j = start;
            for (;;) {
                placed[j] = true;
                const size_t from = size_t(order[j]);
                if (from == start) {
                    dives[qsizetype(j)] = std::move(held);
                    break;
                }
                dives[qsizetype(j)] = std::move(dives[qsizetype(from)]);
                j = from;
            }
        }
    });
    // The form still holds the dive it was loaded from: it follows that dive to its new row, so that the next
    // update writes into the same record. The selected rows follow their dives in the model.
    emit divesReordered(newRow);
    _tableModel->endReorder(order);
    // Last, because the form answers with keepRowShown, which needs the model's new rows in place.
    emit reorderEnded();
}

// Makes the form's row current and visible after a sort. The selection is kept, and the row is
// added to it only if it is not selected yet. A row of -1, for a form with no dive, does nothing.
void CarnetList::keepRowShown(int row)
{
    if (row < 0 || !_tableModel)
        return;
    auto *sm = _view->selectionModel();
    // Silenced so that selecting the row does not reload the dive over what is being typed. The
    // flag is a plain bool: silenced sections must not be nested, since the inner one would end
    // the silence early.
    _selectionSilenced = true;
    sm->setCurrentIndex(_tableModel->index(row, 0), QItemSelectionModel::NoUpdate);
    if (!sm->isRowSelected(row, {}))
        sm->select(_tableModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    _selectionSilenced = false;
    _view->scrollTo(_tableModel->index(row, 0));
}

int CarnetList::selectedRow() const
{
    return TableSelection::selectedRow(_view ? _view->selectionModel() : nullptr);
}

QList<int> CarnetList::selectedRows() const
{
    return TableSelection::selectedRows(_view ? _view->selectionModel() : nullptr);
}

void CarnetList::selectRowsSilently(const QList<int> &rows, int current)
{
    _selectionSilenced = true;
    TableSelection::selectRows(_view, rows, current);
    _selectionSilenced = false;
}

// The signal carries no row, so a listener has to ask the list what is selected.
void CarnetList::changementSelectionMaTableView()
{
    emit diveChosen();
}

void CarnetList::handlePlongeeClick() { changementSelectionMaTableView(); }

// Rows 2, 5 and 9 found make 9 the current row, emit diveChosen once and show a count of 3. With
// no match the current row is -1, diveChosen is still emitted, and the plural text is used with 0.
void CarnetList::findTextWithField(const QString &property)
{
    const QList<int> rows = DiveColumns::findDives(_carnet.carnet(), property, _searchField ? _searchField->text() : QString());
    // One selection change for the whole result: the form loads the last dive found, once.
    selectRowsSilently(rows, rows.isEmpty() ? -1 : rows.last());
    changementSelectionMaTableView();
    if (_foundDivesField) {
        _foundDivesField->setText(rows.size() == 1
                                     ? Strings::localized("One dive found", "Carnet", "error !")
                                     : TextFormat::format(Strings::localized("Found dives", "Carnet", "error !"),
                                                          {qint64(rows.size())}));
    }
}

// Does nothing until setupTableView has set the field.
void CarnetList::showState(const QString &text)
{
    if (_stateField)
        _stateField->setText(text);
}

void CarnetList::clearFoundDives()
{
    if (_foundDivesField)
        _foundDivesField->clear();
}

// These five search one fixed property and leave _findProperty alone; the menu sets it before
// calling them.
void CarnetList::findInBateaux() { findTextWithField(QStringLiteral("bateau")); }
void CarnetList::findInEpaves() { findTextWithField(QStringLiteral("epaves")); }
void CarnetList::findInNotes() { findTextWithField(QStringLiteral("notes")); }
void CarnetList::findInOrdinateurs() { findTextWithField(QStringLiteral("ordinateur")); }
void CarnetList::findInPartenaires() { findTextWithField(QStringLiteral("partenaires")); }
