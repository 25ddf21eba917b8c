// The dive list's columns: cell text, gas label, colour rules, typed sort and find.
#include "logbook/DiveColumns.h"

#include "platform/Dates.h"
#include "platform/Defaults.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "settings/PreferenceKeys.h"

#include <algorithm>
#include <numeric>

namespace {

// Defines the dive list's columns as one table, in which each entry joins a key to its title, its
// preference, a text function and a comparison. The model asks the entry for text and
// cellAppearance() for colours, and both work from a DiveTablePrefs snapshot, not from the stored
// settings. Colour rules run in a fixed order, a later one overwriting what an earlier one set.
// Sorting and finding leave the array alone and return row numbers, so the caller decides what to
// move or select. The dive's integer codes are turned into words here, and codes without a word
// show as a number, a dash, dots or a blank.
QString carnetWord(const char *key, const char *fallback)
{
    return Strings::localized(QString::fromLatin1(key), QStringLiteral("Carnet"), QString::fromUtf8(fallback));
}

QString numberText(qint32 value) { return QString::number(value); }

// Floats show as the platform's number description does: up to seven significant digits, C locale.
QString numberText(float value) { return Numbers::formatDouble("%.7g", double(value)); }

// Gives -1, 0 or 1 using only the less-than operator, so it serves integers, floats and booleans
// alike.
template <typename T> int compareValues(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

int compareText(const QString &a, const QString &b)
{
    // A dive without the text sorts with the empty texts; literal, case-sensitive order otherwise.
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    // QString::compare promises only a sign, so the result is brought to -1, 0 or 1 like
    // compareValues().
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareDates(const QDateTime &a, const QDateTime &b)
{
    // Milliseconds mean nothing for an invalid date, so validity is compared first. False sorts
    // before true: a missing date precedes any real one, and two missing dates are equal.
    if (!a.isValid() || !b.isValid())
        return compareValues(a.isValid(), b.isValid());   // no date first
    return compareValues(a.toMSecsSinceEpoch(), b.toMSecsSinceEpoch());
}

QString coeffText(const Plongee &d, const DiveTablePrefs &)
{
    // A coefficient of 0 counts as not given and selects the wording without a number; otherwise
    // the number is put into the second wording.
    auto tide = [&](const char *only, const char *withCoeff) {
        if (d.coeff == 0)
            return carnetWord(only, "N/A");
        return TextFormat::format(carnetWord(withCoeff, "N/A"), {d.coeff});
    };
    switch (d.pmBm) {
    case 1: return tide("TableView high tide only", "TableView high tide");
    case 2: return tide("TableView low tide only", "TableView low tide");
    // Neither tide is set, so the cell holds the bare coefficient, or a dash for 0.
    default: return d.coeff == 0 ? QStringLiteral("-") : numberText(d.coeff);
    }
}

QString depthText(const Plongee &d, const DiveTablePrefs &p)
{
    // Seven significant digits hide the float's rounding: a stored 18.3 is 18.2999992 when
    // widened, yet shows as 18.3.
    const QString n = numberText(d.profondeur);
    if (!p.displayUnits)
        return n;
    // The stored metres are shown as they are: "us units" changes only the suffix.
    return TextFormat::format(p.usUnits ? QStringLiteral("%@ ft") : QStringLiteral("%@ m"), {n});
}

QString timeText(const Plongee &d, const DiveTablePrefs &p)
{
    const QString n = numberText(d.temps);
    return p.displayUnits ? TextFormat::format(QStringLiteral("%@ '"), {n}) : n;
}

QString waterText(const Plongee &d, const DiveTablePrefs &p)
{
    // -50 marks a dive with no water temperature. The mark is replaced for display only; sorting
    // compares the stored value, which puts these dives below warmer ones.
    if (d.tempEau == -50)
        return QStringLiteral("-");
    return TextFormat::format(carnetWord(p.usUnits ? "Farenheit" : "Celsius", "error !"), {d.tempEau});
}

QString decoText(const Plongee &d, const DiveTablePrefs &)
{
    switch (d.deco) {
    case 0: return carnetWord("TableView computer", "error !");
    case 1: return carnetWord("TableView air tables", "error !");
    case 2: return carnetWord("TableView nitrox tables", "error !");
    case 3: return QStringLiteral("Run time");
    default: return numberText(d.deco);
    }
}

QString visibilityText(const Plongee &d, const DiveTablePrefs &)
{
    static const char *const kWords[] = {"TableView excellent", "TableView very good", "TableView good",
                                         "TableView medium", "TableView bad", "TableView very bad",
                                         "TableView execrable"};
    // The code is the index into the words, so their order must not change. The range test keeps
    // 7, 8 and negative codes from reading outside the array.
    if (d.visibilite >= 0 && d.visibilite <= 6)
        return carnetWord(kWords[d.visibilite], "error !");
    if (d.visibilite == 8)
        return carnetWord("TableView exceptional", "error !");
    return QString(QLatin1String(""));   // 7 is "N/A" in the form; the list leaves it blank
}

QString wreckText(const Plongee &d, const DiveTablePrefs &)
{
    // The cell shows only a check mark. The wreck text itself still counts in sorting and in
    // finding.
    if (d.epaves.isEmpty())
        return QString();
    return Strings::localized(QStringLiteral("Check"), QStringLiteral("Main"), QStringLiteral("N/A"));
}

QString circuitText(const Plongee &d, const DiveTablePrefs &)
{
    // Indexed by the rebreather code. Codes 2 to 4 are the ones closedCircuit() accepts, so the
    // order here and the range there belong together.
    static const char *const kCircuits[] = {"OC", "SCR", "mCCR", "eCCR", "hCCR"};
    if (d.rebreather >= 0 && d.rebreather <= 4)
        return QString::fromLatin1(kCircuits[d.rebreather]);
    return numberText(d.rebreather);
}

QString dateText(const QDateTime &value, const char *pattern)
{
    // An invalid date gives an empty cell.
    return value.isValid() ? Dates::format(value, QString::fromLatin1(pattern)) : QString();
}

// The position in this table is the section number in the model, so moving an entry moves its
// column. The key is also what the colour rules and the model's mark test compare, and a renamed
// key would silently lose its rule. Comparisons use the stored values, not the cell text: depth 9
// sorts before 10 although "9" follows "10" as text, and gases sort by code, not by label.
const DiveColumn kColumns[] = {
    {"noPlongee", "Column noPlongee", PreferenceKeys::columnNumero,
     [](const Plongee &d, const DiveTablePrefs &) { return numberText(d.noPlongee); },
     [](const Plongee &a, const Plongee &b) { return compareValues(a.noPlongee, b.noPlongee); }},
    {"date", "Column date", PreferenceKeys::columnDate,
     [](const Plongee &d, const DiveTablePrefs &) { return dateText(d.date, "dd/MM/yyyy"); },
     [](const Plongee &a, const Plongee &b) { return compareDates(a.date, b.date); }},
    {"lieu", "Column lieu", PreferenceKeys::columnLieu,
     [](const Plongee &d, const DiveTablePrefs &) { return d.lieu; },
     [](const Plongee &a, const Plongee &b) { return compareText(a.lieu, b.lieu); }},
    {"site", "Column site", PreferenceKeys::columnSite,
     [](const Plongee &d, const DiveTablePrefs &) { return d.site; },
     [](const Plongee &a, const Plongee &b) { return compareText(a.site, b.site); }},
    {"heure", "Column heure", PreferenceKeys::columnHeure,
     [](const Plongee &d, const DiveTablePrefs &) { return dateText(d.heure, "HH:mm"); },
     [](const Plongee &a, const Plongee &b) { return compareDates(a.heure, b.heure); }},
    {"profondeur", "Column profondeur", PreferenceKeys::columnProfondeur, depthText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.profondeur, b.profondeur); }},
    {"temps", "Column temps", PreferenceKeys::columnTemps, timeText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.temps, b.temps); }},
    {"tempEau", "Column tempEau", PreferenceKeys::columnTempEau, waterText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.tempEau, b.tempEau); }},
    {"deco", "Column deco", PreferenceKeys::columnDeco, decoText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.deco, b.deco); }},
    {"coeff", "Column coeff", PreferenceKeys::columnCoeff, coeffText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.coeff, b.coeff); }},
    {"visibilite", "Column visibilite", PreferenceKeys::columnVisibilite, visibilityText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.visibilite, b.visibilite); }},
    {"epaves", "Column epaves", PreferenceKeys::columnEpave, wreckText,
     [](const Plongee &a, const Plongee &b) { return compareText(a.epaves, b.epaves); }},
    {"inoubliable", "Column inoubliable", PreferenceKeys::columnInoubliable,
     [](const Plongee &, const DiveTablePrefs &) { return QString(); },
     [](const Plongee &a, const Plongee &b) { return compareValues(a.inoubliable, b.inoubliable); }},
    {"gaz", "Column gaz", PreferenceKeys::columnGaz,
     [](const Plongee &d, const DiveTablePrefs &) { return DiveColumns::gasLabel(d); },
     [](const Plongee &a, const Plongee &b) { return compareValues(a.gaz, b.gaz); }},
    {"rebreather", "Column rebreather", PreferenceKeys::columnScaph, circuitText,
     [](const Plongee &a, const Plongee &b) { return compareValues(a.rebreather, b.rebreather); }},
};

