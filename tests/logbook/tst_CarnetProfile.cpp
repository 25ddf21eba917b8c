/*
 * Exercises the profile data window, which shows each sample array of a dive as a text column with
 * a count and a replace switch. A test opens dives through openLogbook(), calls profilInfo() to
 * fill the window, types into a column and turns on its switch, and importProfil() then carries
 * the text into the stored dive or, with no dive selected or an erased form, into the form's own
 * samples. After opening, the form stands for the last dive, so that one receives an import.
 * Preferences and alerts are shared by the whole process, which is why init() and cleanup() reset
 * them around the tests.
 */
#include "logbook/Carnet.h"
#include "logbook/CarnetProfile.h"
#include "logbook/CarnetForm.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/Profil.h"

#include "logbook/support/LogbookFixtures.h"
#include "platform/Alert.h"
#include "platform/Defaults.h"
#include "platform/Toolbar.h"
#include "settings/PreferenceDefaults.h"
#include "support/FormFixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>
#include <optional>

// These let addColumn() and QFETCH carry both types through QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(NumberArray)
Q_DECLARE_METATYPE(std::optional<NumberArray>)

using FormFixtures::doubles;
using FormFixtures::ints;

class TestCarnetProfile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsEachArray_data();
    void showsEachArray();
    void importReplacesSwitchedArrays_data();
    void importReplacesSwitchedArrays();
    void importKeepsWhatWasNotTypedOver_data();
    void importKeepsWhatWasNotTypedOver();
    void selectAllPreparesAFullReplacement();
    void replaceAllTurnedOffTakesTheColumnsBack();
    void importWithoutASelectedDiveChangesNoDive_data();
    void importWithoutASelectedDiveChangesNoDive();
    void toolbarItemOpensTheEditor();
    void followsTheDiveInTheForm();
    void renumberingRetitlesBothWindows();
};

namespace {

// Outlet suffix, record array, working order: the window's seven columns.
const char *const kColumns[] = {"Profondeur", "ASC_", "SLOW_", "CEIL_", "SURF_", "GAZ_", "PRESS_"};

// Returns a reference, so the same helper plants an array in a dive and reads one back; that is
// why the tests pass it modifiable copies and not the logbook's own dives. A name that matches
// none of the first six gives the pressures.
std::optional<NumberArray> &arrayOf(Plongee &d, const QString &column)
{
    if (column == u"Profondeur")
        return d.profilProfondeur;
    if (column == u"ASC_")
        return d.ASC_Flag;
    if (column == u"SLOW_")
        return d.SLOW_Flag;
    if (column == u"CEIL_")
        return d.CEIL_Flag;
    if (column == u"SURF_")
        return d.SURF_Flag;
    if (column == u"GAZ_")
        return d.GAZ_Flag;
    return d.PRESS_Data;
}

// The widgets are found by object name, built around the column's name: "ASC_" gives
// "importASC_Field". A name that fits no widget yields a null pointer, which the callers do not
// test, so kColumns and the window's object names have to stay in step.
QPlainTextEdit *textView(Carnet &c, const QString &column)
{
    return c.form().profile().editProfilWindowWidget()->findChild<QPlainTextEdit *>(QStringLiteral("import") + column + "Field");
}

QLabel *countField(Carnet &c, const QString &column)
{
    return c.form().profile().editProfilWindowWidget()->findChild<QLabel *>(QStringLiteral("count") + column + "Field");
}

// Follows the same naming: "GAZ_" gives "eraseGAZ_Switch". This switch decides whether
// importProfil() takes the column's text or leaves the array alone.
QCheckBox *eraseSwitch(Carnet &c, const QString &column)
{
    return c.form().profile().editProfilWindowWidget()->findChild<QCheckBox *>(QStringLiteral("erase") + column + "Switch");
}

// Seven arrays of three samples each. The depth 12.34 has more decimals than the window shows, so
// any import that stored the shown 12.3 would be noticed. The number 7 is what the window titles
// are checked for.
Plongee sampleDive()
{
    Plongee d = FormFixtures::cleanDive();
    d.noPlongee = 7;
    d.profilProfondeur = doubles({0, 12.34, 3});
    d.ASC_Flag = ints({0, 1, 0});
    d.SLOW_Flag = ints({0, 0, 1});
    d.CEIL_Flag = ints({0, 0, 0});
    d.SURF_Flag = ints({0, 0, 1});
    d.GAZ_Flag = ints({1, 0, 2});
    d.PRESS_Data = doubles({200, 150.5, 100});
    return d;
}

} // namespace

