/*
 * Reads and writes a register file whose root is an array, and shows the record count in a list
 * window. Loading checks the type, then the array, then the decoder's state, and changes the
 * document only once these have passed. Saving under the register's own type writes an empty
 * array. Loading and window creation both lead to refreshWindow(), so either may come first.
 */
#include "directories/RegisterDocument.h"

#include "platform/Strings.h"
#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/Archiver.h"

#include <QLabel>
#include <QMainWindow>
#include <QTableView>
#include <QVBoxLayout>

RegisterDocument::RegisterDocument(QLatin1String recordClass, QObject *parent)
    : Document(parent), _recordClass(recordClass)
{
}

bool RegisterDocument::loadDataRepresentation(const QByteArray &data, const QString &requestedType)
{
    // Each register reads only files of its own type, whatever name another register's type fell back to.
    if (requestedType != typeName()) {
        setReadError(Strings::localized("Wrong document type", "Main",
                                        "This file is not a document of this kind."));
        return false;
    }
    ArchiveDecoder coder(data);
    qint32 count = 0;
    if (coder.beginRootArray(count)) {
        if (count > 0) {
            // Without the record class its fields cannot be decoded; refusing keeps the file as it is.
            setReadError(Strings::localized("Records not readable", "Main",
                                            "This version cannot read the records of this file."));
            return false;
        }
        // The array is closed before failed() is asked, so an error met at its end is reported
        // too.
        coder.endRootArray();
    }
    if (coder.failed()) {
        setReadError(Strings::localized("File damaged", "Main",
                                        "The file is damaged or is not a document of this kind.")
                     + QStringLiteral(" (") + coder.error().detail + QLatin1Char(')'));
        return false;
    }
    // Reached only when no check refused the file, so a failed load leaves the count and the
    // window as they were.
    _recordCount = 0;
    refreshWindow();
    return true;
}

std::optional<QByteArray> RegisterDocument::dataRepresentationOfType(const QString &requestedType)
{
    // A type other than the register's own is left to the base class.
    if (requestedType != typeName())
        return Document::dataRepresentationOfType(requestedType);
    return archivedDataWithRootValue(ArchiveValue::array({}, true));
}

// The table and the count line are children of the central widget, which the window owns, so they
// are deleted with it.
void RegisterDocument::makeWindowControllers()
{
    _listWindow = new QMainWindow;
    _listWindow->setObjectName(windowNibName());
    auto *central = new QWidget(_listWindow);
    auto *layout = new QVBoxLayout(central);
    auto *table = new QTableView(central);
    table->setObjectName(QStringLiteral("recordTableView"));
    _countLine = new QLabel(central);
    _countLine->setObjectName(QStringLiteral("nombreFichesField"));
    layout->addWidget(table);
    layout->addWidget(_countLine);
    _listWindow->setCentralWidget(central);
    _listWindow->resize(640, 400);
    addWindow(_listWindow, WindowRole::Main);
}

void RegisterDocument::windowControllerDidLoadNib()
{
    refreshWindow();
}

void RegisterDocument::refreshWindow()
{
    // A file can be loaded before the window is made; the label is null then, and
    // windowControllerDidLoadNib() fills it in later.
    if (_countLine)
        _countLine->setText(QString::number(_recordCount));
}
