// Register pattern: add, update, delete, the moves between records, selection and the window refresh.
#include "recordkit/RegisterDocument.h"

#include "recordkit/RegisterRecords.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "platform/TableSelection.h"
#include "platform/TextFormat.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>

#include <algorithm>

void RegisterDocument::blankFields()
{
    if (!_form)
        return;
    _form->blank();
    blankedForm();
    // The form still stands for the record it was loaded from: a later update writes the blank, retyped form
    // into it. Add tells the two apart by this mark.
    _erased = true;
    if (deviations().eraseDeselects) {
        selectRowsSilently({}, -1);
        _currentIndex = -1;
    }
    const std::span<const FormField> fields = formFields();
    if (!fields.empty())
        if (auto *first = qobject_cast<QLineEdit *>(_form->control(QString::fromLatin1(fields.front().control)))) {
            first->setFocus();
            first->selectAll();
        }
    refresh();
    // What is typed from here on is a new entry: Add tells it from an erased form left as it is.
    noteFormHeld();
}

void RegisterDocument::addRecord()
{
    if (!_form)
        return;
    // What was typed is never dropped: a form that holds a record writes its typing into it first, as a move
    // does; typing into a form that holds no record (erased, emptied by a delete, or an empty register's)
    // becomes the new record itself. Otherwise the new record is a fresh blank form, dated now.
    const bool holdsRecord = !_erased && _currentIndex >= 0 && _currentIndex < records().count();
    const bool typedNew = !holdsRecord && _form->touched();
    if (holdsRecord)
        writeBackTyping();
    if (!typedNew) {
        _form->blank();
        blankedForm();
        if (records().count() > 0)
            carryOverOnAdd();
    }
    records().append(*_form);
    _erased = false;
    updateChangeCount(ChangeKind::Done);
    const int last = records().count() - 1;
    _tableModel->reloadData();
    if (deviations().addEndsSelected) {
        selectAndShow(last, true);
    } else {
        selectRowsSilently({}, -1);
        _currentIndex = -1;
        refresh();
        noteFormHeld();
    }
}

void RegisterDocument::writeBackTyping()
{
    // A form only looked at leaves its record as stored; an erased form is written whole into the record it
    // was erased from.
    if (_erased || (_form && _form->touched()))
        updateRecord();
}

void RegisterDocument::updateRecord()
{
    // The form writes into the record it was loaded from, whatever row a sort left it on, and also once the table's
    // selection is cleared (a list print, a click beside the rows): the form still shows that record.
    if (!_form || _currentIndex < 0 || _currentIndex >= records().count())
        return;
    records().replace(_currentIndex, *_form);
    updateChangeCount(ChangeKind::Done);
    refresh();
    noteFormHeld();
}

void RegisterDocument::deleteRecords()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QStringList buttons = {QStringLiteral("OK"), Strings::localized("Cancel", "Main", "\r\rerror ! ")};
    if (!Alert::confirm(Strings::localized("Erase card", "Main", "\r\rerror ! "), buttons, {}, _windows.list))
        return;
    selectRowsSilently({}, -1);
    if (_tableModel)
        _tableModel->removeRecords(rows);
    else
        records().remove(rows);
    // The form keeps what it shows, but it no longer stands for a stored record.
    _currentIndex = -1;
    _erased = false;
    if (_tableModel)
        _tableModel->reloadData();
    if (deviations().deleteClearsForm && _form) {
        _form->blank();
        blankedForm();
    }
    updateChangeCount(ChangeKind::Done);
    refresh();
    // The deleted record the form may still show is no typing for Add.
    noteFormHeld();
}

void RegisterDocument::previousRecord()
{
    writeBackTyping();
    const int from = _currentIndex >= 0 ? _currentIndex : selectedRow();
    if (from > 0 && selectedRow() >= 0)
        selectAndShow(from - 1, true);
}

