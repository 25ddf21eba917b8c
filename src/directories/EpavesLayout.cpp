// The one table of Epaves' archived items, its coder and key access built on it.
#include "directories/EpavesLayout.h"

#include "platform/archive/ArchiveDecoder.h"
#include "platform/archive/ArchiveEncoder.h"

#include <algorithm>

namespace EpavesLayout {
namespace {

using E = Epaves;
using namespace RecordLayout;

// Version 6 writes the items whose range holds 6. Versions 0 and 1 share one layout.
const Field kFields[] = {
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

} // namespace

std::span<const Field> fields() { return kFields; }

const KeyValue<Epaves> &keyValue()
{
    static const KeyValue<Epaves> table = keyValueOf<E>(kFields);
    return table;
}

void encodeItems(ArchiveEncoder &coder, const Epaves &wreck, qint32 version)
{
    RecordLayout::encodeItems<E>(kFields, coder, wreck, version);
}

void decodeItems(ArchiveDecoder &coder, Epaves &wreck, qint32 version)
{
    version = std::min(version, Epaves::kClassVersion);
    if (version <= 4)
        for (QString E::*text : kLaterTexts)
            wreck.*text = QLatin1String("");
    RecordLayout::decodeItems<E>(kFields, coder, wreck, version);
}

} // namespace EpavesLayout

void ArchivedClass<Epaves>::encode(ArchiveEncoder &coder, const Epaves &wreck)
{
    EpavesLayout::encodeItems(coder, wreck, Epaves::kClassVersion);
}

void ArchivedClass<Epaves>::decode(ArchiveDecoder &coder, Epaves &wreck)
{
    EpavesLayout::decodeItems(coder, wreck, coder.versionForClassName(Epaves::kClassName));
}
