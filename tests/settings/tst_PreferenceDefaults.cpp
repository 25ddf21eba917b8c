// Registered defaults as a first launch reads them, before anything was saved.
#include "platform/Defaults.h"
#include "platform/archive/StoredColor.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"
#include "settings/ReferenceLists.h"

#include <QTest>

namespace P = PreferenceKeys;

// Works on two layers: values that were stored, and registered defaults that answer when nothing
// is stored. The tests check what each layer returns, that a stored value wins, and that
// registering stores nothing.
class TestPreferenceDefaults : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and data row. The order matters: the reset removes what an earlier
    // test left, and the defaults must be registered before the reference lists load from them.
    void init()
    {
        Defaults::resetForTesting();
        PreferenceDefaults::registerDefaults();
        ReferenceLists::loadAtStartup();
    }

    void firstLaunchReadsRegisteredOrEmptyValues()
    {
        Defaults &d = Defaults::standard();
        // The default is registered as a text, and the number readers must convert it.
        QCOMPARE(d.stringForKey(P::stopInterval), QStringLiteral("3"));
        QCOMPARE(d.integerForKey(P::stopInterval), 3);
        QCOMPARE(d.doubleForKey(P::alphaFillColor), 0.5);
        QVERIFY(d.boolForKey(P::displayUnits));
        QVERIFY(d.boolForKey(P::fillPlot));
        QVERIFY(!d.boolForKey(P::usUnits));
        // A key without a default has to stay distinguishable from an empty one: the object and
        // the colour are invalid and the string is null.
        QVERIFY(!d.objectForKey(P::tankVolume).isValid());
        QVERIFY(d.stringForKey(P::tankVolume).isNull());
        QVERIFY(!d.colorForKey(P::foreignColor).isValid());
        QCOMPARE(d.stringForKey(P::colouredText), QStringLiteral(""));
        // QString treats null and empty as equal, so the comparison above cannot tell them apart.
        // This line proves that an empty text is registered.
        QVERIFY(!d.stringForKey(P::colouredText).isNull());
    }

    void listKeysReadAsEmptyListsButTheBag()
    {
        Defaults &d = Defaults::standard();
        for (ReferenceList *list : ReferenceLists::all()) {
            // The activities list is exempt from the empty check, and the end of the test expects
            // it not to be loaded at startup.
            QVERIFY2(list->count() == 0 || list == &ReferenceLists::tableauDesActivites(),
                     qPrintable(list->key()));
            if (list->key() == P::sacDePlongee)
                QVERIFY2(!d.objectForKey(list->key()).isValid(), "the bag's key has no default");
            else
                QVERIFY2(d.objectForKey(list->key()).isValid(), qPrintable(list->key()));
        }
        // The bag counts as loaded although its key has no value, so a missing key must not be
        // taken for a list that was never loaded.
        QVERIFY(ReferenceLists::sacDePlongee().isLoaded());
        QVERIFY(!ReferenceLists::tableauDesActivites().isLoaded());
    }

    void registeredColoursReadBackBeforeAnySave_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("depth color: blue") << QString(P::depthColor) << QColor::fromRgbF(0, 0, 1);
        QTest::newRow("plot color: blue") << QString(P::plotColor) << QColor::fromRgbF(0, 0, 1);
        QTest::newRow("fill color: red") << QString(P::fillColor) << QColor::fromRgbF(1, 0, 0);
        QTest::newRow("background color: grey") << QString(P::backgroundColor)
                                                << QColor::fromRgbF(0.5, 0.5, 0.5);
    }
    void registeredColoursReadBackBeforeAnySave()
    {
        QFETCH(QString, key);
        QFETCH(QColor, expected);
        // The registered value is the one colour archive that saved values and readers use.
        const std::optional<QColor> colour = colorFromArchive(Defaults::standard().dataForKey(key));
        // Returns from the test on failure, so the optional is not dereferenced below when the
        // archive cannot be read.
        QVERIFY(colour.has_value());
        // rgba() compares 8 bits per channel, which hides tiny rounding differences in a value
        // such as the 0.5 grey.
        QCOMPARE(colour->rgba(), expected.rgba());
        QCOMPARE(Defaults::standard().colorForKey(key).rgba(), expected.rgba());
    }

    void registeredValuesAreNeverWritten()
    {
        // Adds one stored value, so that the reload has something to keep while the registered
        // layer disappears.
        ReferenceLists::tableauDesSites().addEntry(QStringLiteral("Cap"));
        // A new launch sees only what was stored: the registered layer is gone.
        Defaults::reloadForTesting();
        // init() does not run again after the reload, so a value found here could only have been
        // written to the store.
        QVERIFY(!Defaults::standard().hasValue(P::stopInterval));
        QVERIFY(!Defaults::standard().hasValue(P::lieux));
        QCOMPARE(Defaults::standard().stringArrayForKey(P::sites), QStringList{"Cap"});
    }

    void storedValueWinsOverRegistered()
    {
        // Stores 6 over the registered 3. Reading it as an integer also shows that stored texts
        // are converted in the same way.
        Defaults::standard().setObject(P::stopInterval, QStringLiteral("6"));
        QCOMPARE(Defaults::standard().integerForKey(P::stopInterval), 6);
    }

    // Pins the count and both ends of the list, so an added, removed or moved first or last key is
    // noticed. The last two checks cover a boolean and a text reset value.
    void windowKeysAreTheFortyNineInSaveOrder()
    {
        const QList<PreferenceEntry> &keys = PreferenceDefaults::windowKeys();
        QCOMPARE(keys.size(), 49);
        QCOMPARE(QString(keys.first().key), QStringLiteral("tank volume"));
        QCOMPARE(QString(keys.last().key), QStringLiteral("cell life"));
        QCOMPARE(PreferenceDefaults::resetValue(P::columnGaz).toBool(), false);
        QCOMPARE(PreferenceDefaults::resetValue(P::countryCode).toString(), QStringLiteral("FRA"));
    }
};

// No widget is created here, so the test runs without a GUI application and needs no display.
QTEST_GUILESS_MAIN(TestPreferenceDefaults)
#include "tst_PreferenceDefaults.moc"
