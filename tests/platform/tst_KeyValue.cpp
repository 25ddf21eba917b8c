// Field access by name: typed reads and writes, the platform's reading of typed-in text, and
// the compare: order that sorting relies on.
#include "platform/KeyValue.h"
#include "platform/support/NoteDocument.h"

#include <QTest>

#include <cmath>
#include <limits>

// Reads and writes a Note's members through the table from noteKeys(), and orders and prints loose
// values by their ValueKind. setValue takes a QVariant and fits it to the member's type, so the
// tests look at what is stored afterwards and not at what went in. The compare and text tests need
// no record and pass value and kind straight to KeyValueCoding.
class TestKeyValue : public QObject {
    Q_OBJECT
private slots:
    void readsAndWritesByName()
    {
        const KeyValue<Note> &keys = noteKeys();
        // The lists are compared in order, so the keys must also come back in this sequence.
        QCOMPARE(keys.keys(), (QStringList{"title", "priority", "weight", "when"}));
        QCOMPARE(keys.field(QStringLiteral("priority"))->kind, ValueKind::Integer);
        QCOMPARE(keys.field(QStringLiteral("when"))->kind, ValueKind::Date);
        Note n;
        QVERIFY(keys.setValue(n, QStringLiteral("title"), QStringLiteral("Épave")));
        QVERIFY(keys.setValue(n, QStringLiteral("priority"), 4));
        QCOMPARE(keys.value(n, QStringLiteral("title")).toString(), QStringLiteral("Épave"));
        QCOMPARE(n.priority, 4);
        // An unknown key is answered, not fatal: reading gives an invalid QVariant and writing
        // gives false.
        QVERIFY(!keys.value(n, QStringLiteral("nope")).isValid());
        QVERIFY(!keys.setValue(n, QStringLiteral("nope"), 1));
    }

    void typedTextAndOutOfRangeValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("numeric prefix") << "priority" << QVariant("12abc") << QVariant(12);
        QTest::newRow("no number reads 0") << "priority" << QVariant("abc") << QVariant(0);
        // 2^40 cut to its low 32 bits would be 0, so this row tells clamping from plain narrowing.
        QTest::newRow("past 32 bits saturates") << "priority" << QVariant(qint64(1) << 40)
                                                << QVariant(std::numeric_limits<qint32>::max());
        // Casting a double outside the integer's range is undefined in C++, so the clamp has to
        // come before the cast.
        QTest::newRow("huge double saturates") << "priority" << QVariant(-1e300)
                                               << QVariant(std::numeric_limits<qint32>::min());
        // NaN compares false with both limits, so a range check alone would let it through to the
        // cast.
        QTest::newRow("NaN is 0, not undefined") << "priority" << QVariant(std::nan("")) << QVariant(0);
        QTest::newRow("double from text") << "weight" << QVariant(" 3.5 kg") << QVariant(3.5);
        QTest::newRow("absent text stays absent") << "title" << QVariant() << QVariant(QString());
    }
    void typedTextAndOutOfRangeValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, input);
        QFETCH(QVariant, stored);
        Note n;
        // Gives the title a text to lose, so the absent row proves that the write replaced it.
        n.title = QStringLiteral("was");
        QVERIFY(noteKeys().setValue(n, key, input));
        const QVariant got = noteKeys().value(n, key);
        // QString's comparison treats null and empty as equal, so the title is asked for null
        // directly. The other rows compare as double, which holds each 32-bit integer exactly.
        if (key == QLatin1String("title"))
            QVERIFY(got.toString().isNull());
        else
            QCOMPARE(got.toDouble(), stored.toDouble());
    }

    void compareOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<int>("sign");
        // As text, "10" would come before "9".
        QTest::newRow("numbers by value, not text") << int(ValueKind::Integer) << QVariant(9) << QVariant(10) << -1;
        // Z is U+005A and a is U+0061, so the capital comes first by code; a dictionary order
        // would put abri first.
        QTest::newRow("text is literal: capitals first") << int(ValueKind::String) << QVariant("Zèbre")
                                                         << QVariant("abri") << -1;
        // QString() and "" are equal to QString's own operators, so the order has to look at null
        // separately.
        QTest::newRow("absent before empty") << int(ValueKind::String) << QVariant(QString()) << QVariant("") << -1;
        QTest::newRow("equal text") << int(ValueKind::String) << QVariant("x") << QVariant("x") << 0;
        QTest::newRow("dates in time order")
            << int(ValueKind::Date) << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 0), Qt::UTC))
            << QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)) << -1;
        // 1900 lies before 1970 and counts as negative time, so a missing date treated as 0 would
        // wrongly sort after it.
        QTest::newRow("no date first") << int(ValueKind::Date) << QVariant(QDateTime())
                                       << QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC)) << -1;
        // By operator < a NaN is neither before nor after a number, which would leave a sort
        // without a consistent order; a fixed place at the end gives it one.
        QTest::newRow("NaN after numbers") << int(ValueKind::Double) << QVariant(std::nan("")) << QVariant(1e9)
                                           << 1;
    }
    void compareOrder()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(int, sign);
        const int c = KeyValueCoding::compareValues(a, b, ValueKind(kind));
        // Reduced to -1, 0 or 1, since only the sign counts. The swapped call must give the
        // opposite sign, as sorting requires.
        QCOMPARE((c > 0) - (c < 0), sign);
        const int r = KeyValueCoding::compareValues(b, a, ValueKind(kind));
        QCOMPARE((r > 0) - (r < 0), -sign);
    }

    void textOfNumbers()
    {
        // The Float kind matters: 0.1f widened to double would print as 0.10000000149011612.
        QCOMPARE(KeyValueCoding::textOf(QVariant(0.1f), ValueKind::Float), QStringLiteral("0.1"));
        QCOMPARE(KeyValueCoding::textOf(QVariant(30.0), ValueKind::Double), QStringLiteral("30"));
        QCOMPARE(KeyValueCoding::textOf(QVariant(-7), ValueKind::Integer), QStringLiteral("-7"));
    }
};

QTEST_GUILESS_MAIN(TestKeyValue)
#include "tst_KeyValue.moc"
