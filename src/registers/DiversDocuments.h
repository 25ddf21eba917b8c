#pragma once
// The personal documents file: a register document of type "Divers documents".
#include "register/RegisterDocument.h"

class DiversDocuments : public RegisterDocument {
    Q_OBJECT
public:
    explicit DiversDocuments(QObject *parent = nullptr);

    static QString documentTypeName();
    QString typeName() const override { return documentTypeName(); }
    QString windowNibName() const override { return QStringLiteral("Documents"); }
};
