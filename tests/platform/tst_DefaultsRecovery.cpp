// A settings store that cannot be read or written: the last good copy answers for a damaged store,
// every damaged file is kept under a name of its own, and the user is told in a window.
#include "platform/Alert.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Harms the settings store in several ways, by damaged files, folders in place of files and a
// failing disk sync, then checks which values survive and what the user is told. A test saves
// known values, spoils the files directly, and reloads or saves inside answeringAlerts(), which
// clicks the message boxes away and collects their words. The store, the clock and the sync
// function are shared by the whole process, so init() and cleanup() put them back around each
// test. readFile() gives an empty array for a file that cannot be opened too, so its callers
// compare it with known bytes.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing check here returns from this helper and not from the calling test, though the test is
// still marked as failed. The file is closed on return, so a reload that follows sees all the
// bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Runs action, answering every message box it brings up with its first button from a zero-delay
// timer; gives back what each box said (its text, a line break, its informative text).
QStringList answeringAlerts(const std::function<void()> &action)
{
    QStringList shown;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            int onShow = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                onShow += qobject_cast<QMessageBox *>(w) && w->isVisible();
            if (onShow > 1)
                shown.append(u"a second alert over the first"_qs);
            shown.append(box->text() + u'\n' + box->informativeText());
            box->buttons().constFirst()->click();
        }
    });
    answer.start();
    action();
    // The store tells the user once the current event is done, by a posted call: one pass of the event loop
    // shows every notice, each answered inside its own alert's loop.
    QCoreApplication::processEvents();
    return shown;
}

QStringList setAsideCopies()
{
    const QDir dir = QFileInfo(Defaults::standard().storePath()).dir();
    // The sorting by name matters to secondFaultKeepsTheFirstCopy(), which expects the earlier
    // copy at the front.
    return dir.entryList({QStringLiteral("*.unreadable*")}, QDir::Files, QDir::Name);
}

} // namespace

class TestDefaultsRecovery : public QObject {
    Q_OBJECT
private:
    QString storePath() const { return Defaults::standard().storePath(); }
    // The settings a diver would hate to lose, saved once, so that a last good copy exists.
    void saveGoodStore()
    {
        Defaults &d = Defaults::standard();
        d.setString(u"country code"_qs, u"FRA"_qs);
        d.setBool(u"column gaz"_qs, true);
        d.setStringArray(u"lieux"_qs, {u"Cassis"_qs, u"Nice"_qs});
        QVERIFY(d.synchronize());
    }
    static void verifyGoodValues()
    {
        Defaults &d = Defaults::standard();
        QCOMPARE(d.stringForKey(u"country code"_qs), u"FRA"_qs);
        // A missing key reads as false, so true is the value that proves the setting was really
        // recovered.
        QCOMPARE(d.boolForKey(u"column gaz"_qs), true);
        QCOMPARE(d.stringArrayForKey(u"lieux"_qs), (QStringList{u"Cassis"_qs, u"Nice"_qs}));
    }

private slots:
    void init()
    {
        // rmdir() removes nothing but an empty folder and merely returns false for a file or a
        // missing path, so it can run before every test. The folder has to go before the reset, as
        // it stands where the store file belongs.
        QDir().rmdir(storePath());   // left by a run that stopped half way
        Defaults::resetForTesting();
        Alert::clearHistory();
        Clock::setFixedNow(QDateTime(QDate(2026, 12, 19), QTime(5, 0)));
    }
    void cleanup()
    {
        // A test that fails half way does not reach its own line for this, and the failing sync
        // would then spoil the writes of the tests after it.
        AtomicFile::setSyncFunctionForTesting(nullptr);
        Clock::setFixedNow({});
        QDir().rmdir(storePath());
        Defaults::resetForTesting();
    }

    void damagedStoreFallsBackToTheLastGood_data();
    void damagedStoreFallsBackToTheLastGood();
    void secondFaultKeepsTheFirstCopy();
    void bothCopiesDamagedResetsAndSaysSo();
    void unwritableStoreIsSaidOnce();
    void storeNeitherReadableNorWritableSaysBothInTurn();
    void failedDiskSyncIsAFailedSettingsSave();
    void storeThatIsAPipeIsNotWaitedOn();
};

