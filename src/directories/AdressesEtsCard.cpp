// Firm directory: the lines of one firm on the synthesis card.
#include "directories/AdressesEts.h"

#include "platform/Dates.h"
#include "platform/Strings.h"
#include "recordkit/CardBlock.h"

namespace {

} // namespace

AttributedText AdressesEts::firmBlock(const Entreprises &f)
{
    CardBlock b("Entreprises");
    b.line("Name", f.entreprise);
    b.line("Address", f.adresse);
    for (const QString *part : {&f.codePostal, &f.ville, &f.pays}) {
        b.plain(QStringLiteral(" "));
        b.value(*part);
    }
    b.line("Phone", f.telephone);
    b.line("Fax", f.fax);
    b.line("E-mail", f.email);
    b.line("URL", f.url);
    b.line("Activity", f.activite);
    b.label("Schedules");
    for (int day = 0; day < WeeklyHours::kDays; ++day) {
        b.label(WeeklyHours::dayKey(day));
        WeeklyHours::appendDayLine(b.text(), f.horaires, day, b.blue(), b.black());
    }
    b.line("Remarks", f.remarques);
    // A firm from a file may have no update date: the line then stays empty.
    b.line("Update", Dates::format(f.miseAJour, QStringLiteral("dd/MM/yyyy")));
    return b.take();
}
