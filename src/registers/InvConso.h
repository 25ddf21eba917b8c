#pragma once
// The consumables inventory: a register document of type "Consommables".
#include "register/RegisterDocument.h"

class InvConso : public RegisterDocument {
    Q_OBJECT
public:
    explicit InvConso(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Consommables"); }
};
