// Two running copies of Lumare on one settings folder, each a real process of its own driven step by step:
// each adds or deletes entries of one reference list and sets keys of its own, in every order of reads and
// writes, and at the end the store holds everything both did.
#include "platform/Defaults.h"
#include "settings/ReferenceList.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <memory>
#include <string>

namespace {

// Set in a child's environment by writer() and looked up by main(), so one executable serves as
// both test and writer. Only its presence counts, not its value.
const char kWriterVariable[] = "LUMARE_TEST_SETTINGS_WRITER";

// The child: one command a line on its input ("open", "add\tX", "remove\tX", "set\tK\tV", "sync", "quit"),
// one answer a line on its output once the command is done. Nothing is written but at "sync", as in a
// running copy nothing is written before its event loop turns.
int runWriter()
{
    // Null until "open", so "add" and "remove" must come after it; "set" and "sync" work without
    // it.
    std::unique_ptr<ReferenceList> list;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u'\t');
        const QString command = words.value(0);
        bool ok = true;
        if (command == u"open") {
            list = std::make_unique<ReferenceList>(QLatin1String("lieux"));
            list->reload();
        } else if (command == u"add") {
            list->addEntry(words.value(1));
        } else if (command == u"remove") {
            // The index is looked up in this copy's list as it stands now, so the entry must
            // already have been read or added here.
            list->removeEntries({int(list->entries().indexOf(words.value(1)))});
            list->store();
        } else if (command == u"set") {
            Defaults::standard().setString(words.value(1), words.value(2));
        } else if (command == u"sync") {
            // The one command whose outcome can turn the answer into "failed".
            ok = Defaults::standard().synchronize();
        } else if (command == u"quit") {
            break;
        }
        // std::endl flushes as well as ending the line. Output to a pipe is buffered, so without
        // the flush the parent would sit in answer() until its wait ran out.
        std::cout << (ok ? "ok" : "failed") << std::endl;
    }
    return 0;
}

} // namespace

// Each data row is a script: writer() starts a process the first time a letter is named, send()
// and answer() drive it, and the finished defaults.json is then read straight from disk. cleanup()
// ends the processes and empties the folder for the next row.
class TestSettingsTwoWriters : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    // Keyed by the letter that opens a step, 'A' or 'B'. A process lives from its first step to
    // cleanup(), so it keeps what it has read in memory between steps.
    QMap<QChar, QProcess *> _writers;

    QProcess *writer(QChar name)
    {
        if (QProcess *p = _writers.value(name))
            return p;
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kWriterVariable), QStringLiteral("1"));
        // The same folder for both writers, which is what makes them meet on one store.
        env.insert(QStringLiteral("LUMARE_DEFAULTS_DIR"), _dir.path());
        p->setProcessEnvironment(env);
        // Standard output carries the answers alone; whatever the child writes to standard error
        // goes to the test's own.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {});
        _writers.insert(name, p);
        return p;
    }
    static void send(QProcess *p, const QStringList &command)
    {
        // Returns without waiting for the command to be carried out, which lets the race step
        // queue many. Tabs part the words and a newline ends the command, so no word may hold
        // either.
        p->write(command.join(u'\t').toUtf8() + '\n');
    }
    static QByteArray answer(QProcess *p)
    {
        // Output can arrive in pieces, so it waits until a whole line is there. The 30 seconds
        // apply to each wait, and a timeout or a dead child gives a text that never equals "ok".
        while (!p->canReadLine())
            if (!p->waitForReadyRead(30000))
                return "no answer";
        return p->readLine().trimmed();
    }

