// The week of opening hours shared by the firm and structure directories: the grid's fields and their keys,
// each directory's blank values, and the card's day line.
#include "directories/EntreprisesLayout.h"
#include "directories/StructuresLayout.h"
#include "directories/WeeklyHours.h"

#include "FreshDefaults.h"
#include "platform/Strings.h"

#include <QLineEdit>
#include <QTest>

// The data table stores this enum as a column, and addColumn and QFETCH handle column values by
// their metatype.
Q_DECLARE_METATYPE(WeeklyHours::Blanks)

namespace {

// The day line's characters, and whether each piece is a value (blue) or a joiner (black).
struct Line {
    QString text;
    QString kinds;   // one letter a piece: v value, j joiner
};

// Appends one day line to an empty text, then reduces each piece to a letter by comparing its
// attributes with the blue passed in. Whatever differs from that blue counts as a joiner.
Line lineOf(const WeeklyHours &week, int day)
{
    AttributedText t;
    const TextAttributes blue = TextAttributes::colored(NamedColor::Blue);
    WeeklyHours::appendDayLine(t, week, day, blue, TextAttributes::colored(NamedColor::Black));
    Line line{t.string(), {}};
    for (const AttributedText::Piece &p : t.pieces())
        line.kinds += p.attributes == blue ? u'v' : u'j';
    return line;
}

} // namespace

// Qt Test pairs each _data slot with the test of the same name and runs that test once per row.
// Q_OBJECT sits in a .cpp here, so the moc include at the end is needed.
class TestWeeklyHours : public QObject {
    Q_OBJECT
private slots:
    void keysAndArchiveOrder();
    void blanksAndMapping_data();
    void blanksAndMapping();
    void dayLine_data();
    void dayLine();
};

void TestWeeklyHours::keysAndArchiveOrder()
{
    // An index is day * 4 + field, with Monday as day 0, while the number in the name starts at 1.
    // So 27 = 6 * 4 + 3 is Sunday's fourth, and 13 = 3 * 4 + 1 is Thursday's second.
    QCOMPARE(QString::fromLatin1(WeeklyHours::key(0)), QStringLiteral("horaireLundi_1"));
    QCOMPARE(QString::fromLatin1(WeeklyHours::key(27)), QStringLiteral("horaireDimanche_4"));
    QCOMPARE(QString::fromLatin1(WeeklyHours::control(13)), QStringLiteral("horaireJeudi_2Field"));
    // Each key reaches its own slot, in both records.
    Entreprises firm;
    Structures structure;
    for (int i = 0; i < WeeklyHours::kCount; ++i) {
        // Each slot receives its own index as text, so a key that lands in the wrong slot shows up
        // as a wrong number.
        QVERIFY(EntreprisesLayout::keyValue().setValue(firm, QLatin1String(WeeklyHours::key(i)), QString::number(i)));
        QVERIFY(StructuresLayout::keyValue().setValue(structure, QLatin1String(WeeklyHours::key(i)), QString::number(i)));
    }
    QCOMPARE(firm.horaires.at(4, 2), QStringLiteral("18"));   // Friday's third
    QCOMPARE(structure.horaires.at(6, 3), QStringLiteral("27"));
    // Reads back through the key: Tuesday's first is 1 * 4 + 0 = 4.
    QCOMPARE(EntreprisesLayout::keyValue().value(firm, QStringLiteral("horaireMardi_1")).toString(), QStringLiteral("4"));
}

void TestWeeklyHours::blanksAndMapping_data()
{
    QTest::addColumn<WeeklyHours::Blanks>("blanks");
    QTest::addColumn<QString>("sunday");
    // The expected word goes through the string lookup, so the row does not depend on the language
    // in use.
    QTest::newRow("firms: Sunday closed") << WeeklyHours::Blanks::DashesClosedSunday
                                          << Strings::localized("Closed", "Main", "error !");
    QTest::newRow("structures: dashes all week") << WeeklyHours::Blanks::Dashes << "-";
}

void TestWeeklyHours::blanksAndMapping()
{
    QFETCH(WeeklyHours::Blanks, blanks);
    QFETCH(QString, sunday);
    FreshDefaults fresh;
    WeeklyHoursGrid grid;
    FormBinding form(&grid, WeeklyHours::formFields(blanks));
    QCOMPARE(form.missingControls(), QStringList());
    QCOMPARE(form.fields().size(), size_t(28));
    form.blank();
    // Sunday's four slots start at 6 * 4 = 24; the earlier ones show a dash in both rows.
    for (int i = 0; i < WeeklyHours::kCount; ++i)
        QCOMPARE(form.shown(QLatin1String(WeeklyHours::control(i))).toString(), i >= 24 ? sunday : QStringLiteral("-"));
    // Typed into the grid, read back into a record, loaded into another grid.
    grid.findChild<QLineEdit *>(QStringLiteral("horaireMercredi_3Field"))->setText(QStringLiteral("14h"));
    const Structures s = form.toRecord(StructuresLayout::keyValue());
    QCOMPARE(s.horaires.at(2, 2), QStringLiteral("14h"));
    // Sunday was left untouched, so its blank text is carried into the record like a typed value.
    QCOMPARE(s.horaires.at(6, 0), sunday);
    // This grid is neither blanked nor typed into, so the 14h found in it has come through the
    // record.
    WeeklyHoursGrid other;
    FormBinding loaded(&other, WeeklyHours::formFields(blanks));
    loaded.load(s, StructuresLayout::keyValue());
    QCOMPARE(other.findChild<QLineEdit *>(QStringLiteral("horaireMercredi_3Field"))->text(), QStringLiteral("14h"));
}

void TestWeeklyHours::dayLine_data()
{
    QTest::addColumn<QStringList>("hours");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kinds");   // pieces of one colour run together
    QTest::newRow("all blank") << QStringList{"-", "-", "-", "-"} << "- - - / - - -" << "vjvjvjv";
    QTest::newRow("split day") << QStringList{"9h", "12h", "14h", "18h"} << "9h - 12h / 14h - 18h" << "vjvjvjv";
    // Empty hours add no value piece: after 18h the slash and the last dash merge into one joiner,
    // giving vjvj.
    QTest::newRow("one range") << QStringList{"9h", "18h", "", ""} << "9h - 18h /  - " << "vjvj";
    // With no values at all, the three joiners merge into a single j.
    QTest::newRow("absent hours show nothing") << QStringList{QString(), QString(), QString(), QString()}
                                               << " -  /  - " << "j";
}

void TestWeeklyHours::dayLine()
{
    QFETCH(QStringList, hours);
    QFETCH(QString, text);
    QFETCH(QString, kinds);
    WeeklyHours week;
    for (int field = 0; field < 4; ++field)
        week.at(3, field) = hours[field];
    const Line line = lineOf(week, 3);
    QCOMPARE(line.text, text);
    QCOMPARE(line.kinds, kinds);
    QVERIFY(!line.text.contains(QStringLiteral("(null)")));
    // Only day 3 was filled, so Monday must still print as a day with absent hours.
    QCOMPARE(lineOf(week, 0).text, QStringLiteral(" -  /  - "));
}

QTEST_MAIN(TestWeeklyHours)
#include "tst_WeeklyHours.moc"
