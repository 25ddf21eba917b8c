/*
 * Checks the dive table's rules as plain functions: cell text, cell look, sorting and searching
 * are computed from Plongee records and preferences, without a window or a logbook file. The data
 * methods build records with dive() and expected looks with look(), and the matching test method
 * asks DiveColumns for its result and compares. Sorting and searching answer with row indexes into
 * the list they are given, not with reordered records. The direction of a sort click depends on
 * earlier clicks, through a hash and a last key that the caller owns.
 */
#include "logbook/DiveColumns.h"

#include <QtTest>

#include <functional>

// Makes the type known to Qt's meta-type system, which addColumn and QFETCH need to store and
// fetch values of it.
Q_DECLARE_METATYPE(Plongee)
Q_DECLARE_METATYPE(DiveCellAppearance)

namespace {

// Sets the water temperature to -50, the value shown as "-", before the change runs. A row that
// doesn't mention water thus has none given, and a row that does can still override it.
Plongee dive(const std::function<void(Plongee &)> &set)
{
    Plongee d;
    d.tempEau = -50;
    set(d);
    return d;
}

const QColor kDeviceGreen = QColor::fromRgbF(0, 0.7f, 0);
const QColor kYellow = QColor::fromRgbF(1, 1, 0);
const QColor kBrown = QColor::fromRgbF(0.6f, 0.4f, 0.2f);
const QColor kWhite = QColor::fromRgbF(1, 1, 1);
const QColor kBlack = QColor::fromRgbF(0, 0, 0);
const QColor kGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
const QColor kNightBlue = QColor::fromRgbF(0, 0, 0.3f);
const QColor kSalmon = QColor::fromRgbF(0.98f, 0.466f, 0.373f);
// Where the rules say black for ordinary text: the window's own text colour (black over a rule's background).
const std::optional<QColor> kOrdinary;

// An empty optional means that the rules set no colour, which differs from setting white or black.
// Passing {} for the background gives that case.
DiveCellAppearance look(bool bold, std::optional<QColor> background, std::optional<QColor> text)
{
    DiveCellAppearance a;
    a.bold = bold;
    a.background = background;
    a.text = text;
    return a;
}

} // namespace

class TestDiveColumns : public QObject {
    Q_OBJECT
private slots:
    void columnTable();
    void cellText_data();
    void cellText();
    void appearance_data();
    void appearance();
    void nightDiveThenDayDive();
    void sortOrderIsTyped();
    void sortDirections();
    void find_data();
    void find();
};

