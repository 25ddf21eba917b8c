/*
 * Checks that dives survive the trip through the UDCF and UDDF readers and writers, and that
 * written UDDF meets the official schema. The reading tests build a small XML text, read it, take
 * its one dive and compare either that dive or the form obtained by applying it to a blank one.
 * The writing tests start from Plongee records and search the output text, read it back or
 * validate it with libxml2. Expected numbers are worked out by hand in the data rows, so a change
 * of rounding, unit conversion or interval choice in a reader or writer shows up here as a failing
 * row.
 */
#include "logbook_reports/ImportedDive.h"
#include "logbook_reports/UdcfReader.h"
#include "logbook_reports/UdcfWriter.h"
#include "logbook_reports/UddfReader.h"
#include "logbook_reports/UddfWriter.h"

#include "FreshDefaults.h"
#include "logbook_reports/support/ExchangeFixtures.h"

#include <QtTest>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace {

// LUMARE_FIXTURES must be defined by the build as a quoted string, because it is joined to the
// path as adjacent literals at compile time.
const QString kSchema = QStringLiteral(LUMARE_FIXTURES "/exchange/uddf_3.2.0.xsd");

// Callback for libxml2: out is the pointer registered with the validator, here the QStringList
// inside schemaErrors. The messages are trimmed because libxml2 ends them with a newline, which
// would leave blank lines when the list is joined for display.
void collect(void *out, const xmlError *error)
{
    static_cast<QStringList *>(out)->append(QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

// Every error the official schema finds in the document; empty when it validates.
QStringList schemaErrors(const QByteArray &xml)
{
    // The validator keeps a pointer to this local list, so it has to be freed before the function
    // returns.
    QStringList errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(kSchema.toLocal8Bit().constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    // An unreadable schema is returned as an error, so a wrong fixture path makes the export test
    // fail instead of passing with nothing checked.
    if (!schema)
        return {QStringLiteral("schema not read")};
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    // The cast lets one callback compile whether the libxml2 headers declare the error parameter
    // const or not.
    xmlSchemaSetValidStructuredErrors(validator, reinterpret_cast<xmlStructuredErrorFunc>(collect), &errors);
    // XML_PARSE_NONET keeps the parser off the network. A text that is not well-formed gives a
    // null document; it is reported below as an error, and xmlFreeDoc accepts the null.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        errors.append(QStringLiteral("not well-formed"));
    else if (xmlSchemaValidateDoc(validator, doc) != 0 && errors.isEmpty())
        errors.append(QStringLiteral("invalid"));
    // The validator refers to the schema, so it is freed before it. "invalid" is added above only
    // when validation failed without the callback reporting anything, which keeps the rule that an
    // empty list means valid.
    xmlFreeDoc(doc);
    xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(schema);
    return errors;
}

// Wraps the body in the smallest UDCF file used here: one repetition group with one dive. The body
// is inserted as it stands, so it must already be well-formed XML.
QByteArray udcfDive(const QByteArray &body, const QByteArray &units = "METRIC")
{
    return "<PROFILE UDCF=\"1\"><UNITS>" + units + "</UNITS><REPGROUP><DIVE>" + body + "</DIVE></REPGROUP></PROFILE>";
}

// Reports an unexpected number of dives as a warning and carries on. With no dive, value(0) gives
// a default-constructed one, so the caller fails in its own comparison with the reader's reason
// already in the log; with several, the first is used.
ImportedDive onlyDive(const ImportResult &r)
{
    if (r.dives.size() != 1)
        qWarning() << "dives read:" << r.dives.size() << r.error.reason;
    return r.dives.value(0);
}

// Takes the same path as an import into a new dive: a blank form first, then the imported values
// on top. The date, time and tank volume are fixed so that results do not depend on the day of the
// run. The test that compares with a blank form builds its own from the same values, so both
// places must change together.
DiveForm appliedToBlank(const ImportedDive &d)
{
    NewDiveDefaults defaults;
    defaults.tankVolume = 15;
    DiveForm form = DiveFormLogic::blankForm(defaults, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), QString());
    ImportedDiveForm::apply(d, form);
    return form;
}

// Widens the dive's float depths to double. Expected values must therefore pass through float too:
// 5.2f widened to double is not equal to 5.2.
QList<double> depths(const ImportedDive &d) { return {d.depths.begin(), d.depths.end()}; }

} // namespace

// Qt Test runs the private slots and pairs each test with the slot of the same name ending in
// _data, calling the test once per row. The names and types in QFETCH must match those given to
// addColumn. initTestCase runs before the others.
class TestExchangeFormats : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The validator must see a fault where there is one, or "validates" says nothing.
        QVERIFY(!schemaErrors("<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\"><generator><name>x</name></generator>"
                              "<profiledata/></uddf>").isEmpty());
    }
    void udcfDeltaMapsEveryInterval_data();
    void udcfDeltaMapsEveryInterval();
    void gasSharesGiveTheFormsGas_data();
    void gasSharesGiveTheFormsGas();
    void udcfDiveTimeAndUnits_data();
    void udcfDiveTimeAndUnits();
    void udcfDiveWithoutSamplesGasOrTankKeepsTheBlankForm();
    void udcfExportWritesWhatTheReaderNeeds();
    void udcfExportFramesOnlyWhereNeeded_data();
    void udcfExportFramesOnlyWhereNeeded();
    void uddfExportValidates_data();
    void uddfExportValidates();
    void uddfReadsEachLayout_data();
    void uddfReadsEachLayout();
    void uddfIntervalSnapsToTheNearest_data();
    void uddfIntervalSnapsToTheNearest();
};

