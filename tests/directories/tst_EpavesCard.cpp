// The wreck card: the frame around the blocks, each block's values and words, and their colours.
#include "directories/EpavesCard.h"
#include "directories/EpavesLayout.h"
#include "directories/RepEpaves.h"
#include "platform/archive/Archiver.h"

#include "FreshDefaults.h"
#include "platform/Strings.h"

#include <QTest>
#include <QTimeZone>

namespace {

QString label(const char *key) { return Strings::localized(key, "Epaves", "error !"); }

// Pieces of equal attributes run together, so the card is read as its characters and the attributes at a place.
TextAttributes attributesAt(const AttributedText &text, qsizetype at)
{
    // The start of each piece is the sum of the lengths before it. With pieces of 4 and 3
    // characters, place 5 fails 5 < 4 and passes 5 < 7, so the second piece answers. A place past
    // the end gives empty attributes.
    qsizetype start = 0;
    for (const AttributedText::Piece &p : text.pieces()) {
        if (at < start + p.text.size())
            return p.attributes;
        start += p.text.size();
    }
    return {};
}

// The attributes of the first character after the label (offset further on).
TextAttributes attributesAfter(const AttributedText &text, const char *key, qsizetype offset = 0)
{
    // The first occurrence of the label counts. A label that is not found gives empty attributes,
    // the same answer as for uncoloured text, and an offset of -1 falls on the last character of
    // the label itself.
    const qsizetype at = text.string().indexOf(label(key));
    return at < 0 ? TextAttributes() : attributesAt(text, at + label(key).size() + offset);
}

bool shows(const AttributedText &text, const QString &run) { return text.string().contains(run); }

Epaves allCodesZero()
{
    Epaves w;
    // Both sizes get -1, the value for a size not given. Tests then set just the fields they look
    // at.
    w.longueur = w.largeur = -1;
    return w;
}

} // namespace

// Most checks build one block straight from a record and search its characters, often for a value
// followed directly by the next label. The frame test instead goes through a loaded directory,
// because the title, separators, file path and date are added around the blocks there.
class TestEpavesCard : public QObject {
    Q_OBJECT
private slots:
    void frameOfTwoWrecks();
    void numbersAndWords_data();
    void numbersAndWords();
    void colours();
    void orientationOnlyWhenGiven();
    void emptyAndOutOfTableValuesShowNothing();
};

void TestEpavesCard::frameOfTwoWrecks()
{
    FreshDefaults fresh;
    // The card ends with the date and time of its making, so the clock is held still to make an
    // exact text possible. It is released at the end of the test.
    Clock::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 5), QTimeZone::utc()));
    Epaves a = allCodesZero(), b = allCodesZero();
    a.nom = QStringLiteral("Donator");
    b.nom = QStringLiteral("Grec");
    RepEpaves directory;
    QVERIFY(directory.loadDataRepresentation(archivedDataWithRootObject(QList<Epaves>{a, b}), "Epaves"));
    directory.setFileName(QStringLiteral("/home/diver/wrecks.epaves"));
    const AttributedText card = directory.synthesis();
    const QString separator = QStringLiteral("\r--------------------\r");
    const TextAttributes brown = TextAttributes::colored(NamedColor::Brown);
    const QString blockA = EpavesCard::block(a).string();
    const QString blockB = EpavesCard::block(b).string();
    QVERIFY(blockA.contains(QStringLiteral("Donator")));
    // A separator follows the title and every block, the last one included, so two wrecks give
    // three separators before the file path.
    QCOMPARE(card.string(), label("Wrecks") + separator + blockA + separator + blockB + separator
                                + QStringLiteral("\rFile dir : /home/diver/wrecks.epaves")
                                + QStringLiteral("\r\rEdition date : 2026-03-04 10:20:05 +0000"));
    QCOMPARE(card.pieces().first().attributes, brown);
    QCOMPARE(attributesAt(card, label("Wrecks").size()), TextAttributes());   // the separator has none
    QCOMPARE(card.pieces().last().attributes, brown);
    // The path and the edition date share the same brown, so they run together into one last
    // piece, which begins with the path's line.
    QVERIFY(card.pieces().last().text.startsWith(QStringLiteral("\rFile dir : ")));
    QVERIFY(!card.string().contains(QStringLiteral("(null)")));
    QVERIFY(!card.string().contains(QStringLiteral("error !")));
    Clock::setFixedNow({});
}

void TestEpavesCard::numbersAndWords_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    // Where the next label is part of the expected text, it pins the end of the value. Here "-1"
    // followed at once by the width label would not match "-1 m" or any other trailing text.
    QTest::newRow("length not given prints -1") << "longueur" << -1 << "Wreck length" << "-1" + label("Wreck wide");
    QTest::newRow("material 0: N/A") << "materiau" << 0 << "Wreck material" << "N/A" + label("Wreck propulsion");
    QTest::newRow("material 3") << "materiau" << 3 << "Wreck material" << label("Polyester");
    QTest::newRow("propulsion 0: N/A with a space") << "propulsion" << 0 << "Wreck propulsion" << " N/A" + label("Wreck type machine");
    QTest::newRow("propulsion 9") << "propulsion" << 9 << "Wreck propulsion" << label("Diesel elec");
    QTest::newRow("inclination 0") << "inclinaison" << 0 << "Inclination" << "N/A";
    QTest::newRow("inclination 3") << "inclinaison" << 3 << "Inclination" << label("Starboard");
    QTest::newRow("access 2") << "acces" << 2 << "Access" << label("Medium");
    QTest::newRow("finding it 0") << "localisation" << 0 << "Localisation" << "N/A";
    QTest::newRow("interest 0") << "interet" << 0 << "Interest" << "N/A";
    QTest::newRow("difficulty 0") << "technicite" << 0 << "Difficulty" << "N/A";
}

