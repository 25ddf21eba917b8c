// The dive record's archive: every stored layout, the float-bit stop depths, the pony fold-in, absent against
// empty, and data that must be refused whole.
#include "logbook/PlongeeArchive.h"
#include "logbook/PlongeeLayout.h"
#include "platform/archive/Archiver.h"
#include "support/PlongeeFixtures.h"
#include "RecordFixtures.h"

#include <QFile>
#include <QTest>

using namespace PlongeeFixtures;

namespace {

// Turns a refusal into a logged reason and an empty list, so the calling test fails on its own
// comparison with the cause already printed.
QList<Plongee> readOk(const QByteArray &data)
{
    PlongeeArchive::Result r = PlongeeArchive::unarchive(data);
    if (!r.dives)
        qWarning().noquote() << "unexpected refusal:" << r.error.detail;
    return r.dives.value_or(QList<Plongee>());
}

// Any count other than one gives a default record, so callers can use the result without an index
// check. A test that expects default values should look at something else too, since a refused
// read would look the same to it.
Plongee readOne(const QByteArray &data)
{
    const QList<Plongee> dives = readOk(data);
    return dives.size() == 1 ? dives.first() : Plongee();
}

} // namespace

// PlongeeArchive::archive writes the version 27 layout, archiveAtVersion writes any stored layout,
// and unarchive reads them all, returning either the dives or an error. As the older files are
// built from the same layout table that the reader uses, a mistake in the table would cancel
// itself out. itemsByVersion and streamOrderOfTheFileLayout therefore repeat the layout by hand
// and must not be derived from the table.
class TestPlongee : public QObject {
    Q_OBJECT
private slots:
    void plainRecordReadsBackWithEmptySamples();
    void version27RoundTripKeepsEveryItem();
    void storedLayouts_data();
    void storedLayouts();
    void itemsByVersion_data();
    void itemsByVersion();
    void ponyFoldIn_data();
    void ponyFoldIn();
    void stopDepthIsCarriedAsFloatBits();
    void absentAndEmptyStayApart();
    void sampleTypesSurviveByteForByte();
    void refusedWhole_data();
    void refusedWhole();
    void everyCutOfAValidFileIsRefused();
    void fieldsByPropertyName();
    void streamOrderOfTheFileLayout();
};

// All seven sample arrays are absent in a default record, and reading makes each of them present
// but empty. This is the one difference expected between what was written and what comes back.
void TestPlongee::plainRecordReadsBackWithEmptySamples()
{
    const Plongee d = readOne(PlongeeArchive::archive({Plongee()}));
    Plongee expected;
    // emplace gives the optional an empty array, which is not equal to an optional without a
    // value.
    for (auto *a : {&expected.profilProfondeur, &expected.ASC_Flag, &expected.SLOW_Flag, &expected.SURF_Flag,
                    &expected.CEIL_Flag, &expected.GAZ_Flag, &expected.PRESS_Data})
        a->emplace();
    QCOMPARE(firstDifference(d, expected), QString());
    QVERIFY(d.lieu.isNull());
    QVERIFY(!d.date.isValid());
}

void TestPlongee::version27RoundTripKeepsEveryItem()
{
    // Two dives with different contents show items that slip from one record into the next, which
    // a single dive could not.
    const QList<Plongee> written = {distinctDive(1), distinctDive(2)};
    const QByteArray bytes = PlongeeArchive::archive(written);
    const QList<Plongee> read = readOk(bytes);
    // The count is checked first because the loop below indexes both lists, and a refused file
    // leaves this one empty.
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Stop switches and ponies are never written: they come back 0.
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], 27)), QString());
        // These two zeros are checked directly, so the test does not rest on expectedAfterReading
        // alone for the fields that are dropped.
        QCOMPARE(read[i].deco_Level_1_sw, 0);
        QCOMPARE(read[i].volPony2, 0);
    }
    // Writing the read dives again has to give the same bytes, which also covers differences in
    // encoding that a comparison of field values would not notice.
    QCOMPARE(PlongeeArchive::archive(read), bytes);
}

void TestPlongee::storedLayouts_data()
{
    QTest::addColumn<int>("version");
    // One row stands for every version below 24, since they share a layout.
    QTest::newRow("23 and older: the layout before 24") << 23;
    QTest::newRow("24") << 24;
    QTest::newRow("25") << 25;
    QTest::newRow("26") << 26;
    QTest::newRow("27, the one written") << 27;
}

