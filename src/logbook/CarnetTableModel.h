#pragma once
// The dive table's model over the logbook's own array: one row per dive in array order, one column per
// entry of the column table. It copies no dive; cells are read-only, since an edit in a cell would change
// a record behind the form's back without marking the document edited.

#include "logbook/DiveColumns.h"
#include "platform/RowRuns.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <vector>

class CarnetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CarnetTableModel(const QList<Plongee> &dives, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static const DiveColumn &column(int section) { return DiveColumns::all()[size_t(section)]; }

    // Redraws every cell with the preferences as they are now and follows a change in the number of
    // dives. The selection is kept, as the table of the desktop toolkit keeps it on a reload.
    void reload();

    // Removes the runs of rows through removeFromArray, which drops the given runs from the array: once for
    // each run, the last first, each announced as removed; or, when the runs are many, once for all of them
    // inside one reset. The runs are ascending and lie within the array.
    void removeRuns(const QList<RowRun> &runs, const std::function<void(const QList<RowRun> &)> &removeFromArray);

    // Brackets a reordering of the array: order[i] is the old row of the dive now at row i. Selected rows
    // follow their dives.
    void beginReorder();
    void endReorder(const std::vector<int> &order);

    const DiveTablePrefs &prefs() const { return _prefs; }

private:
    const QList<Plongee> &_dives;
    DiveTablePrefs _prefs;
    int _rowCount = 0;
};