bool closedCircuit(const Plongee &d) { return d.rebreather >= 2 && d.rebreather <= 4; }

// Named colours of the desktop toolkit the table was first drawn with.
const QColor kDeviceGreen = QColor::fromRgbF(0, 0.7f, 0);
const QColor kNightBlue = QColor::fromRgbF(0, 0, 0.3f);
const QColor kSalmon = QColor::fromRgbF(0.98f, 0.466f, 0.373f);
const QColor kYellow = QColor::fromRgbF(1, 1, 0);
const QColor kBrown = QColor::fromRgbF(0.6f, 0.4f, 0.2f);
const QColor kWhite = QColor::fromRgbF(1, 1, 1);
const QColor kBlack = QColor::fromRgbF(0, 0, 0);
const QColor kGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
const QColor kRed = QColor::fromRgbF(1, 0, 0);

// Chooses bold, background and text together, so a background left by the rule for dives abroad is
// replaced, even by none. The first matching branch wins, and the two columns test in different
// orders. With gas 0, rebreather 3 and a first deco gas of 100 %, the number is white on black
// because the oxygen is tested first, while the gas cell is yellow on black because the circuit
// is.
void mixRule(const Plongee &d, QStringView column, DiveCellAppearance &a)
{
    const bool heliumMix = d.gaz >= 2 && d.gaz <= 5;
    auto set = [&](bool bold, std::optional<QColor> bg, QColor text) {
        a.bold = bold;
        a.background = bg;
        a.text = text;
    };
    if (column == u"noPlongee") {
        // The gas decides the number's colour on open circuit only. With gas 1 and rebreather 2
        // this test fails, so the number takes an oxygen or circuit colour, while the gas cell
        // keeps green.
        if (d.gaz == 1 && d.rebreather == 0)
            set(true, kDeviceGreen, kYellow);
        else if (heliumMix && d.rebreather == 0)
            set(true, kBrown, kWhite);
        else if (d.decoO2_Level_1 >= 98)
            set(true, kBlack, kWhite);
        else if (d.rebreather == 1)
            set(true, kGrey, kYellow);
        else if (closedCircuit(d))
            set(true, kBlack, kYellow);
        else
            set(true, std::nullopt, kGrey);
    } else if (column == u"gaz") {
        if (d.gaz == 1)
            set(true, kDeviceGreen, kYellow);
        else if (heliumMix)
            set(true, kBrown, kWhite);
        else if (closedCircuit(d))
            set(true, kBlack, kYellow);
        else if (d.decoO2_Level_1 >= 98)
            set(true, kBlack, kWhite);
        else
            set(false, std::nullopt, kGrey);
    }
}

