#pragma once
// A table's selection read the way the platform's table view reports it, so that the enabling of
// an action and the action itself always agree on which row is meant.

#include <QList>

#include <functional>

class QItemSelectionModel;
class QObject;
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
    // The list by keyboard, while the table has the focus: Return (or Enter) opens the selected row as a double
    // click does, when a row is selected; Delete deletes, as the toolbar's delete does. The keys go with context.
    static void connectListKeys(QTableView *table, QObject *context, std::function<void()> open,
                                std::function<void()> remove);
};