using LogbookFixtures::openLogbook;

// Runs before each test and each data row. The reset comes before the registration, so the
// registered defaults are in place when the test starts. The alert history is emptied because a
// test counts its entries, and the preset answer lets an alert return without anybody there to
// click.
void TestCarnetProfile::init()
{
    Defaults::resetForTesting();
    PreferenceDefaults::registerDefaults();
    Alert::clearHistory();
    Alert::setDefaultAnswerForTesting(0);
}

// Runs after a failed test as well, so neither the preset answer nor changed preferences reach the
// next one.
void TestCarnetProfile::cleanup()
{
    Alert::setDefaultAnswerForTesting(-1);
    Defaults::resetForTesting();
}

void TestCarnetProfile::showsEachArray_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<NumberArray>("array");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");
    QTest::newRow("depths to one decimal, no break after the last")
        << "Profondeur" << doubles({0, 12.34, 3}) << "0.0\n12.3\n3.0" << "3 values";
    QTest::newRow("marks as their numbers print") << "ASC_" << ints({0, 1, 0}) << "0\n1\n0" << "3 values";
    QTest::newRow("gas codes") << "GAZ_" << ints({1, 0, 4}) << "1\n0\n4" << "3 values";
    // 150.25 is exact in binary and lies midway between two results, so the even digit wins and
    // the window shows 150.2, not 150.3.
    QTest::newRow("pressures to one decimal") << "PRESS_" << doubles({200, 150.25}) << "200.0\n150.2" << "2 values";
    // The blank dive's single zero is no data; any other single sample shows itself.
    QTest::newRow("the blank single zero") << "Profondeur" << doubles({0}) << "" << "No data";
    QTest::newRow("one real sample") << "Profondeur" << doubles({7.5}) << "7.5" << "1 values";
    QTest::newRow("one mark of 0") << "SURF_" << ints({0}) << "" << "No data";
}

void TestCarnetProfile::showsEachArray()
{
    QFETCH(QString, column);
    QFETCH(NumberArray, array);
    QFETCH(QString, text);
    QFETCH(QString, count);
    Plongee d = sampleDive();
    // Just the column under test is replaced; the other six keep the sample values.
    arrayOf(d, column) = array;
    auto c = openLogbook({d});
    c->form().profile().profilInfo();
    QCOMPARE(textView(*c, column)->toPlainText(), text);
    QCOMPARE(countField(*c, column)->text(), count);
    QCOMPARE(c->form().profile().editProfilWindowWidget()->windowTitle(), QStringLiteral("Profile data of dive 7"));
}

