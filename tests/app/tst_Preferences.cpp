// The preferences window, driven as a diver drives it: panes, controls, Save, Reset and the refresh actions.
#include "app/AppDelegate.h"
#include "app/support/AppSession.h"
#include "app/ComboListController.h"
#include "app/Preferences.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "platform/Alert.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/widgets/ColorWell.h"
#include "platform/widgets/PopUpButton.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"
#include "settings/ReferenceLists.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <climits>
#include <memory>

namespace P = PreferenceKeys;

namespace {

// The rows below write doubles and fromRgbF takes floats, hence the casts; sameColour allows for
// the rounding.
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

// Every name posted, in order, with the object it was posted with.
struct PostSpy {
    // The spy itself is not a QObject, so this member stands as the observer at the notification
    // centre.
    QObject owner;
    QStringList names;
    // Runs parallel to names: the object at an index came with the name at the same index. The
    // pointers are compared, not dereferenced.
    QList<QObject *> objects;
    // Listening starts when the spy is built, so a test builds it after the window is shown and
    // its controls are set, and counts just the posts of the action it runs. The callback holds
    // this, so a spy has to stay where it was built.
    PostSpy()
    {
        NotificationCenter::defaultCenter().addObserver(&owner, QString(), [this](const Notification &n) {
            names.append(n.name);
            objects.append(n.object);
        });
    }
};

// Alpha is not compared. The tolerance covers float rounding but not a cut to 8 bits per channel:
// 0.5 would come back as 128/255, about 0.502, and fail by 0.002.
bool sameColour(const QColor &a, const QColor &b)
{
    // A QColor without a colour reads as 0, 0, 0, so without the validity tests a missing value
    // could pass for black.
    return a.isValid() && b.isValid() && std::abs(a.redF() - b.redF()) < 1e-3 && std::abs(a.greenF() - b.greenF()) < 1e-3
        && std::abs(a.blueF() - b.blueF()) < 1e-3;
}

// Compares a stored value with what the row expects; a QColor row compares the archived colour.
void compareStored(const QString &key, const QVariant &expected)
{
    const Defaults &d = Defaults::standard();
    // A failed check leaves this function but not the test that called it: Qt Test has marked the
    // row as failed and the caller's next lines still run.
    QVERIFY2(d.hasStoredValue(key), qPrintable(key));
    if (expected.typeId() == QMetaType::QColor) {
        QVERIFY2(sameColour(d.colorForKey(key), expected.value<QColor>()), qPrintable(key));
        return;
    }
    const QVariant stored = d.objectForKey(key);
    // The type is compared on its own because QVariant equality converts between numbers:
    // qint64(12) equals 12.0, so the value test alone would let a whole number be stored as a
    // decimal.
    QCOMPARE(stored.typeId(), expected.typeId());
    QCOMPARE(stored, expected);
}

// Puts a value into a control as the program would, without the control writing its key.
void setControl(Preferences &w, const QString &outlet, const QVariant &value)
{
    QWidget *c = w.outlet(outlet);
    QVERIFY2(c, qPrintable(outlet));
    // The signals stay blocked until the function returns, so nothing connected to the control
    // hears of the change. Whatever Save stores afterwards has to come from Save reading the
    // control.
    const QSignalBlocker blocker(c);
    // A widget that is none of these four kinds keeps its content and raises no failure here. For
    // a pop-up the value is the index of the item, not its text.
    if (auto *box = qobject_cast<QCheckBox *>(c))
        box->setChecked(value.toBool());
    else if (auto *well = qobject_cast<ColorWell *>(c))
        well->setColor(value.value<QColor>());
    else if (auto *popup = qobject_cast<PopUpButton *>(c))
        popup->selectItemAtIndex(value.toInt());
    else if (auto *field = qobject_cast<QLineEdit *>(c))
        field->setText(value.toString());
}

// Every key of the window holding a value that neither Save nor Reset would write by chance.
void fillStoreWithOtherValues()
{
    // Call this before the window is built. If an action skips a key, the text left in it betrays
    // that: a row expecting a number, a switch or a colour fails on it, and a text row such as FRA
    // fails on the value.
    Defaults &d = Defaults::standard();
    for (const PreferenceEntry &e : PreferenceDefaults::windowKeys())
        d.setString(e.key, QStringLiteral("stale"));
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so the session is set
// up anew every time. Each test first brings the store to the state it needs, then builds its own
// Preferences on the stack, which is gone before cleanup runs.
class TestPreferences : public QObject {
    Q_OBJECT

    AppSession _app;

private slots:
    // No delegate is asked for here; walkEveryPaneAndEditor, which needs one, builds its own.
    void init() { _app.setUp({.delegate = false, .controller = false, .referenceLists = true}); }
    void cleanup() { _app.tearDown(); }

    // Qt Test finds the rows of a test by adding _data to its name and does not run such slots as
    // tests. save_data and reset_data both forward here, so Save and Reset are checked against one
    // table.
    void saveAndReset_data();
    void save() ;
    void reset();
    void reset_data() { saveAndReset_data(); }
    void save_data() { saveAndReset_data(); }
    void notificationsOfEachAction_data();
    void notificationsOfEachAction();
    void resetShowsInTheControlsButNotInTheColumns();
    void pendingEditSurvivesPaneSwitchAndActions_data();
    void pendingEditSurvivesPaneSwitchAndActions();
    void decoActionSetsNewDiveStopsWithoutASave();
    void newDiveTakesTheSavedFigures_data();
    void newDiveTakesTheSavedFigures();
    void paneSwitchKeepsTheTopEdge();
    void dependentControls_data();
    void dependentControls();
    void colourNeverStoredShowsItsResetColour();
    void temperatureUnitFollowsTheStoredUnits();
    void themePopupCarriesTheTagsTheListReads();
    void keysNoSaveWritesHaveTheirControls();
    void walkEveryPaneAndEditor();
};

// One row per key, in the order Save writes them: what the diver puts into the control, what Save
// then stores, and what Reset stores.
void TestPreferences::saveAndReset_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("outlet");
    // A quoted input arrives as a QString, as if typed into a field; a pop-up takes a number, a
    // switch a bool and a well a colour.
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QVariant>("reset");
    const QVariant on = true, off = false;
    // The key also names the row, so a failure tells which preference broke. data() is passed on
    // as a C string, so a key has to end in a null character, as one made from a literal does.
    auto row = [](QLatin1String key, const char *outlet, const QVariant &input, const QVariant &saved,
                  const QVariant &reset) {
        QTest::newRow(key.data()) << QString(key) << QString::fromLatin1(outlet) << input << saved << reset;
    };
    // Differs from every reset colour in the table, so a Save and a Reset that were mixed up would
    // not both pass.
    const QColor teal = rgb(0, 0.5, 0.5);
    // The expected values are wrapped with care because compareStored checks the type as well: the
    // text 12 has to be stored as the 64-bit number 12, not as a text and not as 12.0.
    row(P::tankVolume, "volumeBlocField", "12", qint64(12), qint64(15));
    row(P::tankPressure, "pressionBlocField", "200", qint64(200), qint64(230));
    // Save and Reset leave different types under this key: the number 4.5 after a Save, an empty
    // text after a Reset. Code that reads the key has to take both.
    row(P::defaultWeight, "defaultWeightField", "4,5", 4.5, QString(""));   // a typed decimal comma
    // In the switch rows the input is always the opposite of the reset value, so an action that
    // stored the other one's value fails.
    row(P::usUnits, "usUnitsSwitch", on, on, off);
    row(P::displayUnits, "displayUnitsSwitch", off, off, on);
    row(P::depthTimeInColor, "tableColorSwitch", off, off, on);
    row(P::depthColor, "profondeurWell", teal, teal, rgb(0.5, 0, 0.5));
    row(P::timeColor, "dureeWell", teal, teal, rgb(0, 0, 0.6));
    row(P::colorItem, "itemColorSwitch", on, on, off);
    row(P::colouredText, "textInColorField", "Niolon", QString("Niolon"), QString(""));
    // The input 2 is an item index and the saved 2 is what the list reads. They agree because each
    // item's tag equals its index, which themePopupCarriesTheTagsTheListReads checks.
    row(P::colouredTheme, "themeInColorPopUp", 2, qint64(2), qint64(0));
    row(P::lowTemperatureInColor, "lowTemperatureSwitch", on, on, off);
    row(P::lowTemperatureValue, "tempValueField", "14", QString("14"), QString(""));   // a text, not a number
    row(P::lowTemperatureColor, "lowTemperatureWell", teal, teal, rgb(0, 0, 1));
    row(P::mixInColor, "mixInColorSwitch", off, off, on);
    row(P::foreignInColor, "foreignInColorSwitch", off, off, on);
    row(P::foreignColor, "foreignWell", teal, teal, rgb(0.725, 1, 0.674));
    row(P::countryCode, "countryCodeField", "ITA", QString("ITA"), QString("FRA"));
    row(P::columnNumero, "numeroColumnSwitch", off, off, on);
    row(P::columnDate, "dateColumnSwitch", off, off, on);
    row(P::columnLieu, "lieuColumnSwitch", off, off, on);
    row(P::columnSite, "siteColumnSwitch", off, off, on);
    row(P::columnHeure, "heureColumnSwitch", off, off, on);
    row(P::columnProfondeur, "profondeurColumnSwitch", off, off, on);
    row(P::columnTemps, "tempsColumnSwitch", off, off, on);
    row(P::columnTempEau, "temperatureColumnSwitch", off, off, on);
    row(P::columnDeco, "decoColumnSwitch", off, off, on);
    row(P::columnCoeff, "coeffColumnSwitch", off, off, on);
    row(P::columnVisibilite, "visibiliteColumnSwitch", off, off, on);
    row(P::columnInoubliable, "inoubliableColumnSwitch", off, off, on);
    row(P::columnGaz, "gazColumnSwitch", on, on, off);   // on after a logbook's first run, off after a reset
    row(P::columnScaph, "scaphColumnSwitch", on, on, off);
    row(P::plotColor, "plotColorWell", teal, teal, rgb(1, 0.5, 0));
    row(P::backgroundColor, "backgroundColorWell", teal, teal, rgb(0.855, 0.49, 0.149));
    // Typed with a decimal point here and with a comma in the alphaFillColor row: both have to be
    // read as decimals, whatever the language of the system.
    row(P::alphaBackgroundColor, "alphaBackgroundField", "0.75", 0.75, 0.2);
    row(P::fillPlot, "fillSwitch", off, off, on);
    row(P::fillColor, "fillColorWell", teal, teal, rgb(0.1, 0.1, 1));
    row(P::alphaFillColor, "alphaFillField", "0,25", 0.25, 0.4);
    row(P::gradientYes, "gradientYesSwitch", off, off, on);
    row(P::gradientLinesColor, "gradientLinesColorWell", teal, teal, rgb(0.702, 0.702, 0.702));
    row(P::xMinorTicks, "xMinorTicksSwitch", off, off, on);
    row(P::yMinorTicks, "yMinorTicksSwitch", off, off, on);
    row(P::dashedLines, "dashedLinesSwitch", off, off, on);
    row(P::ppO2Line, "ppO2Switch", on, on, off);
    row(P::stopInterval, "stopIntervalField", "6", qint64(6), qint64(3));
    row(P::lowGF, "lowGFField", "30", qint64(30), qint64(0));
    row(P::highGF, "highGFField", "85", qint64(85), qint64(0));
    // Save and Reset expect the same value here, so it is the filler text put in the store
    // beforehand that shows whether the key was written at all.
    row(P::sodaLime, "sodaLimeField", "", QString(""), QString(""));   // an empty field stores its empty value
    row(P::cellLife, "cellLifeField", "24", qint64(24), qint64(18));
}

void TestPreferences::save()
{
    QFETCH(QString, key);
    QFETCH(QString, outlet);
    QFETCH(QVariant, input);
    QFETCH(QVariant, saved);
    fillStoreWithOtherValues();
    Preferences window;
    window.show();
    // Set once the window is shown, so that loading the controls from the store cannot replace the
    // value.
    setControl(window, outlet, input);
    PostSpy spy;
    // Goes through the real button, so its connection to the save is tested too.
    qobject_cast<QPushButton *>(window.outlet(QStringLiteral("saveButton")))->click();
    compareStored(key, saved);
    // Save writes without telling anyone; the windows that are open change when a refresh action
    // posts.
    QVERIFY(spy.names.isEmpty());
}

void TestPreferences::reset()
{
    QFETCH(QString, key);
    QFETCH(QString, outlet);
    QFETCH(QVariant, input);
    QFETCH(QVariant, reset);
    fillStoreWithOtherValues();
    Preferences window;
    window.show();
    // The control holds the row's input when Reset is clicked. A Reset that saved the controls
    // instead of writing its own values would store that input and fail.
    setControl(window, outlet, input);
    qobject_cast<QPushButton *>(window.outlet(QStringLiteral("resetButton")))->click();
    compareStored(key, reset);
}

void TestPreferences::notificationsOfEachAction_data()
{
    QTest::addColumn<QString>("control");   // a button or switch of the window, or an action run by code
    // The names in the order they are posted, repeats included.
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<bool>("fromControl");  // posted with the control as object, else with none
    const QString table = QStringLiteral("updateTableView"), columns = QStringLiteral("updateColumnsTableView"),
                  edit = QStringLiteral("updateEditDive"), profile = QStringLiteral("profile"),
                  deco = QStringLiteral("updateDeco"), rebreather = QStringLiteral("updateRebreather");
    QTest::newRow("save posts nothing") << "saveButton" << QStringList{} << false;
    // Kept as designed: the table reloads twice and the columns wait for their own action.
    QTest::newRow("reset") << "resetButton" << QStringList{table, table, profile, edit, deco, rebreather} << false;
    // Reset posts this same list with one more table reload in front of it.
    QTest::newRow("refresh of everything") << "updateInterface" << QStringList{table, profile, edit, deco, rebreather}
                                           << false;
    QTest::newRow("a column switch") << "gazColumnSwitch" << QStringList{columns} << true;
    QTest::newRow("a colour rule of the list") << "mixInColorSwitch" << QStringList{table} << true;
    QTest::newRow("night dives") << "nocturnesSwitch" << QStringList{table} << true;
    // Same names as updateInterface and no object, although a control was clicked: a change of
    // units concerns all the views, not one setting.
    QTest::newRow("us units refresh everything") << "usUnitsSwitch" << QStringList{table, profile, edit, deco, rebreather}
                                                 << false;
    QTest::newRow("a profile switch") << "ppO2Switch" << QStringList{profile} << true;
    QTest::newRow("deco apply") << "decoApplyButton" << QStringList{deco} << true;
    QTest::newRow("rebreather apply") << "rebreatherApplyButton" << QStringList{rebreather} << true;
}

void TestPreferences::notificationsOfEachAction()
{
    QFETCH(QString, control);
    QFETCH(QStringList, posted);
    QFETCH(bool, fromControl);
    Preferences window;
    window.show();
    PostSpy spy;
    // A name that belongs to a button or a check box is clicked. For any other name the cast gives
    // null and the name is run as a method of the window with a null sender, which fails if no
    // such method takes one QObject pointer.
    if (auto *button = qobject_cast<QAbstractButton *>(window.outlet(control)))
        button->click();
    else
        QVERIFY(QMetaObject::invokeMethod(&window, control.toLatin1().constData(), Q_ARG(QObject *, nullptr)));
    // Compares whole lists, so a missing, extra, repeated or reordered post fails.
    QCOMPARE(spy.names, posted);
    for (QObject *object : spy.objects)
        QCOMPARE(object, fromControl ? window.outlet(control) : nullptr);
}

void TestPreferences::resetShowsInTheControlsButNotInTheColumns()
{
    // The logbook comes before the window because its first run sets the gas column, and the
    // window's check box has to load that value.
    auto logbook = std::make_unique<Carnet>();
    logbook->showWindows();
    auto shown = [&] {
        const QHeaderView *header = logbook->list().plongeesTableView()->horizontalHeader();
        // Hidden sections still count in the header, so they are taken off to get the columns on
        // screen.
        return header->count() - header->hiddenSectionCount();
    };
    const int shownBefore = shown();
    Preferences window;
    window.show();
    auto *gaz = qobject_cast<QCheckBox *>(window.outlet(QStringLiteral("gazColumnSwitch")));
    QVERIFY(gaz->isChecked());   // the logbook's first run showed the gas column
    // Writes the keys and reloads the controls, but the open table keeps its columns until the
    // columns notification is posted.
    window.resetPreferences();
    QVERIFY(!gaz->isChecked());
    QVERIFY(!Defaults::standard().boolForKey(P::columnGaz));
    QCOMPARE(shown(), shownBefore);
    window.updateColumnsTableViewNotification();
    // One column less is the net effect of all the column keys Reset wrote: the gas column goes
    // and the number of the others stays the same.
    QCOMPARE(shown(), shownBefore - 1);
}

// A value typed into one of the fields the window reloads itself, and not yet applied, stays in its field
// through pane switches and other actions, and is what Save writes.
void TestPreferences::pendingEditSurvivesPaneSwitchAndActions_data()
{
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("key");
    // The number of the pane that holds the field, from which the test builds the name of the
    // method that shows it.
    QTest::addColumn<int>("pane");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("saved");
    QTest::newRow("default weight") << "defaultWeightField" << QString(P::defaultWeight) << 1 << "6,5" << QVariant(6.5);
    QTest::newRow("stop interval") << "stopIntervalField" << QString(P::stopInterval) << 5 << "5" << QVariant(qint64(5));
    QTest::newRow("low GF") << "lowGFField" << QString(P::lowGF) << 5 << "30" << QVariant(qint64(30));
    QTest::newRow("high GF") << "highGFField" << QString(P::highGF) << 5 << "80" << QVariant(qint64(80));
    QTest::newRow("soda lime") << "sodaLimeField" << QString(P::sodaLime) << 6 << "797" << QVariant(qint64(797));
    QTest::newRow("cell life") << "cellLifeField" << QString(P::cellLife) << 6 << "12" << QVariant(qint64(12));
}

void TestPreferences::pendingEditSurvivesPaneSwitchAndActions()
{
    QFETCH(QString, outlet);
    QFETCH(QString, key);
    QFETCH(int, pane);
    QFETCH(QString, typed);
    QFETCH(QVariant, saved);
    // Written before the window is built, so the field opens with 1, a figure none of the rows
    // types. Old and new values can then be told apart in the field and in the store.
    Defaults::standard().setInteger(key, 1);
    Preferences window;
    window.show();
    // The method name is made from the row, so pane 5 calls goView_5, with a null sender as when
    // code calls it.
    QVERIFY(QMetaObject::invokeMethod(&window, QStringLiteral("goView_%1").arg(pane).toLatin1().constData(),
                                      Q_ARG(QObject *, nullptr)));
    auto *field = qobject_cast<QLineEdit *>(window.outlet(outlet));
    QCOMPARE(field->text(), QStringLiteral("1"));
    // Without the selection the keys would add to the 1: typing 5 would give 15 or 51 instead of
    // 5.
    field->selectAll();
    // Sent as key presses because setText does not count as an edit by the user: QLineEdit emits
    // no textEdited for it.
    QTest::keyClicks(field, typed);
    // None of the tested fields is on pane 3 or 4, so this leaves the field's own pane while its
    // edit is still pending.
    window.goView_3();
    window.goView_4();
    window.updateTableViewNotification();
    window.updateProfileNotification();
    QCOMPARE(field->text(), typed);
    // Keeping the text must not be done by writing it early: until Save the store still holds the
    // old 1.
    QCOMPARE(Defaults::standard().integerForKey(key), 1);
    window.savePrefs();
    compareStored(key, saved);
    // Written, the field follows the store again.
    Defaults::standard().setInteger(key, 2);
    // Switching to pane 1 reloads the field even in the rows where it sits on pane 5 or 6, so the
    // refresh covers more than the pane being shown.
    window.goView_1();
    QCOMPARE(field->text(), QStringLiteral("2"));
}

void TestPreferences::decoActionSetsNewDiveStopsWithoutASave()
{
    auto logbook = std::make_unique<Carnet>();
    logbook->showWindows();
    Preferences window;
    window.show();
    window.goView_5();
    auto *interval = qobject_cast<QLineEdit *>(window.outlet(QStringLiteral("stopIntervalField")));
    interval->selectAll();
    QTest::keyClicks(interval, "6");
    // The button has to store the typed interval itself, since no Save follows.
    qobject_cast<QPushButton *>(window.outlet(QStringLiteral("decoApplyButton")))->click();
    QCOMPARE(Defaults::standard().integerForKey(P::stopInterval), 6);
    QVERIFY(!Defaults::standard().hasStoredValue(P::tankVolume));   // nothing else was saved
    logbook->form().addDive();
    QCOMPARE(logbook->carnet().size(), 1);
    const Plongee &dive = logbook->carnet().last();
    const float depths[] = {dive.decoDepth_Level_1, dive.decoDepth_Level_2, dive.decoDepth_Level_3,
                            dive.decoDepth_Level_4, dive.decoDepth_Level_5, dive.decoDepth_Level_6};
    // Each level is its number times the stop interval: with 6 the first is 6 and the sixth is 36.
    // Small whole numbers are exact as floats, so no tolerance is needed.
    QCOMPARE(QList<float>(std::begin(depths), std::end(depths)), (QList<float>{6, 12, 18, 24, 30, 36}));
}

// What the diver types on the general and deco panes, saved, then Logbook > Add.
void TestPreferences::newDiveTakesTheSavedFigures_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("gf");
    // 32-bit expectations, though the preferences store whole numbers in 64 bits: the narrowing on
    // the way into the dive is what the largest figures put to the test.
    QTest::addColumn<qint32>("volumeBloc");
    QTest::addColumn<qint32>("pressionBloc");
    QTest::addColumn<qint32>("lowGF");
    QTest::newRow("ordinary") << "12" << "200" << "30" << 12 << 200 << 30;
    // A field left empty gives 0 in the dive, not the default figure.
    QTest::newRow("empty fields") << "" << "" << "" << 0 << 0 << 0;
    // The sign is kept as typed; neither the window nor the new dive raises a negative figure to
    // 0.
    QTest::newRow("negative") << "-15" << "-230" << "-5" << -15 << -230 << -5;
    // Past a whole number's range: the limit, never a wrapped figure such as 1215752191.
    QTest::newRow("huge") << "99999999999" << "4294967296" << "-99999999999" << INT_MAX << INT_MAX << INT_MIN;
}