void RegisterDocument::nextRecord()
{
    writeBackTyping();
    const int from = _currentIndex >= 0 ? _currentIndex : selectedRow();
    if (from >= 0 && selectedRow() >= 0 && from + 1 < records().count())
        selectAndShow(from + 1, true);
}

void RegisterDocument::selectAndShow(int row, bool selected)
{
    if (!_tableModel)
        return;
    _tableModel->reloadData();
    // A row outside the array (an empty register asks for row -1) is never touched.
    if (row < 0 || row >= records().count()) {
        selectRowsSilently({}, -1);
        _currentIndex = -1;
        refresh();
        return;
    }
    selectRowsSilently(selected ? QList<int>{row} : QList<int>{}, row);
    if (!selected) {
        _currentIndex = -1;
        refresh();
        return;
    }
    // Loaded here, not by the selection: a row already selected sends no change, and the form would keep
    // whatever it held.
    _currentIndex = row;
    loadCurrent();
    refresh();
    noteFormHeld();
}

void RegisterDocument::selectionChanged()
{
    const int row = selectedRow();
    if (row < 0)
        return;   // the form keeps what it shows
    // What was typed goes into its record before another is loaded over it, as a move to another record does.
    commitEditing();
    _currentIndex = row;
    loadCurrent();
    refresh();
    noteFormHeld();
}

void RegisterDocument::loadCurrent()
{
    if (!_form || _currentIndex < 0 || _currentIndex >= records().count())
        return;
    records().load(_currentIndex, *_form);
    _erased = false;
}

void RegisterDocument::noteFormHeld()
{
    // Taken after the refresh that follows a load: a form state the refresh sets is no typing either.
    if (_form)
        _form->noteShown();
}

int RegisterDocument::selectedRow() const
{
    return TableSelection::selectedRow(_windows.table ? _windows.table->selectionModel() : nullptr);
}

QList<int> RegisterDocument::selectedRows() const
{
    return TableSelection::selectedRows(_windows.table ? _windows.table->selectionModel() : nullptr);
}

void RegisterDocument::selectRowsSilently(const QList<int> &rows, int current)
{
    _selectionSilenced = true;
    TableSelection::selectRows(_windows.table, rows, current);
    _selectionSilenced = false;
}

void RegisterDocument::clickColumn(const QString &identifier)
{
    if (_tableModel)
        _tableModel->clickColumn(identifier);
}

QString RegisterDocument::countLineText() const
{
    const QString table = names().countTable;
    const int count = recordCount();
    // A register whose windows have not come has no count texts yet.
    if (table.isEmpty())
        return QString::number(count);
    const Names n = names();
    if (count == 1)
        return Strings::localized(n.countOneKey, table, QStringLiteral("\r\rerror ! "));
    return TextFormat::format(Strings::localized(n.countManyKey, table, QStringLiteral("\r\rerror ! ")),
                              {qint64(count)});
}

void RegisterDocument::refresh()
{
    if (!windowsLoaded() && !_tableModel)
        return;
    reloadComboBoxes();
    if (_tableModel)
        _tableModel->reloadData();
    refreshForm();
    if (_windows.countLine)
        _windows.countLine->setText(countLineText());
    const int row = selectedRow();
    const int count = records().count();
    for (QAbstractButton *b : std::as_const(_windows.previousButtons))
        b->setEnabled(row > 0);
    for (QAbstractButton *b : std::as_const(_windows.nextButtons))
        b->setEnabled(row >= 0 && row < count - 1 && count > 0);
    for (Toolbar *t : {_listToolbar, _editToolbar})
        if (t)
            t->validateVisibleItems();
    emit recordCommandsChanged();
}

QVariant RegisterDocument::cellValue(int row, const QString &identifier) const
{
    return _tableModel ? _tableModel->records().value(row, identifier) : QVariant();
}

void RegisterDocument::cellAppearance(int, const QString &, CellAppearance &) const {}