// Depths and pressures are strict: one bad line refuses the whole import. The mark columns are
// lenient and turn an unreadable line into 0. The last column of the table holds the text shown
// after a successful import, or the alert's message when "stored" is empty.
void TestCarnetProfile::importReplacesSwitchedArrays_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<NumberArray>>("stored");   // none: refused
    QTest::addColumn<QString>("shown");                       // after the import, or the refusal
    const std::optional<NumberArray> refused;
    QTest::newRow("clean depths") << "Profondeur" << "10\n20.5" << std::optional(doubles({10, 20.5}))
                                  << "10.0\n20.5";
    // A text editor's last line break holds no value: no not-a-number sample.
    QTest::newRow("trailing line break") << "Profondeur" << "10\n20.5\n" << std::optional(doubles({10, 20.5}))
                                         << "10.0\n20.5";
    // An array is never left without samples: empty text is stored as one zero, and that in turn
    // is shown as empty text.
    QTest::newRow("empty text: the single zero") << "Profondeur" << "" << std::optional(doubles({0})) << "";
    // A comma counts as the decimal sign and spaces before a number are skipped, while the window
    // writes the value back with a point.
    QTest::newRow("comma decimal") << "Profondeur" << "10,5\n 3" << std::optional(doubles({10.5, 3}))
                                   << "10.5\n3.0";
    // The import sets no upper limit on a depth that a double can hold.
    QTest::newRow("a huge value is a number") << "Profondeur" << "100000" << std::optional(doubles({100000}))
                                              << "100000.0";
    QTest::newRow("a garbage line refuses everything")
        << "Profondeur" << "10\nabc\n20" << refused << "Depths, line 2: this is not a number. Nothing was replaced.";
    // An empty line counts as a missing number when more text follows it; just the break at the
    // very end is forgiven.
    QTest::newRow("an empty inner line") << "Profondeur" << "10\n\n20" << refused
                                         << "Depths, line 2: this is not a number. Nothing was replaced.";
    // The largest double is about 1.8e308, so 1e400 would overflow to infinity; it is refused like
    // any other text that is no number.
    QTest::newRow("too large for a double")
        << "PRESS_" << "200\n1e400" << refused
        << "Tank pressures, line 2: this is not a number. Nothing was replaced.";
    QTest::newRow("pressures") << "PRESS_" << "210\n180,5\n" << std::optional(doubles({210, 180.5}))
                               << "210.0\n180.5";
    // Marks read each line's integer: none reads 0.
    QTest::newRow("marks") << "ASC_" << "1\nx\n 2" << std::optional(ints({1, 0, 2})) << "1\n0\n2";
    QTest::newRow("marks with a trailing line break") << "SURF_" << "0\n1\n" << std::optional(ints({0, 1}))
                                                      << "0\n1";
}

void TestCarnetProfile::importReplacesSwitchedArrays()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(std::optional<NumberArray>, stored);
    QFETCH(QString, shown);
    const Plongee before = sampleDive();
    // The same dive is stored twice, so an import that wrote to the wrong dive or to both would
    // show up in the first.
    auto c = openLogbook({before, before});
    c->form().profile().profilInfo();
    textView(*c, column)->setPlainText(typed);
    eraseSwitch(*c, column)->setChecked(true);
    // Another array's text, typed over but not switched on, stays out of the import.
    const QString other = column == u"ASC_" ? QStringLiteral("GAZ_") : QStringLiteral("ASC_");
    textView(*c, other)->setPlainText(QStringLiteral("1\n1\n1"));

    const bool imported = c->form().profile().importProfil();
    QCOMPARE(imported, stored.has_value());
    // A copy, taken after the import, because arrayOf() needs a dive it may modify.
    Plongee after = c->carnet().last();
    // A refusal has to be complete: one alert, the dive as it was, the document not marked as
    // edited. The checks after this block hold for a successful import alone, hence the early
    // return.
    if (!stored) {
        QCOMPARE(Alert::history().size(), 1);
        QCOMPARE(Alert::history().first().message, shown);
        QCOMPARE(after, before);
        QVERIFY(!c->isDocumentEdited());
        QCOMPARE(textView(*c, column)->toPlainText(), typed);   // what was typed stays, to be mended
        return;
    }
    QVERIFY(Alert::history().isEmpty());
    QCOMPARE(arrayOf(after, column), stored);
    // The remaining six arrays have to match the dive as it was, including the one whose text was
    // typed over without its switch.
    for (const char *name : kColumns)
        if (QLatin1String(name) != column) {
            Plongee expected = before;
            QCOMPARE(arrayOf(after, QLatin1String(name)), arrayOf(expected, QLatin1String(name)));
        }
    QVERIFY(c->isDocumentEdited());
    QCOMPARE(c->carnet().first(), before);
    // The window shows the stored values again, switches off.
    QVERIFY(!eraseSwitch(*c, column)->isChecked());
    // The column is filled again from the stored array, so a typed "10" comes back as "10.0".
    QCOMPARE(textView(*c, column)->toPlainText(), shown);
    // The text typed over the other array gave way to its stored values.
    QCOMPARE(textView(*c, other)->toPlainText(), other == u"GAZ_" ? QStringLiteral("1\n0\n2") : QStringLiteral("0\n1\n0"));
}

