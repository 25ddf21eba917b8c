// The opacity readers of the profile and the chart: a stored value out of range or no number cannot break a drawing.
#include "platform/Defaults.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"
#include "settings/PreferenceReaders.h"

#include <QTest>

#include <limits>

namespace P = PreferenceKeys;

// Runs each stored value through the opacity reader for both alpha keys, and expects a result from
// 0 to 1. Qt calls init before every data row, so a value saved by one row cannot reach the next.
class TestPreferenceReaders : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Defaults::resetForTesting();
        PreferenceDefaults::registerDefaults();
    }

    void opacityIsClampedAndNeverNaN_data()
    {
        QTest::addColumn<QVariant>("stored");   // invalid: nothing stored
        QTest::addColumn<double>("expected");
        QTest::newRow("registered text \"0.5\"") << QVariant() << 0.5;
        QTest::newRow("saved decimal") << QVariant(0.2) << 0.2;
        QTest::newRow("saved integer 1") << QVariant(qint64(1)) << 1.0;
        QTest::newRow("above 1") << QVariant(1.5) << 1.0;
        // Text is parsed as a plain number, not a percentage: "40" becomes 40 and is cut to 1.0,
        // not read as 0.4.
        QTest::newRow("percent typed as 40") << QVariant(QStringLiteral("40")) << 1.0;
        QTest::newRow("negative") << QVariant(-0.3) << 0.0;
        QTest::newRow("text that is no number") << QVariant(QStringLiteral("half")) << 0.0;
        // NaN compares false with both bounds, so a simple range check could let it through; 0.0
        // is expected.
        QTest::newRow("nan text") << QVariant(QStringLiteral("nan")) << 0.0;
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << 1.0;
    }
    void opacityIsClampedAndNeverNaN()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        for (QLatin1String key : {P::alphaBackgroundColor, P::alphaFillColor}) {
            // The first row stores nothing, which leaves the registered default to supply 0.5.
            if (stored.isValid())
                Defaults::standard().setObject(key, stored);
            QCOMPARE(PreferenceReaders::opacity(key), expected);
        }
    }
};

QTEST_MAIN(TestPreferenceReaders)
#include "tst_PreferenceReaders.moc"
