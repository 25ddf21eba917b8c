#pragma once
// The seventeen reference lists, each one process-wide model that every reader shares.
#include "settings/ReferenceList.h"

#include <QList>

namespace ReferenceLists {

ReferenceList &tableauDesLieux();            // "lieux"
ReferenceList &tableauDesSites();            // "sites"
ReferenceList &tableauDesPays();             // "pays"
ReferenceList &countryCodeArray();           // "countryCode"
ReferenceList &tableauDesPalanquees();       // "partenaires"
ReferenceList &tableauDesEpaves();           // "epaves"
ReferenceList &tableauDesStructures();       // "structures"
ReferenceList &tableauDesOrdis();            // "ordinateurs"
ReferenceList &sacDePlongee();               // "sac de plongee"
ReferenceList &tableauDesTypesEpaves();      // "type epave"
ReferenceList &tableauDesCausesNaufrages();  // "cause naufrage"
ReferenceList &tableauDesTypesMatos();       // "type materiel"
ReferenceList &tableauDesMarques();          // "fabricants"
ReferenceList &tankMakersArray();            // "tankMakers"
ReferenceList &tableauDesMagasins();         // "magasins"
ReferenceList &tableauDesPrestations();      // "prestations"
// Not loaded at start-up: the firm directory and its list editor reload it before use.
ReferenceList &tableauDesActivites();        // "activite"

// All seventeen, in the order of their keys in PreferenceDefaults::listKeys().
QList<ReferenceList *> all();
// The list stored under a key, or nullptr for a key that names no list.
ReferenceList *forKey(const QString &key);

// Loads the sixteen lists of start-up from their keys, in the established order.
void loadAtStartup();

} // namespace ReferenceLists