// The window shows one decimal; a diver who mends one line must not find every other sample rounded.
void TestCarnetProfile::importKeepsWhatWasNotTypedOver_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<NumberArray>("before");
    QTest::addColumn<QString>("typed");   // from the text shown, "%1" standing for it
    QTest::addColumn<NumberArray>("stored");
    // The window shows these as 0.0, 12.3, 3.1, 20.0 and 0.4, so 12.34, 3.06 and 20.02 would each
    // lose precision if the text alone were stored.
    const NumberArray depths = doubles({0, 12.34, 3.06, 20.02, 0.4});
    QTest::newRow("switched on, nothing typed") << "Profondeur" << depths << "%1" << depths;
    // Just the third line differs from what was shown, so 5 replaces 3.06, while the line "20.0"
    // still stands for 20.02.
    QTest::newRow("one line mended") << "Profondeur" << depths << "0.0\n12.3\n5\n20.0\n0.4"
                                     << doubles({0, 12.34, 5, 20.02, 0.4});
    QTest::newRow("a line inserted") << "Profondeur" << depths << "0.0\n12.3\n7\n3.1\n20.0\n0.4"
                                     << doubles({0, 12.34, 7, 3.06, 20.02, 0.4});
    QTest::newRow("a line removed") << "Profondeur" << depths << "0.0\n12.3\n20.0\n0.4"
                                    << doubles({0, 12.34, 20.02, 0.4});
    QTest::newRow("a line added at the end") << "Profondeur" << depths << "%1\n0"
                                             << doubles({0, 12.34, 3.06, 20.02, 0.4, 0});
    // An older file's samples keep their own number types.
    NumberArray mixed;
    mixed.append(12.34, 'f');
    mixed.appendInteger(3, 'i');
    mixed.append(20.02, 'd');
    NumberArray mixedAndOne = mixed;
    // A newly typed sample is stored with type 'd', whatever types its neighbours have.
    mixedAndOne.append(5, 'd');
    QTest::newRow("single-precision and integer samples") << "Profondeur" << mixed << "%1\n5" << mixedAndOne;
    // The untouched lines are recognised by their shown text, "200.2" for 200.25 and "150.6" for
    // 150.55; the changed third line stores 90 as typed.
    QTest::newRow("pressures") << "PRESS_" << doubles({200.25, 150.55, 100}) << "200.2\n150.6\n90"
                               << doubles({200.25, 150.55, 90});
}

void TestCarnetProfile::importKeepsWhatWasNotTypedOver()
{
    QFETCH(QString, column);
    QFETCH(NumberArray, before);
    QFETCH(QString, typed);
    QFETCH(NumberArray, stored);
    Plongee dive = sampleDive();
    arrayOf(dive, column) = before;
    auto c = openLogbook({dive});
    c->form().profile().profilInfo();
    QPlainTextEdit *text = textView(*c, column);
    // "%1" takes the text the window shows at this moment, so profilInfo() has to have filled the
    // column first. Rows without the marker are set directly, because arg() warns when it finds
    // nothing to replace.
    text->setPlainText(typed.contains(u"%1") ? typed.arg(text->toPlainText()) : typed);
    eraseSwitch(*c, column)->setChecked(true);
    QVERIFY(c->form().profile().importProfil());
    Plongee after = c->carnet().first();
    QCOMPARE(arrayOf(after, column), std::optional(stored));
}

