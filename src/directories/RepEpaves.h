#pragma once
// The wreck directory: a register document of type "Epaves".
#include "directories/RegisterDocument.h"

class RepEpaves : public RegisterDocument {
    Q_OBJECT
public:
    explicit RepEpaves(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Epaves"); }
};