void TestExchangeFormats::udcfDeltaMapsEveryInterval_data()
{
    QTest::addColumn<QByteArray>("delta");
    QTest::addColumn<int>("index");   // -1: the blank form's interval stays
    // The position in this array is the expected samplingRate code, so its order is part of the
    // test: "10" is 0, "5" is 7 and "2.5" is 10. The other tests rely on the same codes.
    const char *deltas[] = {"10", "20", "30", "60", "120", "4", "1", "5", "2", "3", "2.5"};
    for (int i = 0; i < 11; ++i)
        QTest::addRow("%s s", deltas[i]) << QByteArray(deltas[i]) << i;
    QTest::newRow("20.0 as the export writes it") << QByteArray("20.0") << 1;
    // Not one of the eleven: the samples go onto the largest interval that divides it.
    QTest::newRow("7 s onto 1 s") << QByteArray("7") << 6;
    // Of the listed intervals 5, 3, 2.5 and 1 divide 15 evenly, and 5 is the largest. For 7 only 1
    // does, hence code 6 above.
    QTest::newRow("15 s onto 5 s") << QByteArray("15") << 7;
}

void TestExchangeFormats::udcfDeltaMapsEveryInterval()
{
    QFETCH(QByteArray, delta);
    QFETCH(int, index);
    const ImportedDive d = onlyDive(UdcfReader::read(udcfDive("<SAMPLES><DELTA>" + delta + "</DELTA><D>0</D><D>5</D></SAMPLES>")));
    // samplingRate is optional. value_or(-1) turns an unset one into a plain mismatch, as -1 is
    // not a code.
    QCOMPARE(d.samplingRate.value_or(-1), index);
}

void TestExchangeFormats::gasSharesGiveTheFormsGas_data()
{
    QTest::addColumn<QByteArray>("mix");
    QTest::addColumn<int>("gas");   // the gas popup's code; 0 also when nothing is selected (the blank form's)
    QTest::addColumn<QString>("o2");
    QTest::addColumn<QString>("he");
    QTest::addColumn<QString>("n2");
    // Nitrogen is not in the file; the form's figure is what remains of 100, as in trimix: 100 -
    // 18 - 45 = 37.
    QTest::newRow("air") << QByteArray("<O2>0.21</O2><HE>0.00</HE>") << 0 << "21" << "0" << "79";
    QTest::newRow("nitrox, no helium given") << QByteArray("<O2>0.32</O2>") << 1 << "32" << "0" << "68";
    QTest::newRow("trimix") << QByteArray("<O2>0.18</O2><HE>0.45</HE>") << 2 << "18" << "45" << "37";
    QTest::newRow("heliox") << QByteArray("<O2>0.20</O2><HE>0.80</HE>") << 3 << "20" << "80" << "0";
    QTest::newRow("20 % and no helium fits no class") << QByteArray("<O2>0.20</O2><HE>0</HE>") << 0 << "20" << "0" << "80";
    // 0.29 × 100 is 28.999999999999996 in binary: cut without rounding it would give 28.
    QTest::newRow("0.29 is 29, not 28") << QByteArray("<O2>0.29</O2><HE>0.00</HE>") << 1 << "29" << "0" << "71";
    // The lower-case tags also check that element names are accepted in either case.
    QTest::newRow("a share above 1 is a percentage") << QByteArray("<o2>32</o2><he>0</he>") << 1 << "32" << "0" << "68";
}

