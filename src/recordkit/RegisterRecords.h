#pragma once
// A register's record array seen by the register pattern, whatever the record class: its count, its
// archive, and the form's way into and out of a record. RegisterRecordsOf<R> is the one implementation
// for a record class with a key table; the pattern never sees R.

#include "platform/FormFields.h"
#include "platform/KeyValue.h"
#include "platform/ReadError.h"
#include "platform/RecordTableModel.h"
#include "platform/archive/Archiver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <memory>

class RegisterRecords {
public:
    virtual ~RegisterRecords() = default;
    virtual int count() const = 0;
    // A view of the array for the record table; it must not outlive this.
    virtual std::unique_ptr<RecordArrayAccess> access() = 0;
    virtual QByteArray archive() const = 0;
    // Decodes into a temporary: the array held changes only when every record was read.
    virtual ReadError replaceFromArchive(QByteArrayView data) = 0;
    virtual void append(const FormBinding &form) = 0;
    virtual void replace(int row, const FormBinding &form) = 0;
    virtual void load(int row, FormBinding &form) const = 0;
    // Rows out of range are ignored.
    virtual void remove(QList<int> rows) = 0;
};

template <typename R>
class RegisterRecordsOf final : public RegisterRecords {
public:
    RegisterRecordsOf(QList<R> &records, const KeyValue<R> &keys) : _records(records), _keys(keys) {}

    int count() const override { return int(_records.size()); }
    std::unique_ptr<RecordArrayAccess> access() override { return RecordTableModel::over(_records, _keys); }
    QByteArray archive() const override { return archivedDataWithRootObject(_records); }
    ReadError replaceFromArchive(QByteArrayView data) override
    {
        ReadResult<QList<R>> read = unarchiveObjectWithData<R>(data);
        if (!read.value)
            return read.error;
        _records = std::move(*read.value);
        return {};
    }
    void append(const FormBinding &form) override { _records.append(form.toRecord(_keys)); }
    void replace(int row, const FormBinding &form) override
    {
        if (row >= 0 && row < _records.size())
            _records[row] = form.toRecord(_keys);
    }
    void load(int row, FormBinding &form) const override
    {
        if (row >= 0 && row < _records.size())
            form.load(_records[row], _keys);
    }
    void remove(QList<int> rows) override
    {
        RowRuns::remove(_records, RowRuns::of(std::move(rows), count()));
    }

private:
    QList<R> &_records;
    const KeyValue<R> &_keys;
};
