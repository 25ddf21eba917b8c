#include "platform/TableSelection.h"

#include <QItemSelectionModel>

#include <algorithm>

int TableSelection::selectedRow(const QItemSelectionModel *selection)
{
    if (!selection)
        return -1;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent()))
        return current.row();
    int last = -1;
    for (const QItemSelectionRange &range : selection->selection())
        last = std::max(last, range.bottom());
    return last;
}

QList<int> TableSelection::selectedRows(const QItemSelectionModel *selection)
{
    QList<int> rows;
    if (!selection)
        return rows;
    for (const QItemSelectionRange &range : selection->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
