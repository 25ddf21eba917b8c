#include "directories/AdressesStruct.h"

AdressesStruct::AdressesStruct(QObject *parent) : RegisterDocument(QLatin1String("Structures"), parent)
{
}

QString AdressesStruct::documentTypeName()
{
    return QStringLiteral("Structures");
}
