#include "registers/InvMateriel.h"

#include "platform/Strings.h"

InvMateriel::InvMateriel(QObject *parent) : RegisterDocument(QLatin1String("Materiel"), parent)
{
}

QString InvMateriel::documentTypeName()
{
    return Strings::localized("Materiel", "Main", "error !");
}