// Each fixture holds two dives whose every field differs; the file is what the layout helper builds.
void TestPlongee::storedLayouts()
{
    QFETCH(int, version);
    const QList<Plongee> written = {distinctDive(1), distinctDive(2)};
    // The stored bytes are first compared with what the helper builds now, so a change to the
    // layout table shows against the fixture before anything is read. The reading is then tested
    // on the stored bytes.
    const QByteArray built = archiveAtVersion(written, version);
    const QString path = fixturePath(version);
    const QByteArray stored = RecordFixtures::storedFixture(path, built);
    // An empty result is treated as a fixture that could not be had, and the path in the message
    // says which one.
    QVERIFY2(!stored.isEmpty(), qPrintable(path));
    QCOMPARE(stored, built);

    const QList<Plongee> read = readOk(stored);
    QCOMPARE(read.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(firstDifference(read[i], expectedAfterReading(written[i], version)), QString());
}

// Each row names fields that the version must deliver and fields it must leave at their default,
// as lists separated by spaces. The absent fields are mostly those that neighbouring versions add,
// because a range that is off by one shows there first.
void TestPlongee::itemsByVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<QByteArray>("absent");
    QTest::newRow("23: none of the later items, switches 1-5")
        << 23 << QByteArray("deco_Level_3_sw deco_Level_1_sw deco_Level_5_sw O2Bailout2 decoTime_Level_5")
        << QByteArray("deco_TTS decoO2_Level_6 decoDepth_Level_6 pAtm lowSetpoint highGF lowGF sodaType "
                      "HeBailout3 deco_Level_6_sw");
    QTest::newRow("24: time to surface only")
        << 24 << QByteArray("deco_TTS deco_Level_2_sw")
        << QByteArray("pAtm decoHe_Level_6 decoTime_Level_6 highGF lowSetpoint deco_Level_6_sw O2Bailout3");
    QTest::newRow("25: level 6, gradient factors, low setpoint")
        << 25 << QByteArray("deco_TTS decoO2_Level_6 decoHe_Level_6 decoDepth_Level_6 decoTime_Level_6 highGF "
                            "lowGF lowSetpoint deco_Level_6_sw")
        << QByteArray("pAtm sodaType volBailout3");
    QTest::newRow("26: atmospheric pressure")
        << 26 << QByteArray("pAtm deco_Level_4_sw deco_Level_6_sw")
        << QByteArray("sodaType pressFinBailout3 HeBailout3");
    QTest::newRow("27: soda lime and third bail-out, no switches")
        << 27 << QByteArray("sodaType volBailout3 pressDepartBailout3 pressFinBailout3 O2Bailout3 HeBailout3 pAtm")
        << QByteArray("deco_Level_1_sw deco_Level_6_sw");
}

// Written independently of the layout table: a version range mistyped there shows here.
void TestPlongee::itemsByVersion()
{
    QFETCH(int, version);
    QFETCH(QByteArray, present);
    QFETCH(QByteArray, absent);
    Plongee w = distinctDive(2);
    w.volPony3 = w.pressDepartPony3 = w.pressFinPony3 = 0;   // so the third bail-out shows only its own item
    const Plongee d = readOne(archiveAtVersion({w}, version));
    // Serves as the reference for "not read": a field that the file does not carry must still have
    // the value of a default record.
    const Plongee blank;
    // Being equal to the written value is not enough. If the fixture happened to hold the default,
    // a field that was never read would pass, so the value must differ from a blank record too.
    for (const QByteArray &name : present.split(' ')) {
        const QVariant v = PlongeeLayout::value(d, name);
        QVERIFY2(v.isValid() && v != PlongeeLayout::value(blank, name), name.constData());
        QCOMPARE(v, PlongeeLayout::value(w, name));
    }
    for (const QByteArray &name : absent.split(' '))
        QVERIFY2(PlongeeLayout::value(d, QLatin1StringView(name)) == PlongeeLayout::value(blank, name),
                 name.constData());
}

