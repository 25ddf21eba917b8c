/*
 * Checks the figures computed from a list of dives and the texts made of them. Each row of
 * figures_data pairs a logbook with earlier stored totals, a switch that leaves those totals out,
 * and the field texts expected. figures() passes the result of LogbookStatistics::compute through
 * fieldTexts, while the gas and band tests read counts straight from that result. Qt Test feeds a
 * function from the slot of the same name ending in _data, so column names and QFETCH names must
 * agree.
 */
#include "logbook_reports/LogbookStatistics.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// A row names just the members it cares about; the rest take these defaults, such as 20 m, 40
// minutes and water of 18 °C. Designated initializers must follow the order of declaration, so
// moving a member can break rows that name several.
struct D {
    qint32 type = 1;
    float depth = 20;
    qint32 minutes = 40;
    qint32 water = 18;
    qint32 gaz = 0;
    qint32 circuit = 0;
    qint32 night = 0;
    qint32 tek = 0;
};

QList<Plongee> dives(std::initializer_list<D> list)
{
    QList<Plongee> out;
    for (const D &d : list) {
        Plongee p;
        p.typePlongee = d.type;
        p.profondeur = d.depth;
        p.temps = d.minutes;
        p.tempEau = d.water;
        p.gaz = d.gaz;
        p.rebreather = d.circuit;
        p.nocturne = d.night;
        p.configuration = d.tek;
        out.append(p);
    }
    return out;
}

using Texts = QMap<QString, QString>;

} // namespace

class TestLogbookStatistics : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void gasClasses_data();
    void gasClasses();
    void everyDiveInExactlyOneBandAndClass();
};