void TestDiveColumns::columnTable()
{
    // The order matters as well as the names, since each key is compared by position.
    const char *const expected[] = {"noPlongee", "date", "lieu", "site", "heure", "profondeur", "temps", "tempEau",
                                    "deco", "coeff", "visibilite", "epaves", "inoubliable", "gaz", "rebreather"};
    QCOMPARE(DiveColumns::all().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        QCOMPARE(DiveColumns::all()[i].key, expected[i]);
    // The preference key is singular while the column key is plural, so one can't be formed by
    // prefixing the other.
    QCOMPARE(QString(DiveColumns::find(u"epaves")->visibilityKey), QStringLiteral("column_epave"));
    QCOMPARE(DiveColumns::find(u"nope"), nullptr);
    QCOMPARE(DiveColumns::markImage(3), QStringLiteral("croix"));
    QVERIFY(DiveColumns::markImage(5).isNull());
}

void TestDiveColumns::cellText_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<Plongee>("record");
    QTest::addColumn<bool>("usUnits");
    QTest::addColumn<bool>("displayUnits");
    QTest::addColumn<QString>("expected");

    // Expected texts are read as UTF-8 because some hold a degree sign or a check mark. Column
    // keys are plain ASCII, so Latin-1 is enough for them.
    auto row = [](const char *name, const char *column, Plongee d, bool us, bool units, const char *text) {
        QTest::newRow(name) << QString::fromLatin1(column) << d << us << units << QString::fromUtf8(text);
    };
    row("number", "noPlongee", dive([](Plongee &d) { d.noPlongee = 12; }), true, true, "12");
    row("date", "date", dive([](Plongee &d) { d.date = QDateTime(QDate(2024, 6, 1), QTime(10, 0)); }),
        false, true, "01/06/2024");
    row("no date", "date", dive([](Plongee &) {}), false, true, "");
    row("time of day", "heure", dive([](Plongee &d) { d.heure = QDateTime(QDate(2024, 6, 1), QTime(9, 5)); }),
        false, true, "09:05");
    row("place as typed", "lieu", dive([](Plongee &d) { d.lieu = QStringLiteral("Port-Cros"); }), false, true,
        "Port-Cros");

    const Plongee deep = dive([](Plongee &d) { d.profondeur = 32.5f; });
    row("depth bare", "profondeur", deep, false, false, "32.5");
    // With unit display off, the choice of US units has no effect on the text.
    row("depth bare, us units", "profondeur", deep, true, false, "32.5");
    row("depth metres", "profondeur", deep, false, true, "32.5 m");
    row("depth feet: suffix only, not converted", "profondeur", deep, true, true, "32.5 ft");
    const Plongee long_ = dive([](Plongee &d) { d.temps = 45; });
    // The minute mark depends on unit display alone and is the same with US units.
    row("time with minute mark", "temps", long_, true, true, "45 '");
    row("time bare", "temps", long_, false, false, "45");

    row("water not given", "tempEau", dive([](Plongee &d) { d.tempEau = -50; }), false, true, "-");
    row("water celsius", "tempEau", dive([](Plongee &d) { d.tempEau = 18; }), false, true, "18 °C");
    row("water fahrenheit word, not converted", "tempEau", dive([](Plongee &d) { d.tempEau = 18; }), true, true,
        "18 °F");

    row("deco computer", "deco", dive([](Plongee &d) { d.deco = 0; }), false, true, "Computer");
    row("deco nitrox tables", "deco", dive([](Plongee &d) { d.deco = 2; }), false, true, "Nitrox tables");
    row("deco run time literal", "deco", dive([](Plongee &d) { d.deco = 3; }), false, true, "Run time");
    // A code without a label is shown as its number, so an odd value stays visible to the user.
    row("deco unknown code", "deco", dive([](Plongee &d) { d.deco = 7; }), false, true, "7");

    // A coefficient of 0 counts as not given. Without a tide it leaves "-", while with a tide, as
    // two rows below, only the tide's name remains.
    row("coeff none", "coeff", dive([](Plongee &) {}), false, true, "-");
    row("coeff without tide", "coeff", dive([](Plongee &d) { d.coeff = 95; }), false, true, "95");
    row("high tide only", "coeff", dive([](Plongee &d) { d.pmBm = 1; }), false, true, "High tide");
    row("low tide with coeff", "coeff", dive([](Plongee &d) { d.pmBm = 2; d.coeff = 80; }), false, true,
        "Low tide 80");

    row("visibility excellent", "visibilite", dive([](Plongee &d) { d.visibilite = 0; }), false, true, "Excellent");
    // Code 7 is a known value with a blank label, and code 8 after it has a label again. A blank
    // cell therefore doesn't prove that the code is out of range.
    row("visibility N/A is blank", "visibilite", dive([](Plongee &d) { d.visibilite = 7; }), false, true, "");
    row("visibility exceptional", "visibilite", dive([](Plongee &d) { d.visibilite = 8; }), false, true,
        "Exceptional");
    // Unlike the deco, circuit and gas columns, an unknown code here gives a blank and not its
    // number.
    row("visibility out of range", "visibilite", dive([](Plongee &d) { d.visibilite = -1; }), false, true, "");

    row("wreck named", "epaves", dive([](Plongee &d) { d.epaves = QStringLiteral("Donator"); }), false, true, "✔");
    row("wreck empty", "epaves", dive([](Plongee &d) { d.epaves = QStringLiteral(""); }), false, true, "");
    // The column's text stays empty even when the mark is set, so a search for text in this cell
    // finds nothing.
    row("memorable mark is an image", "inoubliable", dive([](Plongee &d) { d.inoubliable = 1; }), false, true, "");
    row("circuit eCCR", "rebreather", dive([](Plongee &d) { d.rebreather = 3; }), false, true, "eCCR");
    row("circuit unknown", "rebreather", dive([](Plongee &d) { d.rebreather = 9; }), false, true, "9");

    // Gas label: the order of the Air rules matters (23, not 22, for the three-gas case).
    row("air, oxygen and nitrox deco, even on eCCR", "gaz", dive([](Plongee &d) {
            d.rebreather = 3; d.decoO2_Level_1 = 100; d.decoO2_Level_2 = 50; }), false, true, "Air + Nx + O2");
    // Beside oxygen, a level of 22 isn't enough to count as nitrox, so the circuit decides: a
    // setpoint here, "Air + O2" in the open circuit row below. ppO2 is a code and not a pressure:
    // 3 gives "1,4 bar".
    row("air, oxygen and 22: setpoint on eCCR", "gaz", dive([](Plongee &d) {
            d.rebreather = 3; d.ppO2 = 3; d.decoO2_Level_1 = 100; d.decoO2_Level_2 = 22; }), false, true, "1,4 bar");
    row("air, oxygen and 22 on open circuit", "gaz", dive([](Plongee &d) {
            d.decoO2_Level_1 = 100; d.decoO2_Level_2 = 22; }), false, true, "Air + O2");
    // Without oxygen the limit is lower: 22 already counts as nitrox, while the 21 in the next row
    // is still air.
    row("air, nitrox deco", "gaz", dive([](Plongee &d) { d.decoO2_Level_1 = 22; }), false, true, "Air + Nx");
    row("air only", "gaz", dive([](Plongee &d) { d.decoO2_Level_1 = 21; d.decoO2_Level_2 = 21; }), false, true,
        "Air");
    // Setpoint code 0 gives dots, so the cell still differs from that of an open circuit dive.
    row("setpoint not given", "gaz", dive([](Plongee &d) { d.rebreather = 2; }), false, true, "...");
    row("nitrox", "gaz", dive([](Plongee &d) { d.gaz = 1; d.o2Mix = 32; d.decoO2_Level_1 = 21; }), true, true,
        "Nx 32");
    // The switch together with a level of 100 replaces the mix: "O2" is shown and the 32 is lost.
    // The next row has the same dive without the switch and gets "Nx 32".
    row("nitrox with oxygen deco from an old file", "gaz", dive([](Plongee &d) {
            d.gaz = 1; d.o2Mix = 32; d.decoO2_Level_1 = 100; d.deco_Level_1_sw = 1; }), false, true, "O2");
    // The stop switch is never saved: after a save this dive used to show the bare code "1".
    row("nitrox with oxygen deco after a save", "gaz", dive([](Plongee &d) {
            d.gaz = 1; d.o2Mix = 32; d.decoO2_Level_1 = 100; }), false, true, "Nx 32");
    // Setpoint code 10 gives "0,7 bar", so larger codes don't mean higher pressures. The text has
    // a decimal comma, while depths have a point.
    row("nitrox on CCR shows the setpoint", "gaz", dive([](Plongee &d) {
            d.gaz = 1; d.rebreather = 4; d.ppO2 = 10; }), false, true, "0,7 bar");
    // Both tanks are filled in with different mixes, so the label tells which one was read. Open
    // circuit takes 18/45 from tank 1, and circuit 2 in the next row takes 10/70 from tank 2.
    row("trimix open circuit: tank 1", "gaz", dive([](Plongee &d) {
            d.gaz = 2; d.o2Mix = 18; d.heMix = 45; d.o2Mix_2 = 10; d.heMix_2 = 70; }), false, true, "Tx 18/45");
    row("trimix on mCCR: tank 2", "gaz", dive([](Plongee &d) {
            d.gaz = 2; d.rebreather = 2; d.o2Mix = 18; d.heMix = 45; d.o2Mix_2 = 10; d.heMix_2 = 70; }),
        false, true, "Tx 10/70");
    // Circuit 3 doesn't turn this label into a setpoint, as it does for air.
    row("heliox", "gaz", dive([](Plongee &d) { d.gaz = 3; d.o2Mix = 21; d.rebreather = 3; }), false, true,
        "Heliox 21");
    row("unknown gas code", "gaz", dive([](Plongee &d) { d.gaz = 8; }), false, true, "8");
}

