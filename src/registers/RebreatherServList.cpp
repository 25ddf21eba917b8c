// Rebreather service log: the list's columns, what each cell shows and its text colour.
#include "registers/RebreatherServ.h"

#include "platform/AttributedText.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "registers/RebreatherLayout.h"

namespace {

// Tells which columns show a switch as a check mark. Text and colour both ask here, so a new check
// column needs adding in one place only. "cells" and "mpO2" are absent because the list shows
// their count and value instead.
bool isCheckColumn(const QString &id)
{
    for (const char *c : {"sofnolime", "disinfection", "battery", "injector", "valve", "oRing", "electronicHead",
                          "scrubber"})
        if (id == QLatin1StringView(c))
            return true;
    return false;
}

} // namespace

QList<RecordColumn> RebreatherServ::serviceColumns()
{
    // The first entry of a row is the identifier that serviceCell() looks up as a record key, so
    // it must match the key table.
    static const ColumnSpec specs[] = {
        {"date", "Column Date", 120, "dd/MM/yyyy HH:mm"},
        {"rebreatherTime", "Column Rebreather time", 90},
        {"sofnoTime", "Column Soda time", 70, "HH:mm"},
        {"sofnolime", "Column Soda lime", 70},
        {"disinfection", "Column Disinfection", 80},
        {"battery", "Column Battery", 60},
        {"nbCells", "Column Cells replaced", 80},
        {"mpO2Value", "Column mpO2", 60},
        {"injector", "Column Injector", 60},
        {"valve", "Column Valve", 60},
        {"oRing", "Column O-rings", 60},
        {"electronicHead", "Column Electronic head", 80},
        {"scrubber", "Column Scrubber", 70},
    };
    return columnsFrom(specs, "Rebreather");
}

QVariant RebreatherServ::serviceCell(const Rebreather &r, const QString &id)
{
    // Dates, times and other columns without a rule below pass through as stored.
    const QVariant stored = RebreatherLayout::keyValue().value(r, id);
    // Only 1 gives the mark; 0 or another number gives an empty cell.
    if (isCheckColumn(id))
        return stored.toInt() == 1 ? Strings::localized("Check", "Main", "N/A") : QString();
    // Zero leaves the cell blank, while 3 shows as 3; the cells switch is not consulted.
    if (id == u"nbCells")
        return r.nbCells == 0 ? QVariant(QString()) : QVariant(r.nbCells);
    if (id == u"mpO2Value")
        return r.mpO2Value == 0 ? QVariant(QString()) : QVariant(Numbers::description(r.mpO2Value));
    return stored;
}

std::optional<QColor> RebreatherServ::serviceCellColor(const QString &id)
{
    // Brown for the date, green for check marks, gray for the rest: a colour is returned for an
    // unknown identifier too.
    if (id == u"date")
        return Colors::named(NamedColor::SystemBrown);
    if (isCheckColumn(id))
        return QColor::fromRgbF(0, 1, 0);
    // The plain gray (white 0.5), not the adaptive system gray.
    return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
}

QVariant RebreatherServ::cellValue(int row, const QString &identifier) const
{
    // A row outside the array yields an invalid QVariant instead of an out-of-range access.
    return row >= 0 && row < _rebreatherServicesArray.size() ? serviceCell(_rebreatherServicesArray[row], identifier)
                                                             : QVariant();
}

void RebreatherServ::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    // For a row outside the array the appearance keeps whatever the caller put in it.
    if (row >= 0 && row < _rebreatherServicesArray.size())
        appearance.textColor = serviceCellColor(identifier);
}