// Versions up to 26 store ponies, and on reading a pony value above 0 takes the place of the
// bail-out with the same number. The rows cover both sides of that limit, with -4 and 0 against 1
// and 7.
void TestPlongee::ponyFoldIn_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("pony");
    QTest::addColumn<int>("bailout");
    QTest::addColumn<int>("expected2");
    QTest::addColumn<int>("expected3");
    // Pony 2 and pony 3 both take `pony`; bail-out 2 and 3 both `bailout` (3 only reaches a 27 file).
    QTest::newRow("v26 pony 7 replaces bail-out 11") << 26 << 7 << 11 << 7 << 7;
    // The third bail-out is 0 although 11 was set, because a version 26 file has no item for it
    // and a pony of 0 brings nothing to replace it.
    QTest::newRow("v26 pony 0 leaves bail-out 11, third stays 0") << 26 << 0 << 11 << 11 << 0;
    QTest::newRow("v26 negative pony leaves bail-out") << 26 << -4 << 11 << 11 << 0;
    QTest::newRow("v26 pony 1 is enough") << 26 << 1 << 11 << 1 << 1;
    QTest::newRow("v23 pony 7 replaces too") << 23 << 7 << 11 << 7 << 7;
    // Version 27 has no pony items and does have the third bail-out, so the 7 is never stored and
    // both bail-outs come back as 11.
    QTest::newRow("v27 carries no pony") << 27 << 7 << 11 << 11 << 11;
}

void TestPlongee::ponyFoldIn()
{
    QFETCH(int, version);
    QFETCH(int, pony);
    QFETCH(int, bailout);
    QFETCH(int, expected2);
    QFETCH(int, expected3);
    Plongee w;
    // Volume, start pressure and end pressure all take the same number, so one expected figure per
    // bail-out covers the three of them, and each is replaced on its own value.
    w.volPony2 = w.pressDepartPony2 = w.pressFinPony2 = pony;
    w.volPony3 = w.pressDepartPony3 = w.pressFinPony3 = pony;
    w.volBailout2 = w.pressDepartBailout2 = w.pressFinBailout2 = bailout;
    w.volBailout3 = w.pressDepartBailout3 = w.pressFinBailout3 = bailout;
    w.O2Bailout2 = 32;
    const Plongee d = readOne(archiveAtVersion({w}, version));
    QCOMPARE(d.volBailout2, expected2);
    QCOMPARE(d.pressDepartBailout2, expected2);
    QCOMPARE(d.pressFinBailout2, expected2);
    QCOMPARE(d.volBailout3, expected3);
    QCOMPARE(d.pressDepartBailout3, expected3);
    QCOMPARE(d.pressFinBailout3, expected3);
    QCOMPARE(d.O2Bailout2, 32);   // gases take no pony value
    // Pony 1 was left at 0, so a figure here would mean that pony 2 or 3 had been folded into the
    // wrong bail-out.
    QCOMPARE(d.volBailout1, 0);
}

void TestPlongee::stopDepthIsCarriedAsFloatBits()
{
    Plongee w;
    w.decoDepth_Level_1 = 3.0f;
    const QByteArray bytes = PlongeeArchive::archive({w});
    // "i" item holding 0x40400000 as a 4-byte integer; a plain integer 3 would be the single byte 03.
    QVERIFY(bytes.contains(QByteArray::fromHex("8200004040")));
    const Plongee d = readOne(bytes);
    QCOMPARE(d.decoDepth_Level_1, 3.0f);
    // 3.0 is 1.5 x 2, so the exponent field is 127 + 1 = 128, giving 0x40000000, and the fraction
    // of one half adds 0x00400000. The file stores these bytes lowest first, hence 00 00 40 40 in
    // the pattern above.
    QCOMPARE(std::bit_cast<quint32>(d.decoDepth_Level_1), 0x40400000u);
}

// Null and empty have separate meanings for a text in the record, and the archive has to keep them
// apart. Sample arrays do not keep this difference: absent and empty ones both come back empty.
void TestPlongee::absentAndEmptyStayApart()
{
    Plongee w;
    w.lieu = QLatin1String("");
    w.site = QString();
    // The bare carriage return has to pass through unchanged; turning line ends into another form
    // would alter the diver's notes.
    w.notes = QStringLiteral("ligne 1\rligne 2");
    w.PRESS_Data = NumberArray();
    const Plongee d = readOne(PlongeeArchive::archive({w}));
    QVERIFY(!d.lieu.isNull());
    QVERIFY(d.lieu.isEmpty());
    QVERIFY(d.site.isNull());
    QCOMPARE(d.notes, w.notes);
    QVERIFY(d.PRESS_Data && d.PRESS_Data->isEmpty());
}

