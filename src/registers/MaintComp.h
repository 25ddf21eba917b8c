#pragma once
// The compressor maintenance log: a register document of type "Compresseur".
#include "register/RegisterDocument.h"

class MaintComp : public RegisterDocument {
    Q_OBJECT
public:
    explicit MaintComp(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Compresseur"); }
};
