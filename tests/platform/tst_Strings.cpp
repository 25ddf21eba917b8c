// String tables: one table from several files, fallbacks, the record of keys with no entry, and a
// check that every compiled-in table file is well formed.
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Checks string lookup against small JSON files written to a temporary directory, then the record
// of failed lookups, then the table files compiled into the program. The extra directory and the
// list of missing keys are static state shared by the tests, so cleanup() takes the directory away
// after each one and the missing-key test clears the list before and after its own lookups. The
// last test bypasses Strings and parses the resource files itself.
class TestStrings : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Strings::setExtraDirectoryForTesting({}); }

    void mergesEveryFileOfATable();
    void recordsKeysWithNoEntry();
    void compiledInTablesAreWellFormed();

private:
    static void write(const QDir &dir, const QString &name, const QByteArray &json)
    {
        QFile f(dir.filePath(name));
        // QVERIFY returns from this helper only: a failed open is recorded as a failure, but the
        // calling test carries on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when f goes out of scope, before the table is read.
        f.write(json);
    }
};

void TestStrings::mergesEveryFileOfATable()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir dir(tmp.path());
    // "Both" is also in Tst.shell.json below; the file read first wins, and the second entry only
    // brings a warning.
    write(dir, u"Tst.json"_qs, R"({"Cancel": "Cancel", "Both": "from whole"})");
    write(dir, u"Tst.shell.json"_qs, R"({"Add item to ComboBox": "Add it?", "Both": "from part",
                                          "\r\rDepth : ": "\r\rDepth : "})");
    write(dir, u"Tst.calculators.json"_qs, R"({"MOD": "MOD", "Number": 3})");
    write(dir, u"TstOther.json"_qs, R"({"Other": "not in Tst"})");
    // A name with two parts before the extension belongs to no table, so "Nested" must not be
    // found.
    write(dir, u"Tst.a.b.json"_qs, R"({"Nested": "no table"})");
    // Cut off on purpose: one unreadable file must not cost the table its other files.
    write(dir, u"Tst.broken.json"_qs, R"({"Broken": )");
    // Expected warnings have to be announced before the files are loaded, and one that never comes
    // fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"defines .*Both.* twice"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Number.*is not text"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Tst.broken.json.*not a JSON object"_qs));
    Strings::setExtraDirectoryForTesting(tmp.path());

    const QString err = u"error !"_qs;
    QCOMPARE(Strings::localized(u"Cancel"_qs, u"Tst"_qs, err), u"Cancel"_qs);
    QCOMPARE(Strings::localized(u"Add item to ComboBox"_qs, u"Tst"_qs, err), u"Add it?"_qs);
    QCOMPARE(Strings::localized(u"MOD"_qs, u"Tst"_qs, err), u"MOD"_qs);
    QCOMPARE(Strings::localized(u"\r\rDepth : "_qs, u"Tst"_qs, err), u"\r\rDepth : "_qs);
    // Files are read in name order: "Tst.calculators" < "Tst.json" < "Tst.shell".
    QCOMPARE(Strings::localized(u"Both"_qs, u"Tst"_qs, err), u"from whole"_qs);
    // An entry that is not text counts as absent, so the caller's fallback comes back.
    QCOMPARE(Strings::localized(u"Number"_qs, u"Tst"_qs, err), err);
    QCOMPARE(Strings::localized(u"Other"_qs, u"Tst"_qs, err), err);
    QCOMPARE(Strings::localized(u"Nested"_qs, u"Tst"_qs, err), err);
    // TstOther is a table of its own, although its name begins with "Tst".
    QCOMPARE(Strings::localized(u"Other"_qs, u"TstOther"_qs, err), u"not in Tst"_qs);
    QCOMPARE(Strings::localized("Cancel", "Tst", "error !"), u"Cancel"_qs);
    // Keys are exact: case and spaces matter.
    QCOMPARE(Strings::localized(u"cancel"_qs, u"Tst"_qs, u"N/A"_qs), u"N/A"_qs);
}

void TestStrings::recordsKeysWithNoEntry()
{
    Strings::clearMissingLookups();
    Strings::localized(u"no such key"_qs, u"Main"_qs, u"error !"_qs);
    // The same key in the same table is recorded once however often it is asked for; the same key
    // in another table is a separate record.
    Strings::localized(u"no such key"_qs, u"Main"_qs, u"error !"_qs);
    Strings::localized(u"no such key"_qs, u"NoSuchTable"_qs, u"N/A"_qs);
    using Lookup = QPair<QString, QString>;
    QCOMPARE(Strings::missingLookups(),
             (QList<Lookup>{{u"Main"_qs, u"no such key"_qs}, {u"NoSuchTable"_qs, u"no such key"_qs}}));
    Strings::clearMissingLookups();
    QVERIFY(Strings::missingLookups().isEmpty());
}

void TestStrings::compiledInTablesAreWellFormed()
{
    // Catches a table file that would silently fall back to "error !" everywhere.
    const QDir dir(u":/strings"_qs);
    // One optional part is allowed after the table name, and only that part may contain a hyphen:
    // "Main.tool-bar.json" passes, "Main.a.b.json" does not.
    const QRegularExpression name(u"^[A-Za-z0-9_]+(\\.[A-Za-z0-9_-]+)?\\.json$"_qs);
    // With no compiled-in tables the loop does not run and the test passes.
    for (const QString &file : dir.entryList(QDir::Files)) {
        QVERIFY2(name.match(file).hasMatch(), qPrintable(file + u": name is not T.json or T.part.json"_qs));
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
        // isObject() is false both for text that does not parse and for valid JSON of another
        // kind, such as an array.
        QVERIFY2(doc.isObject(), qPrintable(file + u": "_qs + error.errorString()));
        const QJsonObject o = doc.object();
        for (auto it = o.begin(); it != o.end(); ++it)
            QVERIFY2(it.value().isString(), qPrintable(file + u": "_qs + it.key() + u" is not text"_qs));
    }
}

QTEST_GUILESS_MAIN(TestStrings)
#include "tst_Strings.moc"
