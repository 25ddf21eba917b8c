// Structure directory: the list's columns, what each cell shows and its text colour.
#include "directories/AdressesStruct.h"

#include "directories/StructuresLayout.h"
#include "platform/AttributedText.h"

// The first entry of each row is the identifier that structureCell and structureCellColor receive,
// and apart from the rating it is also the property name looked up. Renaming one here means
// changing it there too.
QList<RecordColumn> AdressesStruct::structureColumns()
{
    static const ColumnSpec specs[] = {
        {"nom", "Column Name", 180},
        {"affiliation", "Column Affiliation", 120},
        {"ville", "Column Town", 120},
        {"pays", "Column Country", 90},
        {"telephone", "Column Phone", 110},
        {"cotation", "Column Rating", 90},
        {"nbPlongees", "Column Dives", 70},
    };
    return columnsFrom(specs, "Structures");
}

QVariant AdressesStruct::structureCell(const Structures &s, const QString &id)
{
    // The rating is the one column not shown as its raw property value.
    if (id == u"cotation")
        return ratingCellText(s.cotation);
    return StructuresLayout::keyValue().value(s, id);
}

std::optional<QColor> AdressesStruct::structureCellColor(const Structures &s, const QString &id)
{
    if (id == u"nom")
        return Colors::named(NamedColor::SystemBrown);
    // Not rated is ordinary black text: left to the list's palette, so a dark theme keeps it readable.
    if (id == u"cotation" && s.cotation != 0)
        return Colors::named(NamedColor::Brown);
    // No colour of its own: cellAppearance then leaves the text colour it was given.
    return std::nullopt;
}

QVariant AdressesStruct::cellValue(int row, const QString &identifier) const
{
    // A row outside the records gives an empty value, since indexing the list out of range is not
    // allowed.
    return row >= 0 && row < _carnetAdressesStruct.size() ? structureCell(_carnetAdressesStruct[row], identifier)
                                                          : QVariant();
}

void AdressesStruct::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    // The same bounds as cellValue, checked before the record is read.
    if (row < 0 || row >= _carnetAdressesStruct.size())
        return;
    if (const std::optional<QColor> color = structureCellColor(_carnetAdressesStruct[row], identifier))
        appearance.textColor = *color;
}
