/*
 * Owns the shared lists and hands them out by function, by key or all together. The macro makes
 * one hidden function per list, holding a static object bound to its key, and the public functions
 * return references to those objects, so callers share a list and must not delete it. A list
 * starts empty; its entries come from loadAtStartup or from a later change to the list itself.
 */
#include "settings/ReferenceLists.h"

#include "settings/PreferenceKeys.h"

namespace ReferenceLists {

namespace {
// Function-local statics: made on first use, kept until the program ends.
#define LUMARE_REFERENCE_LIST(name, key)   \
    ReferenceList &name##Impl()            \
    {                                      \
        static ReferenceList list(key);    \
        return list;                       \
    }
// The first argument only forms the function's name, here lieuxImpl; the second is the key the
// list reads and writes.
LUMARE_REFERENCE_LIST(lieux, PreferenceKeys::lieux)
LUMARE_REFERENCE_LIST(sites, PreferenceKeys::sites)
LUMARE_REFERENCE_LIST(pays, PreferenceKeys::pays)
LUMARE_REFERENCE_LIST(countryCode, PreferenceKeys::countryCodeList)
LUMARE_REFERENCE_LIST(partenaires, PreferenceKeys::partenaires)
LUMARE_REFERENCE_LIST(epaves, PreferenceKeys::epaves)
LUMARE_REFERENCE_LIST(structures, PreferenceKeys::structures)
LUMARE_REFERENCE_LIST(ordinateurs, PreferenceKeys::ordinateurs)
LUMARE_REFERENCE_LIST(sac, PreferenceKeys::sacDePlongee)
LUMARE_REFERENCE_LIST(typeEpave, PreferenceKeys::typeEpave)
LUMARE_REFERENCE_LIST(causeNaufrage, PreferenceKeys::causeNaufrage)
LUMARE_REFERENCE_LIST(typeMateriel, PreferenceKeys::typeMateriel)
LUMARE_REFERENCE_LIST(fabricants, PreferenceKeys::fabricants)
LUMARE_REFERENCE_LIST(tankMakers, PreferenceKeys::tankMakers)
LUMARE_REFERENCE_LIST(magasins, PreferenceKeys::magasins)
LUMARE_REFERENCE_LIST(prestations, PreferenceKeys::prestations)
LUMARE_REFERENCE_LIST(activite, PreferenceKeys::activite)
#undef LUMARE_REFERENCE_LIST
} // namespace

// Repeated calls return the same object, so a list can be recognised by its address.
ReferenceList &tableauDesLieux() { return lieuxImpl(); }
ReferenceList &tableauDesSites() { return sitesImpl(); }
ReferenceList &tableauDesPays() { return paysImpl(); }
ReferenceList &countryCodeArray() { return countryCodeImpl(); }
ReferenceList &tableauDesPalanquees() { return partenairesImpl(); }
ReferenceList &tableauDesEpaves() { return epavesImpl(); }
ReferenceList &tableauDesStructures() { return structuresImpl(); }
ReferenceList &tableauDesOrdis() { return ordinateursImpl(); }
ReferenceList &sacDePlongee() { return sacImpl(); }
ReferenceList &tableauDesTypesEpaves() { return typeEpaveImpl(); }
ReferenceList &tableauDesCausesNaufrages() { return causeNaufrageImpl(); }
ReferenceList &tableauDesTypesMatos() { return typeMaterielImpl(); }
ReferenceList &tableauDesMarques() { return fabricantsImpl(); }
ReferenceList &tankMakersArray() { return tankMakersImpl(); }
ReferenceList &tableauDesMagasins() { return magasinsImpl(); }
ReferenceList &tableauDesPrestations() { return prestationsImpl(); }
ReferenceList &tableauDesActivites() { return activiteImpl(); }

QList<ReferenceList *> all()
{
    // A list left out here would be unknown to forKey and skipped by loadAtStartup. The first call
    // constructs the lists not yet used, but loads none of them.
    return {&tableauDesLieux(), &tableauDesSites(), &tableauDesPays(), &countryCodeArray(),
            &tableauDesPalanquees(), &tableauDesEpaves(), &tableauDesStructures(), &tableauDesOrdis(),
            &sacDePlongee(), &tableauDesTypesEpaves(), &tableauDesCausesNaufrages(),
            &tableauDesTypesMatos(), &tableauDesMarques(), &tankMakersArray(), &tableauDesMagasins(),
            &tableauDesPrestations(), &tableauDesActivites()};
}

ReferenceList *forKey(const QString &key)
{
    // The match is exact, case included.
    for (ReferenceList *list : all())
        if (list->key() == key)
            return list;
    return nullptr;
}

void loadAtStartup()
{
    // The list is left out by address, not by key. Its isLoaded() stays false until something
    // reloads, sets or appends to it.
    for (ReferenceList *list : all())
        if (list != &tableauDesActivites())
            list->reload();
}

} // namespace ReferenceLists
