/*
 * Keeps an ordered list of strings in memory for the attached views and writes it back under its
 * key only when store() runs. reload() also takes a snapshot of what was read, and store() hands
 * that snapshot over with the current entries so that only the differences count. setEntries()
 * breaks this link, so the next store() writes the whole list. Appending, removing and sorting
 * leave the stored value untouched until then.
 */
#include "settings/ReferenceList.h"

#include "platform/Defaults.h"

#include <algorithm>
#include <numeric>
#include <vector>

ReferenceList::ReferenceList(QLatin1String key, QObject *parent)
    : QAbstractListModel(parent), _key(key)
{
}

void ReferenceList::reload()
{
    _storedEntries = Defaults::standard().stringArrayForKey(_key);
    resetEntries(_storedEntries);
    _replaced = false;
}

void ReferenceList::setEntries(const QStringList &entries)
{
    resetEntries(entries);
    _replaced = true;
}

void ReferenceList::resetEntries(const QStringList &entries)
{
    beginResetModel();
    _entries = entries;
    _loaded = true;
    endResetModel();
}

QString ReferenceList::at(int row) const
{
    return row >= 0 && row < _entries.size() ? _entries.at(row) : QString();
}

bool ReferenceList::containsEntry(const QString &text) const
{
    return _entries.contains(text, Qt::CaseSensitive);
}

void ReferenceList::append(const QString &text)
{
    const int row = int(_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    _entries.append(text);
    _loaded = true;
    endInsertRows();
}

void ReferenceList::removeEntries(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    // A repeated row would delete a neighbour: with 2 given twice, the second pass would remove
    // the entry that moved up from row 3.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom up, so the rows still to remove keep their numbers.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (*it < 0 || *it >= _entries.size())
            continue;
        beginRemoveRows(QModelIndex(), *it, *it);
        _entries.removeAt(*it);
        endRemoveRows();
    }
}

bool ReferenceList::lessThan(const QString &a, const QString &b)
{
    // Code unit order puts "Z" (0x5A) before "a" (0x61), and "é" after "z".
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void ReferenceList::sortEntries()
{
    if (std::is_sorted(_entries.cbegin(), _entries.cend(), lessThan))
        return;
    std::vector<int> order(_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return lessThan(_entries[a], _entries[b]); });

    // A reorder rather than a reset, so a combo box keeps its typed text and a table its selection.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The inverse of order, from old row to new: entries b, c, a give order 2, 0, 1 and newRow 1,
    // 2, 0.
    std::vector<int> newRow(order.size());
    QStringList sorted;
    sorted.reserve(_entries.size());
    for (int i = 0; i < int(order.size()); ++i) {
        newRow[order[i]] = i;
        sorted.append(std::move(_entries[order[i]]));
    }
    _entries = std::move(sorted);
    // Read only after layoutAboutToBeChanged, since views may create persistent indexes in answer
    // to that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &idx : before)
        after.append(index(newRow[idx.row()], idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ReferenceList::store()
{
    if (_replaced)
        Defaults::standard().setStringArray(_key, _entries);
    else
        Defaults::standard().updateStringArray(_key, _storedEntries, _entries);
    // Entries that another process added are not merged into the model here; they appear at the
    // next reload().
    _storedEntries = _entries;
    _replaced = false;
}

void ReferenceList::addEntry(const QString &text)
{
    append(text);
    sortEntries();
    store();
}

int ReferenceList::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : int(_entries.size());
}

QVariant ReferenceList::data(const QModelIndex &index, int role) const
{
    // A combo box asks for the invalid index while it shows a typed text: no entry, and no warning.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return _entries.at(index.row());
    return {};
}
