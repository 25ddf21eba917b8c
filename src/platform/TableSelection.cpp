#include "platform/TableSelection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QShortcut>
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
    // One range for each run of adjacent rows, each already a whole row: the selection model compares every
    // range with every other when it widens ranges to rows, and the views test each range for every cell
    // they draw, so a found set of thousands of rows would otherwise take seconds to select and to paint.
    QList<int> sorted;
    sorted.reserve(rows.size());
    for (int r : rows)
        if (r >= 0 && r < count)
            sorted.append(r);
    std::sort(sorted.begin(), sorted.end());
    QItemSelection selection;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] - sorted[j] <= 1)
            ++j;
        selection.append(QItemSelectionRange(model->index(sorted[i], 0), model->index(sorted[j], columns - 1)));
        i = j + 1;
    }
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current >= 0 && current < count) {
        sm->setCurrentIndex(model->index(current, 0), QItemSelectionModel::NoUpdate);
        table->scrollTo(model->index(current, 0));
    } else {
        sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

void TableSelection::connectListKeys(QTableView *table, QObject *context, std::function<void()> open,
                                     std::function<void()> remove)
{
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        new QShortcut(key, table, context, [table, open] {
            if (selectedRow(table->selectionModel()) >= 0)
                open();
        }, Qt::WidgetShortcut);
    new QShortcut(QKeySequence::Delete, table, context, std::move(remove), Qt::WidgetShortcut);
}
