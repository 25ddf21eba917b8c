/*
 * Checks the styled text card that SynthesisCard builds from dive records. Most cases start from
 * baseDive, change a few members and call diveBlock; the result is then searched piece by piece,
 * where the style matters, or as one plain string. The colour and underline of a piece are reduced
 * to three styles, so a row can say that a text must appear as a value and not merely somewhere on
 * the card. Other tests cover the split styling of headings, the order and separators of several
 * dives, and record texts that look like markup or format codes.
 */
#include "logbook_reports/SynthesisCard.h"

#include "platform/Strings.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {

enum class Style { Plain, Value, Heading };

// Blue without underline is a value and no colour at all is plain text. Whatever else has a colour
// counts as a heading, whether underlined or not, because headings carry both forms.
Style styleOf(const TextAttributes &a)
{
    // The colour is optional, so it must be tested before it is dereferenced below.
    if (!a.color)
        return Style::Plain;
    if (*a.color == Colors::named(NamedColor::Blue) && !a.underline)
        return Style::Value;
    return Style::Heading;
}

// Whether some piece of that style holds the text.
bool has(const AttributedText &card, Style style, const QString &text)
{
    // The text must lie within a single piece. One that runs across a change of style is not
    // found, even though the card's plain string contains it.
    for (const AttributedText::Piece &p : card.pieces())
        if (styleOf(p.attributes) == style && p.text.contains(text))
            return true;
    return false;
}

// Expected words come from the same lookup as localized texts, so the rows need not spell them out
// in one language.
QString word(const char *key) { return Strings::localized(key, "Carnet", "error !"); }

// The figures are chosen to be checked by hand: 23:30 plus 45 minutes ends at 00:15, 12 litres at
// 200 bar hold 2400 litres, and the drop from 200 to 50 bar uses 150 x 12 = 1800. An air
// temperature of -50 means none was given.
Plongee baseDive()
{
    Plongee d;
    d.noPlongee = 7;
    d.date = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    d.heure = QDateTime(QDate(2024, 6, 1), QTime(23, 30));
    d.temps = 45;
    d.profondeur = 32.5f;
    d.lieu = QStringLiteral("Niolon");
    d.tempEau = 18;
    d.tempAir = -50;
    d.volumeBloc = 12;
    d.pressionBloc = 232;
    d.pressionDepart = 200;
    d.pressionFin = 50;
    d.o2Mix = 21;
    d.notes = QStringLiteral("Octopus");
    return d;
}

struct Expect {
    Style style;
    QString text;
};

} // namespace

// Lets the list serve as a column type for the test data. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Expect>)

class TestSynthesisCard : public QObject {
    Q_OBJECT
private slots:
    void pieces_data();
    void pieces();
    void headingsAreRedAndUnderlinedFromTheSixthCharacter();
    void everyDiveInArrayOrder();
    void tankAndSuitWordsStandApart_data();
    void tankAndSuitWordsStandApart();
    void recordTextStaysText();
};

