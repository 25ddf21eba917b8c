#pragma once
// The equipment inventory: a register document of type "Materiel".
#include "register/RegisterDocument.h"

class InvMateriel : public RegisterDocument {
    Q_OBJECT
public:
    explicit InvMateriel(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Materiel"); }
};