void TestDiveColumns::cellText()
{
    QFETCH(QString, column);
    QFETCH(Plongee, record);
    QFETCH(bool, usUnits);
    QFETCH(bool, displayUnits);
    QFETCH(QString, expected);
    DiveTablePrefs prefs;
    prefs.usUnits = usUnits;
    prefs.displayUnits = displayUnits;
    const DiveColumn *c = DiveColumns::find(column);
    // find() gives null for an unknown key, so a mistyped column in a row fails here before the
    // pointer is used.
    QVERIFY(c);
    QCOMPARE(DiveColumns::cellText(record, *c, prefs), expected);
}

void TestDiveColumns::appearance_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<Plongee>("record");
    QTest::addColumn<DiveTablePrefs>("prefs");
    QTest::addColumn<DiveCellAppearance>("expected");

    // The base for the other preference sets. Each copy switches on one rule, so a colour in the
    // result can be traced to that rule.
    DiveTablePrefs plain;
    plain.depthTimeInColor = false;
    DiveTablePrefs foreign = plain;
    foreign.foreignInColor = true;
    foreign.homeCountryCode = QStringLiteral("FRA");
    foreign.foreignColor = QColor(185, 255, 172);
    const Plongee spain = dive([](Plongee &d) { d.countryCode = QStringLiteral("ESP"); });

    QTest::newRow("foreign dive") << "lieu" << spain << foreign << look(false, QColor(185, 255, 172), kOrdinary);
    // Same dive and preferences as the row above: the foreign background reaches the place column
    // but not the wreck column.
    QTest::newRow("foreign dive, wreck column spared") << "epaves" << spain << foreign << look(false, {}, kOrdinary);
    QTest::newRow("home dive") << "lieu" << dive([](Plongee &d) { d.countryCode = QStringLiteral("FRA"); })
                               << foreign << look(false, {}, kOrdinary);
    // An empty code differs from "FRA" as text, yet it must not count as foreign, or dives without
    // a country would be coloured too.
    QTest::newRow("no country code is not foreign") << "lieu" << dive([](Plongee &) {}) << foreign
                                                    << look(false, {}, kOrdinary);
    // The mix rule overrides the foreign background on its two columns.
    QTest::newRow("mix off resets number cell") << "noPlongee" << spain << foreign << look(false, {}, kOrdinary);

    DiveTablePrefs mix = plain;
    mix.mixInColor = true;
    const Plongee nitrox = dive([](Plongee &d) { d.gaz = 1; });
    const Plongee trimixCcr = dive([](Plongee &d) { d.gaz = 2; d.rebreather = 3; });
    const Plongee airO2 = dive([](Plongee &d) { d.decoO2_Level_1 = 100; });
    const Plongee scr = dive([](Plongee &d) { d.rebreather = 1; });
    const Plongee ccr = dive([](Plongee &d) { d.rebreather = 2; });
    QTest::newRow("number: nitrox OC") << "noPlongee" << nitrox << mix << look(true, kDeviceGreen, kYellow);
    // Has gas code 5, not 2, so the brown look is not tied to code 2 alone.
    QTest::newRow("number: trimix OC") << "noPlongee" << dive([](Plongee &d) { d.gaz = 5; }) << mix
                                       << look(true, kBrown, kWhite);
    QTest::newRow("number: air with O2") << "noPlongee" << airO2 << mix << look(true, kBlack, kWhite);
    QTest::newRow("number: SCR") << "noPlongee" << scr << mix << look(true, kGrey, kYellow);
    // The same dive is looked up in both columns. In the number cell the closed circuit wins over
    // the gas and gives black with yellow, while in the gas cell below trimix wins and gives brown
    // with white.
    QTest::newRow("number: trimix CCR") << "noPlongee" << trimixCcr << mix << look(true, kBlack, kYellow);
    // Plain air is bold in the number cell and regular in the gas cell, though both are grey.
    QTest::newRow("number: air, bold grey") << "noPlongee" << dive([](Plongee &) {}) << mix
                                            << look(true, {}, kGrey);
    QTest::newRow("gas: trimix CCR") << "gaz" << trimixCcr << mix << look(true, kBrown, kWhite);
    QTest::newRow("gas: air on CCR") << "gaz" << ccr << mix << look(true, kBlack, kYellow);
    QTest::newRow("gas: air with O2") << "gaz" << airO2 << mix << look(true, kBlack, kWhite);
    QTest::newRow("gas: air, regular grey") << "gaz" << dive([](Plongee &) {}) << mix << look(false, {}, kGrey);

    DiveTablePrefs cold = plain;
    cold.lowTemperatureInColor = true;
    cold.lowTemperatureValue = 12;
    cold.lowTemperatureColor = QColor(0, 0, 255);
    // The comparison is strict: 11 is below the limit of 12 and takes the chosen colour, while 12
    // itself, in the next row, gets the salmon one.
    QTest::newRow("cold water") << "tempEau" << dive([](Plongee &d) { d.tempEau = 11; }) << cold
                                << look(false, {}, QColor(0, 0, 255));
    QTest::newRow("water at the threshold") << "tempEau" << dive([](Plongee &d) { d.tempEau = 12; }) << cold
                                            << look(false, {}, kSalmon);
    // The record holds -50, which is below 12, so a cell whose text is "-" still takes the cold
    // colour.
    QTest::newRow("water not given counts as cold") << "tempEau" << dive([](Plongee &) {}) << cold
                                                    << look(false, {}, QColor(0, 0, 255));

    DiveTablePrefs depthTime = plain;
    depthTime.depthTimeInColor = true;
    depthTime.depthColor = QColor(128, 0, 128);
    depthTime.timeColor = QColor(0, 0, 153);
    QTest::newRow("depth colour") << "profondeur" << dive([](Plongee &) {}) << depthTime
                                  << look(false, {}, QColor(128, 0, 128));
    QTest::newRow("time colour") << "temps" << dive([](Plongee &) {}) << depthTime
                                 << look(false, {}, QColor(0, 0, 153));
    // Switching the rule off gives grey and not the ordinary text colour.
    QTest::newRow("depth colour off: grey") << "profondeur" << dive([](Plongee &) {}) << plain
                                            << look(false, {}, kGrey);

    DiveTablePrefs item = plain;
    item.colorItem = true;
    item.colouredText = QStringLiteral("Niolon");
    // Place and site hold the same text, so the rows below show which column the theme picks. The
    // default theme highlights the place alone, and theme 1 the site.
    const Plongee niolon = dive([](Plongee &d) { d.lieu = QStringLiteral("Niolon"); d.site = QStringLiteral("Niolon"); });
    QTest::newRow("highlighted place") << "lieu" << niolon << item << look(true, {}, QColor(255, 0, 0));
    QTest::newRow("other place, color item on") << "lieu" << dive([](Plongee &d) { d.lieu = QStringLiteral("x"); })
                                                << item << look(false, {}, kOrdinary);
    QTest::newRow("site not themed") << "site" << niolon << item << look(false, {}, kOrdinary);
    DiveTablePrefs itemOff = item;
    itemOff.colorItem = false;
    // A match with the highlight off is grey, while a text that doesn't match keeps the ordinary
    // colour.
    QTest::newRow("highlight off greys the match") << "lieu" << niolon << itemOff << look(false, {}, kGrey);
    DiveTablePrefs siteTheme = item;
    siteTheme.colouredTheme = 1;
    QTest::newRow("site theme") << "site" << niolon << siteTheme << look(true, {}, QColor(255, 0, 0));
    // Built on the set with the highlight off, where a match would turn grey. The dive's
    // visibility is 0 and the text sought is "0", so the ordinary colour shows that no match was
    // made.
    DiveTablePrefs visibilityTheme = itemOff;
    visibilityTheme.colouredTheme = 2;
    visibilityTheme.colouredText = QStringLiteral("0");
    QTest::newRow("third theme never matches a number") << "visibilite" << dive([](Plongee &) {})
                                                        << visibilityTheme << look(false, {}, kOrdinary);
}

