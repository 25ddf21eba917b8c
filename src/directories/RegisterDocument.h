#pragma once
// What the nine registers share until their records and windows come: one file holding one array of
// records of one class, a list window, and a loader that accepts only the register's own type.
#include "platform/Document.h"

#include <QLatin1String>

class QLabel;
class QMainWindow;

class RegisterDocument : public Document {
    Q_OBJECT
public:
    // recordClass is the archived class name of the register's records ("Epaves").
    RegisterDocument(QLatin1String recordClass, QObject *parent = nullptr);

    // The type name this register's loader accepts (a fixed text or a localized one).
    virtual QString typeName() const = 0;
    QString recordClass() const { return _recordClass; }
    int recordCount() const { return _recordCount; }

    bool loadDataRepresentation(const QByteArray &data, const QString &typeName) override;
    std::optional<QByteArray> dataRepresentationOfType(const QString &typeName) override;
    void makeWindowControllers() override;
    void windowControllerDidLoadNib() override;

    QMainWindow *listWindow() const { return _listWindow; }

protected:
    void refreshWindow();

private:
    QString _recordClass;
    // The records themselves come with the register's record class; until then a register holds none.
    int _recordCount = 0;
    QMainWindow *_listWindow = nullptr;   // owned by Document once added
    QLabel *_countLine = nullptr;
};