// Mixes element types within one array, because each element carries its own type and writing the
// dive again depends on it.
void TestPlongee::sampleTypesSurviveByteForByte()
{
    Plongee w;
    NumberArray depths;
    depths.append(1.5, 'd');
    depths.append(2.25, 'f');
    depths.appendInteger(3, 'i');
    // The arguments are a mantissa and a power of ten: 125 x 10^-1 = 12.5, the value expected at
    // index 3 below. It must stay a decimal and not become a double.
    depths.appendDecimal(125, -1);   // what the profile editor makes
    w.profilProfondeur = depths;
    NumberArray gas;
    gas.appendInteger(1, 'q');
    gas.appendInteger(2, 'i');
    w.GAZ_Flag = gas;
    // Absent arrays come back empty, which writes other bytes; a read record always has all seven.
    w.ASC_Flag = w.SLOW_Flag = w.SURF_Flag = w.CEIL_Flag = w.PRESS_Data = NumberArray();
    const QByteArray bytes = PlongeeArchive::archive({w});
    const Plongee d = readOne(bytes);
    QVERIFY(d.profilProfondeur);
    QCOMPARE(d.profilProfondeur->typeAt(1), 'f');
    QCOMPARE(d.profilProfondeur->typeAt(3), NumberArray::kDecimal);
    QCOMPARE(d.profilProfondeur->at(3), 12.5);
    QCOMPARE(d.GAZ_Flag->typeAt(0), 'q');
    // Equal bytes prove that every element kept its type, including those not checked one by one
    // above.
    QCOMPARE(PlongeeArchive::archive({d}), bytes);
}

void TestPlongee::refusedWhole_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not an archive") << QByteArray("Plongee;Marseille;12 m\n");
    QTest::newRow("root of strings, not dives")
        << archivedDataWithRootValue(ArchiveValue::array({ArchiveValue::string(QStringLiteral("Marseille"))}));
    QByteArray tail = PlongeeArchive::archive({distinctDive(1)});
    // The dive before this byte is complete and readable, yet the whole file has to be refused
    // instead of the rest being ignored.
    tail.append('\x85');
    QTest::newRow("bytes after the root") << tail;
    // A version 27 record read as 26 finds an object where a number is due: refused, not misread.
    QByteArray relabelled = PlongeeArchive::archive({distinctDive(1)});
    // The class name is followed directly by its version byte, 0x1b = 27. The length of 8 covers
    // the seven letters and that byte.
    const qsizetype at = relabelled.indexOf(QByteArray("Plongee\x1b", 8));
    // Stops here if the pattern is not found, since the write below would otherwise change some
    // other byte and the row would test something different.
    QVERIFY(at > 0);
    // Index 7 after the start of the seven-letter name is the version byte. The items behind it
    // stay in the version 27 layout.
    relabelled[at + 7] = 26;
    QTest::newRow("version changed under the items") << relabelled;
    // One dive's bytes under the largest count: refused like any file cut short.
    QByteArray counted = PlongeeArchive::archive({distinctDive(1)});
    // The search begins at the base class name so that it finds the count of dives that follows
    // the class descriptions. The last of the four bytes is that count, 1.
    const qsizetype count = counted.indexOf(QByteArray("\x84\x01i\x01", 4), counted.indexOf("NSObject"));
    QVERIFY(count > 0);
    // The single count byte becomes a marker and four bytes, lowest first: ff ff ff 7f is
    // 0x7fffffff = 2147483647. A reader that reserved room for that many dives before looking at
    // the data would run out of memory.
    counted.replace(count + 3, 1, QByteArray("\x82\xff\xff\xff\x7f", 5));
    QTest::newRow("a count far beyond the bytes") << counted;
}

void TestPlongee::refusedWhole()
{
    QFETCH(QByteArray, data);
    // A refusal has to leave no list at all, not even the dives read before the fault, and has to
    // give a reason that can be shown.
    const PlongeeArchive::Result r = PlongeeArchive::unarchive(data);
    QVERIFY(!r.dives);
    QVERIFY(r.error);
    QVERIFY(!r.error.detail.isEmpty());
}

