// Firm directory: the lines of one firm on the synthesis card.
#include "directories/AdressesEts.h"

#include "platform/Dates.h"
#include "platform/Strings.h"

namespace {

class Block {
public:
    void label(const char *key) { _text.append(Strings::localized(key, "Entreprises", "error !"), _black); }
    // A record's value; an absent text shows as nothing.
    void value(const QString &v) { _text.append(v.isNull() ? QString(u""_qs) : v, _blue); }
    void line(const char *key, const QString &v)
    {
        label(key);
        value(v);
    }
    void plain(const QString &text) { _text.append(text); }
    AttributedText &text() { return _text; }
    const TextAttributes &black() const { return _black; }
    const TextAttributes &blue() const { return _blue; }

private:
    AttributedText _text;
    const TextAttributes _black = TextAttributes::colored(NamedColor::Black);
    const TextAttributes _blue = TextAttributes::colored(NamedColor::Blue);
};

} // namespace

AttributedText AdressesEts::firmBlock(const Entreprises &f)
{
    Block b;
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
    return std::move(b.text());
}
