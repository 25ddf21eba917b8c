#include "platform/TableSelection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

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

void TableSelection::selectRows(QTableView *table, const QList<int> &rows, int current)
{
    QItemSelectionModel *sm = table ? table->selectionModel() : nullptr;
    const QAbstractItemModel *model = sm ? sm->model() : nullptr;
    if (!model)
        return;
    const int count = model->rowCount();
    const int columns = std::max(1, model->columnCount());
    QItemSelection selection;
    for (int r : rows)
        if (r >= 0 && r < count)
            selection.select(model->index(r, 0), model->index(r, columns - 1));
    sm->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current >= 0 && current < count) {
        sm->setCurrentIndex(model->index(current, 0), QItemSelectionModel::NoUpdate);
        table->scrollTo(model->index(current, 0));
    } else {
        sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}