void TestPlongee::everyCutOfAValidFileIsRefused()
{
    Plongee small;
    small.lieu = QStringLiteral("Cassis");
    small.profilProfondeur = NumberArray();
    small.profilProfondeur->append(4.5);
    // With two dives, some cuts fall where the first one is already complete. Such a file must be
    // refused as well, not returned as a list of one dive.
    const QByteArray bytes = PlongeeArchive::archive({small, small});
    // Runs from no bytes at all to one byte short of the full file. The cut length is the message,
    // so a failure names the exact place.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        QVERIFY2(!PlongeeArchive::unarchive(bytes.left(n)).dives, qPrintable(QString::number(n)));
}

void TestPlongee::fieldsByPropertyName()
{
    Plongee d;
    QVERIFY(PlongeeLayout::setValue(d, u"profondeur", QStringLiteral("18.5 m")));   // typed text, read as a number
    QCOMPARE(d.profondeur, 18.5f);
    // A whole number is accepted for a field that is stored as float bits, and it is converted as
    // a number: 6 becomes 6.0, not the float whose bits are 6.
    QVERIFY(PlongeeLayout::setValue(d, u"decoDepth_Level_6", 6));
    QCOMPARE(d.decoDepth_Level_6, 6.0f);
    // Setting an invalid value leaves an empty array, the same state as after reading a file, and
    // not an absent one.
    QVERIFY(PlongeeLayout::setValue(d, u"PRESS_Data", QVariant()));
    QVERIFY(d.PRESS_Data && d.PRESS_Data->isEmpty());
    // An unknown name is reported, by false when setting and by an invalid QVariant when reading,
    // so that a mistyped name can be told from a field holding 0.
    QVERIFY(!PlongeeLayout::setValue(d, u"noSuchField", 1));
    QVERIFY(!PlongeeLayout::value(d, u"noSuchField").isValid());
    // Every archived field and every field of older layouts answers to its name.
    QCOMPARE(PlongeeLayout::keyValue().keys().size(), 141);
}