void TestExchangeFormats::gasSharesGiveTheFormsGas()
{
    QFETCH(QByteArray, mix);
    QFETCH(int, gas);
    QFETCH(QString, o2);
    QFETCH(QString, he);
    QFETCH(QString, n2);
    const DiveForm f = appliedToBlank(onlyDive(UdcfReader::read(udcfDive("<GASES><MIX>" + mix + "</MIX></GASES>"))));
    QCOMPARE(f.gazPopUp, gas);
    QCOMPARE(f.o2MixField, o2);
    QCOMPARE(f.heMixField, he);
    QCOMPARE(f.n2MixField, n2);
}

void TestExchangeFormats::udcfDiveTimeAndUnits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("start");
    // Five depths 30 s apart span four intervals, so 120 s or 2 minutes. Counting samples instead
    // of intervals would give 150 s.
    const QByteArray samples = "<SAMPLES><DELTA>30</DELTA><D>0.0</D><D>5.2</D><D>12.7</D><D>3.1</D><D>0.0</D></SAMPLES>";
    QTest::newRow("DIVETIME wins over the samples")
        << udcfDive("<DIVETIME>47</DIVETIME><TEMPERATURE>18</TEMPERATURE>" + samples) << "47"
        << QList<double>{0, 5.2f, 12.7f, 3.1f, 0} << "18" << "";
    QTest::newRow("without DIVETIME, the time the samples span (4 × 30 s)")
        << udcfDive(samples) << "2" << QList<double>{0, 5.2f, 12.7f, 3.1f, 0} << "-" << "";
    // 16499000 Pa / 100000 is 164.99 bar, shown as 165. This dive has no samples and no
    // temperature, so the minutes stay empty, the profile stays the blank form's single 0 and the
    // water shows "-".
    QTest::newRow("pascal tank pressures are bar")
        << udcfDive("<GASES><MIX><TANK><PSTART>16499000</PSTART><PEND>6902000</PEND></TANK><O2>32</O2></MIX></GASES>")
        << "" << QList<double>{0} << "-" << "165";
    // 100 ft × 0.3048 is 30.48 m, 50 °F is 10 °C, and 3000 psi is about 206.8 bar, shown as 207.
    // The unit name is in mixed case here, while the default is in capitals.
    QTest::newRow("imperial: feet, fahrenheit, psi")
        << udcfDive("<TEMPERATURE>50</TEMPERATURE><GASES><MIX><TANK><PSTART>3000</PSTART></TANK></MIX></GASES>"
                    "<SAMPLES><DELTA>60</DELTA><D>0</D><D>100</D><D>0</D></SAMPLES>", "Imperial")
        << "2" << QList<double>{0, 30.48f, 0} << "10" << "207";
}

void TestExchangeFormats::udcfDiveTimeAndUnits()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, minutes);
    QFETCH(QList<double>, samples);
    QFETCH(QString, water);
    QFETCH(QString, start);
    const DiveForm f = appliedToBlank(onlyDive(UdcfReader::read(file)));
    QCOMPARE(f.tempsField, minutes);
    // Copied into a plain list so that one comparison covers the number of samples as well as
    // their values.
    QList<double> got;
    for (qsizetype i = 0; i < f.samples.profilProfondeur.size(); ++i)
        got.append(f.samples.profilProfondeur.at(i));
    QCOMPARE(got, samples);
    QCOMPARE(f.tempEauField, water);
    QCOMPARE(f.departField, start);
}

void TestExchangeFormats::udcfDiveWithoutSamplesGasOrTankKeepsTheBlankForm()
{
    NewDiveDefaults defaults;
    defaults.tankVolume = 15;
    const DiveForm blank = DiveFormLogic::blankForm(defaults, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), QString());
    DiveForm f = appliedToBlank(onlyDive(UdcfReader::read(udcfDive("<PLACE>Niolon - La Vieille</PLACE>"))));
    QCOMPARE(f.lieuField, QStringLiteral("Niolon - La Vieille"));
    // The place text stays whole in lieuField: it is not split at " - " into a place and a site.
    QCOMPARE(f.siteField, blank.siteField);
    // No date in the file: the dive has none, rather than today's.
    QVERIFY(!f.dateField.isValid());
    QVERIFY(!f.heureField.isValid());
    // The three fields already checked are set back to the blank form's values, so that the single
    // comparison below covers the rest of the form without naming each field.
    f.lieuField = blank.lieuField;
    f.dateField = blank.dateField;
    f.heureField = blank.heureField;
    QCOMPARE(f, blank);   // samples, gas, tank, popups (7, 6, 7, 8) and all the rest as the blank form left them
}

