// The dive table's model: cell text, mark images and colours from the column table.
#include "logbook/CarnetTableModel.h"

#include "platform/Strings.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QIcon>

namespace {

// Answers the table view's requests from the logbook's own array. data() picks the dive by row and
// the column entry by section, takes the text from the entry, and asks the shared colour rules
// afresh for font, background and foreground. The row count is kept apart from the array's size,
// so that a change in size can be announced between Qt's begin and end calls. reload() follows a
// change already made to the array, while removeRuns() and the beginReorder()/endReorder() pair
// enclose the change itself. Icons and column keys are cached for the life of the program.
QIcon markIcon(const QString &name)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(name);
    if (it == icons.end())
        it = icons.insert(name, QIcon(QStringLiteral(":/images/%1.png").arg(name)));
    return *it;
}

// Column keys as text, made once: the colour rules compare them for every drawn cell.
const QString &keyText(int section)
{
    // Same order as the column table, so one section number serves both. The list is static, which
    // keeps the returned reference valid.
    static const QList<QString> keys = [] {
        QList<QString> k;
        for (const DiveColumn &c : DiveColumns::all())
            k.append(QString::fromLatin1(c.key));
        return k;
    }();
    return keys[section];
}

} // namespace

CarnetTableModel::CarnetTableModel(const QList<Plongee> &dives, QObject *parent)
    : QAbstractTableModel(parent), _dives(dives), _prefs(DiveTablePrefs::fromDefaults()), _rowCount(int(dives.size()))
{
}

int CarnetTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : _rowCount; }

int CarnetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(DiveColumns::all().size());
}

QVariant CarnetTableModel::data(const QModelIndex &index, int role) const
{
    // checkIndex tests against the announced row count. The last test covers an array that has
    // already shrunk while _rowCount still holds the old number.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid) || index.row() >= _dives.size())
        return {};
    const Plongee &dive = _dives[index.row()];
    const DiveColumn &c = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return c.text(dive, _prefs);
    case Qt::DecorationRole: {
        if (qstrcmp(c.key, "inoubliable") != 0)
            return {};
        const QString name = DiveColumns::markImage(dive.inoubliable);
        return name.isNull() ? QVariant() : QVariant(markIcon(name));
    }
    case Qt::FontRole:
        if (DiveColumns::cellAppearance(dive, keyText(index.column()), _prefs).bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole: {
        const DiveCellAppearance a = DiveColumns::cellAppearance(dive, keyText(index.column()), _prefs);
        return a.background ? QVariant(QBrush(*a.background)) : QVariant();
    }
    case Qt::ForegroundRole: {
        // Ordinary text on the list's own background is left to the view's palette (and to black on paper).
        const DiveCellAppearance a = DiveColumns::cellAppearance(dive, keyText(index.column()), _prefs);
        if (!a.text && !a.background)
            return {};
        return QBrush(a.textColour(QColor(Qt::black)));
    }
    default:
        return {};
    }
}

QVariant CarnetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return Strings::localized(DiveColumns::all()[size_t(section)].titleKey, "Carnet", "error !");
    return {};
}

Qt::ItemFlags CarnetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void CarnetTableModel::reload()
{
    _prefs = DiveTablePrefs::fromDefaults();
    const int n = int(_dives.size());
    // Growth and shrinkage are announced at the end of the table, wherever the array really
    // changed: from 5 rows to 8 inserts rows 5 to 7, from 5 to 3 removes rows 3 and 4. The
    // dataChanged below then refreshes the cells that kept their row.
    if (n > _rowCount) {
        beginInsertRows({}, _rowCount, n - 1);
        _rowCount = n;
        endInsertRows();
    } else if (n < _rowCount) {
        beginRemoveRows({}, n, _rowCount - 1);
        _rowCount = n;
        endRemoveRows();
    }
    if (n > 0)
        emit dataChanged(index(0, 0), index(n - 1, columnCount() - 1));
}

void CarnetTableModel::removeRuns(const QList<RowRun> &runs,
                                  const std::function<void(const QList<RowRun> &)> &removeFromArray)
{
    if (runs.isEmpty())
        return;
    // The rows announced must be the rows the views know.
    if (_rowCount != _dives.size())
        reload();
    if (runs.size() > RowRuns::kMostAnnounced) {
        beginResetModel();
        removeFromArray(runs);
        _rowCount = int(_dives.size());
        endResetModel();
        return;
    }
    // Last run first, so the rows of the runs still to come stay right. With runs 2-3 and 7-8,
    // removing 2-3 first would move the other to 5-6.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        beginRemoveRows({}, it->first, it->last);
        removeFromArray({*it});
        _rowCount = int(_dives.size());
        endRemoveRows();
    }
}

// Must be called before the array is reordered, as Qt lets views save their persistent indexes on
// this signal.
void CarnetTableModel::beginReorder() { emit layoutAboutToBeChanged({}, VerticalSortHint); }

void CarnetTableModel::endReorder(const std::vector<int> &order)
{
    // The inverse of order, from old row to new. Order {2, 0, 1} gives newRow {1, 2, 0}: a
    // selection on old row 2 moves to row 0.
    std::vector<int> newRow(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRow[size_t(order[i])] = int(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before) {
        // A row outside the order has no new place, so its persistent index becomes invalid.
        const bool known = i.row() >= 0 && size_t(i.row()) < newRow.size();
        after.append(known ? index(newRow[size_t(i.row())], i.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, VerticalSortHint);
}