void TestPreferences::newDiveTakesTheSavedFigures()
{
    QFETCH(QString, volume);
    QFETCH(QString, pressure);
    QFETCH(QString, gf);
    QFETCH(qint32, volumeBloc);
    QFETCH(qint32, pressionBloc);
    QFETCH(qint32, lowGF);
    auto logbook = std::make_unique<Carnet>();
    logbook->showWindows();
    Preferences window;
    window.show();
    auto type = [&window](const char *outlet, const QString &text) {
        auto *field = qobject_cast<QLineEdit *>(window.outlet(QLatin1String(outlet)));
        field->selectAll();
        // The old content is deleted on its own because an empty text sends no keys at all: in the
        // row of empty fields the previous figure would otherwise stay.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    };
    type("volumeBlocField", volume);
    type("pressionBlocField", pressure);
    // The volume and pressure are still unsaved when the pane changes, so the one Save below has
    // to write edits from two panes.
    window.goView_5();
    type("lowGFField", gf);
    qobject_cast<QPushButton *>(window.outlet(QStringLiteral("saveButton")))->click();
    // Added after the Save, because a new dive takes its figures from the store and not from the
    // window's fields.
    logbook->form().addDive();
    QCOMPARE(logbook->carnet().size(), 1);
    const Plongee &dive = logbook->carnet().last();
    QCOMPARE(dive.volumeBloc, volumeBloc);
    // In the row of huge figures the pressure is 2 to the power 32. Cut to its low 32 bits it
    // would be 0 and look like an empty field, so the limit INT_MAX is expected.
    QCOMPARE(dive.pressionBloc, pressionBloc);
    QCOMPARE(dive.lowGF, lowGF);
}

void TestPreferences::paneSwitchKeepsTheTopEdge()
{
    Preferences window;
    window.show();
    window.move(100, 40);
    // geometry() leaves out the window frame, so this is the top of the content. It has to stay
    // put while the height changes from pane to pane.
    const int top = window.geometry().top();
    QCOMPARE(window.currentPane(), 1);
    // The order jumps about, so the window both grows and shrinks. It ends on pane 3, which the
    // check after reopening relies on.
    for (int pane : {6, 1, 4, 2, 5, 3}) {
        // Panes count from 1 and toolbar items from 0, so pane 6 is item 5.
        window.toolbar()->items().at(pane - 1)->trigger();
        QCOMPARE(window.currentPane(), pane);
        QCOMPARE(window.geometry().top(), top);
        QCOMPARE(window.findChild<QStackedWidget *>()->size(), window.paneSize(pane));
        // Every pane, with the toolbar and the buttons under it, fits a 1366 × 768 screen with its frame.
        QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 768 - 40);
    }
    // The pane at least as large as the window file lays it out.
    QVERIFY(window.paneSize(1).width() >= 480 && window.paneSize(1).height() >= 380);
    // Shows that the panes really differ in height; with equal ones the top edge would stay in
    // place without any work.
    QVERIFY(window.paneSize(6).height() < window.paneSize(1).height());
    window.close();
    window.show();
    QCOMPARE(window.currentPane(), 3);   // showing it again shows the pane last chosen
}

