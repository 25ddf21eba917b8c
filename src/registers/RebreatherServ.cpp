#include "registers/RebreatherServ.h"

#include "platform/Strings.h"

RebreatherServ::RebreatherServ(QObject *parent) : RegisterDocument(QLatin1String("Rebreather"), parent)
{
}

QString RebreatherServ::documentTypeName()
{
    return Strings::localized("Rebreather", "Main", "error !");
}
