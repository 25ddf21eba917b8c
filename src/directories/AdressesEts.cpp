#include "directories/AdressesEts.h"

#include "settings/ReferenceLists.h"

AdressesEts::AdressesEts(QObject *parent) : RegisterDocument(QLatin1String("Entreprises"), parent)
{
    // Activities are loaded afresh with every firm directory, never at start-up.
    ReferenceLists::tableauDesActivites().reload();
}

QString AdressesEts::documentTypeName()
{
    return QStringLiteral("Entreprises");
}