void TestPreferences::dependentControls_data()
{
    QTest::addColumn<QString>("switchOutlet");
    QTest::addColumn<QStringList>("dependents");
    QTest::newRow("depth and time") << "tableColorSwitch" << QStringList{"profondeurWell", "dureeWell"};
    QTest::newRow("highlight") << "itemColorSwitch" << QStringList{"textInColorField", "themeInColorPopUp"};
    QTest::newRow("low temperature") << "lowTemperatureSwitch" << QStringList{"tempValueField", "lowTemperatureWell"};
    QTest::newRow("fill") << "fillSwitch" << QStringList{"fillColorWell", "alphaFillField"};
    QTest::newRow("gradient") << "gradientYesSwitch" << QStringList{"gradientLinesColorWell"};
}

void TestPreferences::dependentControls()
{
    QFETCH(QString, switchOutlet);
    QFETCH(QStringList, dependents);
    Preferences window;
    window.show();
    auto *box = qobject_cast<QCheckBox *>(window.outlet(switchOutlet));
    // Needed for the middle state below. A partly checked switch has to leave its dependents
    // disabled, just as an unchecked one does.
    box->setTristate(true);
    for (Qt::CheckState state : {Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked}) {
        box->setCheckState(state);
        // Called by hand because the state was set by code; the click at the end has to enable the
        // dependents without this call.
        window.updateUI();
        for (const QString &name : dependents)
            QVERIFY2(window.outlet(name)->isEnabled() == (state == Qt::Checked), qPrintable(name));
    }
    // A click writes the switch and enables at once.
    box->setTristate(false);
    // The loop ended on unchecked, so this click turns the switch on. With three states still
    // allowed, it would stop at partly checked and the dependents would stay disabled.
    box->click();
    QVERIFY(window.outlet(dependents.first())->isEnabled());
}