// Returns the text the highlight rule compares with the setting. isText tells the caller whether
// the theme has such a text at all.
QString highlightedValue(const Plongee &d, qint64 theme, bool &isText)
{
    isText = true;
    if (theme == 0)
        return d.lieu;
    if (theme == 1)
        return d.site;
    isText = false;   // the visibility is a number and never equals the text
    return QString();
}

} // namespace

// Reads the settings once into a plain value. Later changes to them have no effect until a new
// snapshot is taken, as the model does in reload().
DiveTablePrefs DiveTablePrefs::fromDefaults()
{
    namespace K = PreferenceKeys;
    const Defaults &u = Defaults::standard();
    // A colour that is not valid becomes "no colour", so the rules that copy it leave the cell to
    // its default.
    auto colour = [&](QLatin1String key) -> std::optional<QColor> {
        const QColor c = u.colorForKey(key);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    DiveTablePrefs p;
    p.usUnits = u.boolForKey(K::usUnits);
    p.displayUnits = u.boolForKey(K::displayUnits);
    p.foreignInColor = u.boolForKey(K::foreignInColor);
    p.homeCountryCode = u.stringForKey(K::countryCode);
    p.foreignColor = colour(K::foreignColor);
    p.mixInColor = u.boolForKey(K::mixInColor);
    p.nocturnesInColor = u.boolForKey(K::nocturnesInColor);
    p.colouredTheme = u.integerForKey(K::colouredTheme);
    p.colouredText = u.stringForKey(K::colouredText);
    p.colorItem = u.boolForKey(K::colorItem);
    p.lowTemperatureInColor = u.boolForKey(K::lowTemperatureInColor);
    // The threshold is stored as text and is turned into a whole number here, once, not for each
    // cell.
    p.lowTemperatureValue = Numbers::intValue(u.stringForKey(K::lowTemperatureValue));
    p.lowTemperatureColor = colour(K::lowTemperatureColor);
    p.depthTimeInColor = u.boolForKey(K::depthTimeInColor);
    p.depthColor = colour(K::depthColor);
    p.timeColor = colour(K::timeColor);
    return p;
}

namespace DiveColumns {

std::span<const DiveColumn> all() { return kColumns; }

int indexOf(QAnyStringView key)
{
    // The argument may be in any of Qt's string encodings; the comparison is case-sensitive. An
    // unknown key gives -1, which find() turns into null.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (QAnyStringView::equal(key, QLatin1String(kColumns[i].key)))
            return i;
    return -1;
}

const DiveColumn *find(QAnyStringView key)
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : &kColumns[i];
}

QString cellText(const Plongee &dive, const DiveColumn &column, const DiveTablePrefs &prefs)
{
    return column.text(dive, prefs);
}

QString markImage(qint32 inoubliable)
{
    switch (inoubliable) {
    case 1: return QStringLiteral("coeur");
    case 2: return QStringLiteral("point");
    case 3: return QStringLiteral("croix");
    case 4: return QStringLiteral("death");
    // The null string means no mark, and the model tests for exactly that before it loads an icon.
    default: return QString();
    }
}

QString setpointLabel(qint32 ppO2)
{
    switch (ppO2) {
    case 10: return QStringLiteral("0,7 bar");
    case 9: return QStringLiteral("0,8 bar");
    case 8: return QStringLiteral("0,9 bar");
    case 7: return QStringLiteral("1,0 bar");
    case 6: return QStringLiteral("1,1 bar");
    case 1: return QStringLiteral("1,2 bar");
    case 2: return QStringLiteral("1,3 bar");
    case 3: return QStringLiteral("1,4 bar");
    case 4: return QStringLiteral("1,5 bar");
    case 5: return QStringLiteral("1,6 bar");
    // Dots stand for a code without a setpoint, 0 included.
    default: return QStringLiteral("...");
    }
}

// Makes the text of the gas column from the gas code, the circuit and the two deco gases. The
// tests run from the most particular to the most general, so their order is part of the result.
QString gasLabel(const Plongee &d)
{
    const qint32 d1 = d.decoO2_Level_1;
    const qint32 d2 = d.decoO2_Level_2;
    const bool ccr = closedCircuit(d);
    switch (d.gaz) {
    case 0:
        // Comes before the circuit test, so a closed circuit with these two deco gases shows the
        // words and not its setpoint. Deco gases of 100 and 50 % match here; 100 and 0 go on to
        // the oxygen label below.
        if (d1 >= 98 && d2 >= 23)
            return carnetWord("TableView air Nx O2", "error !");
        if (ccr)
            return setpointLabel(d.ppO2);
        // Has to precede the test for 22, which 98 would pass too.
        if (d1 >= 98 || d2 >= 98)
            return carnetWord("TableView air O2", "error !");
        if (d1 >= 22 || d2 >= 22)
            return carnetWord("TableView air Nx", "error !");
        return carnetWord("Air", "error !");
    case 1:
        if (ccr)
            return setpointLabel(d.ppO2);
        // The stop switch comes only from old files and is lost at the next save; where it and the
        // first deco gas disagree, the mix itself is the label, never the bare gas code.
        if (d.deco_Level_1_sw == 1 && d1 >= 98)
            return QStringLiteral("O2");
        return TextFormat::format(QStringLiteral("Nx %@"), {numberText(d.o2Mix)});
    case 2:
    case 4:
    case 5:
        // Closed circuits take the second mix and the others the first: 18 % oxygen with 45 %
        // helium reads "Tx 18/45".
        return TextFormat::format(QStringLiteral("Tx %@/%@"),
                                  {numberText(ccr ? d.o2Mix_2 : d.o2Mix), numberText(ccr ? d.heMix_2 : d.heMix)});
    case 3:
        return TextFormat::format(QStringLiteral("Heliox %@"), {numberText(d.o2Mix)});
    default:
        return numberText(d.gaz);
    }
}

} // namespace DiveColumns