void TestDiveColumns::appearance()
{
    QFETCH(QString, column);
    QFETCH(Plongee, record);
    QFETCH(DiveTablePrefs, prefs);
    QFETCH(DiveCellAppearance, expected);
    const DiveCellAppearance got = DiveColumns::cellAppearance(record, column, prefs);
    QCOMPARE(got.bold, expected.bold);
    // Presence is compared before the colours. QCOMPARE leaves the method on a mismatch, so
    // got.background is only dereferenced when it holds a value.
    QCOMPARE(got.background.has_value(), expected.background.has_value());
    if (expected.background)
        QCOMPARE(got.background->rgba(), expected.background->rgba());
    QCOMPARE(got.text.has_value(), expected.text.has_value());
    if (expected.text)
        QCOMPARE(got.text->rgba(), expected.text->rgba());
}

void TestDiveColumns::nightDiveThenDayDive()
{
    // The same preferences serve both calls, so a difference between the two looks comes from the
    // record alone.
    DiveTablePrefs prefs;
    prefs.nocturnesInColor = true;
    const Plongee night = dive([](Plongee &d) { d.nocturne = 1; });
    const Plongee day = dive([](Plongee &) {});
    const DiveCellAppearance n = DiveColumns::cellAppearance(night, u"visibilite", prefs);
    QCOMPARE(n.background->rgba(), kNightBlue.rgba());
    QCOMPARE(n.text->rgba(), kWhite.rgba());
    // The day dive drawn next must not keep the night dive's white text.
    const DiveCellAppearance d = DiveColumns::cellAppearance(day, u"visibilite", prefs);
    QVERIFY(!d.background);
    QVERIFY(!d.text);
}

