/*
 * Turns one wreck record into the styled text of its synthesis card. block walks the record in
 * card order and hands each field to a local CardBlock, so the order of its calls is the order of
 * the text. Plain texts go in unchanged, while numbers, dates, stored codes and ratings first pass
 * through the small helpers above it. The word tables are constant and nothing is kept between
 * calls.
 */
#include "directories/EpavesCard.h"

#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "recordkit/CardBlock.h"

#include <span>

namespace EpavesCard {
namespace {

// One choice of a coded field. The record stores only the position in its table, so materiau 2
// shows Iron; inserting or reordering entries would change what wrecks already saved display.
struct Word {
    const char *text;
    bool literal;   // shown as it stands, not looked up
};

const Word kMaterial[] = {{"N/A", true}, {"Wood", false}, {"Iron", false}, {"Polyester", false}, {"Concrete", false}};
const Word kPropulsion[] = {{" N/A", true}, {"Fuel", false},  {"Diesel", false}, {"Kerosen", false},
                            {"Nuclear", false}, {"Oar", false}, {"Steam", false}, {"Sail", false},
                            {"Trailed", false}, {"Diesel elec", false}};
// Each unit begins with a space because it is added right after the power text: "300" with code 1
// reads "300 kW".
const Word kPowerUnit[] = {{" cv", true}, {" kW", true}, {" nhp", true}, {" shp", true}, {" ihp", true}, {" ...", true}};
const Word kInclination[] = {{"N/A", true}, {"None", false}, {"Port", false}, {"Starboard", false}};
const Word kDatum[] = {{"N/A", true}, {"WGS84", true}, {"ED50", true}};
const Word kEase[] = {{"N/A", true}, {"Easy", false}, {"Medium", false}, {"Difficult", false}};

// A code outside its table adds no word.
QString word(std::span<const Word> table, qint32 code)
{
    // The code comes straight from the record and a span does not check its index, so both ends
    // are tested here. With five materials, -1 and 5 both give an empty text.
    if (code < 0 || code >= qint32(table.size()))
        return {};
    const Word &w = table[size_t(code)];
    return w.literal ? QString::fromUtf8(w.text) : Strings::localized(w.text, "Epaves", "error !");
}

// 0 means not rated; 1 to 5 look up "Cotation 1" to "Cotation 5". Other values return early with
// an empty text, so no lookup is made for a key outside that range.
QString rating(qint32 value)
{
    if (value == 0)
        return QStringLiteral("N/A");
    if (value < 1 || value > 5)
        return {};
    return Strings::localized(QStringLiteral("Cotation %1").arg(value), QStringLiteral("Main"), QStringLiteral("error !"));
}

// Levels 1 to 5 have a colour each; 0 and out-of-range values take the default attributes.
TextAttributes difficultyAttributes(qint32 value)
{
    switch (value) {
    case 1: return TextAttributes::colored(NamedColor::Brown);
    case 2: return TextAttributes::colored(NamedColor::Blue);
    case 3: return TextAttributes::colored(NamedColor::Red);
    case 4: return TextAttributes::colored(NamedColor::Purple);
    case 5: return TextAttributes::colored(NamedColor::Black);
    default: return {};
    }
}

QString number(float v) { return Numbers::description(v); }

void heading(CardBlock &b, const char *key) { b.value(b.localized(key), TextAttributes::underlined(NamedColor::Red)); }

QString day(const QDateTime &date) { return Dates::format(date, QStringLiteral("dd/MM/yyyy")); }

} // namespace

AttributedText block(const Epaves &w)
{
    CardBlock b("Epaves");
    b.line("Wreck name", w.nom);
    heading(b, "Characteristics");
    b.line("Wreck type", w.type);
    b.line("Wreck registration", w.immatriculation);
    b.line("Wreck length", number(w.longueur));
    b.line("Wreck wide", number(w.largeur));
    b.line("Wreck tonnage", QString::number(w.jauge));
    b.line("Wreck material", word(kMaterial, w.materiau));
    b.line("Wreck propulsion", word(kPropulsion, w.propulsion));
    b.line("Wreck type machine", w.typeMachine);
    b.line("Wreck power", w.puissance);
    b.value(word(kPowerUnit, w.puissancePopUp), TextAttributes::colored(NamedColor::Black));
    b.line("High depth", number(w.pointHaut));
    b.line("Low depth", number(w.pointBas));
    b.label("Depth unit");
    b.line("Bottom type", w.natureFond);
    // The orientation counts only while its switch is 1. Otherwise the number and its Degree label
    // are left out together, whatever value the record still holds.
    if (w.orientationSwitch == 1) {
        b.line("Orientation", QString::number(w.orientation));
        b.label("Degree");
    }
    b.line("Inclination", word(kInclination, w.inclinaison));
    heading(b, "Historic");
    b.line("Wreck previous names", w.nomsPrecedents);
    b.line("Nationality", w.nationalite);
    b.line("Armateur", w.armateur);
    b.line("Build date", w.dateConstruction);
    b.line("Build location", w.lieuConstruction);
    b.line("Harbours", w.ports);
    b.line("Captain", w.capitaine);
    b.line("Crew", w.equipage);
    b.line("Cargo", w.chargement);
    b.line("From port", w.provenance);
    b.line("To port", w.destination);
    b.line("Ship wreck date", w.dateNaufrage);
    b.line("Ship wreck cause", w.causeNaufrage);
    // A wreck from an old file has no update date: the line stays empty.
    b.line("Updated on", day(w.miseAJour));
    heading(b, "Localisation title");
    b.line("Location", w.lieu);
    b.line("Site", w.site);
    b.line("Country", w.pays);
    b.line("GPS", w.gps);
    // The brackets are written whatever the code: 1 gives " (WGS84)", and a code outside kDatum
    // leaves them empty.
    b.literal(" (");
    b.value(word(kDatum, w.gpsSystem));
    b.literal(")");
    b.line("Access", word(kEase, w.acces));
    b.line("Localisation", word(kEase, w.localisation));
    b.label("Interest");
    b.value(rating(w.interet), TextAttributes::colored(NamedColor::Brown));
    b.label("Difficulty");
    b.value(rating(w.technicite), difficultyAttributes(w.technicite));
    heading(b, "Land marks");
    b.line("Land mark 1", w.relevement1);
    b.line("Land mark 2", w.relevement2);
    b.line("Land mark 3", w.relevement3);
    b.line("First visit date", day(w.dateVisite));
    heading(b, "Remarks");
    b.value(w.notes);
    return b.take();
}

} // namespace EpavesCard
