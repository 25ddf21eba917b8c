// Equipment inventory: the list's columns, what each cell shows and its text colour.
#include "registers/InvMateriel.h"

#include "platform/AttributedText.h"
#include "platform/Clock.h"
#include "platform/Strings.h"
#include "registers/Gauges.h"
#include "registers/MaterielCard.h"
#include "registers/MaterielLayout.h"

// Defines the equipment list's columns and supplies the value and text colour of each cell. The
// identifiers in the column table tie it together: equipmentCell and equipmentCellColor compare
// against the same strings, and an identifier without a rule of its own is looked up in the record
// by that name. The cellValue and cellAppearance overrides check the row and then pass its item to
// these static functions.
QList<RecordColumn> InvMateriel::equipmentColumns()
{
    static const ColumnSpec specs[] = {
        {"matosNo", "Column Card No", 60},
        {"typeMatos", "Column Type", 120},
        {"marqueMatos", "Column Brand", 110},
        {"serieMatos", "Column Serial No", 100},
        {"dateAchat", "Column Purchase date", 90, "dd/MM/yyyy"},
        {"quantiteMatos", "Column Quantity", 60},
        {"factureMatos", "Column Invoice", 55},
        {"equipState", "Column State", 100},
        {"lastRevision", "Column Last inspection", 90, "dd/MM/yyyy"},
        {"nextRevision", "Column Next inspection", 90, "dd/MM/yyyy"},
        {"progress", "Column Inspection gauge", 110},
    };
    return columnsFrom(specs, "Materiel");
}

QVariant InvMateriel::equipmentCell(const Materiel &m, const QString &id, const QDateTime &now)
{
    // Stands before the general lookup at the end, which would otherwise return the stored date of
    // an item that has no periodic inspection.
    if (id == u"nextRevision" && m.noInspection == 1)
        return QStringLiteral("-");
    if (id == u"factureMatos")
        return m.factureMatos == 1 ? Strings::localized("Check", "Main", "N/A") : QString(u""_qs);
    if (id == u"equipState") {
        // A code outside 0 to 6 has no word, so it is shown as its number: 9 appears as "9".
        if (m.equipState < 0 || m.equipState > 6)
            return QString::number(m.equipState);
        return MaterielCard::stateWord(m.equipState, QStringLiteral("N/A"));
    }
    // The list's share reads the stored dates alone, whatever the item's inspection switch holds.
    if (id == u"progress")
        return Gauges::shareText(Gauges::elapsedShare(m.lastRevision, m.nextRevision, now));
    return MaterielLayout::keyValue().value(m, id);
}

// An empty result means the column has no colour of its own, and cellAppearance then leaves the
// text colour it was given.
std::optional<QColor> InvMateriel::equipmentCellColor(const Materiel &m, const QString &id)
{
    if (id == u"matosNo")
        return Colors::named(NamedColor::SystemBrown);
    if (id == u"factureMatos")
        return Colors::named(NamedColor::SystemGreen);
    if (id == u"equipState") {
        // The codes share colours in pairs, apart from 0. A code outside 0 to 6, which the cell
        // shows as a number, gets none.
        switch (m.equipState) {
        case 0: return QColor::fromRgbF(0.12f, 0.53f, 0.01f);
        case 1:
        case 6: return Colors::named(NamedColor::Orange);
        case 2:
        case 5: return Colors::named(NamedColor::Red);
        case 3:
        case 4: return Colors::named(NamedColor::Blue);
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

QVariant InvMateriel::cellValue(int row, const QString &identifier) const
{
    // The time is read here and passed in, so equipmentCell itself does not depend on the clock.
    return row >= 0 && row < _inventaireDuMatos.size() ? equipmentCell(_inventaireDuMatos[row], identifier, Clock::now())
                                                       : QVariant();
}

void InvMateriel::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    if (row < 0 || row >= _inventaireDuMatos.size())
        return;
    if (const std::optional<QColor> color = equipmentCellColor(_inventaireDuMatos[row], identifier))
        appearance.textColor = *color;
}
