#pragma once
// One running Lumare per user, display and settings folder, as desktop document applications are: a
// second launch hands its files to the running copy and ends, so that two copies never edit the same
// settings or the same document apart.
//
// The running copy listens on a local socket in $XDG_RUNTIME_DIR/lumare (a folder of mode 0700, the
// socket 0600) and answers only processes of its own user (their credentials are checked on the
// connection). A lock file beside the socket settles two launches at once and a socket left by a copy
// that died. A launch whose running copy does not answer in time starts as a copy of its own.
// LUMARE_NO_SINGLE_INSTANCE=1 (set by the tests) turns all of it off; so does a missing $XDG_RUNTIME_DIR.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // paths: the launch's files, absolute. True when a running copy took them (this launch then ends);
    // false when this process is to start (it then answers later launches, when it could listen).
    // settingsFolder tells copies with settings of their own apart.
    bool handOff(const QStringList &paths, const QString &settingsFolder);

    // Whether this process answers later launches.
    bool isListening() const;

signals:
    // A later launch asked for these files (none: a launch without files), with the activation token
    // it was started with, already put where the windowing system looks for it.
    void launchRequested(const QStringList &paths);

private:
    void accept();

    QLocalServer *_server = nullptr;
};
