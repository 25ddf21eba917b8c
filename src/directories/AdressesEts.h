#pragma once
// The firm directory: a register document of type "Entreprises".
#include "register/RegisterDocument.h"

class AdressesEts : public RegisterDocument {
    Q_OBJECT
public:
    explicit AdressesEts(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Entreprises"); }
};
