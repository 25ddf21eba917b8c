// The one table of Budget's archived items.
#include "registers/BudgetLayout.h"

namespace BudgetLayout {
namespace {

using namespace RecordLayout;
using B = Budget;

// The same rows feed both the archive layout and the key table, so a changed string affects stored
// files as well as lookups by key. Keep the order, which is the archive order. A string paired
// with the wrong member of the same type, such as "quantite_1" with quantite_2, would still
// compile and mix up the values.
const Field<B> kFields[] = {
    s("prestation", &B::prestation),
    i("quantite_0", &B::quantite_0),
    i("quantite_1", &B::quantite_1),
    i("quantite_2", &B::quantite_2),
    i("quantite_3", &B::quantite_3),
    i("quantite_4", &B::quantite_4),
    i("quantite_5", &B::quantite_5),
    f("prixUnitaire_0", &B::prixUnitaire_0),
    f("prixUnitaire_1", &B::prixUnitaire_1),
    f("prixUnitaire_2", &B::prixUnitaire_2),
    f("prixUnitaire_3", &B::prixUnitaire_3),
    f("prixUnitaire_4", &B::prixUnitaire_4),
    f("prixUnitaire_5", &B::prixUnitaire_5),
    s("supplement_1", &B::supplement_1),
    s("supplement_2", &B::supplement_2),
    s("supplement_3", &B::supplement_3),
    s("supplement_4", &B::supplement_4),
    i("prixDegressif", &B::prixDegressif),
    i("unitesCarte_1", &B::unitesCarte_1),
    i("unitesCarte_2", &B::unitesCarte_2),
    i("unitesCarte_3", &B::unitesCarte_3),
    i("unitesCarte_4", &B::unitesCarte_4),
    f("prixCarte_1", &B::prixCarte_1),
    f("prixCarte_2", &B::prixCarte_2),
    f("prixCarte_3", &B::prixCarte_3),
    f("prixCarte_4", &B::prixCarte_4),
    i("prevDepense", &B::prevDepense),
    s("entreprise", &B::entreprise),
    i("qualitePrix", &B::qualitePrix),
    i("delai", &B::delai),
    d("miseAJour", &B::miseAJour),
    s("notes", &B::notes),
};

const Layout<B> kLayout{kFields, B::kClassVersion, B::kClassVersion, Misfit::ReadsAsAbsent};

} // namespace

// This function is itself a template argument of ArchivedClass<Budget>, so its signature must stay
// as it is.
const Layout<Budget> &layout() { return kLayout; }

const KeyValue<Budget> &keyValue()
{
    // Built on the first call and kept until the program ends. RegisterRecordsOf stores only a
    // reference to its key table, so a temporary would not do.
    static const KeyValue<Budget> table = keyValueOf(kLayout.fields);
    return table;
}

} // namespace BudgetLayout