void TestLogbookStatistics::figures_data()
{
    QTest::addColumn<QList<Plongee>>("logbook");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<Texts>("expected");

    const QVariantMap none;
    QTest::newRow("empty logbook: divisor 1, every figure 0, no temperature known")
        << QList<Plongee>() << none << true
        << Texts{{"statStateField", "0 dives"}, {"statAirField", "0"}, {"statP_AirField", "0.0 %"},
                 {"statProfMoyField", "0 m"}, {"statTempsTotalField", "0 h 00 min.\r(0 min.)"},
                 // Was "10000 °C": a minimum that never met a temperature.
                 {"statTempEauMinField", "-"}, {"statTempEauMaxField", "-"}, {"statTempEauMoyField", "-"}};
    // Each depth loses its fraction before it is summed: 9 + 59 + 60 + 0 - 3 = 125, and 125 / 5 =
    // 25. Zero and negative depths fall in the first band, which therefore holds three of five
    // dives, 60.0 %.
    QTest::newRow("depth band edges, truncated toward zero")
        << dives({{.depth = 9.9f}, {.depth = 59.9f}, {.depth = 60}, {.depth = 0}, {.depth = -3}}) << none << true
        << Texts{{"statProf_1Field", "3"}, {"statProf_6Field", "1"}, {"statProf_7Field", "1"},
                 {"statP_Prof_1Field", "60.0 %"}, {"statProfMaxField", "60 m"},
                 {"statProfTotalField", "125 m"}, {"statProfMoyField", "25 m"}};
    // Shares divide by the whole logbook, so one dive in four gives 25.0 % although two of the
    // four have no type.
    QTest::newRow("types 2 and 4 count in no dive type, still in the total")
        << dives({{.type = 2}, {.type = 4}, {.type = 0, .night = 1, .tek = 1}, {.type = 15}}) << none << true
        << Texts{{"statStateField", "4 dives"}, {"statEpavesField", "1"}, {"statP_EpavesField", "25.0 %"},
                 {"statExploField", "0"}, {"statNocturneField", "1"}, {"statTekField", "1"},
                 {"statCOField", "4"}, {"statP_COField", "100.0 %"}};
    // The dive with circuit 5 still counts in the divisor, hence 1 / 3 = 33.3 %.
    QTest::newRow("circuits: 5 and above count in none")
        << dives({{.circuit = 3}, {.circuit = 1}, {.circuit = 5}}) << none << true
        << Texts{{"statCCRField", "1"}, {"statSCRField", "1"}, {"statCOField", "0"}, {"statP_CCRField", "33.3 %"}};
    // -50 stands for no temperature. It stays out of the extremes and out of the mean's divisor:
    // (12 + 18) / 2 = 15.
    QTest::newRow("water 12, not given, 18")
        << dives({{.water = 12}, {.water = -50}, {.water = 18}}) << none << true
        << Texts{{"statTempEauMinField", "12 °C"}, {"statTempEauMaxField", "18 °C"}, {"statTempEauMoyField", "15 °C"}};
    // The warmest used to start at 0 and showed 0 °C here.
    QTest::newRow("water below zero only: the warmest comes from the dives")
        << dives({{.water = -3}, {.water = -1}}) << none << true
        << Texts{{"statTempEauMinField", "-3 °C"}, {"statTempEauMaxField", "-1 °C"}, {"statTempEauMoyField", "-2 °C"}};
    // 95 / 2 is 47.5; the mean drops the fraction.
    QTest::newRow("two dives of 40 and 55 minutes")
        << dives({{.minutes = 40}, {.minutes = 55}}) << none << true
        << Texts{{"statTempsMaxField", "55 min."}, {"statTempsTotalField", "1 h 35 min.\r(95 min.)"},
                 {"statTempsMoyField", "47 min."}};
    // Stored totals join both sides of a share: (60 + 2) / (100 + 2) = 60.8 %. Depth gives 2000 +
    // 50 = 2050 m, and 2050 / 102 is cut to 20 m.
    QTest::newRow("earlier totals added: 100 dives, 60 on air, 2000 m")
        << dives({{.depth = 20}, {.depth = 30}}) << QVariantMap{{"total plongees", 100}, {"air", 60}, {"total profondeur", 2000}}
        << false
        << Texts{{"statStateField", "102 dives"}, {"statAirField", "62"}, {"statP_AirField", "60.8 %"},
                 {"statProfTotalField", "2050 m"}, {"statProfMoyField", "20 m"}};
    QTest::newRow("earlier totals left out by the switch")
        << dives({{.depth = 20}, {.depth = 30}}) << QVariantMap{{"total plongees", 100}, {"air", 60}} << true
        << Texts{{"statStateField", "2 dives"}, {"statAirField", "2"}, {"statP_AirField", "100.0 %"}};
    // Without a stored temperature the earlier totals used to put 0 °C into both extremes.
    QTest::newRow("earlier totals without temperatures: extremes from the dives")
        << dives({{.water = 12}, {.water = 18}}) << QVariantMap{{"total plongees", 10}, {"temperature min", QString()}}
        << false << Texts{{"statTempEauMinField", "12 °C"}, {"statTempEauMaxField", "18 °C"}};
    // Stored extremes widen the range, whether number or text, but the mean remains that of the
    // dives.
    QTest::newRow("earlier temperatures stored: they count")
        << dives({{.water = 12}, {.water = 18}}) << QVariantMap{{"temperature min", 4}, {"temperature max", "30"}}
        << false
        << Texts{{"statTempEauMinField", "4 °C"}, {"statTempEauMaxField", "30 °C"}, {"statTempEauMoyField", "15 °C"}};
    QTest::newRow("a stored 0 °C is a temperature")
        << dives({{.water = 12}}) << QVariantMap{{"temperature min", 0}} << false
        << Texts{{"statTempEauMinField", "0 °C"}, {"statTempEauMaxField", "12 °C"}};
    QList<Plongee> eighty = dives({});
    for (int i = 0; i < 80; ++i)
        eighty.append(dives({{.gaz = i < 23 ? 1 : 0}}));
    // 23 / 80 is 28.75: in single precision it lies just above and shows 28.8, in double 28.7.
    QTest::newRow("shares in single precision") << eighty << none << true
                                                << Texts{{"statNitroxField", "23"}, {"statP_NitroxField", "28.8 %"}};
    // -5 + 2 = -3 is shown as it is, but shares and means divide by 1: two air dives give 200 %,
    // and 40 m in total gives a mean of 40 m.
    QTest::newRow("a negative earlier total: the divisor stays 1")
        << dives({{}, {}}) << QVariantMap{{"total plongees", -5}} << false
        << Texts{{"statStateField", "-3 dives"}, {"statP_AirField", "200.0 %"}, {"statProfMoyField", "40 m"}};
    // The leading digits of "12abc" add 12 to the two dives, while NaN adds nothing and leaves air
    // at 2. A NaN depth lands in band 1 and 1e30 in band 7. 9223372036854775807 is the largest
    // signed 64-bit value; sums and maxima beyond it must stop there instead of wrapping.
    QTest::newRow("stored text, NaN and huge values saturate")
        << dives({{.depth = std::numeric_limits<float>::quiet_NaN()}, {.depth = 1e30f}})
        << QVariantMap{{"total plongees", "12abc"}, {"air", std::nan("")}, {"total profondeur", "9223372036854775807"},
                       {"prof max", 1e300}}
        << false
        << Texts{{"statStateField", "14 dives"}, {"statAirField", "2"}, {"statProf_1Field", "1"}, {"statProf_7Field", "1"},
                 {"statProfTotalField", "9223372036854775807 m"}, {"statProfMaxField", "9223372036854775807 m"}};
}

