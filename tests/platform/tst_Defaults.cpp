// The user's defaults: the platform's coercions, registered against stored values, kinds that
// survive a relaunch, and a store that never loses what it held.
#include "platform/Defaults.h"

#include "platform/Alert.h"
#include "platform/archive/StoredColor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QTest>

#include <cmath>
#include <limits>

// Exercises the settings store through its one shared object: each test starts from the store that
// init() has reset, writes or registers values, and reads them back through the typed getters.
// reloadForTesting() plays the part of a relaunch, dropping registered values and reading the
// saved ones from the file again, while references taken before it stay in use. Some tests write
// or parse the JSON by hand, so they also pin its layout: a "values" object in which every entry
// wraps its value in an object named after the value's kind.
class TestDefaults : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees keys or alerts of the one before. changesReachTheDiskAfterTheEvent() depends on the
    // reset leaving no store file, and entryOfAnotherKindIsDroppedAlone() on the empty alert
    // history.
    void init()
    {
        Defaults::resetForTesting();
        Alert::clearHistory();
    }
    void cleanupTestCase() { Defaults::resetForTesting(); }

    void storeLivesWhereTheEnvironmentSays();
    void coercions_data();
    void coercions();
    void absentReadsAsEmpty();
    void storedWinsOverRegistered();
    void registeredValuesAreNeverWritten();
    void kindsSurviveARelaunch();
    void listsOfTextOnly();
    void unsupportedValuesAreRefused();
    void entryOfAnotherKindIsDroppedAlone_data();
    void entryOfAnotherKindIsDroppedAlone();
    void removeFallsBackToRegistered();
    void colorsAreArchivedData();
    void changesReachTheDiskAfterTheEvent();
    void unwritableStoreKeepsChangesPending();
    void anotherLumaresChangesAreKept();
};

void TestDefaults::storeLivesWhereTheEnvironmentSays()
{
    const QString dir = qEnvironmentVariable("LUMARE_DEFAULTS_DIR");
    // An empty variable has to be ruled out first: every path starts with the empty string, so the
    // next check would pass for a store anywhere on the disk.
    QVERIFY2(!dir.isEmpty(), "tests must run with LUMARE_DEFAULTS_DIR set");
    QVERIFY(Defaults::standard().storePath().startsWith(dir));
    Defaults::standard().setBool(u"us units"_qs, true);
    QVERIFY(Defaults::standard().synchronize());
    QVERIFY(QFile::exists(Defaults::standard().storePath()));
}

