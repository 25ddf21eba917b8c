#include "directories/RepEpaves.h"

RepEpaves::RepEpaves(QObject *parent) : RegisterDocument(QLatin1String("Epaves"), parent)
{
}

QString RepEpaves::documentTypeName()
{
    return QStringLiteral("Epaves");
}
