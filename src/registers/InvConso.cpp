#include "registers/InvConso.h"

InvConso::InvConso(QObject *parent) : RegisterDocument(QLatin1String("Consommables"), parent)
{
}

QString InvConso::documentTypeName()
{
    return QStringLiteral("Consommables");
}
