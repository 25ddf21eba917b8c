// Compressor maintenance log: the list's columns, what each cell shows and its text colour.
#include "registers/MaintComp.h"

#include "platform/AttributedText.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "registers/CompresseurLayout.h"

namespace {

// Used for both the cell's text and its colour, so a column added here gets the check word and the
// green together. The air filter and the valves are left out because their cells name the
// operation done.
bool isCheckColumn(const QString &id)
{
    for (const char *c : {"vidange", "cartouche", "charbon", "alumine", "tamis", "depoussierage", "controles"})
        if (id == QLatin1StringView(c))
            return true;
    return false;
}

QString analysis(float value, const QString &format)
{
    // The marker is tested before formatting, so a missing measurement shows a bare "-" without a
    // unit.
    return value == -1.0f ? QStringLiteral("-") : TextFormat::format(format, {value});
}

// Chooses the unit from the code stored with the value. A code other than 0 or 1 still shows the
// number, but with no unit.
QString byUnit(float value, qint32 unit)
{
    switch (unit) {
    case 0: return analysis(value, QStringLiteral("%@ ml/m³"));
    case 1: return analysis(value, QStringLiteral("%@ ppm"));
    default: return analysis(value, QStringLiteral("%@"));
    }
}

} // namespace

QList<RecordColumn> MaintComp::serviceColumns()
{
    static const ColumnSpec specs[] = {
        {"date", "Column Date", 90, "dd/MM/yyyy"},
        {"cumulTemps", "Column Sum time", 80},
        {"vidange", "Column Oil", 60},
        {"filtreAir", "Column Air filter", 90},
        {"cartouche", "Column Cartridge", 70},
        {"charbon", "Column Charcoal", 70},
        {"alumine", "Column Alumina", 70},
        {"tamis", "Column Sieve", 60},
        {"depoussierage", "Column Cleaning", 70},
        {"controles", "Column Checks", 60},
        {"soupapes", "Column Valves", 90},
        {"anHuile", "Column Oil analysis", 90},
        {"anCO2", "Column CO2", 90},
        {"anCO", "Column CO", 90},
        {"anH2O", "Column H2O", 90},
    };
    return columnsFrom(specs, "Compresseur");
}

QVariant MaintComp::serviceCell(const Compresseur &c, const QString &id)
{
    // The value is read by the column's own name, so one rule serves every check column. Anything
    // but 1 leaves the cell empty.
    if (isCheckColumn(id))
        return CompresseurLayout::keyValue().value(c, id).toInt() == 1
                   ? Strings::localized("Check", "Main", "N/A")
                   : QString();
    if (id == u"filtreAir") {
        // The switch is tested first because the form keeps the chosen operation when the switch
        // is turned off; without this test, the list would name work that was not done.
        if (c.filtreAir != 1)
            return QString();
        // The codes are the form's radio tags, 0 for cleaning and 1 for replacement. A value other
        // than 1 reads as cleaning.
        return Strings::localized(c.operationFiltre == 1 ? "TableView replacement" : "TableView cleaning",
                                  "Compresseur", "N/A");
    }
    if (id == u"soupapes") {
        if (c.soupapes != 1)
            return QString();
        // Here the test is for 0, so a value other than 0 reads as retarage.
        return Strings::localized(c.intSoupape == 0 ? "TableView verification" : "TableView retarage",
                                  "Compresseur", "N/A");
    }
    // Oil and H2O have a fixed unit, while CO2 and CO each carry their own unit code in the
    // record.
    if (id == u"anHuile")
        return analysis(c.anHuile, QStringLiteral("%@ mg/m³"));
    if (id == u"anCO2")
        return byUnit(c.anCO2, c.anCO2Unit);
    if (id == u"anCO")
        return byUnit(c.anCO, c.anCOUnit);
    if (id == u"anH2O")
        return analysis(c.anH2O, QStringLiteral("%@ ml/m³"));
    // Of the columns defined above, only date and cumulTemps get this far.
    return CompresseurLayout::keyValue().value(c, id);
}

// Depends on the column alone, not on the service, and every path names a colour: grey is the
// fallback for columns that are neither the date nor a check.
std::optional<QColor> MaintComp::serviceCellColor(const QString &id)
{
    if (id == u"date")
        return Colors::named(NamedColor::SystemBrown);
    if (isCheckColumn(id))
        return QColor::fromRgbF(0, 1, 0);
    return Colors::named(NamedColor::SystemGray);
}

QVariant MaintComp::cellValue(int row, const QString &identifier) const
{
    // A row outside the log gives an invalid QVariant, so serviceCell can rely on a real record.
    return row >= 0 && row < _tableauDesMaintenances.size() ? serviceCell(_tableauDesMaintenances[row], identifier)
                                                            : QVariant();
}

void MaintComp::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    // For a row outside the log, the appearance stays as it was passed in.
    if (row >= 0 && row < _tableauDesMaintenances.size())
        appearance.textColor = serviceCellColor(identifier);
}