// "foreign color" has no registered default: until a colour is chosen the well offers the reset colour, so a
// Save does not paint the rows of dives abroad black behind black text.
void TestPreferences::colourNeverStoredShowsItsResetColour()
{
    Preferences window;
    window.show();
    // Nothing was changed in the window, so Save writes back the colours the wells were showing.
    window.savePrefs();
    QVERIFY(sameColour(Defaults::standard().colorForKey(P::foreignColor), rgb(0.725, 1, 0.674)));
    // The gradient well also falls back to its reset colour. The plot well shows that a registered
    // default comes first: it saves blue and not its reset colour 1, 0.5, 0.
    QVERIFY(sameColour(Defaults::standard().colorForKey(P::gradientLinesColor), rgb(0.702, 0.702, 0.702)));
    QVERIFY(sameColour(Defaults::standard().colorForKey(P::plotColor), rgb(0, 0, 1)));   // the registered blue
}

void TestPreferences::temperatureUnitFollowsTheStoredUnits()
{
    Preferences window;
    window.show();
    auto *unit = qobject_cast<QLabel *>(window.outlet(QStringLiteral("fahrTempField")));
    QCOMPARE(unit->text(), Strings::localized("Degree Celsius", "Carnet", "error !"));
    // One click has to store the key and change the label at once, without a Save or a pane
    // switch.
    qobject_cast<QCheckBox *>(window.outlet(QStringLiteral("usUnitsSwitch")))->click();
    QVERIFY(Defaults::standard().boolForKey(P::usUnits));
    QCOMPARE(unit->text(), QStringLiteral("°F"));
}

