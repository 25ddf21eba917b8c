#pragma once
// The rebreather service log: a register document of type "Rebreather".
#include "register/RegisterDocument.h"

class RebreatherServ : public RegisterDocument {
    Q_OBJECT
public:
    explicit RebreatherServ(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Rebreather"); }
};
