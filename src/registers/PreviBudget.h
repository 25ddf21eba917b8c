#pragma once
// The budget forecast: a register document of type "Budget".
#include "register/RegisterDocument.h"

class PreviBudget : public RegisterDocument {
    Q_OBJECT
public:
    explicit PreviBudget(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Budget"); }
};
