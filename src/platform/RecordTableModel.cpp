#include "platform/RecordTableModel.h"

#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QTableView>

RecordTableModel::RecordTableModel(std::unique_ptr<RecordArrayAccess> records, QObject *parent)
    : QAbstractTableModel(parent), _records(std::move(records)), _rowCount(_records ? _records->count() : 0)
{
}

RecordTableModel::~RecordTableModel() = default;

void RecordTableModel::setColumns(const QList<RecordColumn> &columns)
{
    // A reset makes views drop their selection and current cell. Sort directions stay stored, as
    // they are kept by identifier.
    beginResetModel();
    _layout = columns;
    _shown = columns;
    _rowCount = _records->count();
    endResetModel();
}

QStringList RecordTableModel::shownColumnIdentifiers() const
{
    QStringList ids;
    for (const RecordColumn &c : _shown)
        ids.append(c.identifier);
    return ids;
}

int RecordTableModel::columnForIdentifier(const QString &identifier) const
{
    for (int i = 0; i < _shown.size(); ++i)
        if (_shown[i].identifier == identifier)
            return i;
    return -1;
}

QString RecordTableModel::identifierForColumn(int column) const
{
    return column >= 0 && column < _shown.size() ? _shown[column].identifier : QString();
}

void RecordTableModel::setColumnVisible(const QString &identifier, bool visible)
{
    const int shownAt = columnForIdentifier(identifier);
    if (!visible) {
        if (shownAt < 0)
            return;
        beginRemoveColumns({}, shownAt, shownAt);
        _shown.removeAt(shownAt);
        endRemoveColumns();
        return;
    }
    if (shownAt >= 0)
        return;
    // The layout position i when at least i columns are shown; otherwise at the end.
    int layoutAt = -1;
    // Searching from the end means that the later of two layout columns with the same identifier
    // is the one inserted.
    for (int i = int(_layout.size()) - 1; i >= 0; --i) {
        if (_layout[i].identifier == identifier) {
            layoutAt = i;
            break;
        }
    }
    if (layoutAt < 0)
        return;
    const int n = int(_shown.size());
    // With layout A B C D and only C hidden, three columns are shown and C returns at 2. With B
    // and C hidden, only two are shown, so C goes to the end: A D C.
    const int at = n > layoutAt ? layoutAt : n;
    beginInsertColumns({}, at, at);
    _shown.insert(at, _layout[layoutAt]);
    endInsertColumns();
}

void RecordTableModel::clickColumn(const QString &identifier)
{
    const int column = columnForIdentifier(identifier);
    if (column < 0)
        return;
    // The first click on a column sorts descending and stores nothing; a second in a row flips to
    // ascending and stores it, a third stores descending. Coming back from another column uses the
    // stored direction without flipping it.
    bool ascending = _ascending.value(identifier, false);
    if (identifier == _lastSorted) {
        ascending = !ascending;
        _ascending.insert(identifier, ascending);
    } else {
        _lastSorted = identifier;
    }
    const RecordColumn &c = _shown[column];
    sortByKey(c.sortKey.isEmpty() ? c.identifier : c.sortKey, ascending);
    // This only moves the arrow, because attach turned the view's own sorting off.
    if (_view)
        _view->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

std::optional<bool> RecordTableModel::storedDirection(const QString &identifier) const
{
    const auto it = _ascending.constFind(identifier);
    // Empty until the column has been clicked twice in a row, since only a flip stores a
    // direction.
    return it == _ascending.constEnd() ? std::nullopt : std::optional<bool>(*it);
}

void RecordTableModel::sortByKey(const QString &key, bool ascending)
{
    // This must come before the persistent indexes are read: selection models and views may create
    // theirs in answer to the signal, and those would otherwise miss the move.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    const QList<int> oldRows = _records->sortByKey(key, ascending);
    // Selections and current cells follow their records to the new rows.
    QList<int> newRowOf(oldRows.size());
    // Inverts the sort's answer. If oldRows is 2, 0, 1, then newRowOf becomes 1, 2, 0, and a
    // selection on old row 2 moves to row 0.
    for (int newRow = 0; newRow < oldRows.size(); ++newRow)
        newRowOf[oldRows[newRow]] = newRow;
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) {
        const int row = index.row();
        after.append(row >= 0 && row < newRowOf.size() ? createIndex(newRowOf[row], index.column())
                                                        : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sent last, when array and indexes agree again, so a listener can reorder its own per-row
    // data by oldRows.
    emit sorted(key, ascending, oldRows);
}

void RecordTableModel::reloadData()
{
    // Only the difference at the end is announced. Going from 5 rows to 3 removes rows 3 and 4,
    // and a selection on rows 0 to 2 survives by position, even if other records now stand there.
    const int now = _records->count();
    if (now > _rowCount) {
        beginInsertRows({}, _rowCount, now - 1);
        _rowCount = now;
        endInsertRows();
    } else if (now < _rowCount) {
        beginRemoveRows({}, now, _rowCount - 1);
        _rowCount = now;
        endRemoveRows();
    }
    // Any surviving row may hold new values, so all are redrawn. An empty table has no valid
    // corner indexes to send.
    if (_rowCount > 0 && !_shown.isEmpty())
        emit dataChanged(index(0, 0), index(_rowCount - 1, int(_shown.size()) - 1));
}

void RecordTableModel::removeRecords(const QList<int> &rows)
{
    const QList<RowRun> runs = RowRuns::of(rows, _records->count());
    if (runs.isEmpty())
        return;
    // The rows announced must be the rows the views know.
    if (_rowCount != _records->count())
        reloadData();
    if (runs.size() > RowRuns::kMostAnnounced) {
        beginResetModel();
        _records->removeRuns(runs);
        _rowCount = _records->count();
        endResetModel();
        return;
    }
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        beginRemoveRows({}, it->first, it->last);
        _records->removeRuns({*it});
        _rowCount = _records->count();
        endRemoveRows();
    }
}

void RecordTableModel::setDropHandling(const QStringList &types, DropHandler validate, DropHandler accept)
{
    _dropTypes = types;
    _validateDrop = std::move(validate);
    _acceptDrop = std::move(accept);
    // With no view yet, attach makes these settings from _dropTypes later.
    if (_view) {
        _view->setAcceptDrops(!_dropTypes.isEmpty());
        _view->setDragDropMode(_dropTypes.isEmpty() ? QAbstractItemView::NoDragDrop : QAbstractItemView::DropOnly);
    }
}

Qt::DropActions RecordTableModel::supportedDropActions() const
{
    return _dropTypes.isEmpty() ? Qt::IgnoreAction : Qt::CopyAction;
}

namespace {
// A drop on a cell goes above that cell's row; a drop past the rows goes after the last one.
int dropRow(int row, const QModelIndex &parent, int count)
{
    // Qt gives row -1 for a drop on a cell, with the cell as parent, and for one on empty space,
    // with no parent. With 4 rows, a drop on row 2 gives 2 and one below the rows gives 4.
    if (row >= 0)
        return row;
    return parent.isValid() ? parent.row() : count;
}
} // namespace

bool RecordTableModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                       const QModelIndex &parent) const
{
    if (!data || !_validateDrop)
        return false;
    bool offered = false;
    for (const QString &type : _dropTypes)
        offered = offered || data->hasFormat(type);
    return offered && _validateDrop(data, dropRow(row, parent, _rowCount));
}

