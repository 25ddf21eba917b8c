// Logbook document: dive list: columns, colours, sort, find.
#include "logbook/Carnet.h"

#include "logbook/CarnetTableModel.h"
#include "platform/Defaults.h"
#include "platform/RecordTableModel.h"
#include "platform/Strings.h"
#include "platform/TableSelection.h"
#include "platform/TextFormat.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <algorithm>

void Carnet::setupTableView()
{
    _tableModel = new CarnetTableModel(_carnet, this);
    _plongeesTableView->setModel(_tableModel);
    _plongeesTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _plongeesTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _plongeesTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _plongeesTableView->setSortingEnabled(false);   // a header click sorts the array itself, below
    _plongeesTableView->setWordWrap(false);
    _plongeesTableView->verticalHeader()->hide();
    QHeaderView *header = _plongeesTableView->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // Widths of the layout, in column order: words and places wide, marks narrow.
    const int widths[] = {50, 90, 140, 140, 60, 75, 65, 65, 110, 105, 95, 55, 55, 95, 65};
    static_assert(std::size(widths) == 15);
    for (int i = 0; i < int(std::size(widths)); ++i)
        RecordTableModel::setColumnWidthFittingTitle(_plongeesTableView, i, widths[i]);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { tableViewDidClickTableColumn(section); });
    connect(_plongeesTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!_selectionSilenced)
            changementSelectionMaTableView();
    });
    // A click on the row already selected changes no selection, yet still reloads its dive.
    connect(_plongeesTableView, &QAbstractItemView::clicked, this, [this] { handlePlongeeClick(); });
    connect(_plongeesTableView, &QAbstractItemView::doubleClicked, this, [this] { openEditWindow(); });
    TableSelection::connectListKeys(_plongeesTableView, this, [this] { openEditWindow(); }, [this] { deleteDive(); });

    findMenu = new QMenu(searchField);
    struct FindItem {
        const char *key;
        const char *property;
        void (Carnet::*action)();
    };
    const FindItem items[] = {
        {"Find in boats", "bateau", &Carnet::findInBateaux},
        {"Find in wrecks", "epaves", &Carnet::findInEpaves},
        {"Find in notes", "notes", &Carnet::findInNotes},
        {"Find in computers", "ordinateur", &Carnet::findInOrdinateurs},
        {"Find in buddies", "partenaires", &Carnet::findInPartenaires},
    };
    // The item chosen last is where Return looks; the menu ticks it and the empty field names it.
    auto *chosen = new QActionGroup(findMenu);
    for (const FindItem &item : items) {
        QAction *a = findMenu->addAction(Strings::localized(item.key, "Carnet", "error !"));
        a->setCheckable(true);
        chosen->addAction(a);
        const QString property = QLatin1String(item.property);
        if (property == _findProperty) {
            a->setChecked(true);
            searchField->setPlaceholderText(a->text());
        }
        connect(a, &QAction::triggered, this, [this, a, property, action = item.action] {
            _findProperty = property;
            searchField->setPlaceholderText(a->text());
            (this->*action)();
        });
    }
    connect(searchField, &QLineEdit::returnPressed, this, [this] { findTextWithField(_findProperty); });
    // The search field's menu holds the five places to look in; it opens from the field's own button.
    QAction *menuButton = searchField->addAction(QIcon(QStringLiteral(":/images/loupe.png")),
                                                 QLineEdit::LeadingPosition);
    menuButton->setObjectName(QStringLiteral("findMenuButton"));
    menuButton->setText(Strings::localized("Find", "Carnet", "error !"));
    connect(menuButton, &QAction::triggered, this, [this] {
        findMenu->popup(searchField->mapToGlobal(QPoint(0, searchField->height())));
    });
    searchField->setClearButtonEnabled(true);

    setupDiveNavigation();
    setupComboBoxes();
    displayColumnsInTableView();
}

void Carnet::displayColumnsInTableView()
{
    const Defaults &defaults = Defaults::standard();
    for (const DiveColumn &c : DiveColumns::all())
        setColumn(QLatin1String(c.key), defaults.boolForKey(c.visibilityKey));
}

// Every column of the layout stays in the model, so a column shown again takes its layout place back.
void Carnet::setColumn(const QString &identifier, bool visible)
{
    const int section = DiveColumns::indexOf(identifier);
    if (section >= 0 && _plongeesTableView)
        _plongeesTableView->setColumnHidden(section, !visible);
}

