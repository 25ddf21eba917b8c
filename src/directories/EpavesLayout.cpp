// The one table of Epaves' archived items, and key access built on it.
#include "directories/EpavesLayout.h"

namespace EpavesLayout {
namespace {

using E = Epaves;
using namespace RecordLayout;

// Version 6 writes the items whose range holds 6. Versions 0 and 1 share one layout.
const Field<E> kFields[] = {
    s("nom", &E::nom),
    s("type", &E::type),
    s("immatriculation", &E::immatriculation),
    s("nationalite", &E::nationalite),
    f("longueur", &E::longueur, 4),
    intAsFloat("longueur", &E::longueur, 3),
    f("largeur", &E::largeur, 4),
    intAsFloat("largeur", &E::largeur, 3),
    i("materiau", &E::materiau),
    i("jauge", &E::jauge),
    i("propulsion", &E::propulsion),
    s("dateConstruction", &E::dateConstruction),
    s("lieuConstruction", &E::lieuConstruction),
    s("dateNaufrage", &E::dateNaufrage),
    s("causeNaufrage", &E::causeNaufrage),
    f("pointHaut", &E::pointHaut),
    f("pointBas", &E::pointBas),
    i("orientationSwitch", &E::orientationSwitch, 3),
    i("orientation", &E::orientation),
    i("inclinaison", &E::inclinaison),
    d("dateVisite", &E::dateVisite),
    i("aVisiter", &E::aVisiter, 2),
    s("lieu", &E::lieu),
    s("site", &E::site),
    s("pays", &E::pays),
    s("gps", &E::gps),
    i("gpsSystem", &E::gpsSystem),
    i("acces", &E::acces),
    i("accesBord", &E::accesBord),
    i("localisation", &E::localisation),
    i("interet", &E::interet),
    i("technicite", &E::technicite),
    s("relevement1", &E::relevement1),
    s("relevement2", &E::relevement2),
    s("relevement3", &E::relevement3),
    image("photo", &E::photo),
    s("notes", &E::notes),
    s("typeMachine", &E::typeMachine, 5),
    s("puissance", &E::puissance, 5),
    i("puissancePopUp", &E::puissancePopUp, 6),
    s("natureFond", &E::natureFond, 5),
    s("nomsPrecedents", &E::nomsPrecedents, 5),
    s("armateur", &E::armateur, 5),
    s("ports", &E::ports, 5),
    s("capitaine", &E::capitaine, 5),
    s("equipage", &E::equipage, 5),
    s("chargement", &E::chargement, 5),
    s("provenance", &E::provenance, 5),
    s("destination", &E::destination, 5),
    d("miseAJour", &E::miseAJour, 5),
};

// Files of version 4 and older hold none of these texts; a record read from one has them empty, not absent.
QString E::*const kLaterTexts[] = {
    &E::typeMachine, &E::puissance, &E::natureFond, &E::nomsPrecedents, &E::armateur, &E::ports,
    &E::capitaine, &E::equipage, &E::chargement, &E::provenance, &E::destination,
};

void afterRead(Epaves &wreck, qint32 version)
{
    if (version <= 4)
        for (QString E::*text : kLaterTexts)
            wreck.*text = QLatin1String("");
}

// A version above the current one reads as the current one.
const Layout<E> kLayout{.fields = kFields, .afterRead = afterRead};

} // namespace

const Layout<Epaves> &layout() { return kLayout; }

const KeyValue<Epaves> &keyValue()
{
    static const KeyValue<Epaves> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace EpavesLayout
