// Firm directory: the list's columns, what each cell shows and its text colour.
#include "directories/AdressesEts.h"

#include "directories/EntreprisesLayout.h"
#include "platform/AttributedText.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 kOneYear = 31'557'600;    // 365.25 days, in seconds
constexpr qint64 kTwoYears = 63'115'200;

// Seconds from the update to now, cut toward zero and held in 32 bits: an age past the range counts as its end.
qint32 ageInSeconds(const QDateTime &update, const QDateTime &now)
{
    if (!update.isValid() || !now.isValid())
        return 0;
    const qint64 msecs = update.msecsTo(now);
    const qint64 seconds = msecs / 1000;
    return Numbers::saturated<qint32>(seconds);
}

} // namespace

QList<RecordColumn> AdressesEts::firmColumns()
{
    static const ColumnSpec specs[] = {
        {"entreprise", "Column Firm", 180},
        {"activite", "Column Activity", 130},
        {"ville", "Column Town", 120},
        {"pays", "Column Country", 90},
        {"telephone", "Column Phone", 110},
        {"cotation", "Column Rating", 90},
        {"miseAJour", "Column Update", 90, "dd/MM/yyyy"},
    };
    return columnsFrom(specs, "Entreprises");
}

QVariant AdressesEts::firmCell(const Entreprises &firm, const QString &id)
{
    if (id == u"cotation")
        return ratingCellText(firm.cotation);
    return EntreprisesLayout::keyValue().value(firm, id);
}

std::optional<QColor> AdressesEts::firmCellColor(const Entreprises &firm, const QString &id, const QDateTime &now)
{
    if (id == u"entreprise")
        return Colors::named(NamedColor::SystemBrown);
    if (id == u"cotation")
        return Colors::named(firm.cotation != 0 ? NamedColor::Brown : NamedColor::SystemGray);
    if (id == u"miseAJour") {
        // The older colour starts at its boundary; a date in the future is as fresh as today's.
        const qint32 age = ageInSeconds(firm.miseAJour, now);
        if (age < kOneYear)
            return Colors::named(NamedColor::SystemGray);
        if (age < kTwoYears)
            return Colors::named(NamedColor::Orange);
        return QColor::fromRgbF(1, 0.502f, 0.455f, 1);
    }
    return std::nullopt;
}

QVariant AdressesEts::cellValue(int row, const QString &identifier) const
{
    return row >= 0 && row < _carnetAdressesEts.size() ? firmCell(_carnetAdressesEts[row], identifier) : QVariant();
}

void AdressesEts::cellAppearance(int row, const QString &identifier, CellAppearance &appearance) const
{
    if (row < 0 || row >= _carnetAdressesEts.size())
        return;
    if (const std::optional<QColor> color = firmCellColor(_carnetAdressesEts[row], identifier, Clock::now()))
        appearance.textColor = *color;
}
