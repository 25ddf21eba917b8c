// The one table of Consommables' archived items, and key access built on it.
#include "registers/ConsommablesLayout.h"

#include "registers/Gauges.h"

namespace ConsommablesLayout {
namespace {

using namespace RecordLayout;
using C = Consommables;

// Version 1 kept stock and reserve as whole numbers.
const Field<C> kFields[] = {
    s("reference", &C::reference),
    s("marque", &C::marque),
    s("utilisation", &C::utilisation),
    f("stock", &C::stock, 2),
    intAsFloat("stock", &C::stock, 1),
    f("reserve", &C::reserve, 2),
    intAsFloat("reserve", &C::reserve, 1),
    f("reserveMax", &C::reserveMax, 3),
    s("rangement", &C::rangement),
    i("noInventaire", &C::noInventaire),
    d("dateInventaire", &C::dateInventaire),
    s("notes", &C::notes),
};

// A stored version below 1 reads as 1, one above 3 as 3.
const Layout<C> kLayout{kFields, 1, C::kClassVersion};

} // namespace

const Layout<Consommables> &layout() { return kLayout; }

const KeyValue<Consommables> &keyValue()
{
    static const KeyValue<Consommables> table = [] {
        KeyValue<Consommables> kv = keyValueOf(kLayout.fields);
        // The record holds no fill level: the gauge column reads and sorts by the computed one.
        kv.add(QStringLiteral("progress"), ValueKind::Float,
               [](const C &c) -> QVariant { return Gauges::fillLevel(c.stock, c.reserveMax); });
        return kv;
    }();
    return table;
}

} // namespace ConsommablesLayout
