#include "registers/PreviBudget.h"

PreviBudget::PreviBudget(QObject *parent) : RegisterDocument(QLatin1String("Budget"), parent)
{
}

QString PreviBudget::documentTypeName()
{
    return QStringLiteral("Budget");
}