void TestDefaultsRecovery::damagedStoreFallsBackToTheLastGood_data()
{
    // The rows carry a word and not the damaged bytes, since most of the damage is made from the
    // good store, which exists only once the test has saved it.
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short") << "cut";
    QTest::newRow("one bad byte") << "byte";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("mis-shaped: values in a list") << "shape";
    QTest::newRow("nested deeper than any reader goes") << "nested";
}

void TestDefaultsRecovery::damagedStoreFallsBackToTheLastGood()
{
    QFETCH(QString, damage);
    saveGoodStore();
    const QByteArray good = readFile(storePath());
    // "empty" has no branch below and keeps this empty array. The "shape" text is valid JSON with
    // a list where the values object belongs, and the "nested" brackets are balanced, so nothing
    // but their depth of 100000 is wrong.
    QByteArray damaged;
    if (damage == u"cut")
        damaged = good.left(good.size() / 2);
    else if (damage == u"byte")
        damaged = QByteArray(good).replace(good.indexOf(':'), 1, "\x01");
    else if (damage == u"shape")
        damaged = R"({"format": "lumare-defaults", "version": 1, "values": ["country code", "ESP"]})";
    else if (damage == u"nested")
        damaged = R"({"format": "lumare-defaults", "values": {"lieux": )" + QByteArray(100000, '[')
                  + QByteArray(100000, ']') + "}}";
    writeFile(storePath(), damaged);

    // Both warnings are expected: one for the damaged store, one for turning to the copy. Qt Test
    // fails the row if either of them does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable store"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"using the last good store"_qs));
    const QStringList shown = answeringAlerts([] { Defaults::reloadForTesting(); });
    verifyGoodValues();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(u"Your settings could not be read; the last good copy of them is used instead."_qs),
             qPrintable(shown[0]));
    const QStringList aside = setAsideCopies();
    QCOMPARE(aside.size(), 1);
    // The window must name the copy set aside, so that the user can find it; the next check shows
    // that it holds the damaged bytes unaltered.
    QVERIFY2(shown[0].contains(aside[0]), qPrintable(shown[0]));
    QCOMPARE(readFile(QFileInfo(storePath()).dir().filePath(aside[0])), damaged);

    // The recovered settings are written back: the next launch reads them without a word.
    const QStringList again = answeringAlerts([] { Defaults::reloadForTesting(); });
    QVERIFY(again.isEmpty());
    verifyGoodValues();
}

void TestDefaultsRecovery::secondFaultKeepsTheFirstCopy()
{
    saveGoodStore();
    const QByteArray good = readFile(storePath());
    // Both faults in the same second (the clock is fixed): the names must still differ.
    const QByteArray first = good.left(40);
    // Only the last two bytes are missing here, against all but 40 in the first, so the two copies
    // can be told apart by their content.
    const QByteArray second = good.left(good.size() - 2);
    // The second round needs the last good copy again, so recovering from the first fault must not
    // have spoiled it. Each fault also gets a window of its own.
    for (const QByteArray &damaged : {first, second}) {
        writeFile(storePath(), damaged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable store"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"using the last good store"_qs));
        QCOMPARE(answeringAlerts([] { Defaults::reloadForTesting(); }).size(), 1);
        verifyGoodValues();
    }
    const QStringList aside = setAsideCopies();
    QCOMPARE(aside.size(), 2);
    const QDir dir = QFileInfo(storePath()).dir();
    QCOMPARE(readFile(dir.filePath(aside[0])), first);
    QCOMPARE(readFile(dir.filePath(aside[1])), second);
}

void TestDefaultsRecovery::bothCopiesDamagedResetsAndSaysSo()
{
    saveGoodStore();
    const QString lastGood = QFileInfo(storePath()).dir().filePath(u"defaults.last-good.json"_qs);
    // The name of the copy is spelled out by hand, so its existence is checked: with a wrong name
    // the test would damage a file that nobody reads.
    QVERIFY(QFile::exists(lastGood));
    writeFile(storePath(), "{\"format\"");
    writeFile(lastGood, "garbage");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable store"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable last good store"_qs));
    const QStringList shown = answeringAlerts([] { Defaults::reloadForTesting(); });
    // Two files fail but one window comes, and it speaks of the defaults instead of the last good
    // copy.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(u"Your settings could not be read and are back to their defaults."_qs),
             qPrintable(shown[0]));
    QVERIFY(!Defaults::standard().hasValue(u"country code"_qs));
    // Neither damaged file is lost to the store written afresh.
    QCOMPARE(setAsideCopies().size(), 2);
}

