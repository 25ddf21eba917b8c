// The one table of Rebreather's archived items.
#include "registers/RebreatherLayout.h"

namespace RebreatherLayout {
namespace {

using R = Rebreather;
using namespace RecordLayout;

// The cell types (version 4) come between the cell switches and the in-service dates (version 3).
const Field<R> kFields[] = {
    d("date", &R::date),
    s("rebreatherTime", &R::rebreatherTime),
    d("sofnoTime", &R::sofnoTime),
    i("sofnolime", &R::sofnolime),
    i("disinfection", &R::disinfection),
    i("battery", &R::battery),
    i("cells", &R::cells),
    i("nbCells", &R::nbCells),
    i("injector", &R::injector),
    i("valve", &R::valve),
    i("oRing", &R::oRing),
    i("electronicHead", &R::electronicHead),
    i("scrubber", &R::scrubber),
    i("mpO2", &R::mpO2, 2),
    f("mpO2Value", &R::mpO2Value, 2),
    i("cell1", &R::cell1, 3),
    i("cell2", &R::cell2, 3),
    i("cell3", &R::cell3, 3),
    i("cell4", &R::cell4, 3),
    i("cell5", &R::cell5, 3),
    s("typeCell1", &R::typeCell1, 4),
    s("typeCell2", &R::typeCell2, 4),
    s("typeCell3", &R::typeCell3, 4),
    s("typeCell4", &R::typeCell4, 4),
    s("typeCell5", &R::typeCell5, 4),
    d("cell1_in", &R::cell1_in, 3),
    d("cell2_in", &R::cell2_in, 3),
    d("cell3_in", &R::cell3_in, 3),
    d("cell4_in", &R::cell4_in, 3),
    d("cell5_in", &R::cell5_in, 3),
    s("notes", &R::notes),
};

// Below 2 (also 0) reads as 1, above 4 as 4.
const Layout<R> kLayout{kFields, 1, R::kClassVersion};

} // namespace

const Layout<Rebreather> &layout() { return kLayout; }

const KeyValue<Rebreather> &keyValue()
{
    static const KeyValue<Rebreather> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace RebreatherLayout