// The dive list reads 0 as the place, 1 as the site, anything else as the visibility.
void TestPreferences::themePopupCarriesTheTagsTheListReads()
{
    Preferences window;
    window.show();
    auto *popup = qobject_cast<PopUpButton *>(window.outlet(QStringLiteral("themeInColorPopUp")));
    QCOMPARE(popup->count(), 3);
    // The stored value is the tag, so the items can be reworded but not renumbered without
    // changing what the list shows in colour.
    QCOMPARE(popup->tagAt(0), 0);
    QCOMPARE(popup->tagAt(1), 1);
    QCOMPARE(popup->tagAt(2), 2);
    // The pop-up depends on this switch, and a disabled widget would not react to the key press
    // below.
    qobject_cast<QCheckBox *>(window.outlet(QStringLiteral("itemColorSwitch")))->click();
    QVERIFY(popup->isEnabled());
    // Nothing was stored, so the pop-up stands on item 0 and one step down reaches item 1, the
    // site. The choice writes its key at once, with no Save.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(popup->currentText(), QStringLiteral("Site"));
    QCOMPARE(Defaults::standard().integerForKey(P::colouredTheme), 1);
}

// "nocturnes in color", "fabricant", "ordinateur" and "serie" are read by the list and new dives; their
// controls write them (no Save or Reset does), and a new dive takes the computer's name from them.
void TestPreferences::keysNoSaveWritesHaveTheirControls()
{
    Preferences window;
    window.show();
    qobject_cast<QCheckBox *>(window.outlet(QStringLiteral("nocturnesSwitch")))->click();
    QVERIFY(Defaults::standard().boolForKey(P::nocturnesInColor));
    const struct {
        const char *outlet;
        QLatin1String key;
        const char *typed;
    } fields[] = {{"fabricantField", P::fabricant, "Maker"}, {"ordinateurField", P::ordinateur, "Model 2"},
                  {"serieField", P::serie, "SN-0042"}};
    for (const auto &f : fields) {
        auto *field = qobject_cast<QLineEdit *>(window.outlet(QLatin1String(f.outlet)));
        QTest::keyClicks(field, f.typed);
        // Return ends the edit, and that is when the field writes its key.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(Defaults::standard().stringForKey(f.key), QLatin1String(f.typed));
    }
    // Reset has to leave these keys alone: the switch stays on and the serial text stays as typed.
    window.resetPreferences();
    QVERIFY(Defaults::standard().boolForKey(P::nocturnesInColor));
    QCOMPARE(Defaults::standard().stringForKey(P::serie), QStringLiteral("SN-0042"));

    // Opened after the Reset, so the new dive also proves that the maker and model survived it.
    auto logbook = std::make_unique<Carnet>();
    logbook->showWindows();
    logbook->form().addDive();
    QCOMPARE(logbook->carnet().last().fabricant, QStringLiteral("Maker"));
    QCOMPARE(logbook->carnet().last().ordinateur, QStringLiteral("Model 2"));
}

