#include "registers/DiversDocuments.h"

#include "platform/Strings.h"

DiversDocuments::DiversDocuments(QObject *parent) : RegisterDocument(QLatin1String("DiversDocs"), parent)
{
}

QString DiversDocuments::documentTypeName()
{
    return Strings::localized("Divers documents", "Main", "error !");
}
