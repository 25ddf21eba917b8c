#include "registers/MaintComp.h"

MaintComp::MaintComp(QObject *parent) : RegisterDocument(QLatin1String("Compresseur"), parent)
{
}

QString MaintComp::documentTypeName()
{
    return QStringLiteral("Compresseur");
}