// Opens every pane and every list editor and fails on any text that would show its fallback.
void TestPreferences::walkEveryPaneAndEditor()
{
    // The record of missing texts is shared by the whole program, so what earlier tests left in it
    // has to go first.
    Strings::clearMissingLookups();
    Preferences window;
    window.show();
    for (ToolbarItem *item : window.toolbar()->items()) {
        QVERIFY(!item->label().contains(QStringLiteral("error !")));
        QVERIFY2(!item->image().isNull(), qPrintable(item->imageName()));
        item->trigger();
    }
    // Run for the texts they may look up, not for their results; the list of missing lookups at
    // the end is the real check.
    window.resetPreferences();
    window.updateInterface();
    AppDelegate delegate;
    for (const ComboListController::Kind &kind : ComboListController::kinds()) {
        QVERIFY2(delegate.invokeOpener(kind.opener, nullptr), kind.opener);
        // Editors are found by the name of the action that opens them, the same name used to open
        // this one.
        ComboListController *editor = delegate.listEditor(kind.opener);
        QVERIFY(editor && editor->isVisible());
        QVERIFY(editor->frameGeometry().width() <= 1366 && editor->frameGeometry().height() <= 768);
        for (const ComboListController::Section &s : kind.sections) {
            editor->findChild<QLineEdit *>(QLatin1String(s.field))->setText(QStringLiteral("x"));
            editor->performAction(QLatin1String(s.addAction));
            editor->findChild<QListView *>(QLatin1String(s.tableView))->selectAll();
            // Queued before the delete, so the alert it raises is answered without a user. Each
            // delete needs its own answer.
            Alert::enqueueAnswer(0);
            QVERIFY(editor->performAction(QLatin1String(s.deleteAction)));
        }
    }
    // Compared as a whole list, so one missing text from any pane, alert or editor fails the test.
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>{}));
}

// Runs the test slots inside an application object, which widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestPreferences)
#include "tst_Preferences.moc"