QColor DiveCellAppearance::textColour(const QColor &windowText) const
{
    if (text)
        return *text;
    // A cell with a background but no text colour of its own gets black, so its text does not
    // depend on the palette. Without a background the caller's colour applies.
    return background ? kBlack : windowText;
}

namespace DiveColumns {

DiveCellAppearance cellAppearance(const Plongee &d, QStringView column, const DiveTablePrefs &p)
{
    DiveCellAppearance a;   // every cell starts afresh: nothing carries over from the row drawn before

    if (p.foreignInColor && column != u"epaves" && column != u"inoubliable") {
        // A dive without a country code is not known to be abroad.
        const bool foreign = !d.countryCode.isEmpty() && d.countryCode != p.homeCountryCode;
        // The colour may itself be unset, in which case a dive abroad looks like any other.
        a.background = foreign ? p.foreignColor : std::nullopt;
    }

    // These two columns belong to the gas rule. With it on, mixRule() decides all three
    // attributes; with it off, they are cleared, including a background set just above.
    if (column == u"noPlongee" || column == u"gaz") {
        if (p.mixInColor) {
            mixRule(d, column, a);
        } else {
            a.bold = false;
            a.background.reset();
            a.text.reset();
        }
    }

    // Runs after the rule for dives abroad and replaces its background in this column, for night
    // dives and day dives alike. With the setting off, that background stays.
    if (p.nocturnesInColor && column == u"visibilite") {
        if (d.nocturne == 1) {
            a.background = kNightBlue;
            a.text = kWhite;
        } else {
            a.bold = false;
            a.background.reset();
        }
    }

    // Theme 0 highlights the place and 1 the site. Any other value points to the visibility, which
    // highlightedValue() never lets match.
    const QStringView themed = p.colouredTheme == 0 ? u"lieu" : (p.colouredTheme == 1 ? u"site" : u"visibilite");
    if (column == themed) {
        bool isText = false;
        const QString value = highlightedValue(d, p.colouredTheme, isText);
        // Object equality: an absent text equals nothing, not even an empty setting.
        const bool equal = isText && !value.isNull() && !p.colouredText.isNull() && value == p.colouredText;
        // With the setting on, a match is bold red and anything else loses its text colour. With
        // it off, only a match is touched, and it turns grey.
        if (p.colorItem) {
            a.bold = equal;
            a.text = equal ? std::optional<QColor>(kRed) : std::nullopt;
        } else if (equal) {
            a.bold = false;
            a.text = kGrey;
        }
    }

    if (column == u"tempEau") {
        // The threshold itself does not count as low: with a limit of 10, water at 10 is salmon
        // and water at 9 takes the chosen colour.
        if (p.lowTemperatureInColor)
            a.text = d.tempEau >= p.lowTemperatureValue ? kSalmon : p.lowTemperatureColor;
        else
            a.text.reset();
    }

    if (column == u"profondeur" || column == u"temps") {
        if (p.depthTimeInColor) {
            // Both operands are stored optionals, so this binds to the setting without a copy. An
            // unset colour leaves the text to its default.
            const auto &c = column == u"profondeur" ? p.depthColor : p.timeColor;
            a.text = c;
        } else {
            a.text = kGrey;
        }
    }
    return a;
}

// Returns row numbers and leaves the dives where they are: element i is the present row of the
// dive that belongs at row i, the form endReorder() expects. Depths 30, 10, 20 in ascending order
// give {1, 2, 0}.
std::vector<int> sortedOrder(const QList<Plongee> &dives, const DiveColumn &column, bool ascending)
{
    std::vector<int> order(size_t(dives.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = column.compare(dives[a], dives[b]);
        // Descending order swaps the test and does not reverse the result, so the stable sort
        // keeps equal dives in their present order both ways. Both tests are strict, as
        // std::stable_sort requires.
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

std::span<const char *const> findProperties()
{
    static const char *const kProperties[] = {"bateau", "epaves", "notes", "ordinateur", "partenaires"};
    return kProperties;
}

namespace {
// Points into the dive and copies nothing, so the result is good only while the dive exists. The
// names match findProperties(); any other gives null.
const QString *textProperty(const Plongee &d, QStringView property)
{
    if (property == u"bateau") return &d.bateau;
    if (property == u"epaves") return &d.epaves;
    if (property == u"notes") return &d.notes;
    if (property == u"ordinateur") return &d.ordinateur;
    if (property == u"partenaires") return &d.partenaires;
    return nullptr;
}
} // namespace

QList<int> findDives(const QList<Plongee> &dives, QStringView property, const QString &text)
{
    QList<int> rows;
    // Every text contains the empty string, so without this test an empty search would match all
    // dives.
    if (text.isEmpty())
        return rows;
    for (int i = 0; i < dives.size(); ++i) {
        const QString *value = textProperty(dives[i], property);
        // An unknown property gives null for each dive, and so an empty result, not an error. Rows
        // come out in ascending order.
        if (value && value->contains(text, Qt::CaseInsensitive))
            rows.append(i);
    }
    return rows;
}

// Decides the sort direction after a click on a column title, and updates the remembered column
// and directions. A column never clicked twice in a row starts descending. Clicking "date",
// "date", "site", "date" gives descending, ascending, descending, ascending: the flip at the
// second click was stored and is found again on return.
bool clickSortDirection(QHash<QString, bool> &ascendingDirection, QString &idColonne, const QString &columnKey)
{
    bool ascending = ascendingDirection.value(columnKey, false);
    if (columnKey == idColonne) {
        ascending = !ascending;
        ascendingDirection.insert(columnKey, ascending);
    } else {
        // A change of column only records the new key; the direction is stored when a repeated
        // click flips it.
        idColonne = columnKey;
    }
    return ascending;
}

} // namespace DiveColumns