void TestEpavesCard::numbersAndWords()
{
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    Epaves w = allCodesZero();
    // The length is a float and is set directly. The other rows name integer codes, which are set
    // through their key so that one test body serves them all.
    if (field == u"longueur")
        w.longueur = float(code);
    else
        EpavesLayout::keyValue().setValue(w, field, code);
    const AttributedText b = EpavesCard::block(w);
    QVERIFY2(shows(b, label(key.toUtf8().constData()) + shown), qPrintable(b.string()));
}

void TestEpavesCard::colours()
{
    Epaves w = allCodesZero();
    w.nom = QStringLiteral("Donator");
    w.gps = QStringLiteral("43N");
    w.gpsSystem = 1;
    w.puissance = QStringLiteral("1200");
    w.puissancePopUp = 2;
    w.interet = 3;
    w.technicite = 3;
    const AttributedText b = EpavesCard::block(w);
    const TextAttributes black = TextAttributes::colored(NamedColor::Black);
    const TextAttributes blue = TextAttributes::colored(NamedColor::Blue);
    QCOMPARE(b.pieces().first().attributes, black);
    QCOMPARE(attributesAfter(b, "Wreck name"), blue);
    // Offset -1 looks at the title's own last character, since the title has no value after it.
    QCOMPARE(attributesAfter(b, "Characteristics", -1), TextAttributes::underlined(NamedColor::Red));
    // The power in blue, its unit in black.
    QVERIFY(shows(b, label("Wreck power") + QStringLiteral("1200 nhp")));
    QCOMPARE(attributesAfter(b, "Wreck power"), blue);
    // In "1200 nhp" the digits take offsets 0 to 3, so 4 is the space that opens the unit.
    QCOMPARE(attributesAfter(b, "Wreck power", 4), black);
    // The position, then its datum in blue between black brackets.
    QVERIFY(shows(b, label("GPS") + QStringLiteral("43N (WGS84)")));
    // In "43N (WGS84)" offset 3 is the space before the bracket, 5 the W and 10 the closing
    // bracket. The colour must change exactly around the datum.
    QCOMPARE(attributesAfter(b, "GPS", 3), black);
    QCOMPARE(attributesAfter(b, "GPS", 5), blue);
    QCOMPARE(attributesAfter(b, "GPS", 10), black);
    QCOMPARE(attributesAfter(b, "Interest"), TextAttributes::colored(NamedColor::Brown));
    QCOMPARE(attributesAfter(b, "Difficulty"), TextAttributes::colored(NamedColor::Red));
    // The difficulty's colour depends on its code: 3 is red, 5 is black, and 0, shown as N/A, has
    // no attributes at all.
    w.technicite = 5;
    QCOMPARE(attributesAfter(EpavesCard::block(w), "Difficulty"), black);
    w.technicite = 0;
    QCOMPARE(attributesAfter(EpavesCard::block(w), "Difficulty"), TextAttributes());
}

void TestEpavesCard::orientationOnlyWhenGiven()
{
    Epaves w = allCodesZero();
    // An angle alone is not enough: with the switch still 0, the 135 stays off the card along with
    // its label.
    w.orientation = 135;
    QVERIFY(!shows(EpavesCard::block(w), label("Orientation")));
    w.orientationSwitch = 1;
    QVERIFY(shows(EpavesCard::block(w), label("Orientation") + QStringLiteral("135") + label("Degree")
                                            + label("Inclination")));
}

void TestEpavesCard::emptyAndOutOfTableValuesShowNothing()
{
    Epaves w;   // every text absent, no dates: an older file
    // The codes 12 and 9 have no word in their tables. The label must then be followed directly by
    // the next one, with no fallback text and no access outside the table.
    w.materiau = 12;
    w.technicite = 9;
    w.aVisiter = 1;
    w.dateVisite = QDateTime(QDate(2025, 7, 14), QTime(12, 0), QTimeZone::utc());
    const AttributedText b = EpavesCard::block(w);
    QVERIFY(shows(b, label("Wreck material") + label("Wreck propulsion")));
    QVERIFY(shows(b, label("Difficulty") + label("Land marks")));
    QVERIFY(shows(b, label("Updated on") + label("Localisation title")));
    QVERIFY(b.string().startsWith(label("Wreck name") + label("Characteristics")));
    // Still to visit: the first-visit line stays.
    QVERIFY(shows(b, label("First visit date") + QStringLiteral("14/07/2025")));
    QVERIFY(!b.string().contains(QStringLiteral("(null)")));
}

QTEST_MAIN(TestEpavesCard)
#include "tst_EpavesCard.moc"