void TestSynthesisCard::pieces_data()
{
    QTest::addColumn<Plongee>("dive");
    QTest::addColumn<bool>("usUnits");
    QTest::addColumn<QList<Expect>>("present");
    QTest::addColumn<QStringList>("absent");

    Plongee air = baseDive();
    QTest::newRow("air on open circuit: tank figures, end time past midnight")
        << air << false
        << QList<Expect>{{Style::Value, word("Open circuit")}, {Style::Value, QStringLiteral("150 bar")},
                         {Style::Value, QStringLiteral("2400 litres")}, {Style::Value, QStringLiteral("1800 litres")},
                         {Style::Value, word("Air")}, {Style::Value, QStringLiteral("00:15")},
                         {Style::Value, QStringLiteral("32.5 m")}, {Style::Value, QStringLiteral("18 °C")},
                         {Style::Value, QStringLiteral("Octopus")}, {Style::Plain, QStringLiteral("\rGPS (...) : ")}}
        << QStringList{word("Air temperature"), word("Flow"), word("Tank_2")};

    // US units change the unit shown, not the number: 32.5 and 18 are expected as recorded. The
    // stop on level 2 must appear although deco is 0 and level 1 is not set.
    Plongee nitrox = baseDive();
    nitrox.gaz = 1;
    nitrox.o2Mix = 32;
    nitrox.deco = 0;
    nitrox.decoTime_Level_2 = 5;
    nitrox.decoDepth_Level_2 = 3;
    nitrox.decoO2_Level_2 = 50;
    QTest::newRow("nitrox 32 with a stop on level 2 only, in feet")
        << nitrox << true
        << QList<Expect>{{Style::Value, QStringLiteral("Nitrox 32")},
                         {Style::Value, QStringLiteral("\n   - 3.0 ft : 5 min. - (Nitrox 50)")},
                         {Style::Value, QStringLiteral("32.5 ft")}, {Style::Value, QStringLiteral("18 °F")}}
        << QStringList{QStringLiteral("(Air)")};

    Plongee trimix = baseDive();
    trimix.gaz = 2;
    trimix.o2Mix = 18;
    trimix.heMix = 45;
    QTest::newRow("open-circuit trimix: named as the form's gas summary names it")
        << trimix << false << QList<Expect>{{Style::Value, QStringLiteral("Trimix 18/45")}} << QStringList();

    Plongee heliair = baseDive();
    heliair.gaz = 5;
    heliair.o2Mix = 17;
    heliair.heMix = 19;
    QTest::newRow("open-circuit heliair") << heliair << false
                                          << QList<Expect>{{Style::Value, QStringLiteral("Heliair 17/19")}} << QStringList();

    Plongee scrAir = baseDive();
    scrAir.rebreather = 1;
    scrAir.flow = 12.5f;
    QTest::newRow("semi-closed on air: Air, and the flow line")
        << scrAir << false
        << QList<Expect>{{Style::Value, word("SCR rebreather")}, {Style::Value, QStringLiteral("12.5 L/min.")},
                         {Style::Value, word("Air")}}
        << QStringList();

    // On this circuit the trimix is read from the second tank's mix, 18/45, while the first tank
    // shows as oxygen. A bail-out with helium reads Tx 21/20; the third has no helium set and
    // reads Nx 50. The first has no pressures set, so neither its line nor its heading may appear.
    Plongee ccr = baseDive();
    ccr.rebreather = 3;
    ccr.gaz = 2;
    ccr.volumeBloc = 3;
    ccr.volumeBloc_2 = 3;
    ccr.o2Mix_2 = 18;
    ccr.heMix_2 = 45;
    ccr.pressionDepart_2 = 200;
    ccr.pressionFin_2 = 100;
    ccr.pressDepartBailout2 = 200;
    ccr.pressFinBailout2 = 180;
    ccr.O2Bailout2 = 21;
    ccr.HeBailout2 = 20;
    ccr.pressDepartBailout3 = 150;
    ccr.pressFinBailout3 = 140;
    ccr.O2Bailout3 = 50;
    ccr.decoTime_Level_1 = 2;
    ccr.decoDepth_Level_1 = 6;
    QTest::newRow("trimix on eCCR with bail-outs 2 and 3, the first empty")
        << ccr << false
        << QList<Expect>{{Style::Value, word("CCR rebreather")}, {Style::Value, word("Oxygen gas")},
                         {Style::Value, QStringLiteral("Trimix 18/45")},
                         {Style::Value, QStringLiteral("\r   - Bail-out 2 : Tx 21/20 (200-180 bar)")},
                         {Style::Value, QStringLiteral("\r   - Bail-out 3 : Nx 50 (150-140 bar)")},
                         {Style::Value, QStringLiteral("Nx/Tx")}}
        << QStringList{QStringLiteral("\r\rBail-out :"), QStringLiteral("Bail-out 1")};

    // The codes below have no word of their own, and the card must leave them out instead of
    // showing a neighbouring word or a placeholder. With -50 for the water, its line goes too.
    Plongee empty;
    empty.tempEau = -50;
    empty.tempAir = -50;
    empty.difficulte = -1;
    empty.gpsSystem = 5;
    empty.pmBm = 3;
    empty.ventSecteur = 5;
    empty.meteo = 9;
    empty.typePlongee = 2;
    QTest::newRow("a record with no texts: empty values, no words for unknown codes")
        << empty << false << QList<Expect>{{Style::Value, QStringLiteral("0 ")}}
        << QStringList{QStringLiteral("GPS ("), QStringLiteral("(...)"), Strings::localized("Cotation 1", "Main", "error !"),
                       word("Water temperature"), word("NA")};

    // 100000 x 100000 is 10000000000, beyond the 2147483647 a 32-bit integer can hold. The gas
    // used doubles that, since 100000 - (-100000) is 200000. The rating of two billion must stop
    // at six marks: six in a row are required and seven forbidden.
    Plongee damaged = baseDive();
    damaged.difficulte = 2000000000;
    damaged.volumeBloc = 100000;
    damaged.pressionDepart = 100000;
    damaged.pressionFin = -100000;
    QTest::newRow("a damaged record: marks capped, products in 64 bits")
        << damaged << false
        << QList<Expect>{{Style::Value, Strings::localized("Cotation 1", "Main", "error !").repeated(6)},
                         {Style::Value, QStringLiteral("10000000000 litres")},
                         {Style::Value, QStringLiteral("20000000000 litres")}}
        << QStringList{Strings::localized("Cotation 1", "Main", "error !").repeated(7)};
}

void TestSynthesisCard::pieces()
{
    QFETCH(Plongee, dive);
    QFETCH(bool, usUnits);
    QFETCH(QList<Expect>, present);
    QFETCH(QStringList, absent);
    const AttributedText card = SynthesisCard::diveBlock(dive, usUnits);
    // Carriage returns become bars in the failure message, as a terminal would otherwise overwrite
    // the line. The absent texts below are sought in the whole string, so a change of style cannot
    // hide them.
    for (const Expect &e : present)
        QVERIFY2(has(card, e.style, e.text), qPrintable(QString(e.text).replace(u'\r', u'|') + " in " + card.string().replace(u'\r', u'|')));
    for (const QString &text : absent)
        QVERIFY2(!card.string().contains(text), qPrintable(text));
}