void TestExchangeFormats::udcfExportWritesWhatTheReaderNeeds()
{
    FreshDefaults t;
    Plongee d;
    d.lieu = QStringLiteral("Niolon");
    d.gaz = 4;
    d.o2Mix = 25;
    d.heMix = 25;
    // -50 stands for a temperature not given; the writer must leave the element out rather than
    // write the number.
    d.tempEau = -50;
    d.samplingRate = 10;
    // The profile starts and ends below the surface, so the writer has to add a 0.0 at both ends.
    // The flags keep their positions in the original three samples: deco belongs to the 5 m sample
    // and error to the 4 m one, not to positions in the framed list.
    d.profilProfondeur = ExchangeFixtures::doubles({3, 5, 4});
    d.ASC_Flag = ExchangeFixtures::integers({0, 1, 0});
    d.CEIL_Flag = ExchangeFixtures::integers({0, 0, 1});
    Plongee air;
    air.samplingRate = 6;
    const QString xml = QString::fromUtf8(UdcfWriter::write({d, air}, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))));
    // Splitting at the opening tag makes part 0 the file header, part 1 the first dive and part 2
    // the second.
    const QString first = xml.section(QStringLiteral("<DIVE>"), 1, 1);
    QVERIFY2(!first.contains(QStringLiteral("TEMPERATURE")), "a temperature not given is left out");
    QVERIFY2(first.contains(QStringLiteral("<PLACE>Niolon</PLACE>")), "no \" - \" before an empty site");
    QVERIFY(first.contains(QStringLiteral("<MIXNAME>Helitrox 25/25</MIXNAME>")));
    QVERIFY(first.contains(QStringLiteral("<SWITCH>Helitrox 25/25</SWITCH>")));
    QString samples = first.section(QStringLiteral("<SAMPLES>"), 1, 1).section(QStringLiteral("</SAMPLES>"), 0, 0);
    // All white space goes, so indentation does not matter; this is also why the expected text has
    // "Helitrox25/25" without its space. Each ALARM must follow the depth it belongs to. DELTA 2.5
    // comes from code 10.
    samples.remove(QRegularExpression(QStringLiteral("\\s")));
    QCOMPARE(samples, QStringLiteral("<DELTA>2.5</DELTA><SWITCH>Helitrox25/25</SWITCH><D>0.0</D><D>3.0</D><D>5.0</D>"
                                     "<ALARM>deco</ALARM><D>4.0</D><ALARM>error</ALARM><D>0.0</D>"));
    const QString second = xml.section(QStringLiteral("<DIVE>"), 2, 2);
    QVERIFY(second.contains(QStringLiteral("<MIXNAME>Air</MIXNAME>")));
    QVERIFY(second.contains(QStringLiteral("<DELTA>1.0</DELTA>")));
    QVERIFY(xml.contains(QStringLiteral("<TOTALDIVES>2</TOTALDIVES>")));
    QVERIFY(xml.contains(QStringLiteral("<!-- 02-01-2026 - 03:04:05 -->")));
}

void TestExchangeFormats::udcfExportFramesOnlyWhereNeeded_data()
{
    QTest::addColumn<QList<double>>("written");
    QTest::addColumn<QList<double>>("readBack");
    QTest::newRow("surface to surface: the same samples") << QList<double>{0, 8, 0} << QList<double>{0, 8, 0};
    // The writer gives depths one decimal, so 0.04 is written as 0.0 and already counts as
    // surface; judging by the unrounded value would put a second 0 before it.
    QTest::newRow("0.04 m shows as 0.0: no frame either") << QList<double>{0.04, 8, 0} << QList<double>{0, 8, 0};
    QTest::newRow("starts below: a 0 before") << QList<double>{2, 8, 0} << QList<double>{0, 2, 8, 0};
    QTest::newRow("ends below: a 0 after") << QList<double>{0, 8, 1.5} << QList<double>{0, 8, 1.5, 0};
    QTest::newRow("no sample: the two frames") << QList<double>{} << QList<double>{0, 0};
}