void TestDiveColumns::sortOrderIsTyped()
{
    QList<Plongee> dives;
    // Depths at rows 0 to 3. Row 1 and row 3 are equal on purpose, to show how ties are ordered.
    for (float depth : {10.0f, 9.0f, 32.5f, 9.0f}) {
        Plongee d;
        d.profondeur = depth;
        d.noPlongee = int(dives.size());
        dives.append(d);
    }
    const DiveColumn &depth = *DiveColumns::find(u"profondeur");
    // As text, "10" would come before "9". As numbers, rows 1 and 3 with 9 m come first, then row
    // 0 with 10 m and row 2 with 32.5 m.
    QCOMPARE(DiveColumns::sortedOrder(dives, depth, true), (std::vector<int>{1, 3, 0, 2}));
    // Equal dives keep their list order in this direction too: 1 comes before 3. Reversing the
    // ascending result would give 2, 0, 3, 1 and fail.
    QCOMPARE(DiveColumns::sortedOrder(dives, depth, false), (std::vector<int>{2, 0, 1, 3}));
    // Sorting by the tide column follows the coefficient, not the words shown.
    dives[0].coeff = 100;
    dives[0].pmBm = 1;
    dives[1].coeff = 20;
    // Row 0 has coefficient 100 and row 1 has 20, while the others stay at 0, so row 0 leads in
    // descending order.
    QCOMPARE(DiveColumns::sortedOrder(dives, *DiveColumns::find(u"coeff"), false).front(), 0);
    QVERIFY(DiveColumns::sortedOrder({}, depth, true).empty());
}

