/*
 * Sets up the shared state a register test slot relies on, loads records into a document, and
 * reaches its edit controls and list cells by name. A slot calls freshSlot first and endSlot last,
 * because settings, alerts and clock belong to the whole process. Typing goes through controlNamed
 * and reading a cell through cellIndex.
 */
#include "recordkit/support/RegisterWindowTesting.h"

#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FormFields.h"
#include "platform/RecordTableModel.h"
#include "settings/ReferenceLists.h"

#include <QDebug>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace RegisterWindowTesting {

void freshSlot(const QDateTime &now)
{
    Defaults::resetForTesting();
    ReferenceLists::loadAtStartup();
    Alert::clearAnswers();
    Alert::clearHistory();
    Clock::setFixedNow(now);
}

void endSlot() { Clock::setFixedNow({}); }

void loadOrFail(RegisterDocument &document, const QByteArray &data, const QString &typeName)
{
    if (!document.loadDataRepresentation(data, typeName)) {
        const QString why = QStringLiteral("the register's records did not load: ") + document.lastError();
        // qFail records the failure and returns, so the calling slot runs on with a document that
        // holds no new records.
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }
}

QWidget *controlNamed(const RegisterDocument &document, const QString &name)
{
    QWidget *found = document.form() ? document.form()->control(name) : nullptr;
    if (!found && document.editWindow())
        found = document.editWindow()->findChild<QWidget *>(name);
    if (!found)
        qWarning().noquote() << "no control named" << name << "in the edit window";
    return found;
}

void type(const RegisterDocument &document, const char *field, const QString &text)
{
    // The field must name a QLineEdit: control gives null for any other widget, and setText is
    // called on its result directly.
    control<QLineEdit>(document, QLatin1String(field))->setText(text);
}

QModelIndex cellIndex(const RegisterDocument &document, int row, const QString &column)
{
    return document.tableModel()->index(row, document.tableModel()->columnForIdentifier(column));
}

QString cell(const RegisterDocument &document, int row, const QString &column)
{
    return cellIndex(document, row, column).data().toString();
}

} // namespace RegisterWindowTesting