void TestExchangeFormats::udcfExportFramesOnlyWhereNeeded()
{
    QFETCH(QList<double>, written);
    QFETCH(QList<double>, readBack);
    Plongee d;
    NumberArray a;
    for (double v : written)
        a.append(v, 'd');
    d.profilProfondeur = a;
    // The current time is harmless here, since only the depths are compared.
    const ImportedDive back = onlyDive(UdcfReader::read(UdcfWriter::write({d}, QDateTime::currentDateTime())));
    QList<double> expected;
    for (double v : readBack)
        expected.append(float(v));
    QCOMPARE(depths(back), expected);
}

void TestExchangeFormats::uddfExportValidates_data()
{
    QTest::addColumn<QList<Plongee>>("dives");
    QTest::newRow("empty logbook") << QList<Plongee>{};
    QTest::newRow("awkward texts, no date, no samples") << ExchangeFixtures::awkwardLogbook();
    // The fixture must hold at least four dives, as the lines below change the entries 0 to 3.
    QList<Plongee> gases = ExchangeFixtures::surfaceToSurfaceLogbook();
    gases[0].rebreather = 3;   // closed circuit: its diluent is tank 2's
    gases[0].o2Mix_2 = 21;
    gases[1].O2Bailout1 = 50;  // a bail-out gas the profile switches to, and back
    gases[1].GAZ_Flag = ExchangeFixtures::integers({1, 0, 0, 2, 1, 0});
    gases[2].noPlongee = 0;    // not a positive number: left out
    // XML 1.0 does not allow the characters 0x01 and 0x1F, even escaped. Copied into the notes
    // they would make the whole document unreadable, which schemaErrors reports as "not
    // well-formed".
    gases[3].notes = QStringLiteral("control \x01 characters \x1f and a \r return");
    QTest::newRow("every gas, a closed circuit, a bail-out switch") << gases;
    QTest::newRow("every exchanged field") << ExchangeFixtures::everyExchangedField();
}

void TestExchangeFormats::uddfExportValidates()
{
    FreshDefaults t;
    QFETCH(QList<Plongee>, dives);
    const QByteArray xml = UddfWriter::write(dives, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    const QStringList errors = schemaErrors(xml);
    // On failure the message shows the schema errors followed by the start of the document, which
    // is what the line numbers in the errors refer to.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(xml.left(3000))));
    // A valid file could still have lost a dive, so the count is checked by reading it back; the
    // empty logbook must give zero.
    QCOMPARE(UddfReader::read(xml).dives.size(), dives.size());
}

void TestExchangeFormats::uddfReadsEachLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<QString>("air");
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("notes");
    // Kelvin less 273.15: 293.15 is 20, and 284.0 is 10.85, rounded to 11. The water temperature
    // comes from a waypoint. 2700 s are 45 minutes, though the waypoints cover only 10 s, and the
    // two paragraphs are joined by a newline.
    QTest::newRow("3.2: depth children, kelvin rounded, duration in seconds")
        << QByteArray("<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\"><profiledata><repetitiongroup id=\"g\"><dive id=\"d\">"
                      "<informationbeforedive><datetime>2020-05-06T07:08:09</datetime><airtemperature>293.15</airtemperature>"
                      "</informationbeforedive><samples><waypoint><depth>1.5</depth><divetime>0</divetime></waypoint>"
                      "<waypoint><depth>20.25</depth><divetime>10</divetime><temperature>284.0</temperature></waypoint>"
                      "</samples><informationafterdive><greatestdepth>20.3</greatestdepth><diveduration>2700</diveduration>"
                      "<notes><para>one</para><para>two</para></notes></informationafterdive></dive></repetitiongroup>"
                      "</profiledata></uddf>")
        << QList<double>{1.5, 20.25} << "20" << "11" << "45" << "one\ntwo";
    // Each waypoint's depth is its depth child: "12" and "60" must not run together into 1260.
    QTest::newRow("older layout: date and temperatures under the dive")
        << QByteArray("<uddf version=\"2.2.0\"><profiledata><repetitiongroup><dive><date><year>2019</year><month>2</month>"
                      "<day>3</day></date><time><hour>9</hour><minute>30</minute></time>"
                      "<lowesttemperature>283.15</lowesttemperature><greatestdepth>12</greatestdepth>"
                      "<samples><waypoint><depth>12</depth><divetime>60</divetime></waypoint>"
                      "<waypoint><depth>3</depth><divetime>120</divetime></waypoint></samples>"
                      "<notes><text>old</text></notes></dive></repetitiongroup></profiledata></uddf>")
        << QList<double>{12, 3} << "-" << "10" << "2" << "old";
    // Here the temperature is already in Celsius, so 16 stays 16. DIVETIME is in minutes and wins
    // over the 40 s the samples span, and the SWITCH among the samples must not become a depth.
    QTest::newRow("the logbook's first export: REPGROUP and DIVE")
        << QByteArray("<uddf version=\"2.2.0\"><generator><name>x</name></generator><REPGROUP><DIVE><PLACE>A - B</PLACE>"
                      "<date><year>2018</year><month>1</month><day>2</day></date><time><hour>3</hour><minute>4</minute></time>"
                      "<DIVETIME>33</DIVETIME><TEMPERATURE>16</TEMPERATURE><SAMPLES><DELTA>20.0</DELTA><SWITCH>1</SWITCH>"
                      "<D>0.0</D><D>7.5</D><D>0.0</D></SAMPLES></DIVE></REPGROUP></uddf>")
        << QList<double>{0, 7.5, 0} << "-" << "16" << "33" << "";
}

