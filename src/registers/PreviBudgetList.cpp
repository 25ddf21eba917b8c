// Budget forecast: the list's columns, what each cell shows and its text colour.
#include "registers/PreviBudget.h"

#include "platform/AttributedText.h"
#include "registers/BudgetLayout.h"

namespace {

// Shared by the cell text and the cell colour. Both treat a rating that is not qualitePrix as
// delai, so a third identifier added here needs its own case in each.
bool isRating(const QString &id) { return id == u"qualitePrix" || id == u"delai"; }

} // namespace

QList<RecordColumn> PreviBudget::budgetColumns()
{
    // Each identifier comes back to budgetCell, which uses it as the record key, so it must be
    // spelled like the property.
    static const ColumnSpec specs[] = {
        {"prestation", "Column Service", 180},
        {"entreprise", "Column Firm", 150},
        {"quantite_0", "Column Quantity", 70},
        {"prixUnitaire_0", "Column Unit price", 90},
        {"qualitePrix", "Column Value for money", 110},
        {"delai", "Column Delay", 110},
        {"miseAJour", "Column Update", 90, "dd/MM/yyyy"},
    };
    return columnsFrom(specs, "Budget");
}

QVariant PreviBudget::budgetCell(const Budget &entry, const QString &id)
{
    if (isRating(id)) {
        const qint32 rating = id == u"qualitePrix" ? entry.qualitePrix : entry.delai;
        // A rating out of the scale shows as its number.
        const QString word = ratingCellText(rating);
        // The test is for null, not empty: an empty word that is not null would be shown as it is.
        return word.isNull() ? QVariant(rating) : QVariant(word);
    }
    return BudgetLayout::keyValue().value(entry, id);
}

std::optional<QColor> PreviBudget::budgetCellColor(const Budget &entry, const QString &id)
{
    if (id == u"prestation")
        return Colors::named(NamedColor::SystemBrown);
    if (isRating(id)) {
        const qint32 rating = id == u"qualitePrix" ? entry.qualitePrix : entry.delai;
        return Colors::named(rating != 0 ? NamedColor::Brown : NamedColor::Gray);
    }
    // Reached only by the columns not handled above, so prevDepense does not change the colour of
    // the service name or the ratings.
    return Colors::named(entry.prevDepense == 1 ? NamedColor::SystemRed : NamedColor::Gray);
}