void TestDefaultsRecovery::unwritableStoreIsSaidOnce()
{
    Defaults &d = Defaults::standard();
    // A folder where the file should be: no write can succeed.
    QVERIFY(QDir().mkpath(storePath()));
    const QStringList shown = answeringAlerts([&] {
        for (int i = 0; i < 3; ++i) {
            // Each call covers a single message, so it stands inside the loop: three failed writes
            // give three warnings in the log but one window.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Defaults: writing .* failed"_qs));
            d.setInteger(u"tank volume"_qs, 12 + i);
            QVERIFY(!d.synchronize());
        }
    });
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(u"Your settings could not be saved."_qs), qPrintable(shown[0]));
    QCOMPARE(d.integerForKey(u"tank volume"_qs), qint64(14));   // still answered from memory
    QVERIFY(QDir().rmdir(storePath()));
    // The last value, 12 + 2 = 14, is still waiting, and with the folder gone it can be written. A
    // save that succeeds again opens no window.
    QVERIFY(answeringAlerts([&] { QVERIFY(d.synchronize()); }).isEmpty());
}

void TestDefaultsRecovery::storeNeitherReadableNorWritableSaysBothInTurn()
{
    saveGoodStore();
    // A folder where the store should be: it cannot be read, kept aside or written back.
    QVERIFY(QFile::remove(storePath()));
    // saveGoodStore() has left its last good copy beside the store, so the values can still be
    // answered although nothing can be read or written at the store's own path.
    QVERIFY(QDir().mkpath(storePath()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable store"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"using the last good store"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Defaults: writing .* failed"_qs));
    const QStringList shown = answeringAlerts([] { Defaults::reloadForTesting(); });
    verifyGoodValues();
    // First the reading, then the saving is reported. Boxes on show together would add a line of
    // their own in answeringAlerts() and make this count fail.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].startsWith(u"Your settings could not be read; the last good copy"_qs), qPrintable(shown[0]));
    QVERIFY2(shown[1].startsWith(u"Your settings could not be saved."_qs), qPrintable(shown[1]));
}

void TestDefaultsRecovery::failedDiskSyncIsAFailedSettingsSave()
{
    Defaults &d = Defaults::standard();
    d.setString(u"country code"_qs, u"FRA"_qs);
    QVERIFY(d.synchronize());
    const QByteArray before = readFile(storePath());

    // Stands in for the system's sync and reports failure in its manner, with -1 and the reason in
    // errno, which the window must pass on in words.
    AtomicFile::setSyncFunctionForTesting([](int) {
        errno = EIO;
        return -1;
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Defaults: writing .* failed"_qs));
    const QStringList shown = answeringAlerts([&] {
        d.setString(u"country code"_qs, u"ESP"_qs);
        QVERIFY(!d.synchronize());
    });
    QVERIFY(!d.lastWriteSucceeded());
    // The file still holds the old bytes, so a failed sync must be noticed before the new content
    // takes the place of the old.
    QCOMPARE(readFile(storePath()), before);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(shown[0]));

    AtomicFile::setSyncFunctionForTesting(nullptr);
    // "ESP" is not set again: the failed save must have left it pending, and the reload below
    // shows that it reached the file this time.
    QVERIFY(d.synchronize());
    Defaults::reloadForTesting();
    QCOMPARE(d.stringForKey(u"country code"_qs), u"ESP"_qs);
}

// A named pipe where the store should be would hang the launch in its open: it is refused at once, the last
// good copy is used, and the next write puts a file back in its place.
void TestDefaultsRecovery::storeThatIsAPipeIsNotWaitedOn()
{
    saveGoodStore();
    QVERIFY(QFile::remove(storePath()));
    QCOMPARE(::mkfifo(QFile::encodeName(storePath()).constData(), 0600), 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unreadable store .* is a named pipe, not a file"_qs));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"using the last good store"_qs));
    const QStringList shown = answeringAlerts([] { Defaults::reloadForTesting(); });
    verifyGoodValues();
    QCOMPARE(shown.size(), 1);
    QVERIFY(setAsideCopies().isEmpty());
    Defaults::standard().synchronize();
    QVERIFY(QFileInfo(storePath()).isFile());
}

// A full application is needed here, unlike in the plain store tests, because the alerts are real
// message boxes.
QTEST_MAIN(TestDefaultsRecovery)
#include "tst_DefaultsRecovery.moc"