private slots:
    void init() { QVERIFY(_dir.isValid()); }
    void cleanup()
    {
        for (QProcess *p : std::as_const(_writers)) {
            send(p, {QStringLiteral("quit")});
            // End of input also ends the child's getline loop, so it stops even if "quit" goes
            // unread.
            p->closeWriteChannel();
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            delete p;
        }
        _writers.clear();
        // _dir is shared by all rows, so both files must go or one row's entries would show up in
        // the next. This comes after the writers have ended, when they can no longer write them
        // back.
        QFile::remove(_dir.filePath(QStringLiteral("defaults.json")));
        QFile::remove(_dir.filePath(QStringLiteral("defaults.last-good.json")));
    }

    void bothCopiesKeepWhatTheyDid_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The reference list expected on disk, in order: Brest stands before Marseille even in
        // rows where Marseille is added first.
        QTest::addColumn<QStringList>("places");
        const QStringList both{"Brest", "Marseille"};
        QTest::newRow("one after the other")
            << QStringList{"A open", "A add Marseille", "A set ka 1", "A sync",
                           "B open", "B add Brest", "B set kb 2", "B sync"} << both;
        QTest::newRow("both read before either writes")
            << QStringList{"A open", "B open", "A add Marseille", "A set ka 1", "A sync",
                           "B add Brest", "B set kb 2", "B sync"} << both;
        QTest::newRow("the later reader writes first")
            << QStringList{"A open", "B open", "B add Brest", "B set kb 2", "B sync",
                           "A add Marseille", "A set ka 1", "A sync"} << both;
        // A changes first but B writes first, so the order of changes and the order of writes
        // differ.
        QTest::newRow("both change before either writes")
            << QStringList{"A open", "B open", "A add Marseille", "B add Brest", "A set ka 1", "B set kb 2",
                           "B sync", "A sync"} << both;
        QTest::newRow("a second write after the other's")
            << QStringList{"A open", "B open", "A add Marseille", "A sync", "B add Brest", "B sync",
                           "A add Toulon", "A set ka 1", "A sync"}
            << QStringList{"Brest", "Marseille", "Toulon"};
        // B read Cassis before A deleted it and writes last. Its stale copy must not bring Cassis
        // back.
        QTest::newRow("a deletion here, an addition there")
            << QStringList{"A open", "A add Cassis", "A sync", "B open", "A remove Cassis", "B add Brest",
                           "B set kb 2", "A sync", "B sync"}
            << QStringList{"Brest"};
        // The reverse case: A writes last without having reopened the list since B added Brest,
        // and its deletion must take away Cassis alone.
        QTest::newRow("a deletion written after the other's addition")
            << QStringList{"A open", "A add Cassis", "A sync", "B open", "B add Brest", "B sync",
                           "A remove Cassis", "A set ka 1", "A sync"}
            << QStringList{"Brest"};
        // No step waits for the other copy: the writes meet on the disk as they come.
        QTest::newRow("writing at the same moment")
            << QStringList{"A open", "B open", "race 50"} << both;
    }
    void bothCopiesKeepWhatTheyDid()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, places);
        // Every key set by either writer with its last value, checked against the store at the
        // end.
        QMap<QString, QString> keys;
        for (const QString &step : std::as_const(steps)) {
            const QStringList words = step.split(u' ');
            if (words[0] == u"race") {
                const int count = words[1].toInt();
                send(writer(u'A'), {QStringLiteral("add"), QStringLiteral("Marseille")});
                send(writer(u'B'), {QStringLiteral("add"), QStringLiteral("Brest")});
                for (int i = 0; i < count; ++i) {
                    for (QChar name : {u'A', u'B'}) {
                        // The writer's letter keeps the keys apart: round 7 sets "a7" from A and
                        // "b7" from B.
                        const QString key = QStringLiteral("%1%2").arg(name.toLower()).arg(i);
                        keys.insert(key, QString::number(i));
                        send(writer(name), {QStringLiteral("set"), key, QString::number(i)});
                        send(writer(name), {QStringLiteral("sync")});
                    }
                }
                // Answers are read only after everything is sent, so neither writer is held back
                // for the other. Each owes one for "add" and two per round: with 50 rounds, 2 * 50
                // + 1 = 101. A failed sync among them fails the row.
                for (QChar name : {u'A', u'B'})
                    for (int i = 0; i < 2 * count + 1; ++i)
                        QCOMPARE(answer(writer(name)), QByteArray("ok"));
                continue;
            }
            // "A set ka 1" goes to writer A as "set", "ka" and "1". Steps are split at spaces, so
            // no value in a row may contain one.
            QProcess *p = writer(words[0].at(0));
            QStringList command = words.mid(1);
            if (command[0] == u"set")
                keys.insert(command[1], command[2]);
            send(p, command);
            // Waiting here before the next step makes the order of the row the real order of reads
            // and writes across both processes.
            QVERIFY2(answer(p) == "ok", qPrintable(step));
        }

        QFile store(_dir.filePath(QStringLiteral("defaults.json")));
        QVERIFY(store.open(QIODevice::ReadOnly));
        // Unreadable JSON or a missing level yields an empty object, which then fails the
        // comparisons below.
        const QJsonObject values = QJsonDocument::fromJson(store.readAll()).object().value(u"values").toObject();
        QStringList onDisk;
        for (const QJsonValue &e : values.value(u"lieux").toObject().value(u"list").toArray())
            onDisk.append(e.toObject().value(u"text").toString());
        // Compares order and count too, so a duplicated entry fails as surely as a lost one.
        QCOMPARE(onDisk, places);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QVERIFY2(values.value(it.key()).toObject().value(u"text").toString() == it.value(), qPrintable(it.key()));
        // Both writers are still running here, so the lock file must be gone after the last write,
        // not merely once the processes exit.
        QVERIFY(!QFile::exists(_dir.filePath(QStringLiteral("defaults.json.lock"))));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Decided before QTest sees the arguments, so a child never runs the tests and starts no
    // children of its own.
    if (qEnvironmentVariableIsSet(kWriterVariable))
        return runWriter();
    TestSettingsTwoWriters test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SettingsTwoWriters.moc"
