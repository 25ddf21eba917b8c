#pragma once
// Drives a register's real windows for a test: open the document on given records as a file would, reach a
// control of its edit window by name, type into a field, read a cell of its list.

#include "recordkit/RegisterDocument.h"
#include "platform/archive/Archiver.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <memory>

class QWidget;

namespace RegisterWindowTesting {

// What each slot starts from: empty settings, the reference lists read from them (no entry an earlier slot
// added), no alert answer queued nor any alert remembered, and the clock fixed at now. endSlot lets it run.
void freshSlot(const QDateTime &now);
void endSlot();

// Reads data into the document; when it does not load, the running test fails here with the document's reason.
void loadOrFail(RegisterDocument &document, const QByteArray &data, const QString &typeName);

// A register of class D holding records (a new, empty one for none), its list window shown. When the records
// do not load, the running test fails and the document comes back empty, so the test ends without a crash.
// Name one for a test: `constexpr auto openLog = RegisterWindowTesting::open<MaintComp, Compresseur>;`.
template <typename D, typename R>
std::unique_ptr<D> open(const QList<R> &records)
{
    auto d = std::make_unique<D>();
    if (!records.isEmpty())
        loadOrFail(*d, archivedDataWithRootObject(records), D::documentTypeName());
    d->showWindows();
    return d;
}

// The edit window's control of that name: the field table's own when the table names it, else any widget of the
// window (a figure, a gauge, a page button). None is said in a warning, before the caller meets the null.
QWidget *controlNamed(const RegisterDocument &document, const QString &name);
template <typename W>
W *control(const RegisterDocument &document, const QString &name)
{
    return qobject_cast<W *>(controlNamed(document, name));
}

// Puts text into a line field, as typing it would before editing ends.
void type(const RegisterDocument &document, const char *field, const QString &text);

// The list's cell in a row under the column of that identifier, and the text it shows.
QModelIndex cellIndex(const RegisterDocument &document, int row, const QString &column);
QString cell(const RegisterDocument &document, int row, const QString &column);

} // namespace RegisterWindowTesting