void TestLogbookStatistics::figures()
{
    QFETCH(QList<Plongee>, logbook);
    QFETCH(QVariantMap, stored);
    QFETCH(bool, leftOut);
    // The alias is needed because the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(Texts, expected);
    const QHash<QString, QString> texts = LogbookStatistics::fieldTexts(LogbookStatistics::compute(logbook, stored, leftOut));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // The key is checked first, since value() returns an empty text for a missing one and
        // would hide a misspelt name behind a plain mismatch.
        QVERIFY2(texts.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(texts.value(it.key()), it.value());
    }
}

// The circuit can change the class of a gas: air counts as air on circuits 0 and 1 but as nitrox
// on 3. Codes 4 and 5 join trimix on the circuits tried here, and 9 ends in heliox.
void TestLogbookStatistics::gasClasses_data()
{
    QTest::addColumn<int>("gaz");
    QTest::addColumn<int>("rebreather");
    QTest::addColumn<QString>("counted");
    QTest::newRow("air, open circuit") << 0 << 0 << "air";
    QTest::newRow("air, semi-closed: air, as the form names it") << 0 << 1 << "air";
    QTest::newRow("air, eCCR: nitrox") << 0 << 3 << "nitrox";
    QTest::newRow("nitrox, hCCR") << 1 << 4 << "nitrox";
    QTest::newRow("trimix, semi-closed") << 2 << 1 << "trimix";
    QTest::newRow("heliox, open circuit") << 3 << 0 << "heliox";
    QTest::newRow("heliox, mCCR: heliox, as the form names it") << 3 << 2 << "heliox";
    QTest::newRow("helitrox, open circuit") << 4 << 0 << "trimix";
    QTest::newRow("heliair, eCCR") << 5 << 3 << "trimix";
    QTest::newRow("a code no form offers") << 9 << 0 << "heliox";
}

void TestLogbookStatistics::gasClasses()
{
    QFETCH(int, gaz);
    QFETCH(int, rebreather);
    QFETCH(QString, counted);
    Plongee d;
    d.gaz = gaz;
    d.rebreather = rebreather;
    const LogbookStatistics::Result r = LogbookStatistics::compute({d}, {}, true);
    // Reading the four classes catches a dive counted twice as well as one in the wrong class.
    for (const char *gas : {"air", "nitrox", "trimix", "heliox"})
        QCOMPARE(r.count(gas), counted == QLatin1String(gas) ? 1 : 0);
}

void TestLogbookStatistics::everyDiveInExactlyOneBandAndClass()
{
    QList<Plongee> logbook;
    // Depths run from -5.5 to 83.5, gas codes from -1 to 6 and circuits from -1 to 5. Since 8 and
    // 7 share no factor, the first 56 dives already meet each pairing of gas and circuit.
    for (int i = 0; i < 300; ++i) {
        Plongee d;
        d.profondeur = float(i % 90) - 5.5f;
        d.gaz = i % 8 - 1;
        d.rebreather = i % 7 - 1;
        logbook.append(d);
    }
    const LogbookStatistics::Result r = LogbookStatistics::compute(logbook, {}, true);
    qint64 bands = 0, gases = 0;
    for (int b = 1; b <= 7; ++b)
        bands += r.count(qPrintable(QStringLiteral("prof_%1").arg(b)));
    for (const char *gas : {"air", "nitrox", "trimix", "heliox"})
        gases += r.count(gas);
    QCOMPARE(bands, 300);
    QCOMPARE(gases, 300);
}

QTEST_GUILESS_MAIN(TestLogbookStatistics)
#include "tst_LogbookStatistics.moc"
