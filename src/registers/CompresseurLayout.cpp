// The one table of Compresseur's archived items.
#include "registers/CompresseurLayout.h"

namespace CompresseurLayout {
namespace {

using namespace RecordLayout;
using C = Compresseur;

// Rows stand in the order the items have in the archive, so moving, adding or dropping one makes
// existing files read wrongly. The name in a row is also the key under which keyValue() offers
// that member.
const Field<C> kFields[] = {
    s("marque", &C::marque),
    s("modele", &C::modele),
    s("cumulTemps", &C::cumulTemps),
    d("date", &C::date),
    d("temps", &C::temps),
    i("vidange", &C::vidange),
    i("typeHuile", &C::typeHuile),
    i("filtreAir", &C::filtreAir),
    i("operationFiltre", &C::operationFiltre),
    i("cartouche", &C::cartouche),
    i("charbon", &C::charbon),
    i("alumine", &C::alumine),
    i("tamis", &C::tamis),
    i("depoussierage", &C::depoussierage),
    i("controles", &C::controles),
    i("soupapes", &C::soupapes),
    i("intSoupape", &C::intSoupape),
    f("anHuile", &C::anHuile),
    f("anCO2", &C::anCO2),
    f("anCO", &C::anCO),
    f("anH2O", &C::anH2O),
    i("anCO2Unit", &C::anCO2Unit),
    i("anCOUnit", &C::anCOUnit),
    s("notes", &C::notes),
};

// The lowest and highest versions are the same number, so there is no older layout to choose and
// no row needs a version range.
const Layout<C> kLayout{kFields, C::kClassVersion, C::kClassVersion};

} // namespace

const Layout<Compresseur> &layout() { return kLayout; }

const KeyValue<Compresseur> &keyValue()
{
    // Built from the same rows on the first call, then shared by later calls.
    static const KeyValue<Compresseur> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace CompresseurLayout
