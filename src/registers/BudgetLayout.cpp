// The one table of Budget's archived items.
#include "registers/BudgetLayout.h"

namespace BudgetLayout {
namespace {

using namespace FlatLayout;
using B = Budget;

const Field<B> kFields[] = {
    text("prestation", &B::prestation),
    integer("quantite_0", &B::quantite_0),
    integer("quantite_1", &B::quantite_1),
    integer("quantite_2", &B::quantite_2),
    integer("quantite_3", &B::quantite_3),
    integer("quantite_4", &B::quantite_4),
    integer("quantite_5", &B::quantite_5),
    real("prixUnitaire_0", &B::prixUnitaire_0),
    real("prixUnitaire_1", &B::prixUnitaire_1),
    real("prixUnitaire_2", &B::prixUnitaire_2),
    real("prixUnitaire_3", &B::prixUnitaire_3),
    real("prixUnitaire_4", &B::prixUnitaire_4),
    real("prixUnitaire_5", &B::prixUnitaire_5),
    text("supplement_1", &B::supplement_1),
    text("supplement_2", &B::supplement_2),
    text("supplement_3", &B::supplement_3),
    text("supplement_4", &B::supplement_4),
    integer("prixDegressif", &B::prixDegressif),
    integer("unitesCarte_1", &B::unitesCarte_1),
    integer("unitesCarte_2", &B::unitesCarte_2),
    integer("unitesCarte_3", &B::unitesCarte_3),
    integer("unitesCarte_4", &B::unitesCarte_4),
    real("prixCarte_1", &B::prixCarte_1),
    real("prixCarte_2", &B::prixCarte_2),
    real("prixCarte_3", &B::prixCarte_3),
    real("prixCarte_4", &B::prixCarte_4),
    integer("prevDepense", &B::prevDepense),
    text("entreprise", &B::entreprise),
    integer("qualitePrix", &B::qualitePrix),
    integer("delai", &B::delai),
    date("miseAJour", &B::miseAJour),
    text("notes", &B::notes),
};

} // namespace

std::span<const Field<B>> fields() { return kFields; }

const KeyValue<B> &keyValue()
{
    static const KeyValue<B> table = FlatLayout::keyValue<B>(kFields);
    return table;
}

} // namespace BudgetLayout

void ArchivedClass<Budget>::encode(ArchiveEncoder &coder, const Budget &entry)
{
    FlatLayout::encodeItems<Budget>(coder, entry, BudgetLayout::fields());
}

void ArchivedClass<Budget>::decode(ArchiveDecoder &coder, Budget &entry)
{
    FlatLayout::decodeItems<Budget>(coder, entry, BudgetLayout::fields());
}
