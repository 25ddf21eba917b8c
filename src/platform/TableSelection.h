#pragma once
// A table's selection read the way the platform's table view reports it, so that the enabling of
// an action and the action itself always agree on which row is meant.

#include <QList>

class QItemSelectionModel;
class QTableView;

class TableSelection {
public:
    // The selected row: the current row when it is selected, else the last selected row; -1 for none.
    static int selectedRow(const QItemSelectionModel *selection);
    // Every selected row once, in ascending order.
    static QList<int> selectedRows(const QItemSelectionModel *selection);
    // Selects exactly rows (those out of range are left out) and makes current the current row, scrolled into
    // view; no current row when it is out of range.
    static void selectRows(QTableView *table, const QList<int> &rows, int current);
};