void TestExchangeFormats::uddfReadsEachLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<double>, samples);
    QFETCH(QString, air);
    QFETCH(QString, water);
    QFETCH(QString, minutes);
    QFETCH(QString, notes);
    const ImportedDive d = onlyDive(UddfReader::read(file));
    QList<double> expected;
    for (double v : samples)
        expected.append(float(v));
    // Compared on the imported dive, before the form is involved, so a failure here points to the
    // reader.
    QCOMPARE(depths(d), expected);
    const DiveForm f = appliedToBlank(d);
    QCOMPARE(f.tempAirField, air);
    QCOMPARE(f.tempEauField, water);
    QCOMPARE(f.tempsField, minutes);
    QCOMPARE(f.notesField, notes);
    QVERIFY(f.dateField.isValid());
}

void TestExchangeFormats::uddfIntervalSnapsToTheNearest_data()
{
    QTest::addColumn<QList<double>>("divetimes");
    QTest::addColumn<QList<double>>("waypointDepths");
    QTest::addColumn<QList<double>>("pressures");   // bar per waypoint; empty: none
    QTest::addColumn<int>("index");                 // -1: the blank form's interval stays
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<QList<double>>("samplePressures");
    QTest::newRow("every 2 s: kept as they are") << QList<double>{2, 4, 6, 8} << QList<double>{1, 2, 3, 4}
                                                 << QList<double>{} << 8 << QList<double>{1, 2, 3, 4} << QList<double>{};
    // Values between waypoints are interpolated linearly. From 0 to 30 m in 15 s, the 5 s grid
    // gives 10 and 20 on the way; pressure goes from 200 to 197 bar through 199 and 198.
    QTest::newRow("every 15 s: onto 5 s, pressures with the depths")
        << QList<double>{0, 15, 30, 45} << QList<double>{0, 30, 15, 0} << QList<double>{200, 197, 194, 191} << 7
        << QList<double>{0, 10, 20, 30, 25, 20, 15, 10, 5, 0}
        << QList<double>{200, 199, 198, 197, 196, 195, 194, 193, 192, 191};
    // The span is 710 - 431 = 279 s, and 3 s is the largest listed interval that divides it: 93
    // steps, so 94 samples. The empty sample list is a signal to the test to check only a few
    // points.
    QTest::newRow("two waypoints 431 to 710 s: onto 3 s over their real span")
        << QList<double>{431, 710} << QList<double>{0, 93} << QList<double>{} << 9 << QList<double>{} << QList<double>{};
    // The sorted steps are 0.1, 0.4, 1, 8.5, 10 and 10. The upper middle one is 8.5, and 5 is the
    // largest listed interval below it. An average or the smallest step would be pulled down by
    // the bursts.
    QTest::newRow("bursts of events: the interval below the median step")
        << QList<double>{0, 0.1, 0.5, 9, 10, 20, 30} << QList<double>{0, 0.1, 0.5, 9, 10, 10, 0} << QList<double>{} << 7
        << QList<double>{0, 5, 10, 10, 10, 5, 0} << QList<double>{};
    // The second waypoint at 10 s and the one going back to 5 s fall into the first at 10 s, which
    // keeps the deepest of 8, 12 and 3. That leaves 0, 12 and 0 at 0, 10 and 20 s.
    QTest::newRow("steps of 0 and backwards: merged into the deeper")
        << QList<double>{0, 10, 10, 5, 20} << QList<double>{0, 8, 12, 3, 0} << QList<double>{} << 0
        << QList<double>{0, 12, 0} << QList<double>{};
    // The 40 m at 13 s lies between grid points 10 and 20. It takes the place of the 10 m at the
    // nearest one, 10 s; plain interpolation would lose the dive's deepest point.
    QTest::newRow("the greatest depth off the grid stays a sample")
        << QList<double>{0, 10, 13, 20, 30} << QList<double>{0, 10, 40, 10, 0} << QList<double>{} << 0
        << QList<double>{0, 40, 10, 0} << QList<double>{};
    QTest::newRow("a single waypoint gives none") << QList<double>{30} << QList<double>{5} << QList<double>{} << -1
                                                  << QList<double>{5} << QList<double>{};
}