// Turning on the common switch empties all seven columns and turns on their own switches, so
// whatever is not typed in afterwards is replaced by the single zero.
void TestCarnetProfile::selectAllPreparesAFullReplacement()
{
    auto c = openLogbook({sampleDive()});
    c->form().profile().profilInfo();
    auto *all = c->form().profile().editProfilWindowWidget()->findChild<QCheckBox *>(QStringLiteral("eraseAllSwitch"));
    // The click goes near the left edge, onto the box itself, since the widget may be stretched
    // far beyond its label and its middle might not react.
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2));
    QVERIFY(all->isChecked());
    for (const char *name : kColumns) {
        QVERIFY(textView(*c, QLatin1String(name))->toPlainText().isEmpty());
        QVERIFY(eraseSwitch(*c, QLatin1String(name))->isChecked());
    }
    textView(*c, QStringLiteral("Profondeur"))->setPlainText(QStringLiteral("0\n9\n0"));
    QVERIFY(c->form().profile().importProfil());
    const Plongee &d = c->carnet().first();
    QCOMPARE(d.profilProfondeur, std::optional(doubles({0, 9, 0})));
    // Every other array is replaced by its empty text: the single zero sample.
    QCOMPARE(d.ASC_Flag, std::optional(ints({0})));
    QCOMPARE(d.GAZ_Flag, std::optional(ints({0})));
    QCOMPARE(d.PRESS_Data, std::optional(doubles({0})));
    QVERIFY(!all->isChecked());
}

// A second click undoes the first: the texts come back from the stored dive and the seven switches
// go off. This matters because an import with the emptied columns still switched on would wipe the
// samples.
void TestCarnetProfile::replaceAllTurnedOffTakesTheColumnsBack()
{
    const Plongee before = sampleDive();
    auto c = openLogbook({before});
    c->form().profile().profilInfo();
    auto *all = c->form().profile().editProfilWindowWidget()->findChild<QCheckBox *>(QStringLiteral("eraseAllSwitch"));
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2));
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2));
    QVERIFY(!all->isChecked());
    for (const char *name : kColumns)
        QVERIFY(!eraseSwitch(*c, QLatin1String(name))->isChecked());
    QCOMPARE(textView(*c, QStringLiteral("Profondeur"))->toPlainText(), QStringLiteral("0.0\n12.3\n3.0"));
    // With no switch on, the import still reports success and changes nothing.
    QVERIFY(c->form().profile().importProfil());
    QCOMPARE(c->carnet().first(), before);
}

// The samples go into the form only: with no dive selected, or into a form erased to type a new dive in, which
// an add then keeps whole, the dive it was erased from untouched.
void TestCarnetProfile::importWithoutASelectedDiveChangesNoDive_data()
{
    QTest::addColumn<bool>("erased");
    QTest::newRow("no dive selected") << false;
    QTest::newRow("the form erased for a new dive") << true;
}

void TestCarnetProfile::importWithoutASelectedDiveChangesNoDive()
{
    QFETCH(bool, erased);
    const Plongee before = sampleDive();
    auto c = openLogbook({before});
    // Either state has to be reached before profilInfo() fills the window. Erasing leaves the form
    // standing for its dive, so the stored dive has to be protected there although a row is still
    // selected.
    if (erased)
        c->form().blankFields();
    else
        c->form().selectLastDive(0, false);
    c->form().profile().profilInfo();
    textView(*c, QStringLiteral("Profondeur"))->setPlainText(QStringLiteral("4\n5"));
    eraseSwitch(*c, QStringLiteral("Profondeur"))->setChecked(true);
    QVERIFY(c->form().profile().importProfil());
    QCOMPARE(c->carnet().first(), before);
    QVERIFY(!c->isDocumentEdited());
    // The typed samples wait in the form's state, which is where addDive() takes them from.
    QCOMPARE(c->form().formState().samples.profilProfondeur, doubles({4, 5}));
    if (!erased)
        return;
    // Adding appends a second dive with the imported depths 4 and 5; the first still has its own
    // samples.
    c->form().addDive();
    QCOMPARE(c->carnet().size(), 2);
    QCOMPARE(c->carnet().first(), before);
    QCOMPARE(*c->carnet().last().profilProfondeur, doubles({4, 5}));
}