// The card reads as lines of words, not words run together: the circuit, the alloy and the volume apart,
// and the suit on a line of its own after the configuration, as the shorty and the T-shirt are.
void TestSynthesisCard::tankAndSuitWordsStandApart_data()
{
    QTest::addColumn<int>("suit");
    QTest::addColumn<QString>("suitWord");
    QTest::newRow("wet suit") << 0 << word("Wet suit");
    QTest::newRow("dry suit") << 1 << word("Dry suit");
    QTest::newRow("shorty") << 2 << QStringLiteral("Shorty");
    QTest::newRow("no suit") << 3 << word("No suit");
    QTest::newRow("semi-dry suit") << 4 << word("Semi-dry suit");
    QTest::newRow("tropical suit") << 6 << word("Tropical suit");
}

void TestSynthesisCard::tankAndSuitWordsStandApart()
{
    QFETCH(int, suit);
    QFETCH(QString, suitWord);
    Plongee d = baseDive();
    d.configuration = 1;
    d.combinaison = suit;
    const QString card = SynthesisCard::diveBlock(d, false).string();
    // Configuration 1 gives the word Tek, and the suit must follow on a new line. The pattern in
    // the next check asks for a separator before the alloy and one space between it and the 12
    // litres.
    QVERIFY2(card.contains(word("Tek") + QStringLiteral("\r   - ") + suitWord), qPrintable(card));
    QVERIFY2(card.contains(QRegularExpression(QStringLiteral("\\w[ ,:]+%1 12").arg(word("Steel")))), qPrintable(card));
}

void TestSynthesisCard::headingsAreRedAndUnderlinedFromTheSixthCharacter()
{
    const AttributedText card = SynthesisCard::diveBlock(baseDive(), false);
    const QString general = word("General");
    // With five characters or fewer there would be no second part to check.
    QVERIFY(general.size() > 5);
    const QList<AttributedText::Piece> &pieces = card.pieces();
    qsizetype i = 0;
    // endsWith is used because the first part of the heading may share its piece with line breaks
    // before it. "General" would split into "Gener" and "al".
    while (i < pieces.size() && !pieces[i].text.endsWith(general.left(5)))
        ++i;
    // Also fails when the heading was not found, which keeps the indexing below in range.
    QVERIFY(i + 1 < pieces.size());
    QCOMPARE(pieces[i].attributes.color, Colors::named(NamedColor::Red));
    QVERIFY(!pieces[i].attributes.underline);
    QCOMPARE(pieces[i + 1].text, general.mid(5));
    QCOMPARE(pieces[i + 1].attributes.color, Colors::named(NamedColor::Red));
    QVERIFY(pieces[i + 1].attributes.underline);
}

void TestSynthesisCard::everyDiveInArrayOrder()
{
    QList<Plongee> dives;
    // The numbers are out of order on purpose: a card sorted by dive number would fail the
    // position checks below.
    for (int n : {3, 1, 2}) {
        Plongee d = baseDive();
        d.noPlongee = n;
        dives.append(d);
    }
    const QString card = SynthesisCard::everyDive(dives, false).string();
    const QString separator = QStringLiteral("\r\r") + QString(97, QChar(0x2022)) + QStringLiteral("\r\r");
    // Three for three dives: the separator follows the last dive as well as standing between them.
    QCOMPARE(card.count(separator), 3);
    QVERIFY(card.endsWith(separator));
    const QString number = word("Dive number");
    QVERIFY(card.indexOf(number + "3") < card.indexOf(number + "1"));
    QVERIFY(card.indexOf(number + "1") < card.indexOf(number + "2"));
    QVERIFY(SynthesisCard::everyDive({}, false).isEmpty());
    QVERIFY(SynthesisCard::oneDive(dives, -1, false).isEmpty());
}

// Markup and format codes in a record must reach the card unchanged. The converted document is
// checked too, because text inserted as HTML would lose its tags there.
void TestSynthesisCard::recordTextStaysText()
{
    Plongee d = baseDive();
    d.lieu = QStringLiteral("<b>%@ %d</b>");
    d.ordinateur = QStringLiteral("%@%@%n");
    const AttributedText card = SynthesisCard::diveBlock(d, false);
    QVERIFY(has(card, Style::Value, QStringLiteral("<b>%@ %d</b>")));
    QVERIFY(has(card, Style::Value, QStringLiteral("%@%@%n")));
    const auto document = card.toTextDocument();
    QVERIFY(document->toPlainText().contains(QStringLiteral("<b>%@ %d</b>")));
}

// QTextDocument needs a GUI application, so the guiless main will not do here.
QTEST_MAIN(TestSynthesisCard)
#include "tst_SynthesisCard.moc"