// The fixtures are built from the layout table, so they cannot show an item out of place: this transcription
// of the file layout, made apart from the table, can. Kinds: '@' object, 'i' integer, 'f' float, 'b' a float
// carried as the bits of an "i" item; versions: first and last stored version that carries the group (0 = any).
void TestPlongee::streamOrderOfTheFileLayout()
{
    // One group is a run of neighbouring items that share a kind and a version range; the names
    // stand in file order.
    struct Group {
        char kind;
        int from, to;
        const char *names;
    };
    // The order of the groups and of the names within them is what is being tested, so it must not
    // be tidied: the switches really run 3, 2, 1, 4, 5. A run is split wherever the kind or the
    // version range changes, which is why volBailout3 stands apart from the first two.
    const Group layout[] = {
        {'@', 0, 0, "profilProfondeur ASC_Flag SLOW_Flag SURF_Flag CEIL_Flag GAZ_Flag PRESS_Data"},
        {'i', 0, 0, "noPlongee coeff pmBm"},
        {'@', 0, 0, "date lieu site pays countryCode gps"},
        {'i', 0, 0, "gpsSystem"},
        {'@', 0, 0, "partenaires epaves structure bateau surface heure"},
        {'f', 0, 0, "profondeur"},
        {'i', 0, 0, "temps altitude"},
        {'i', 26, 0, "pAtm"},
        {'i', 0, 0, "deco"},
        {'i', 24, 0, "deco_TTS"},
        {'i', 0, 26, "deco_Level_3_sw deco_Level_2_sw deco_Level_1_sw deco_Level_4_sw deco_Level_5_sw"},
        {'i', 25, 26, "deco_Level_6_sw"},
        {'i', 0, 0, "decoO2_Level_1 decoO2_Level_2 decoO2_Level_3 decoO2_Level_4 decoO2_Level_5"},
        {'i', 25, 0, "decoO2_Level_6"},
        {'i', 0, 0, "decoHe_Level_1 decoHe_Level_2 decoHe_Level_3 decoHe_Level_4 decoHe_Level_5"},
        {'i', 25, 0, "decoHe_Level_6"},
        {'b', 0, 0, "decoDepth_Level_1 decoDepth_Level_2 decoDepth_Level_3 decoDepth_Level_4 decoDepth_Level_5"},
        {'b', 25, 0, "decoDepth_Level_6"},
        {'i', 0, 0, "decoTime_Level_1 decoTime_Level_2 decoTime_Level_3 decoTime_Level_4 decoTime_Level_5"},
        {'i', 25, 0, "decoTime_Level_6"},
        {'i', 0, 26, "volPony1 volPony2 volPony3 pressDepartPony1 pressDepartPony2 pressDepartPony3 "
                     "pressFinPony1 pressFinPony2 pressFinPony3"},
        {'i', 0, 0, "volBailout1 volBailout2"},
        {'i', 27, 0, "volBailout3"},
        {'i', 0, 0, "pressDepartBailout1 pressDepartBailout2"},
        {'i', 27, 0, "pressDepartBailout3"},
        {'i', 0, 0, "pressFinBailout1 pressFinBailout2"},
        {'i', 27, 0, "pressFinBailout3"},
        {'i', 0, 0, "O2Bailout1 O2Bailout2"},
        {'i', 27, 0, "O2Bailout3"},
        {'i', 0, 0, "HeBailout1 HeBailout2"},
        {'i', 27, 0, "HeBailout3"},
        {'i', 0, 0, "alliageBloc volumeBloc pressionBloc pressionDepart pressionFin gaz"},
        {'f', 0, 0, "flow"},
        {'@', 27, 0, "sodaType"},
        {'i', 0, 0, "o2Mix heMix alliageBloc_2 volumeBloc_2 pressionBloc_2 pressionDepart_2 pressionFin_2 gaz_2 "
                    "o2Mix_2 heMix_2 ppO2"},
        {'i', 25, 0, "lowSetpoint"},
        {'@', 0, 0, "decoSoftName decoAlgoType decoConservatism"},
        {'i', 25, 0, "highGF lowGF"},
        {'@', 0, 0, "runtime"},
        {'i', 0, 0, "meteo ventSecteur ventForce visibilite courant typePlongee nocturne tempEau tempAir "
                    "inoubliable combinaison"},
        {'@', 0, 0, "fabricant ordinateur serie"},
        {'i', 0, 0, "samplingRate"},
        {'@', 0, 0, "equip_1 equip_2 equip_3 equip_4 equip_5 equip_6 equip_7 equip_8 equip_9 equip_10 equip_11 "
                    "equip_12"},
        {'i', 0, 0, "rebreather"},
        {'f', 0, 0, "lestage"},
        {'i', 0, 0, "configuration"},
        {'@', 0, 0, "notes"},
        {'i', 0, 0, "difficulte"},
    };
    // Every kind that is not one of the three numeric ones counts as an object, so texts, dates
    // and sample arrays are not told apart here.
    const auto kindOf = [](RecordLayout::Kind k) {
        switch (k) {
        case RecordLayout::Kind::Int: return 'i';
        case RecordLayout::Kind::Float: return 'f';
        case RecordLayout::Kind::FloatBits: return 'b';
        default: return '@';
        }
    };
    const auto table = PlongeeLayout::layout().fields;
    // This index runs on across the groups, so one missing or extra item shifts all that follow
    // and the first mismatch is the place to look.
    size_t at = 0;
    int written = 0;
    for (const Group &g : layout) {
        for (const QByteArray &name : QByteArray(g.names).split(' ')) {
            // Guards the access below in case the table is shorter than this list. A longer table
            // is caught by the size comparison at the end.
            QVERIFY2(at < table.size(), name.constData());
            const RecordLayout::Field<Plongee> &f = table[at++];
            const QByteArray where = name + " against " + f.name;
            QVERIFY2(name == f.name, where.constData());
            QVERIFY2(kindOf(f.kind) == g.kind, where.constData());
            // The versions reach one step past the one written, which shows that an open end stays
            // open: volBailout3, from 27 with no end, must be off for 23 to 26 and on for 27 and
            // 28.
            for (int version : {23, 24, 25, 26, 27, 28})
                QVERIFY2(f.readIn(version) == (version >= g.from && (g.to == 0 || version <= g.to)),
                         qPrintable(where + " in version " + QByteArray::number(version)));
            // Adds 1 for each item that version 27 carries, since the bool counts as 0 or 1.
            written += f.readIn(27);
        }
    }
    QCOMPARE(at, table.size());
    // A fixed total makes any item added to or dropped from the written layout a deliberate change
    // in this test too.
    QCOMPARE(written, 126);
}

QTEST_GUILESS_MAIN(TestPlongee)
#include "tst_Plongee.moc"
