#pragma once
// The structure directory (clubs and dive centres): a register document of type "Structures".
#include "register/RegisterDocument.h"

class AdressesStruct : public RegisterDocument {
    Q_OBJECT
public:
    explicit AdressesStruct(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Structures"); }
};
