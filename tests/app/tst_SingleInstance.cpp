// Launching Lumare while it runs, through the program itself: the second launch hands its files to the first
// and ends; a first copy that does not answer, one that died and left its socket, and the switch that tests
// use each make the launch start a copy of its own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

// Starts the built Lumare executable as real child processes and judges them from outside: by the
// socket files in a private runtime folder, by their exit status, and by the recent documents they
// store in a private settings folder. Each test slot starts a first copy, waits until its socket
// appears, then starts a second and checks which of the two opened the file. Both folders are made
// afresh before each slot, so no sockets or settings carry over, and whatever still runs
// afterwards is killed.
class TestSingleInstance : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> _runtime;
    std::unique_ptr<QTemporaryDir> _work;
    QList<QProcess *> _launched;

    QString socketFolder() const { return _runtime->filePath(QStringLiteral("lumare")); }
    // A socket is neither a regular file nor a folder, so QDir lists it only under the System
    // filter. A folder that does not exist yet gives an empty list, which lets the slots poll this
    // from the moment of the launch.
    QStringList sockets() const { return QDir(socketFolder()).entryList({QStringLiteral("*.socket")}, QDir::System); }

    // Returns at once, without waiting for the program to be up; the caller waits for a socket, an
    // exit or a stored path. The process stays owned by this class and is deleted in cleanup().
    QProcess *launch(const QStringList &arguments, bool singleInstance = true)
    {
        auto *p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The environment is inherited, so the switch is taken out first; otherwise a test run
        // that has it set would turn off the very behaviour under test.
        env.remove(QStringLiteral("LUMARE_NO_SINGLE_INSTANCE"));
        if (!singleInstance)
            env.insert(QStringLiteral("LUMARE_NO_SINGLE_INSTANCE"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime->path());
        env.insert(QStringLiteral("LUMARE_DEFAULTS_DIR"), _work->filePath(QStringLiteral("settings")));
        env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-of-the-launch"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(_work->path());
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QStringLiteral(LUMARE_EXECUTABLE), arguments);
        _launched.append(p);
        return p;
    }
    // The paths the copies have opened, as the settings remember them.
    QStringList recentDocuments() const
    {
        QFile store(_work->filePath(QStringLiteral("settings/defaults.json")));
        // Until a copy has stored its settings there is no file, and the answer is an empty list,
        // so callers poll with QTRY_COMPARE instead of reading once.
        if (!store.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject values = QJsonDocument::fromJson(store.readAll()).object().value(u"values").toObject();
        QStringList paths;
        for (const QJsonValue &e : values.value(u"recent documents").toObject().value(u"list").toArray())
            paths.append(e.toObject().value(u"text").toString());
        return paths;
    }
    QString logbook(const QString &name) const
    {
        const QString path = _work->filePath(name);
        QFile::copy(QStringLiteral(LUMARE_FIXTURES "/logbook/carnet-three-dives.carnet"), path);
        return path;
    }

private slots:
    void init()
    {
        _runtime = std::make_unique<QTemporaryDir>();
        _work = std::make_unique<QTemporaryDir>();
        QVERIFY(_runtime->isValid() && _work->isValid());
    }
    void cleanup()
    {
        for (QProcess *p : std::as_const(_launched)) {
            ::kill(pid_t(p->processId()), SIGCONT);
            // Waiting for the end matters: the next init() replaces the folders these processes
            // work in.
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(30000);
            }
            delete p;
        }
        _launched.clear();
    }

    void secondLaunchHandsItsFilesToTheFirst_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("a file, named relative to the launch's folder") << true;
        QTest::newRow("no file") << false;
    }
    void secondLaunchHandsItsFilesToTheFirst()
    {
        QFETCH(bool, withFile);
        QProcess *first = launch({});
        QTRY_COMPARE_WITH_TIMEOUT(sockets().size(), 1, 60000);
        // Private to the user: the folder and the socket.
        QCOMPARE(QFileInfo(socketFolder()).permissions() & 0x0077, QFileDevice::Permissions());
        // The socket's mode is read with stat(), in octal. The mask for the folder above is
        // hexadecimal because Qt's permission flags give group and others one hexadecimal digit
        // each.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(QDir(socketFolder()).filePath(sockets().first())).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));

        const QString file = logbook(QStringLiteral("handed.carnet"));
        // The name is relative here, yet the stored path must be the full one.
        QProcess *second = launch(withFile ? QStringList{QStringLiteral("handed.carnet")} : QStringList{});
        QVERIFY(second->waitForFinished(60000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        if (withFile)
            QTRY_COMPARE_WITH_TIMEOUT(recentDocuments(), QStringList{file}, 30000);
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(sockets().size(), 1);
    }

    // Each way the second launch must not wait on the first: it opens its file itself and goes on running.
    void launchStartsAloneWhenNoCopyAnswers_data()
    {
        QTest::addColumn<QString>("firstCopy");
        QTest::newRow("stopped: it never answers") << "stopped";
        QTest::newRow("killed: its socket is left behind") << "killed";
        QTest::newRow("the switch of the tests is on") << "switched off";
    }
    void launchStartsAloneWhenNoCopyAnswers()
    {
        QFETCH(QString, firstCopy);
        QProcess *first = launch({});
        QTRY_COMPARE_WITH_TIMEOUT(sockets().size(), 1, 60000);
        // The "switched off" row enters neither branch: its first copy goes on running and could
        // answer.
        if (firstCopy == u"stopped") {
            QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);
        } else if (firstCopy == u"killed") {
            first->kill();
            QVERIFY(first->waitForFinished(30000));
            // Proves the case is set up: the killed process had no chance to remove its socket
            // file.
            QCOMPARE(sockets().size(), 1);
        }
        const QString file = logbook(QStringLiteral("alone.carnet"));
        QProcess *second = launch({file}, firstCopy != u"switched off");
        QTRY_COMPARE_WITH_TIMEOUT(recentDocuments(), QStringList{file}, 60000);
        // A launch that had handed its file over would have ended, so this tells the two outcomes
        // apart when the first copy is still able to open files.
        QCOMPARE(second->state(), QProcess::Running);

        if (firstCopy == u"killed") {
            // The dead copy's socket was cleared and the new copy answers in its place.
            QProcess *third = launch({});
            // The third launch can only end this way if a running copy took it over, and the
            // second is the only one left.
            QVERIFY(third->waitForFinished(60000));
            QCOMPARE(third->exitCode(), 0);
            QCOMPARE(second->state(), QProcess::Running);
        }
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
