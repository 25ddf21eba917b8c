// Wreck directory: the list's columns, what each cell shows and its text colour.
#include "directories/RepEpaves.h"

#include "directories/EpavesLayout.h"
#include "platform/AttributedText.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

// Code 0 has no entry here, so code n is found at index n - 1: code 1 reads the first word and
// code 9 the last.
const char *const kPropulsionWords[] = {
    "TableView essence", "TableView diesel", "TableView kerosene", "TableView nucleaire", "TableView rames",
    "TableView vapeur", "TableView voile", "TableView remorque", "TableView diesel elec",
};

// The integer part of a stored float, as the list reads it (toward zero).
double wholePart(float value) { return std::trunc(double(value)); }

QString metres(float value) { return TextFormat::format(QStringLiteral("%@ m"), {value}); }

} // namespace

QList<RecordColumn> RepEpaves::wreckColumns()
{
    // The first text is the column's identifier. wreckCell() and wreckCellColor() compare against
    // it, and columns without a case of their own use it as the property name, so it must match a
    // name in EpavesLayout.
    static const ColumnSpec specs[] = {
        {"nom", "Column Name", 170},
        {"type", "Column Type", 110},
        {"lieu", "Column Place", 120},
        {"pays", "Column Country", 90},
        {"longueur", "Column Length", 70},
        {"pointHaut", "Column Top", 60},
        {"pointBas", "Column Bottom", 60},
        {"propulsion", "Column Propulsion", 90},
        {"interet", "Column Interest", 80},
        {"technicite", "Column Difficulty", 80},
    };
    return columnsFrom(specs, "Epaves");
}

// Handles the columns that need wording or units first; the others, such as nom or pays, fall
// through to the stored value found by key.
QVariant RepEpaves::wreckCell(const Epaves &w, const QString &id)
{
    if (id == u"propulsion") {
        // The range test protects the index below; 0 and unknown codes give "N/A".
        if (w.propulsion >= 1 && w.propulsion <= 9)
            return Strings::localized(kPropulsionWords[w.propulsion - 1], "Epaves", "error !");
        return QStringLiteral("N/A");
    }
    if (id == u"longueur")
        return wholePart(w.longueur) >= 1 ? Numbers::formatDouble(QStringLiteral("%.1f m"), w.longueur)
                                          : QStringLiteral("-");
    if (id == u"pointHaut" || id == u"pointBas") {
        const float depth = id == u"pointHaut" ? w.pointHaut : w.pointBas;
        const double whole = wholePart(depth);
        // Truncation makes -1.5 count as -1 too, the same reading as depthText() in the form.
        if (whole == -1)
            return QStringLiteral("-");
        // The top depth takes its unit from 0 m, the bottom depth only from 1 m; below -1 both show the number.
        const double withUnitFrom = id == u"pointHaut" ? 0 : 1;
        // For 0.4 the whole part is 0, so the top depth shows a unit and the bottom depth shows
        // the bare number.
        return whole >= withUnitFrom ? metres(depth) : Numbers::description(depth);
    }
    if (id == u"interet" || id == u"technicite")
        return ratingCellText(id == u"interet" ? w.interet : w.technicite);
    return EpavesLayout::keyValue().value(w, id);
}

// An empty result means the column has no colour of its own, and cellAppearance() then leaves the
// colour it was given.
std::optional<QColor> RepEpaves::wreckCellColor(const Epaves &w, const QString &id)
{
    if (id == u"nom")
        return w.aVisiter == 1 ? QColor::fromRgbF(1, 0.502f, 0.455f) : Colors::named(NamedColor::SystemBrown);
    // The interest column follows the interest rating, not the difficulty.
    if (id == u"interet")
        return Colors::named(w.interet != 0 ? NamedColor::Brown : NamedColor::Gray);
    if (id == u"technicite") {
        // These colours belong to the list alone: 1 is green here but brown on the card, which
        // uses difficultyAttributes().
        switch (w.technicite) {
        case 1: return Colors::named(NamedColor::Green);
        case 2: return Colors::named(NamedColor::Blue);
        case 3: return Colors::named(NamedColor::Red);
        case 4: return Colors::named(NamedColor::Purple);
        default: return Colors::named(NamedColor::Gray);
        }
    }
    return std::nullopt;
}

QVariant RepEpaves::cellValue(int row, const QString &identifier) const
{
    // A row outside the list gives an invalid QVariant, so a request made with an outdated row
    // reads no record.
    return row >= 0 && row < _repertoireDesEpaves.size() ? wreckCell(_repertoireDesEpaves[row], identifier)
                                                         : QVariant();
}

void RepEpaves::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    if (row < 0 || row >= _repertoireDesEpaves.size())
        return;
    if (const std::optional<QColor> color = wreckCellColor(_repertoireDesEpaves[row], identifier))
        appearance.textColor = *color;
}