// The window's widget exists before it is ever shown, so it can be asked for its visibility first.
// The toolbar item has to fill the columns and the title as well as open the window.
void TestCarnetProfile::toolbarItemOpensTheEditor()
{
    auto c = openLogbook({sampleDive()});
    QVERIFY(!c->form().profile().editProfilWindowWidget()->isVisible());
    c->listToolbar()->itemWithIdentifier(QStringLiteral("profilData"))->trigger();
    QVERIFY(c->form().profile().editProfilWindowWidget()->isVisible());
    QCOMPARE(textView(*c, QStringLiteral("Profondeur"))->toPlainText(), QStringLiteral("0.0\n12.3\n3.0"));
    QCOMPARE(c->form().profile().editProfilWindowWidget()->windowTitle(), QStringLiteral("Profile data of dive 7"));
}

// The window opens on the last dive, number 8. When the first is selected instead, texts and title
// change and the switch goes off; left on, it would let a choice made for dive 8 replace the
// samples of dive 7.
void TestCarnetProfile::followsTheDiveInTheForm()
{
    Plongee other = sampleDive();
    other.noPlongee = 8;
    other.profilProfondeur = doubles({0, 40, 0});
    auto c = openLogbook({sampleDive(), other});
    c->form().profile().profilInfo();
    QCOMPARE(textView(*c, QStringLiteral("Profondeur"))->toPlainText(), QStringLiteral("0.0\n40.0\n0.0"));
    eraseSwitch(*c, QStringLiteral("Profondeur"))->setChecked(true);
    c->form().selectLastDive(0, true);
    QCOMPARE(textView(*c, QStringLiteral("Profondeur"))->toPlainText(), QStringLiteral("0.0\n12.3\n3.0"));
    QCOMPARE(c->form().profile().editProfilWindowWidget()->windowTitle(), QStringLiteral("Profile data of dive 7"));
    QVERIFY(!eraseSwitch(*c, QStringLiteral("Profondeur"))->isChecked());
    // The profile view follows too.
    QCOMPARE(c->form().profile().profilViewWidget()->profilData(), doubles({0, 12.34, 3}));
}

// Renumbering passes every dive through the form before it sets the dive's new number.
void TestCarnetProfile::renumberingRetitlesBothWindows()
{
    // Dives 7 and 8, renumbered from 100, become 100 and 101. The form stands for the second, so
    // both open windows have to end on 101, and a title set before the new number was stored would
    // still say 8.
    Plongee other = sampleDive();
    other.noPlongee = 8;
    auto c = openLogbook({sampleDive(), other});
    c->form().profile().profilInfo();
    c->form().profile().displayProfilWindow();
    QCOMPARE(c->form().profile().editProfilWindowWidget()->windowTitle(), QStringLiteral("Profile data of dive 8"));
    c->form().renumPanel()->findChild<QLineEdit *>(QStringLiteral("renumNumberField"))->setText(QStringLiteral("100"));
    c->form().renumDives();
    QCOMPARE(c->carnet()[1].noPlongee, 101);
    QCOMPARE(c->form().profile().editProfilWindowWidget()->windowTitle(), QStringLiteral("Profile data of dive 101"));
    QVERIFY(c->form().profile().profilWindowWidget()->windowTitle().contains(u"101"));
    // 101 contains no 8, so finding that digit would mean the old number was still in the title.
    QVERIFY(!c->form().profile().profilWindowWidget()->windowTitle().contains(u"8"));
}

QTEST_MAIN(TestCarnetProfile)
#include "tst_CarnetProfile.moc"