bool RecordTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent)
{
    // Validation runs again at the drop itself, so the accept handler gets only data that the
    // validate handler has just agreed to.
    if (!canDropMimeData(data, action, row, column, parent) || !_acceptDrop)
        return false;
    return _acceptDrop(data, dropRow(row, parent, _rowCount));
}

void RecordTableModel::attach(QTableView *view)
{
    _view = view;
    view->setModel(this);
    view->setSortingEnabled(false);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::DescendingOrder);   // no order shown before the first click
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { clickColumn(identifierForColumn(section)); });
    if (!_dropTypes.isEmpty()) {
        view->setAcceptDrops(true);
        view->setDragDropMode(QAbstractItemView::DropOnly);
        view->setDropIndicatorShown(true);
    }
    for (int i = 0; i < _shown.size(); ++i)
        if (_shown[i].width > 0)
            setColumnWidthFittingTitle(view, i, _shown[i].width);
}

void RecordTableModel::setColumnWidthFittingTitle(QTableView *view, int column, int width)
{
    QHeaderView *header = view->horizontalHeader();
    header->resizeSection(column, std::max(width, header->sectionSizeHint(column)));
}

// Returns the announced count, not the array's live one, so views see it change only between the
// begin and end calls.
int RecordTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : _rowCount; }

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant RecordTableModel::cellValue(int row, const RecordColumn &column) const
{
    // A provider replaces the record's value for editing as well as display, while setData still
    // writes to the record.
    return _cellValue ? _cellValue(row, column.identifier) : _records->value(row, column.identifier);
}

CellAppearance RecordTableModel::appearance(int row, const RecordColumn &column) const
{
    CellAppearance a;
    if (_cellAppearance)
        _cellAppearance(row, column.identifier, a);
    return a;
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    // The array may have shrunk before reloadData ran, so the row is checked against the live
    // count too.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.row() >= _records->count())
        return {};
    const RecordColumn &column = _shown[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant v = cellValue(index.row(), column);
        const int type = v.typeId();
        // Images are left to DecorationRole; here they would be treated as text.
        if (type == QMetaType::QIcon || type == QMetaType::QPixmap || type == QMetaType::QImage)
            return {};
        // Only display gets formatted text in local time; an editor receives the date value
        // itself.
        if (type == QMetaType::QDateTime && role == Qt::DisplayRole) {
            const QDateTime when = v.toDateTime();
            if (!when.isValid())
                return QString();
            return column.dateFormat.isEmpty() ? when.toLocalTime().toString(Qt::ISODate)
                                               : when.toLocalTime().toString(column.dateFormat);
        }
        return v;
    }
    case Qt::DecorationRole: {
        const QVariant v = cellValue(index.row(), column);
        const int type = v.typeId();
        if (type == QMetaType::QIcon || type == QMetaType::QPixmap || type == QMetaType::QImage)
            return v;
        return {};
    }
    case Qt::FontRole:
        // The provider runs afresh for each appearance role asked for, so one cell can call it
        // several times per drawing.
        if (const CellAppearance a = appearance(index.row(), column); a.font)
            return *a.font;
        return {};
    case Qt::BackgroundRole:
        if (const CellAppearance a = appearance(index.row(), column); a.background && a.background->isValid())
            return *a.background;
        return {};
    case Qt::ForegroundRole:
        if (const CellAppearance a = appearance(index.row(), column); a.textColor)
            return *a.textColor;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

bool RecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const RecordColumn &column = _shown[index.column()];
    // A column that is not editable never reaches the record, and a refused value sends no
    // signals.
    if (!column.editable || !_records->setValue(index.row(), column.identifier, value))
        return false;
    emit dataChanged(index, index);
    emit cellEdited(index.row(), column.identifier);
    return true;
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers get the base class's numbers, counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= _shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return _shown[section].title;
    return {};
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < _shown.size() && _shown[index.column()].editable)
        f |= Qt::ItemIsEditable;
    // Set for the invalid index too, which lets the view take drops on the space below the rows.
    if (!_dropTypes.isEmpty())
        f |= Qt::ItemIsDropEnabled;
    return f;
}