void Carnet::reloadTable()
{
    if (_tableModel)
        _tableModel->reload();
}

void Carnet::tableViewDidClickTableColumn(int section)
{
    if (section < 0 || section >= int(DiveColumns::all().size()))
        return;
    const DiveColumn &column = DiveColumns::all()[size_t(section)];
    const bool ascending =
        DiveColumns::clickSortDirection(_ascendingDirection, _idColonne, QLatin1String(column.key));
    sortDives(column, ascending);
    QHeaderView *header = _plongeesTableView->horizontalHeader();
    header->setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    header->setSortIndicatorShown(true);
}

void Carnet::sortDives(const DiveColumn &column, bool ascending)
{
    const std::vector<int> order = DiveColumns::sortedOrder(_carnet, column, ascending);
    std::vector<int> newRow(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRow[size_t(order[i])] = int(i);

    _tableModel->beginReorder();
    // Follow the permutation's cycles in place: each dive moves once, and no second array is made.
    std::vector<bool> placed(order.size(), false);
    changeDives([&](QList<Plongee> &dives) {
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
    // The form still holds the dive it was loaded from: follow that dive to its new row, so that the next
    // update writes into the same record. The selected rows follow their dives in the model.
    if (_currentIndex >= 0 && size_t(_currentIndex) < newRow.size())
        _currentIndex = newRow[size_t(_currentIndex)];
    _tableModel->endReorder(order);

    if (_currentIndex >= 0) {
        auto *sm = _plongeesTableView->selectionModel();
        _selectionSilenced = true;
        sm->setCurrentIndex(_tableModel->index(_currentIndex, 0), QItemSelectionModel::NoUpdate);
        if (!sm->isRowSelected(_currentIndex, {}))
            sm->select(_tableModel->index(_currentIndex, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        _selectionSilenced = false;
        _plongeesTableView->scrollTo(_tableModel->index(_currentIndex, 0));
    }
}

int Carnet::selectedRow() const
{
    return TableSelection::selectedRow(_plongeesTableView ? _plongeesTableView->selectionModel() : nullptr);
}

QList<int> Carnet::selectedRows() const
{
    return TableSelection::selectedRows(_plongeesTableView ? _plongeesTableView->selectionModel() : nullptr);
}

void Carnet::selectRowsSilently(const QList<int> &rows, int current)
{
    _selectionSilenced = true;
    TableSelection::selectRows(_plongeesTableView, rows, current);
    _selectionSilenced = false;
}

void Carnet::changementSelectionMaTableView()
{
    // Leaving a dive keeps what was typed into it, as the moves to the previous and next dive do.
    commitEditing();
    _currentIndex = selectedRow();
    if (_currentIndex < 0)
        return;
    editFields();
    updateUI();
    noteFormAsLoaded();
}

void Carnet::handlePlongeeClick() { changementSelectionMaTableView(); }

void Carnet::findTextWithField(const QString &property)
{
    const QList<int> rows = DiveColumns::findDives(_carnet, property, searchField ? searchField->text() : QString());
    // One selection change for the whole result: the form loads the last dive found, once.
    selectRowsSilently(rows, rows.isEmpty() ? -1 : rows.last());
    changementSelectionMaTableView();
    if (foundDivesField) {
        foundDivesField->setText(rows.size() == 1
                                     ? Strings::localized("One dive found", "Carnet", "error !")
                                     : TextFormat::format(Strings::localized("Found dives", "Carnet", "error !"),
                                                          {qint64(rows.size())}));
    }
}

void Carnet::clearListSelection()
{
    if (!_plongeesTableView)
        return;
    const int formDive = _currentIndex;
    _plongeesTableView->clearSelection();
    _currentIndex = formDive;
}

void Carnet::clearFoundDives()
{
    if (foundDivesField)
        foundDivesField->clear();
}

void Carnet::findInBateaux() { findTextWithField(QStringLiteral("bateau")); }
void Carnet::findInEpaves() { findTextWithField(QStringLiteral("epaves")); }
void Carnet::findInNotes() { findTextWithField(QStringLiteral("notes")); }
void Carnet::findInOrdinateurs() { findTextWithField(QStringLiteral("ordinateur")); }
void Carnet::findInPartenaires() { findTextWithField(QStringLiteral("partenaires")); }
