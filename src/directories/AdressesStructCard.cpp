// Structure directory: the lines of one structure on the synthesis card.
#include "directories/AdressesStruct.h"

#include "platform/Dates.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "recordkit/CardBlock.h"

namespace {

// The amount is widened to double for the format's argument list; 12.5 through " : %.2f €\r" gives
// two decimals, and the closing return ends the line.
QString price(const QString &format, float value) { return TextFormat::format(format, {double(value)}); }

} // namespace

AttributedText AdressesStruct::structureBlock(const Structures &s)
{
    CardBlock b("Structures");
    b.line("Name", s.nom);
    b.label("Type");
    const char *const kinds[] = {"Associative", "Commerciale", "N/A"};
    // The stored kind is the index into the array above, so 1 prints "Commerciale". A value
    // outside 0 to 2 leaves the label with nothing after it instead of reading past the array.
    if (s.type >= 0 && s.type <= 2)
        b.value(QString::fromLatin1(kinds[s.type]));
    b.line("Affiliation", s.affiliation);
    b.line("Gerant", s.gerant);
    b.line("Address", s.adresse);
    b.plain(QStringLiteral(" "));
    // The postcode is a number here, so a leading zero does not come back: 1200 prints as "1200".
    b.value(QString::number(s.codePostal));
    b.plain(QStringLiteral(" "));
    b.value(s.ville);
    b.plain(QStringLiteral(" "));
    b.value(s.pays);
    b.line("Phone", s.telephone);
    b.line("Mobile", s.portable);
    b.line("Fax", s.fax);
    b.line("E-mail", s.email);
    b.line("URL", s.url);
    b.line("Cotation", QString::number(s.cotation));
    b.line("Update", Dates::format(s.miseAJour, QStringLiteral("dd/MM/yyyy")));
    b.label("Prices");
    // Printed even at 0, unlike the offers below, which depend on their description.
    b.value(price(QStringLiteral("Bapteme : %.2f €\r"), s.bapteme));
    // Pairs each description with its own price, in the order shown on the card: five dives, then
    // six courses. The pointers refer to the caller's record.
    const std::pair<const QString *, float> offers[] = {
        {&s.plongee_1, s.prix_1},       {&s.plongee_2, s.prix_2},       {&s.plongee_3, s.prix_3},
        {&s.plongee_4, s.prix_4},       {&s.plongee_5, s.prix_5},       {&s.formation_1, s.prixForm_1},
        {&s.formation_2, s.prixForm_2}, {&s.formation_3, s.prixForm_3}, {&s.formation_4, s.prixForm_4},
        {&s.formation_5, s.prixForm_5}, {&s.formation_6, s.prixForm_6},
    };
    // An offer with no description is left out, price included; a description of spaces is listed.
    for (const auto &[description, amount] : offers)
        if (!description->isEmpty()) {
            b.value(*description);
            b.value(price(QStringLiteral(" : %.2f €\r"), amount));
        }
    b.label("Schedules");
    for (int day = 0; day < WeeklyHours::kDays; ++day) {
        b.label(WeeklyHours::dayKey(day));
        // Writes straight into the block's text, so the day's label has to be added first.
        WeeklyHours::appendDayLine(b.text(), s.horaires, day, b.blue(), b.black());
    }
    b.line("NBDives", QString::number(s.nbPlongees));
    b.line("Remarks", s.remarques);
    return b.take();
}
