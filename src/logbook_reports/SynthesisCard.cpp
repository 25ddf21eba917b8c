/*
 * Writes dives as styled, readable cards. appendDive runs one helper per section, in a fixed
 * order, through a Block that appends each piece to the caller's text; diveBlock, oneDive and
 * everyDive differ only in which dives they hand to it. Coded fields become words through key
 * tables and switches. Line breaks are part of the pieces themselves, so the order of the appends
 * is the layout, and a section moved or left out changes what its neighbours join onto.
 */
#include "logbook_reports/SynthesisCard.h"

#include "platform/Dates.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <algorithm>

namespace SynthesisCard {

namespace {

// The difficulty slider's last position: a damaged file cannot ask for more marks than it offers.
constexpr qint32 kDifficultyMax = 5;

// A fallback may begin with "\r", so that a label which falls back still starts on its own line.
QString word(const char *key, const char *fallback = "error !") { return Strings::localized(key, "Carnet", fallback); }

// Builds one block with the card's three styles; every record text goes in as a piece, never as a format.
class Block {
public:
    // Keeps references only: the card and the styles must outlive the block, as they do in
    // appendDive.
    Block(AttributedText &card, const Styles &styles) : _card(card), _s(styles) {}

    void label(const char *key, const char *fallback = "error !") { _card.append(word(key, fallback)); }
    void plain(const QString &text) { _card.append(text); }
    void value(const QString &text) { _card.append(text, _s.value); }
    void heading(const char *key)
    {
        // The first five characters of the localized text get their own style. A heading of five
        // characters or fewer is written wholly in that style, since mid(5) is then empty.
        const QString text = word(key);
        _card.append(text.left(5), _s.headingStart);
        _card.append(text.mid(5), _s.heading);
    }

private:
    AttributedText &_card;
    const Styles &_s;
};

QString fmt(const char *format, std::initializer_list<FormatArg> args)
{
    return TextFormat::format(QString::fromUtf8(format), args);
}

// Unlike the export's tables, these hold only real words; callers of tableWord pass the code that
// means "N/A".
const char *const kMeteo[] = {"Clear", "Cloudy", "Foggy", "Rainy", "Hail", "Snowy", "Thundery"};
const char *const kCourant[] = {"None", "Weak", "Moderate", "Strong", "Very strong", "Violent"};
const char *const kVisibilite[] = {"Excellent", "Very good", "Good", "Medium", "Bad", "Very bad", "Execrable"};
// The null entry keeps the later codes in place: code 2 has no word and gives an empty text, and
// code 3 is still "Photo dive".
const char *const kTypePlongee[] = {"Wreck", "Recreational", nullptr, "Photo dive", "Tek", "Cave", "Movies", "Work",
                                    "Other", "Drift", "Under ice", "Training", "Biology", "Quarry", "Recuperation"};
// Indexed by the stored sector: 0 is "N/A", then 1 to 8 run clockwise from north.
const char *const kSecteur[] = {"N/A", "N", "N-E", "E", "S-E", "S", "S-W", "W", "N-W"};

// A word from a table of keys; `literalAt` is a code whose word is the literal "N/A".
template <size_t N>
QString tableWord(const char *const (&table)[N], qint32 code, qint32 literalAt, bool exceptionalAt8 = false)
{
    // The sign is tested before the cast, as a negative code would turn into a huge index. For
    // visibility, 6 gives "Execrable", 7 "N/A", 8 "Exceptional", and 9 an empty text.
    if (code >= 0 && size_t(code) < N && table[code])
        return word(table[code]);
    if (code == literalAt)
        return QStringLiteral("N/A");
    if (exceptionalAt8 && code == 8)
        return word("Exceptional");
    return {};
}

// Only the suffix depends on the unit; the number is printed as stored, so 30 reads "30 m" or "30
// ft".
QString unitLength(bool usUnits) { return usUnits ? QStringLiteral("%@ ft") : QStringLiteral("%@ m"); }

void openingAndGeneral(Block &b, const Plongee &d, const Styles &s, AttributedText &card)
{
    b.label("Dive number");
    b.value(QString::number(d.noPlongee));
    b.heading("General");
    // The localized text is a format holding label and date together, so it is cut by hand: eight
    // characters in the plain style, the rest as a value. A translation with a label of another
    // length moves the point where the style changes. This is also why the function takes the card
    // and the styles besides the block.
    const QString date = TextFormat::format(word("Date", "\r\rerror !"), {Dates::format(d.date, QStringLiteral("dd/MM/yyyy"))});
    card.append(date.left(8));
    card.append(date.mid(8), s.value);
    b.label("Location", "\r\rerror !");
    b.value(d.lieu);
    b.label("Site", "\rerror !");
    b.value(d.site);
    b.label("Pays", "\rerror !");
    b.value(d.pays);
    switch (d.gpsSystem) {
    case 0: b.plain(QStringLiteral("\rGPS (...) : ")); break;
    case 1: b.plain(QStringLiteral("\rGPS (WGS84) : ")); break;
    case 2: b.plain(QStringLiteral("\rGPS (ED50) : ")); break;
    default: break;
    }
    // A text equal to the localized template counts as not filled in, and the GPS label then
    // stands without a value.
    if (!d.gps.isEmpty() && d.gps != word("GPS template"))
        b.value(d.gps);
    b.label("Tide coefficient", "\rerror !");
    // The trailing blank parts the coefficient from the tide word that may follow, as in "95
    // (Pleine mer)".
    b.value(fmt("%@ ", {d.coeff}));
    static const char *const tides[] = {"(...)", "(Pleine mer)", "(Basse mer)"};
    if (d.pmBm >= 0 && d.pmBm <= 2)
        b.value(QString::fromUtf8(tides[d.pmBm]));
    b.label("Wrecks", "\rerror !");
    b.value(d.epaves);
    b.label("Buddies", "\rerror !");
    b.value(d.partenaires);
    b.label("Structure", "\rerror !");
    b.value(d.structure);
    b.label("Boat", "\rerror !");
    b.value(d.bateau);
}

// The force decides first: 1 means no wind, and 2 or more prints sector and force. Below 1, only
// sector 0 gives a word; any other sector leaves the line blank after its label.
void windText(Block &b, const Plongee &d)
{
    if (d.ventForce == 1) {
        b.value(word("No wind"));
    } else if (d.ventForce >= 2) {
        b.label("Wind sector");
        if (d.ventSecteur >= 0 && d.ventSecteur <= 8)
            b.value(QString::fromUtf8(kSecteur[d.ventSecteur]));
        b.label("Wind force");
        // Stored one higher than shown, as 1 is taken by "no wind": a stored 5 prints 4.
        b.value(fmt("%d", {qint64(d.ventForce) - 1}));
    } else if (d.ventSecteur == 0) {
        b.value(word("NA"));
    }
}

void conditions(Block &b, const Plongee &d, bool usUnits)
{
    b.heading("Conditions");
    b.label("Weather");
    b.value(tableWord(kMeteo, d.meteo, 7));
    b.label("Wind");
    windText(b, d);
    b.label("Current");
    b.value(tableWord(kCourant, d.courant, 6));
    b.label("Visibility");
    b.value(tableWord(kVisibilite, d.visibilite, 7, true));
    const QString degrees = usUnits ? QStringLiteral("%@ °F") : QStringLiteral("%@ °C");
    // -50 stands for no temperature, as in the statistics, and drops the label together with the
    // value.
    if (d.tempEau != -50) {
        b.label("Water temperature");
        b.value(TextFormat::format(degrees, {d.tempEau}));
    }
    if (d.tempAir != -50) {
        b.label("Air temperature");
        b.value(TextFormat::format(degrees, {d.tempAir}));
    }
    b.label("Dive type");
    // Here -1 is the code that reads "N/A".
    b.value(tableWord(kTypePlongee, d.typePlongee, -1));
    if (d.nocturne == 1)
        b.value(word("Night"));
    b.label("Difficulty level");
    const QString mark = Strings::localized("Cotation 1", "Main", "error !");
    // The loop includes its upper end, so the count is one more than the level: level 0 gives one
    // mark, level 2 three, and anything from 5 up six. A negative level gives none.
    for (qint32 i = 0; i <= std::min(d.difficulte, kDifficultyMax); ++i)
        b.value(mark);
}

void decompression(Block &b, const Plongee &d)
{
    switch (d.deco) {
    case 0:
        // The localized word is itself a format that takes the computer's name.
        b.value(TextFormat::format(word("Computer"), {d.ordinateur}));
        b.plain(QStringLiteral("\rGF : "));
        b.value(fmt("%d/%d", {d.lowGF, d.highGF}));
        break;
    case 1: b.value(word("Air tables")); break;
    case 2: b.value(word("Nitrox tables")); break;
    // A planned run time brings its own free texts, each under a label, and ends with a blank line
    // to set off what follows.
    case 3:
        b.value(QStringLiteral(" Run Time"));
        b.label("Deco soft name");
        b.value(d.decoSoftName);
        b.label("Deco algorythm type");
        b.value(d.decoAlgoType);
        b.label("Deco conservatism", "\r\rerror !");
        b.value(d.decoConservatism);
        b.label("Detail runtime", "\r\rerror !");
        b.value(d.runtime);
        b.plain(QStringLiteral("\r\r"));
        break;
    default: break;
    }
}

void parameters(Block &b, const Plongee &d, bool usUnits)
{
    b.heading("Parameters");
    b.label("Depth");
    b.value(TextFormat::format(unitLength(usUnits), {d.profondeur}));
    b.label("Time");
    b.value(fmt("%@ min.", {d.temps}));
    b.label("Surface");
    b.value(d.surface);
    b.label("Start time");
    b.value(Dates::format(d.heure, QStringLiteral("HH:mm")));
    b.label("End time");
    // The minutes are widened before the multiplication so that a huge dive time cannot overflow.
    // A start at 23:30 plus 45 minutes prints 00:15, with no hint of the next day. Without a valid
    // start, an invalid time is handed on instead of a calculated one.
    const QDateTime end = d.heure.isValid() ? d.heure.addSecs(qint64(d.temps) * 60) : QDateTime();
    b.value(Dates::format(end, QStringLiteral("HH:mm")));
    b.label("Altitude");
    b.value(TextFormat::format(unitLength(usUnits), {d.altitude}));
    b.label("PAtm");
    b.value(fmt("%@ hPa", {d.pAtm}));
    b.label("Decompression", "\rerror !");
    decompression(b, d);
    if (d.deco_TTS >= 1) {
        b.label("TTS", "\r\rerror !");
        b.value(fmt("%@ min.", {d.deco_TTS}));
    }
    // The numbered fields are gathered into four parallel arrays so that one loop can write the
    // stops; the same index must mean the same level in each.
    const float depths[] = {d.decoDepth_Level_1, d.decoDepth_Level_2, d.decoDepth_Level_3,
                            d.decoDepth_Level_4, d.decoDepth_Level_5, d.decoDepth_Level_6};
    const qint32 times[] = {d.decoTime_Level_1, d.decoTime_Level_2, d.decoTime_Level_3,
                            d.decoTime_Level_4, d.decoTime_Level_5, d.decoTime_Level_6};
    const qint32 o2[] = {d.decoO2_Level_1, d.decoO2_Level_2, d.decoO2_Level_3,
                         d.decoO2_Level_4, d.decoO2_Level_5, d.decoO2_Level_6};
    const qint32 he[] = {d.decoHe_Level_1, d.decoHe_Level_2, d.decoHe_Level_3,
                         d.decoHe_Level_4, d.decoHe_Level_5, d.decoHe_Level_6};
    const QString stop = usUnits ? QStringLiteral("\n   - %.1f ft : %d min. - %@") : QStringLiteral("\n   - %.1f m : %d min. - %@");
    // A level without at least one minute is skipped, and the loop goes on, so a gap does not end
    // the list. A stop reads like "- 6.0 m : 5 min. - (Nitrox 50)".
    for (int i = 0; i < 6; ++i)
        if (times[i] >= 1)
            b.value(TextFormat::format(stop, {double(depths[i]), times[i], stopGasText(d.rebreather, o2[i], he[i])}));
}

// Filled by position in gas(). The five numbers share one type, so a changed order would compile
// and swap values silently.
struct Tank {
    qint32 alloy, volume, rated, start, end;
    QString gasWord;
};

void tankLines(Block &b, const Tank &t)
{
    // The alloy word is the form's popup text: a blank keeps it off the volume ("Steel 12 L").
    b.value(word(t.alloy == 0 ? "Steel" : t.alloy == 1 ? "Aluminum" : "Carbon") + QLatin1Char(' '));
    b.value(fmt("%@", {t.volume}));
    // The localized "At" is a format that takes the rated pressure.
    b.value(TextFormat::format(word("At"), {t.rated}));
    b.label("Tank pressure");
    b.label("Start pressure");
    b.value(fmt("%@ bar", {t.start}));
    b.label("End pressure");
    b.value(fmt("%@ bar", {t.end}));
    // In 64 bits: a volume and a pressure from a damaged file must not wrap.
    const qint64 used = qint64(t.start) - qint64(t.end);
    b.label("Used pressure");
    b.value(fmt("%d bar", {used}));
    b.label("Available gas");
    // Litres are volume times pressure: a 12 L tank going from 200 to 50 bar shows 150 bar used,
    // 2400 litres available and 1800 litres breathed.
    b.value(fmt("%d litres", {qint64(t.volume) * qint64(t.start)}));
    b.label("Breathed gas");
    b.value(fmt("%d litres", {qint64(t.volume) * used}));
    b.label("Used gas");
    b.value(t.gasWord);
}

void gas(Block &b, const Plongee &d)
{
    b.heading("Gas");
    b.label("Scaphander");
    // Only codes 0 and 1 are told apart here; any other code takes the closed-circuit branch. An
    // open-circuit tank follows directly, without a label of its own.
    if (d.rebreather == 0) {
        b.value(word("Open circuit"));
    } else if (d.rebreather == 1) {
        b.value(word("SCR rebreather"));
        b.label("Tank_1", "\r\rerror ! ");
    } else {
        b.value(word("CCR rebreather"));
        b.label("Oxygen", "\r\rerror ! ");
    }
    tankLines(b, {d.alliageBloc, d.volumeBloc, d.pressionBloc, d.pressionDepart, d.pressionFin, tank1GasWord(d)});
    if (d.rebreather == 1) {
        b.label("Flow", "\r\rerror ! ");
        b.value(fmt("%@ L/min.", {d.flow}));
    }
    // A volume of 0 means there is no second tank, so neither its label nor its lines are written.
    if (d.volumeBloc_2 != 0) {
        if (d.rebreather == 0 || d.rebreather == 1)
            b.label("Tank_2", "\r\rerror ! ");
        else if (d.rebreather >= 2 && d.rebreather <= 4)
            b.label("Diluent", "\r\rerror ! ");
        tankLines(b, {d.alliageBloc_2, d.volumeBloc_2, d.pressionBloc_2, d.pressionDepart_2, d.pressionFin_2,
                      tank2GasWord(d.o2Mix_2, d.heMix_2)});
    }
    // The ponies' oxygen comes from decompression levels 1 to 3, the same fields that name the gas
    // of the first three stops.
    const qint32 ponyO2[] = {d.decoO2_Level_1, d.decoO2_Level_2, d.decoO2_Level_3};
    const qint32 ponyStart[] = {d.pressDepartPony1, d.pressDepartPony2, d.pressDepartPony3};
    const qint32 ponyEnd[] = {d.pressFinPony1, d.pressFinPony2, d.pressFinPony3};
    for (int i = 0; i < 3; ++i) {
        // A cylinder without a start pressure counts as not carried.
        if (ponyStart[i] < 1)
            continue;
        if (i == 0)
            b.label("Ponies");
        b.value(TextFormat::format(QStringLiteral("\r   - Deco %d : %d %% O₂ (%d-%d bar)"),
                                   {i + 1, ponyO2[i], ponyStart[i], ponyEnd[i]}));
    }
    const qint32 bo2[] = {d.O2Bailout1, d.O2Bailout2, d.O2Bailout3};
    const qint32 bhe[] = {d.HeBailout1, d.HeBailout2, d.HeBailout3};
    const qint32 bstart[] = {d.pressDepartBailout1, d.pressDepartBailout2, d.pressDepartBailout3};
    const qint32 bend[] = {d.pressFinBailout1, d.pressFinBailout2, d.pressFinBailout3};
    if (bstart[0] >= 1)
        b.plain(QStringLiteral("\r\rBail-out :"));
    for (int i = 0; i < 3; ++i) {
        if (bstart[i] < 1 || bhe[i] < 0)
            continue;
        // Helium decides the name: 18 with 45 reads "Tx 18/45", 32 with 0 reads "Nx 32". A
        // negative helium value has already dropped the line.
        if (bhe[i] >= 1)
            b.value(fmt("\r   - Bail-out %d : Tx %d/%d (%d-%d bar)", {i + 1, bo2[i], bhe[i], bstart[i], bend[i]}));
        else
            b.value(fmt("\r   - Bail-out %d : Nx %d (%d-%d bar)", {i + 1, bo2[i], bstart[i], bend[i]}));
    }
}

void equipment(Block &b, const Plongee &d)
{
    b.heading("Equipment");
    b.label("Configuration");
    if (d.configuration == 1)
        b.value(word("Tek"));
    else if (d.configuration == 0)
        b.value(word("No Tek"));
    // Every suit stands on its own line, as the shorty and the T-shirt do; the other words are the form's
    // popup texts, which carry no line break.
    const QString item = QStringLiteral("\r   - ");
    switch (d.combinaison) {
    case 0: b.value(item + word("Wet suit")); break;
    case 1: b.value(item + word("Dry suit")); break;
    case 2: b.value(QStringLiteral("\r   - Shorty")); break;
    case 3: b.value(item + word("No suit")); break;
    case 4: b.value(item + word("Semi-dry suit")); break;
    case 5: b.value(QStringLiteral("\r   - T-shirt")); break;
    case 6: b.value(item + word("Tropical suit")); break;
    default: break;
    }
    // Walks the addresses of the twelve fields, so no string is copied into the list. Inside the
    // loop, item is the field and hides the line prefix above.
    for (const QString *item : {&d.equip_1, &d.equip_2, &d.equip_3, &d.equip_4, &d.equip_5, &d.equip_6,
                                &d.equip_7, &d.equip_8, &d.equip_9, &d.equip_10, &d.equip_11, &d.equip_12})
        if (!item->isEmpty())
            b.value(fmt("\r   - %@", {*item}));
    b.label("Weight");
    b.value(fmt("%@ kg", {d.lestage}));
}

// Two line breaks, 97 bullets and two more line breaks, built on the first call and shared
// afterwards. appendDive writes it after each card, the last one included.
const QString &separator()
{
    static const QString text = QStringLiteral("\r\r") + QString(97, QChar(0x2022)) + QStringLiteral("\r\r");
    return text;
}

} // namespace

Styles Styles::standard()
{
    const QColor red = Colors::named(NamedColor::Red);
    return {TextAttributes{red, true, std::nullopt}, TextAttributes{red, false, std::nullopt},
            TextAttributes::colored(NamedColor::Blue)};
}

// Names the first tank by the gas code and the circuit. In closed circuit, codes other than 1
// leave the switch and end at "Oxygen gas": code 2 with rebreather 3 gives that, with rebreather 0
// "Trimix 18/45".
QString tank1GasWord(const Plongee &d)
{
    // Open circuit and semi-closed dives are named as the form's gas summary names them.
    const bool namedByMix = d.rebreather == 0 || d.rebreather == 1;
    switch (d.gaz) {
    case 0:
        if (namedByMix)
            return word("Air");
        break;
    // Nitrox is named by its mix whatever the circuit, so this case has no test.
    case 1:
        return fmt("Nitrox %d", {d.o2Mix});
    case 2:
        if (namedByMix)
            return fmt("Trimix %d/%d", {d.o2Mix, d.heMix});
        break;
    case 3:
        if (namedByMix)
            return fmt("Heliox %d", {d.o2Mix});
        break;
    case 4:
        if (namedByMix)
            return fmt("Helitrox %d/%d", {d.o2Mix, d.heMix});
        break;
    case 5:
        if (namedByMix)
            return fmt("Heliair %d/%d", {d.o2Mix, d.heMix});
        break;
    default:
        break;
    }
    if (d.rebreather >= 2 && d.rebreather <= 4)
        return word("Oxygen gas");
    return {};
}

// Has no gas code to go by, so the name comes from the mix, and the first match wins: 21/0 is Air,
// 32/0 Nitrox 32, 18/45 Trimix 18/45, 25/25 Helitrox 25/25. A mix such as 16/0 fits none and gives
// an empty text.
QString tank2GasWord(qint32 o2, qint32 he)
{
    if (o2 == 21 && he == 0)
        return word("Air");
    if (o2 >= 22 && he == 0)
        return fmt("Nitrox %d", {o2});
    if (o2 <= 21 && he != 0)
        return fmt("Trimix %d/%d", {o2, he});
    // Must stay ahead of the Helitrox test, which 30/70 would also pass. The sum is taken in 64
    // bits so that damaged values cannot overflow.
    if (qint64(o2) + he == 100)
        return fmt("Heliox %d", {o2});
    if (o2 >= 22 && he != 0)
        return fmt("Helitrox %d/%d", {o2, he});
    return {};
}

QString stopGasText(qint32 rebreather, qint32 o2, qint32 he)
{
    // With a closed circuit, the stop's own mix is not looked at.
    if (rebreather >= 2)
        return QStringLiteral("Nx/Tx");
    // An oxygen value of 0 is read as no mix entered and shown as air.
    if (o2 == 0 || (o2 == 21 && he == 0))
        return QStringLiteral("(Air)");
    if (o2 >= 22 && he == 0)
        return fmt("(Nitrox %d)", {o2});
    if (o2 >= 22 && he >= 1)
        return fmt("(Helitrox %d/%d)", {o2, he});
    if (o2 <= 21 && he >= 1)
        return fmt("(Trimix %d/%d)", {o2, he});
    return {};
}

void appendDive(AttributedText &card, const Plongee &dive, bool usUnits, const Styles &styles)
{
    Block b(card, styles);
    openingAndGeneral(b, dive, styles, card);
    conditions(b, dive, usUnits);
    parameters(b, dive, usUnits);
    gas(b, dive);
    equipment(b, dive);
    b.heading("Notes");
    b.value(dive.notes);
    b.plain(separator());
}

AttributedText diveBlock(const Plongee &dive, bool usUnits)
{
    AttributedText card;
    appendDive(card, dive, usUnits, Styles::standard());
    return card;
}

AttributedText everyDive(const QList<Plongee> &dives, bool usUnits)
{
    AttributedText card;
    // Built once and shared by all the cards.
    const Styles styles = Styles::standard();
    for (const Plongee &d : dives)
        appendDive(card, d, usUnits, styles);
    return card;
}

AttributedText oneDive(const QList<Plongee> &dives, int index, bool usUnits)
{
    // An index outside the list, -1 included, gives an empty text rather than a card.
    if (index < 0 || index >= dives.size())
        return {};
    return diveBlock(dives[index], usUnits);
}

} // namespace SynthesisCard