void TestExchangeFormats::uddfIntervalSnapsToTheNearest()
{
    QFETCH(QList<double>, divetimes);
    QFETCH(QList<double>, waypointDepths);
    QFETCH(QList<double>, pressures);
    QFETCH(int, index);
    QFETCH(QList<double>, samples);
    QFETCH(QList<double>, samplePressures);
    QByteArray waypoints;
    // The lists run in step: waypointDepths, and pressures when given, need one entry per
    // divetime.
    for (qsizetype i = 0; i < divetimes.size(); ++i) {
        waypoints += "<waypoint><depth>" + QByteArray::number(waypointDepths[i]) + "</depth><divetime>"
                     + QByteArray::number(divetimes[i]) + "</divetime>";
        // Pressures are given in bar and written in pascal. The 'f' format with no decimals gives
        // 19700000, where the default format would write 1.97e+07.
        if (!pressures.isEmpty())
            waypoints += "<tankpressure>" + QByteArray::number(pressures[i] * 1e5, 'f', 0) + "</tankpressure>";
        waypoints += "</waypoint>";
    }
    // The greatest depth of 1 m is deliberately at odds with the waypoints, so the expected
    // samples show that it does not limit the profile. The duration of 1200 s gives the 20 minutes
    // checked below.
    const ImportedDive d = onlyDive(UddfReader::read(
        "<uddf><profiledata><repetitiongroup><dive><informationbeforedive><datetime>2020-01-01T00:00:00</datetime>"
        "</informationbeforedive><samples>" + waypoints + "</samples><informationafterdive><greatestdepth>1</greatestdepth>"
        "<diveduration>1200</diveduration></informationafterdive></dive></repetitiongroup></profiledata></uddf>"));
    QCOMPARE(d.samplingRate.value_or(-1), index);
    QCOMPARE(d.diveTimeMinutes.value_or(-1), 20);   // the file's dive time, whatever the grid
    // Depth goes from 0 to 93 m over 93 steps, so each sample is 1 m deeper than the last and
    // sample 31 must be 31 m. Stretching the grid back to time 0 would change both the count and
    // these values.
    if (samples.isEmpty()) {
        // Only the span is checked: the grid from the first waypoint's time to the last one's.
        QCOMPARE(qsizetype(d.depths.size()), qsizetype(94));
        QCOMPARE(d.depths.front(), 0.0f);
        QCOMPARE(d.depths.back(), 93.0f);
        QCOMPARE(d.depths[31], 31.0f);
        return;
    }
    QCOMPARE(depths(d), samples);
    // The sizes must be compared first: a failed QCOMPARE leaves the function, which keeps the
    // index below within range. The tolerance allows for float rounding in interpolated pressures.
    QCOMPARE(qsizetype(d.pressures.size()), samplePressures.size());
    for (qsizetype i = 0; i < samplePressures.size(); ++i)
        QVERIFY2(std::fabs(d.pressures[size_t(i)] - samplePressures[i]) < 1e-3, qPrintable(QString::number(i)));
}

// Runs with a core application only, so these tests need no display. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExchangeFormats)
#include "tst_ExchangeFormats.moc"