void TestDiveColumns::sortDirections()
{
    // Both variables are updated by each click and must outlive it. The hash remembers a direction
    // for each column, and the last key tells a repeated click from a return to another column.
    QHash<QString, bool> directions;
    QString last;
    auto click = [&](const char *key) {
        return DiveColumns::clickSortDirection(directions, last, QString::fromLatin1(key));
    };
    // The first click on a column sorts descending (false). Only clicking the same column again
    // flips it.
    QCOMPARE(click("profondeur"), false);
    QCOMPARE(click("profondeur"), true);
    QCOMPARE(click("profondeur"), false);
    QCOMPARE(click("date"), false);
    // Back to depth: its last direction, not flipped.
    QCOMPARE(click("profondeur"), false);
    QCOMPARE(click("profondeur"), true);
    QCOMPARE(click("date"), false);
    // The date click in between left the stored direction of depth alone, so it comes back as
    // true, the value from its latest click.
    QCOMPARE(click("profondeur"), true);
    QCOMPARE(last, QStringLiteral("profondeur"));
}

void TestDiveColumns::find_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    // Case is ignored for accented letters too: the capital É has to match é in rows 0 and 2.
    QTest::newRow("capitals find lower case") << "notes" << "ÉPAVE" << QList<int>{0, 2};
    QTest::newRow("one match") << "partenaires" << "marc" << QList<int>{1};
    // Needs a rule of its own, since QString::contains() is true for an empty text.
    QTest::newRow("empty text matches nothing") << "notes" << "" << QList<int>{};
    // Row 1 matches through the capital A of "Alcyon". The other two rows have no boat name and
    // must be passed over.
    QTest::newRow("absent text never matches") << "bateau" << "a" << QList<int>{1};
    // The first dive's place is exactly "a", so the empty result shows that the place is not among
    // the properties searched.
    QTest::newRow("unknown property") << "lieu" << "a" << QList<int>{};
}

void TestDiveColumns::find()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    QList<Plongee> dives(3);
    dives[0].notes = QStringLiteral("une belle épave");
    dives[0].lieu = QStringLiteral("a");
    dives[1].partenaires = QStringLiteral("Marc, Anne");
    dives[1].bateau = QStringLiteral("Alcyon");
    dives[2].notes = QStringLiteral("épave du Donator");
    dives[2].bateau = QString();
    QCOMPARE(DiveColumns::findDives(dives, property, text), rows);
    QCOMPARE(DiveColumns::findProperties().size(), size_t(5));
}

// Runs with a core application only, which is enough for records, strings and QColor values. A
// test that creates a widget could not run under this macro.
QTEST_GUILESS_MAIN(TestDiveColumns)
#include "tst_DiveColumns.moc"
