// Renumbering passes every dive through the form's value steps without the edit window's controls: each dive
// must come out byte for byte as the controls would have given it, whatever odd value the file held.
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/PlongeeArchive.h"

#include "FreshDefaults.h"
#include "logbook/support/LogbookFixtures.h"
#include "logbook/support/PlongeeFixtures.h"

#include <QFile>
#include <QLineEdit>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

using LogbookFixtures::openLogbook;

// A file that can't be opened or decoded gives an empty list. The test rejects an empty list, so a
// lost fixture fails its row and doesn't pass with nothing compared.
QList<Plongee> fixtureDives(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    PlongeeArchive::Result read = PlongeeArchive::unarchive(file.readAll());
    return read.dives ? *read.dives : QList<Plongee>();
}

NumberArray numbers(std::initializer_list<double> values, char type)
{
    NumberArray a;
    for (double v : values)
        a.append(v, type);
    return a;
}

// Values at and past the ends of what the controls and corrections take.
QList<Plongee> edgeDives()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const qint32 big = std::numeric_limits<qint32>::max();
    const qint32 small = std::numeric_limits<qint32>::min();
    // Takes the zone of the machine running the test, so the dates built with it stand for
    // different instants on different machines.
    const QTimeZone paris = QTimeZone::systemTimeZone();
    QList<Plongee> dives;
    // Starts from a distinct dive whose seed is the new dive's position plus one, so fields that a
    // change leaves alone still hold varied values. The fifth dive, for example, is built on seed
    // 5.
    auto add = [&dives](auto &&change) {
        Plongee d = PlongeeFixtures::distinctDive(int(dives.size()) + 1);
        change(d);
        dives.append(d);
    };
    add([](Plongee &) {});
    add([](Plongee &d) { d = Plongee(); });   // every field at its zero, no samples, null texts
    add([&](Plongee &d) {
        d.difficulte = 9;
        d.coeff = 121;
        d.tempEau = 101;
        d.tempAir = -51;
        d.o2Mix = 0;
        d.heMix = 90;
        d.gaz = 2;
        d.profondeur = -0.5f;
        d.temps = -3;
        d.altitude = 4001;
        d.date = QDateTime(QDate(1850, 2, 1), QTime(12, 0), paris);
        d.heure = QDateTime(QDate(2024, 3, 31), QTime(2, 30), QTimeZone::utc());
        // Mixes carriage returns, both Unicode separators, a no-break space and a trailing tab,
        // which a Qt text document can hand back as other characters.
        d.notes = QStringLiteral("line\rnext\r\nthird\u2029fourth\u00a0nbsp\u2028end\t");
        d.runtime = QStringLiteral("\n\n");
    });
    add([&](Plongee &d) {
        d.difficulte = -1;
        d.coeff = 19;
        d.tempEau = -50;
        d.tempAir = 140;
        d.o2Mix = 150;
        d.heMix = -1;
        d.gaz = 77;
        d.rebreather = 9;
        d.meteo = 99;
        d.pmBm = -4;
        d.nocturne = 2;
        d.samplingRate = 40;
        d.profondeur = nan;
        d.lestage = inf;
        d.flow = -inf;
        d.noPlongee = big;
        d.pAtm = small;
        // The last millisecond of year 9999 in UTC already falls in year 10000 on a local clock
        // east of Greenwich.
        d.date = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc());
        d.heure = QDateTime(QDate(2024, 10, 27), QTime(2, 30, 15, 250), paris);
        // Longer than the 32767 characters that a QLineEdit accepts by default.
        d.lieu = QString(40000, QLatin1Char('x'));
        d.bateau = QStringLiteral("  spaced\nline  ");
        d.profilProfondeur = numbers({0, 3.25, 40.5, nan, -1}, 'd');
        // No value at all here, against an array without elements on the next line.
        d.GAZ_Flag.reset();
        d.PRESS_Data = NumberArray();
    });
    add([&](Plongee &d) {
        d.gaz = 1;
        d.o2Mix = 99;
        d.rebreather = 3;
        d.o2Mix_2 = 0;
        d.heMix_2 = 87;
        d.date = QDateTime();
        d.heure = QDateTime();
        d.decoO2_Level_1 = 4;
        d.decoDepth_Level_3 = 0;
        d.decoTime_Level_2 = -1;
        d.deco_TTS = 0;
        d.notes = QString();
        d.gps = QString();
    });
    return dives;
}