void TestDefaults::coercions_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<qint64>("asInteger");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<QString>("asString");
    QTest::newRow("bool on") << QVariant(true) << true << qint64(1) << 1.0 << "1";
    QTest::newRow("bool off") << QVariant(false) << false << qint64(0) << 0.0 << "0";
    QTest::newRow("integer") << QVariant(230) << true << qint64(230) << 230.0 << "230";
    QTest::newRow("integer zero") << QVariant(0) << false << qint64(0) << 0.0 << "0";
    // A number is true as soon as it is not zero, and its integer is cut towards zero: 2.9 gives
    // 2.
    QTest::newRow("double truncates") << QVariant(2.9) << true << qint64(2) << 2.9 << "2.9";
    // The boolean is decided on the double itself and not on the truncated integer: -0.5 is true
    // although it reads as the integer 0.
    QTest::newRow("negative double truncates to zero") << QVariant(-0.5) << true << qint64(0) << -0.5 << "-0.5";
    // Text has a rule of its own for booleans: "0.5" is false here, while the double -0.5 above is
    // true and the text "3" below is true.
    QTest::newRow("text 0.5 (registered alpha)") << QVariant(u"0.5"_qs) << false << qint64(0) << 0.5 << "0.5";
    QTest::newRow("text 3 (stop interval)") << QVariant(u"3"_qs) << true << qint64(3) << 3.0 << "3";
    QTest::newRow("text YES") << QVariant(u"YES"_qs) << true << qint64(0) << 0.0 << "YES";
    QTest::newRow("text true") << QVariant(u"true"_qs) << true << qint64(0) << 0.0 << "true";
    QTest::newRow("text Y") << QVariant(u"Y"_qs) << true << qint64(0) << 0.0 << "Y";
    QTest::newRow("text NO") << QVariant(u"NO"_qs) << false << qint64(0) << 0.0 << "NO";
    // Leading blanks are skipped and the number ends at the first character that cannot belong to
    // it, giving 12.5 and then 12. The string getter hands back the text with its blank and its
    // unit.
    QTest::newRow("text with units") << QVariant(u" 12.5 kg"_qs) << true << qint64(12) << 12.5 << " 12.5 kg";
    QTest::newRow("empty text") << QVariant(u""_qs) << false << qint64(0) << 0.0 << "";
    // 1e300 lies far outside the range of qint64, where a plain C++ conversion has no defined
    // result, so the largest integer is expected instead.
    QTest::newRow("huge double saturates") << QVariant(1e300) << true << std::numeric_limits<qint64>::max() << 1e300 << "1e+300";
    // NaN is not equal to zero and so counts as true, but it has no integer value, hence the 0.
    // QCOMPARE takes two NaN doubles as equal, without which this row could not pass.
    QTest::newRow("nan reads as 0") << QVariant(std::nan("")) << true << qint64(0) << std::nan("") << "nan";
    // The expected string is null, unlike the "" of the empty text row: a kind that cannot be
    // shown as text gives no text at all, and not an empty one.
    QTest::newRow("list is no number") << QVariant(QStringList{u"1"_qs}) << false << qint64(0) << 0.0 << QString();
    QTest::newRow("data is no text") << QVariant(QByteArray("1")) << false << qint64(0) << 0.0 << QString();
}

void TestDefaults::coercions()
{
    QFETCH(QVariant, value);
    QFETCH(bool, asBool);
    QFETCH(qint64, asInteger);
    QFETCH(double, asDouble);
    QFETCH(QString, asString);
    // The same answers whether the value was registered or stored.
    for (bool stored : {false, true}) {
        // Without this reset the second pass would still find the value registered by the first,
        // and a setObject() that stored nothing would go unnoticed.
        Defaults::resetForTesting();
        Defaults &d = Defaults::standard();
        const QString key = u"key with spaces"_qs;
        if (stored)
            d.setObject(key, value);
        else
            d.registerDefaults({{key, value}});
        QCOMPARE(d.boolForKey(key), asBool);
        QCOMPARE(d.integerForKey(key), asInteger);
        QCOMPARE(d.doubleForKey(key), asDouble);
        // The expectation is narrowed in the same way as the result: 2.9 as a float is not the
        // double 2.9, so comparing with asDouble itself would fail.
        QCOMPARE(d.floatForKey(key), float(asDouble));
        QCOMPARE(d.stringForKey(key), asString);
        // QCOMPARE takes a null and an empty QString as equal, so the line above cannot tell "no
        // text" from "empty text"; this one does.
        QCOMPARE(d.stringForKey(key).isNull(), asString.isNull());
    }
}

void TestDefaults::absentReadsAsEmpty()
{
    Defaults &d = Defaults::standard();
    const QString key = u"tank volume"_qs;
    // An invalid QVariant stands for "no value". The typed getters below fall back to false, zero
    // or empty, so a caller that must tell an absent key from a stored zero has to ask here or
    // through hasValue().
    QVERIFY(!d.objectForKey(key).isValid());
    QVERIFY(!d.hasValue(key));
    QCOMPARE(d.boolForKey(key), false);
    QCOMPARE(d.integerForKey(key), qint64(0));
    QCOMPARE(d.doubleForKey(key), 0.0);
    QVERIFY(d.stringForKey(key).isNull());
    QVERIFY(d.arrayForKey(key).isEmpty());
    QVERIFY(d.stringArrayForKey(key).isEmpty());
    QVERIFY(d.dataForKey(key).isNull());
    QVERIFY(d.dictionaryForKey(key).isEmpty());
    QVERIFY(!d.colorForKey(key).isValid());
}

