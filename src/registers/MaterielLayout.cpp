// The one table of Materiel's archived items, and key access built on it.
#include "registers/MaterielLayout.h"

#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "registers/Gauges.h"

#include <QRegularExpression>

#include <algorithm>

namespace MaterielLayout {
namespace {

using namespace RecordLayout;

// Stream order; version 5 writes the items whose range holds 5.
const Field<Materiel> kFields[] = {
    s("matosNo", &Materiel::matosNo),
    s("typeMatos", &Materiel::typeMatos),
    s("marqueMatos", &Materiel::marqueMatos),
    s("serieMatos", &Materiel::serieMatos),
    s("dateAchatMatos", &Materiel::dateAchatMatos, 0, 2),
    d("dateAchat", &Materiel::dateAchat, 3),
    i("quantiteMatos", &Materiel::quantiteMatos),
    s("prixMatos", &Materiel::prixMatos),
    d("lastRevision", &Materiel::lastRevision),
    d("nextRevision", &Materiel::nextRevision),
    s("tankMaker", &Materiel::tankMaker, 5),
    s("firstRequalification", &Materiel::firstRequalification, 0, 3),
    d("firstRequalificationDate", &Materiel::firstRequalificationDate, 4),
    d("lastRequalification", &Materiel::lastRequalification, 4),
    d("nextRequalification", &Materiel::nextRequalification),
    i("noInspection", &Materiel::noInspection),
    i("bloc", &Materiel::bloc),
    i("tiv", &Materiel::tiv),
    s("noTIV", &Materiel::noTIV),
    s("nomTIV", &Materiel::nomTIV),
    s("valveRef", &Materiel::valveRef, 5),
    i("resultTIV", &Materiel::resultTIV, 5),
    f("capaciteBloc", &Materiel::capaciteBloc),
    i("pressionService", &Materiel::pressionService),
    i("pressionEpreuve", &Materiel::pressionEpreuve),
    s("notesMatos", &Materiel::notesMatos),
    i("equipState", &Materiel::equipState, 2),
    i("factureMatos", &Materiel::factureMatos, 2),
    s("lieuAchatMatos", &Materiel::lieuAchatMatos, 2),
};

// The form of a blank date stored as text ("--/--/----") holds nothing worth keeping.
bool holdsNothing(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == u'-' || c == u'/' || c == u':' || c.isSpace(); });
}

// Older files wrote the first test's year in two digits as well: "11/07/99" is 1999, "03/02/05" is 2005.
QString withFullYear(const QString &text)
{
    static const QRegularExpression twoDigitYear(QStringLiteral("^(\\d{1,2}/\\d{1,2}/)(\\d{2})$"));
    const QRegularExpressionMatch m = twoDigitYear.match(text.trimmed());
    if (!m.hasMatch())
        return text;
    const int year = m.captured(2).toInt();
    return m.captured(1) + QString::number(year < 50 ? 2000 + year : 1900 + year);
}

// A date text of an old file into its date field, or, when it is no date, onto the end of the notes.
void keep(const QString &text, QDateTime &date, const char *noteKey, const char *noteFallback, QString &notes,
          bool twoDigitYears = false)
{
    if (text.isNull() || holdsNothing(text))
        return;
    const QDateTime parsed = Dates::parse(twoDigitYears ? withFullYear(text) : text, QStringLiteral("dd/M/yyyy"));
    if (parsed.isValid()) {
        date = parsed;
        return;
    }
    const QString note = TextFormat::format(Strings::localized(noteKey, "Materiel", noteFallback), {text});
    notes = notes.isEmpty() ? note : notes + u'\n' + note;
}

void keepOldDateTexts(Materiel &m, qint32 version)
{
    // The current layout has no place for these texts: what a re-save would drop is kept where it can be.
    if (version <= 2)
        keep(m.dateAchatMatos, m.dateAchat, "Old purchase date", "Purchase date: %@", m.notesMatos);
    if (version <= 3)
        keep(m.firstRequalification, m.firstRequalificationDate, "Old first test date", "First hydrostatic test: %@",
             m.notesMatos, true);
}

// Below 2 reads as 1, above 5 as 5.
const Layout<Materiel> kLayout{kFields, 1, Materiel::kClassVersion, Misfit::Fails, keepOldDateTexts};

} // namespace

const Layout<Materiel> &layout() { return kLayout; }

const KeyValue<Materiel> &keyValue()
{
    static const KeyValue<Materiel> table = [] {
        KeyValue<Materiel> kv = keyValueOf(kLayout.fields);
        // The record holds no share: the gauge column reads and sorts by the one computed from its dates.
        kv.add(QStringLiteral("progress"), ValueKind::Double, [](const Materiel &m) -> QVariant {
            return Gauges::elapsedShare(m.lastRevision, m.nextRevision, Clock::now());
        });
        return kv;
    }();
    return table;
}

} // namespace MaterielLayout
