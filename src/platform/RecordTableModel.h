#pragma once
// A table over a document's record array, one row per record in array order, one column per
// record key. The owner says what a cell shows and how it looks; a header click sorts the array
// itself (the next save keeps the order) and does not mark the document edited.

#include "platform/KeyValue.h"
#include "platform/RowRuns.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>

#include <QTableView>

// The record array seen through its keys, whatever the record class.
class RecordArrayAccess {
public:
    virtual ~RecordArrayAccess() = default;
    virtual int count() const = 0;
    virtual QVariant value(int row, const QString &key) const = 0;
    virtual bool setValue(int row, const QString &key, const QVariant &value) = 0;
    virtual ValueKind kind(const QString &key) const = 0;
    // Sorts the array itself, stably, and returns for each new row the row it came from.
    virtual QList<int> sortByKey(const QString &key, bool ascending) = 0;
    // Removes the rows of the runs (ascending, within the array) in one pass.
    virtual void removeRuns(const QList<RowRun> &runs) = 0;
};

template <typename Record>
class RecordArray final : public RecordArrayAccess {
public:
    // Both are the owner's and must outlive this view of them.
    RecordArray(QList<Record> &records, const KeyValue<Record> &keys) : _records(records), _keys(keys) {}
    int count() const override { return int(_records.size()); }
    QVariant value(int row, const QString &key) const override
    {
        return row >= 0 && row < _records.size() ? _keys.value(_records[row], key) : QVariant();
    }
    bool setValue(int row, const QString &key, const QVariant &value) override
    {
        return row >= 0 && row < _records.size() && _keys.setValue(_records[row], key, value);
    }
    ValueKind kind(const QString &key) const override
    {
        const auto *f = _keys.field(key);
        return f ? f->kind : ValueKind::Object;
    }
    QList<int> sortByKey(const QString &key, bool ascending) override
    {
        const auto *f = _keys.field(key);
        QList<int> order(_records.size());
        std::iota(order.begin(), order.end(), 0);
        if (!f || !f->get)
            return order;
        // Read each key once: the comparisons then touch no record.
        QList<QVariant> values;
        values.reserve(_records.size());
        for (const Record &r : std::as_const(_records))
            values.append(f->get(r));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = KeyValueCoding::compareValues(values[a], values[b], f->kind);
            return ascending ? c < 0 : c > 0;
        });
        QList<Record> sorted;
        sorted.reserve(_records.size());
        for (int i : std::as_const(order))
            sorted.append(std::move(_records[i]));
        _records = std::move(sorted);
        return order;
    }
    void removeRuns(const QList<RowRun> &runs) override { RowRuns::remove(_records, runs); }

private:
    QList<Record> &_records;
    const KeyValue<Record> &_keys;
};

struct RecordColumn {
    RecordColumn() = default;
    RecordColumn(const QString &identifier, const QString &title, const QString &dateFormat = {})
        : identifier(identifier), title(title), dateFormat(dateFormat)
    {
    }
    QString identifier;       // the record key the column shows
    QString title;
    QString sortKey;          // empty: the identifier
    QString dateFormat;       // for date values: the column's formatter ("dd/MM/yyyy")
    int width = -1;
    bool editable = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// What the owner sets on one cell before it is drawn; unset attributes keep the table's own.
struct CellAppearance {
    std::optional<QFont> font;
    std::optional<QColor> background;   // an invalid colour: draw no background
    std::optional<QColor> textColor;
};

class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RecordTableModel(std::unique_ptr<RecordArrayAccess> records, QObject *parent = nullptr);
    template <typename Record>
    static std::unique_ptr<RecordArrayAccess> over(QList<Record> &records, const KeyValue<Record> &keys)
    {
        return std::make_unique<RecordArray<Record>>(records, keys);
    }
    ~RecordTableModel() override;

    // The layout's columns, in layout order; all shown at first.
    void setColumns(const QList<RecordColumn> &columns);
    QList<RecordColumn> layoutColumns() const { return _layout; }
    QStringList shownColumnIdentifiers() const;
    int columnForIdentifier(const QString &identifier) const;   // -1 when not shown
    QString identifierForColumn(int column) const;
    // Hides a shown column, or shows a hidden one again at its place in the layout when the
    // columns before it are shown (otherwise at the end).
    void setColumnVisible(const QString &identifier, bool visible);

    // What a cell shows: text, a number, a date (formatted by the column's date format), an icon
    // or pixmap (drawn as the cell's image), or nothing. Default: the record's value of the key.
    using CellValueProvider = std::function<QVariant(int row, const QString &identifier)>;
    void setCellValueProvider(CellValueProvider provider) { _cellValue = std::move(provider); }
    using CellAppearanceProvider = std::function<void(int row, const QString &identifier, CellAppearance &)>;
    void setCellAppearanceProvider(CellAppearanceProvider provider) { _cellAppearance = std::move(provider); }

    // Header click on a shown column: the stored direction of the column (descending when none),
    // flipped and stored when the same column is clicked again; then the array is sorted.
    void clickColumn(const QString &identifier);
    void sortByKey(const QString &key, bool ascending);
    QString lastSortedColumn() const { return _lastSorted; }
    std::optional<bool> storedDirection(const QString &identifier) const;

    // The array changed: redraws every row, keeping the selection of rows that still exist.
    void reloadData();
    // Removes those records (rows out of range are left out) in one pass, announced as runs of adjacent rows,
    // or as one reset when the runs are many.
    void removeRecords(const QList<int> &rows);

    // Drops onto the table of data of the given types: validate answers whether a drop above row
    // would be taken, accept takes it and answers whether it did. Without handlers, no drops.
    using DropHandler = std::function<bool(const QMimeData *data, int row)>;
    void setDropHandling(const QStringList &types, DropHandler validate, DropHandler accept);

    // Shows the model in the view, with header clicks sorting through clickColumn.
    void attach(QTableView *view);
    // Gives a column the width asked for, or the width its header's title needs in the view's font and style
    // when that is more: no title is clipped.
    static void setColumnWidthFittingTitle(QTableView *view, int column, int width);
    QTableView *view() const { return _view; }
    RecordArrayAccess &records() { return *_records; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override { return _dropTypes; }
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    // oldRows[newRow] is the row the record had before the sort.
    void sorted(const QString &key, bool ascending, const QList<int> &oldRows);
    // An edited cell reached the record; the document is not marked edited by it.
    void cellEdited(int row, const QString &identifier);

private:
    QVariant cellValue(int row, const RecordColumn &column) const;
    CellAppearance appearance(int row, const RecordColumn &column) const;

    std::unique_ptr<RecordArrayAccess> _records;
    QList<RecordColumn> _layout;
    QList<RecordColumn> _shown;
    CellValueProvider _cellValue;
    CellAppearanceProvider _cellAppearance;
    QHash<QString, bool> _ascending;
    QString _lastSorted;
    int _rowCount = 0;
    QStringList _dropTypes;
    DropHandler _validateDrop;
    DropHandler _acceptDrop;
    QPointer<QTableView> _view;
};