void TestDefaults::storedWinsOverRegistered()
{
    Defaults &d = Defaults::standard();
    d.registerDefaults({{u"stop interval"_qs, u"3"_qs}, {u"display units"_qs, true}});
    QCOMPARE(d.integerForKey(u"stop interval"_qs), qint64(3));
    d.setInteger(u"stop interval"_qs, 6);
    // A stored false must win over a registered true: it is a value of its own and may not be
    // mistaken for an absent key.
    d.setBool(u"display units"_qs, false);
    QCOMPARE(d.integerForKey(u"stop interval"_qs), qint64(6));
    QCOMPARE(d.boolForKey(u"display units"_qs), false);
    // A later registration does not hide what the user saved.
    d.registerDefaults({{u"stop interval"_qs, u"9"_qs}});
    QCOMPARE(d.integerForKey(u"stop interval"_qs), qint64(6));
}

void TestDefaults::registeredValuesAreNeverWritten()
{
    Defaults &d = Defaults::standard();
    d.registerDefaults({{u"lieux"_qs, QStringList()}, {u"fill plot"_qs, true}});
    d.setString(u"country code"_qs, u"FRA"_qs);
    QVERIFY(d.synchronize());
    QFile file(d.storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The saved key is looked for first: if the file were empty or the write had gone elsewhere,
    // the two negative checks below would pass without proving anything.
    QVERIFY(text.contains("country code"));
    QVERIFY(!text.contains("lieux"));
    QVERIFY(!text.contains("fill plot"));

    // The reload forgets registrations, so nothing answers any longer for the key that was
    // registered but not saved, while the saved one comes back from the file.
    Defaults::reloadForTesting();
    QVERIFY(!d.hasValue(u"fill plot"_qs));
    QCOMPARE(d.stringForKey(u"country code"_qs), u"FRA"_qs);
}

void TestDefaults::kindsSurviveARelaunch()
{
    Defaults &d = Defaults::standard();
    // The 123 milliseconds at the end make the final comparison fail if the store keeps dates in
    // whole seconds.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123);
    const QVariantMap totals{{u"dives"_qs, 120}, {u"hours"_qs, 87.5}, {u"label"_qs, u"1"_qs}};
    d.setBool(u"bool"_qs, true);
    // The largest qint64, 2^63 - 1, has no exact double, so a store that passed integers through a
    // double would bring back another number.
    d.setInteger(u"integer"_qs, std::numeric_limits<qint64>::max());
    d.setDouble(u"double"_qs, 0.1);
    // JSON has no notation for NaN or for an infinity, so these two need a form of their own in
    // the file to come back as doubles.
    d.setDouble(u"nan"_qs, std::nan(""));
    d.setDouble(u"infinity"_qs, -std::numeric_limits<double>::infinity());
    d.setString(u"text one"_qs, u"1"_qs);
    d.setString(u"empty text"_qs, QString());
    // The length is given because the first byte is zero and would otherwise end the array at
    // once. 0xFF cannot occur in UTF-8, so the bytes cannot be kept as plain text either.
    d.setData(u"data"_qs, QByteArray("\x00\x01\xff", 3));
    // The null text at the end must keep its place in the list; it comes back as an empty text, so
    // the list still has three elements.
    d.setStringArray(u"list"_qs, {u"Marseille"_qs, u"Île d'Yeu"_qs, QString()});
    d.setStringArray(u"empty list"_qs, {});
    d.setDictionary(u"statistics values"_qs, totals);
    d.setObject(u"date"_qs, when);

    // There has been no synchronize() so far, so the reload itself has to carry the pending
    // changes over.
    Defaults::reloadForTesting();
    // The kind is checked as well as the value, because the getters coerce: boolForKey() would
    // answer true for a stored integer 1 or the text "1" just the same.
    QCOMPARE(d.objectForKey(u"bool"_qs).typeId(), int(QMetaType::Bool));
    QCOMPARE(d.integerForKey(u"integer"_qs), std::numeric_limits<qint64>::max());
    QCOMPARE(d.objectForKey(u"double"_qs).typeId(), int(QMetaType::Double));
    QCOMPARE(d.doubleForKey(u"double"_qs), 0.1);
    QVERIFY(std::isnan(d.doubleForKey(u"nan"_qs)));
    QCOMPARE(d.doubleForKey(u"infinity"_qs), -std::numeric_limits<double>::infinity());
    QCOMPARE(d.objectForKey(u"text one"_qs).typeId(), int(QMetaType::QString));
    QCOMPARE(d.stringForKey(u"text one"_qs), u"1"_qs);
    // The null QString saved above counts as a present, empty text. Without hasValue() a lost key
    // would look the same, since it reads as empty too.
    QVERIFY(d.hasValue(u"empty text"_qs));
    QCOMPARE(d.stringForKey(u"empty text"_qs), u""_qs);
    QCOMPARE(d.dataForKey(u"data"_qs), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(d.stringArrayForKey(u"list"_qs), (QStringList{u"Marseille"_qs, u"Île d'Yeu"_qs, u""_qs}));
    QVERIFY(d.hasValue(u"empty list"_qs));
    QVERIFY(d.stringArrayForKey(u"empty list"_qs).isEmpty());
    const QVariantMap back = d.dictionaryForKey(u"statistics values"_qs);
    QCOMPARE(back.value(u"dives"_qs).toLongLong(), 120);
    QCOMPARE(back.value(u"hours"_qs).toDouble(), 87.5);
    QCOMPARE(back.value(u"label"_qs).typeId(), int(QMetaType::QString));
    QCOMPARE(d.objectForKey(u"date"_qs).toDateTime(), when);
}

void TestDefaults::listsOfTextOnly()
{
    Defaults &d = Defaults::standard();
    d.setObject(u"mixed"_qs, QVariantList{u"a"_qs, 2});
    QCOMPARE(d.arrayForKey(u"mixed"_qs).size(), 2);
    // One element that is not text empties the whole answer: leaving out just the 2 would hand the
    // caller a shortened list with no sign of it.
    QVERIFY(d.stringArrayForKey(u"mixed"_qs).isEmpty());
    d.setString(u"text"_qs, u"a"_qs);
    // A single text is not wrapped into a list of one element.
    QVERIFY(d.arrayForKey(u"text"_qs).isEmpty());
}

void TestDefaults::unsupportedValuesAreRefused()
{
    Defaults &d = Defaults::standard();
    d.setInteger(u"kept"_qs, 1);
    // The warning has to be announced before the call that causes it, and the test fails if it
    // does not come. The refused write must leave the old 1 in place and not remove the key.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot store"_qs));
    d.setObject(u"kept"_qs, QPoint(1, 2));
    QCOMPARE(d.integerForKey(u"kept"_qs), qint64(1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot store"_qs));
    // A value that cannot be stored makes the whole list be refused when it is set. This differs
    // from reading a file, where one bad list element is dropped and its neighbours stay.
    d.setObject(u"nested"_qs, QVariantList{QVariant(QPoint(1, 2))});
    QVERIFY(!d.hasValue(u"nested"_qs));
}

void TestDefaults::entryOfAnotherKindIsDroppedAlone_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QVariant>("kept");   // invalid: the whole entry goes
    // The kind named in the file must match the JSON type beside it: "YES" would coerce to true
    // through boolForKey(), but it is not accepted as a stored boolean.
    QTest::newRow("boolean holding text") << QByteArray(R"({"bool": "YES"})") << QVariant();
    QTest::newRow("integer holding text") << QByteArray(R"({"integer": "15"})") << QVariant();
    QTest::newRow("two kinds at once") << QByteArray(R"({"text": "a", "integer": 1})") << QVariant();
    QTest::newRow("unknown kind") << QByteArray(R"({"colour": "blue"})") << QVariant();
    // Here the damage is confined to one element: the 7 is not text and goes, and the other two
    // close up to ["Cassis", "Nice"].
    QTest::newRow("one element of a list") << QByteArray(R"({"list": [{"text": "Cassis"}, {"text": 7}, {"text": "Nice"}]})")
                                           << QVariant(QVariantList{u"Cassis"_qs, u"Nice"_qs});
    // The text sits inside 70 lists. The expected value starts as one empty list and is wrapped 64
    // times, which makes 65 lists with the innermost empty: the five lists below it and the text
    // are dropped.
    QByteArray deep = R"({"text": "bottom"})";
    for (int i = 0; i < 70; ++i)
        deep = R"({"list": [)" + deep + "]}";
    // The lists down to the reader's depth stay; what lies below it goes.
    QVariant kept = QVariantList{};
    for (int i = 0; i < 64; ++i)
        kept = QVariantList{kept};
    QTest::newRow("nested past the reader's depth") << deep << kept;
}

void TestDefaults::entryOfAnotherKindIsDroppedAlone()
{
    QFETCH(QByteArray, entry);
    QFETCH(QVariant, kept);
    QFile file(Defaults::standard().storePath());
    // Nothing has been saved since the reset, so the folder of the store may not exist yet.
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The row's JSON goes in unescaped between two sound entries, so a reader that stopped at the
    // damage would lose the one after it, and one that threw the file away would lose both.
    file.write(R"({"format": "lumare-defaults", "version": 1, "values": {"country code": {"text": "FRA"},
               "damaged": )" + entry + R"(, "stop interval": {"text": "3"}}})");
    file.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Defaults: dropped .*damaged"_qs));
    Defaults::reloadForTesting();
    Defaults &d = Defaults::standard();
    QCOMPARE(d.stringForKey(u"country code"_qs), u"FRA"_qs);
    // Reading a value as another kind is no damage: the text "3" still reads as the number 3.
    QCOMPARE(d.integerForKey(u"stop interval"_qs), qint64(3));
    // For the rows without a kept part this compares two invalid variants, meaning that the key
    // reads as absent.
    QCOMPARE(d.objectForKey(u"damaged"_qs), kept);
    QVERIFY(Alert::history().isEmpty());   // one lost entry is a warning, not a window
}

void TestDefaults::removeFallsBackToRegistered()
{
    Defaults &d = Defaults::standard();
    d.registerDefaults({{u"alpha fill color"_qs, u"0.5"_qs}});
    d.setDouble(u"alpha fill color"_qs, 0.4);
    // The stored 0.4 hid the registered 0.5; removing it uncovers the registered value again
    // instead of leaving the key empty.
    d.removeObjectForKey(u"alpha fill color"_qs);
    QCOMPARE(d.doubleForKey(u"alpha fill color"_qs), 0.5);
    // Setting an invalid QVariant stores nothing under the key, so the registered 0.5 goes on
    // answering.
    d.setObject(u"alpha fill color"_qs, QVariant());
    QCOMPARE(d.doubleForKey(u"alpha fill color"_qs), 0.5);
    Defaults::reloadForTesting();
    // The registration is gone after the reload, so a 0.4 still present in the file would show up
    // here.
    QVERIFY(!d.hasValue(u"alpha fill color"_qs));
}

void TestDefaults::colorsAreArchivedData()
{
    Defaults &d = Defaults::standard();
    const QColor blue = QColor::fromRgbF(0, 0, 1);
    // 0.725 falls between two 8-bit steps (0.725 × 255 = 184.875), so a format that rounded
    // channels to 8 bits would bring back a different colour.
    const QColor foreign = QColor::fromRgbF(0.725f, 1, 0.674f);
    // Registered, saved and read values share one format: a registered blue reads back as blue.
    d.registerDefaults({{u"depth color"_qs, archivedColor(blue)}});
    QCOMPARE(d.colorForKey(u"depth color"_qs), blue);
    d.setColor(u"foreign color"_qs, foreign);
    QCOMPARE(d.dataForKey(u"foreign color"_qs), archivedColor(foreign));
    Defaults::reloadForTesting();
    QCOMPARE(d.colorForKey(u"foreign color"_qs), foreign);
    QVERIFY(!d.colorForKey(u"depth color"_qs).isValid());   // registered only for that run

    // Bytes that are no archived colour, and a colour of another kind of value, read as no colour.
    d.setData(u"broken"_qs, QByteArray("\x04\x0bstreamtyped\x81", 14));
    QVERIFY(!d.colorForKey(u"broken"_qs).isValid());
    d.setString(u"text"_qs, u"blue"_qs);
    QVERIFY(!d.colorForKey(u"text"_qs).isValid());
    // An invalid colour takes the entry away; it is not archived as a colour of its own.
    d.setColor(u"foreign color"_qs, QColor());
    QVERIFY(!d.hasValue(u"foreign color"_qs));
}

void TestDefaults::changesReachTheDiskAfterTheEvent()
{
    Defaults &d = Defaults::standard();
    const QString path = d.storePath();
    for (int i = 0; i < 49; ++i)
        d.setInteger(u"key %1"_qs.arg(i), i);
    // The event loop has not run since the first setter, so a write put off until then cannot have
    // happened. QTRY_VERIFY below runs the loop until the file appears.
    QVERIFY(!QFile::exists(path));   // one write for the whole batch, not 49
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value(u"values"_qs).toObject();
    // Finding all 49 in the file shows that the changes were gathered before the write and none
    // was left for a later one.
    QCOMPARE(values.size(), 49);
}

void TestDefaults::unwritableStoreKeepsChangesPending()
{
    Defaults &d = Defaults::standard();
    // A folder where the file should be: no write can succeed.
    QVERIFY(QDir().mkpath(d.storePath()));
    d.setBool(u"us units"_qs, true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Defaults: .*"_qs));
    QVERIFY(!d.synchronize());
    QVERIFY(!d.lastWriteSucceeded());
    QVERIFY(d.boolForKey(u"us units"_qs));   // still answered from memory
    QVERIFY(QDir().rmdir(d.storePath()));
    // No setter is called between the failed write and this one, so the value can reach the file
    // only if the failure left it marked as changed. The reload below then reads it from the disk.
    QVERIFY(d.synchronize());
    Defaults::reloadForTesting();
    QVERIFY(d.boolForKey(u"us units"_qs));
}

// A second Lumare (a file opened from the file manager starts one) writes the same store: each
// write keeps the other's changes and replaces only the keys changed here.
void TestDefaults::anotherLumaresChangesAreKept()
{
    Defaults &d = Defaults::standard();
    d.setStringArray(u"lieux"_qs, {u"Marseille"_qs});
    d.setBool(u"us units"_qs, true);
    d.setInteger(u"tank volume"_qs, 15);
    // This first write ends the changed state of the three keys. Without it "us units" would still
    // count as changed here, and the later write would put true back over the other program's
    // false.
    QVERIFY(d.synchronize());

    QFile file(d.storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject values = root.value(u"values"_qs).toObject();
    values[u"sites"_qs] = QJsonObject{{u"list"_qs, QJsonArray{QJsonObject{{u"text"_qs, u"Calanques"_qs}}}}};
    values[u"us units"_qs] = QJsonObject{{u"bool"_qs, false}};
    root[u"values"_qs] = values;
    // The file is emptied before writing, or the tail of a longer old text would be left behind
    // the new JSON.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(root).toJson());
    file.close();

    d.setStringArray(u"lieux"_qs, {u"Marseille"_qs, u"Nice"_qs});
    // A removal counts as a change too: the key is still in the file, and a merge that looked just
    // at the keys in memory would bring it back.
    d.removeObjectForKey(u"tank volume"_qs);
    QVERIFY(d.synchronize());
    // Read before any reload, so the write must also have taken the other program's new key into
    // memory.
    QCOMPARE(d.stringArrayForKey(u"sites"_qs), QStringList{u"Calanques"_qs});
    Defaults::reloadForTesting();
    QCOMPARE(d.stringArrayForKey(u"sites"_qs), QStringList{u"Calanques"_qs});
    QVERIFY(!d.boolForKey(u"us units"_qs));
    QCOMPARE(d.stringArrayForKey(u"lieux"_qs), (QStringList{u"Marseille"_qs, u"Nice"_qs}));
    QVERIFY(!d.hasValue(u"tank volume"_qs));
}

// The guiless main creates a QCoreApplication, which is enough here: the tests need an event loop
// for the delayed write, but no window.
QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_Defaults.moc"