// What renumbering gave before it went around the controls: each dive shown in the edit window's controls
// with its new number, and the record built back from what they show.
QList<Plongee> throughTheControls(Carnet &c, qint64 first)
{
    // Bound to the edit window of the same logbook, so building the expected list overwrites what
    // its controls show.
    FormBinding controls(c.editWindowWidget(), DiveFormLogic::formFields());
    const KeyValue<DiveForm> &members = DiveFormLogic::formMembers();
    QList<Plongee> out;
    for (int i = 0; i < c.carnet().size(); ++i) {
        DiveForm loaded = DiveFormLogic::recordToForm(c.carnet()[i]);
        // The sum is made in 64 bits and then clamped, so it can't wrap. Starting at 2147483645,
        // the five edge dives get 2147483645, 2147483646 and then 2147483647 three times.
        loaded.plongeeNoField = QString::number(std::clamp<qint64>(first + i, std::numeric_limits<qint32>::min(),
                                                                   std::numeric_limits<qint32>::max()));
        controls.write(loaded, members);
        // A new form for each dive, so nothing read for the previous one can remain in it.
        DiveForm shown;
        controls.read(shown, members);
        // Samples come from the loaded form and not from the controls, so the trip through the
        // window can't alter them.
        shown.samples = loaded.samples;
        out.append(DiveFormLogic::formToRecord(shown));
    }
    return out;
}

} // namespace

class TestCarnetRenumber : public QObject {
    Q_OBJECT
private slots:
    void renumberingGivesTheControlsBytes_data();
    void renumberingGivesTheControlsBytes();
};

void TestCarnetRenumber::renumberingGivesTheControlsBytes_data()
{
    QTest::addColumn<QList<Plongee>>("dives");
    QTest::addColumn<QString>("first");
    for (int version = 23; version <= 27; ++version)
        QTest::addRow("file of version %d", version) << fixtureDives(PlongeeFixtures::fixturePath(version))
                                                     << QStringLiteral("1");
    QTest::newRow("three dives file")
        << fixtureDives(QStringLiteral(LUMARE_FIXTURES "/logbook/carnet-three-dives.carnet")) << QStringLiteral("100");
    QList<Plongee> generated;
    for (int seed = 1; seed <= 40; ++seed)
        generated.append(PlongeeFixtures::distinctDive(seed));
    // Forty dives from -20 end at 19, so the numbers cross zero.
    QTest::newRow("generated") << generated << QStringLiteral("-20");
    QTest::newRow("edge values") << edgeDives() << QStringLiteral("7");
    QTest::newRow("numbers past the largest") << edgeDives() << QStringLiteral("2147483645");
}

void TestCarnetRenumber::renumberingGivesTheControlsBytes()
{
    QFETCH(QList<Plongee>, dives);
    QFETCH(QString, first);
    QVERIFY(!dives.isEmpty());
    FreshDefaults fresh;
    auto c = openLogbook(dives);
    QVERIFY(c);
    // Must run before renumDives(), because it reads the logbook's current records. Run later, it
    // would build its expectation from dives already renumbered.
    const QList<Plongee> expected = throughTheControls(*c, first.toLongLong());

    auto *field = c->form().renumPanel()->findChild<QLineEdit *>(QStringLiteral("renumNumberField"));
    QVERIFY(field);
    field->setText(first);
    c->form().renumDives();

    // Sizes are compared first because the loop indexes both lists.
    QCOMPARE(c->carnet().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(c->carnet()[i] == expected[i],
                 qPrintable(QStringLiteral("dive %1: %2").arg(i).arg(PlongeeFixtures::firstDifference(c->carnet()[i], expected[i]))));
    // The loop names the dive and field that differ. This comparison then covers the saved bytes
    // of the whole list, which is what a file would hold.
    QCOMPARE(PlongeeArchive::archive(c->carnet()), PlongeeArchive::archive(expected));
    QVERIFY(c->isDocumentEdited());
}

// The logbook opens real widgets, so this test needs the application object that QTEST_MAIN
// creates, not a core-only one.
QTEST_MAIN(TestCarnetRenumber)
#include "tst_CarnetRenumber.moc"
