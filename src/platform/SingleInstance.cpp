#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kConnectMs = 1000;
// What the running copy has to take the files: it answers before it opens them, so this is only its
// event loop's turn, unless it hangs.
constexpr int kAnswerMs = 3000;
constexpr qsizetype kMaxRequest = 1 << 20;
const char kXdgToken[] = "XDG_ACTIVATION_TOKEN";
const char kStartupId[] = "DESKTOP_STARTUP_ID";

bool turnedOff()
{
    const QByteArray off = qgetenv("LUMARE_NO_SINGLE_INSTANCE");
    return !off.isEmpty() && off != "0";
}

// The folder of the sockets, made private to the user; nullopt when it is not (another user's folder,
// or a link): a socket there could be read or replaced by someone else.
QString privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return {};
    const QString folder = QDir(runtime).filePath(QStringLiteral("lumare"));
    const QByteArray name = QFile::encodeName(folder);
    ::mkdir(name.constData(), 0700);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & 077) != 0) {
        qWarning().noquote() << "single instance: the folder" << folder << "is not private to this user; not used";
        return {};
    }
    return folder;
}

QString instanceName(const QString &settingsFolder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(qulonglong(::geteuid())) + '\n');
    hash.addData(QGuiApplication::platformName().toUtf8() + '\n');
    hash.addData(qgetenv("WAYLAND_DISPLAY") + '\n' + qgetenv("DISPLAY") + '\n');
    hash.addData(QFile::encodeName(QDir::cleanPath(QDir(settingsFolder).absolutePath())));
    return QStringLiteral("instance-") + QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const { return _server && _server->isListening(); }

bool SingleInstance::handOff(const QStringList &paths, const QString &settingsFolder)
{
    if (turnedOff())
        return false;
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return false;
    const QString name = instanceName(settingsFolder);
    const QString socketPath = QDir(folder).filePath(name + QStringLiteral(".socket"));
    QLockFile lock(QDir(folder).filePath(name + QStringLiteral(".lock")));
    // Held while this launch decides: connect, or clear a dead copy's socket and listen.
    lock.setStaleLockTime(3 * (kConnectMs + kAnswerMs));
    if (!lock.tryLock(3 * (kConnectMs + kAnswerMs))) {
        qWarning().noquote() << "single instance: another launch holds" << lock.fileName() << "; starting alone";
        return false;
    }

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (socket.waitForConnected(kConnectMs)) {
        QJsonObject request;
        request[u"paths"] = QJsonArray::fromStringList(paths);
        if (qEnvironmentVariableIsSet(kXdgToken))
            request[u"xdgActivationToken"] = qEnvironmentVariable(kXdgToken);
        if (qEnvironmentVariableIsSet(kStartupId))
            request[u"desktopStartupId"] = qEnvironmentVariable(kStartupId);
        socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        QByteArray answer;
        QDeadlineTimer deadline(kAnswerMs);
        while (!answer.contains('\n') && !deadline.hasExpired()
               && socket.state() == QLocalSocket::ConnectedState) {
            if (socket.bytesToWrite() > 0)
                socket.waitForBytesWritten(int(deadline.remainingTime()));
            else if (socket.waitForReadyRead(int(deadline.remainingTime())))
                answer += socket.readAll();
        }
        answer += socket.readAll();
        if (answer.startsWith("ok\n"))
            return true;
        qWarning().noquote() << "single instance: the running Lumare did not answer in time; starting alone";
        return false;
    }
    // A socket that refuses is one whose copy has gone; any other failure may be a live copy in trouble,
    // whose socket stays.
    if (socket.error() != QLocalSocket::ConnectionRefusedError && socket.error() != QLocalSocket::ServerNotFoundError) {
        qWarning().noquote() << "single instance: cannot reach the running Lumare:" << socket.errorString()
                             << "; starting alone";
        return false;
    }
    QLocalServer::removeServer(socketPath);
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(socketPath)) {
        qWarning().noquote() << "single instance: cannot listen on" << socketPath << ":" << _server->errorString();
        delete _server;
        _server = nullptr;
        return false;
    }
    ::chmod(QFile::encodeName(socketPath).constData(), 0600);
    connect(_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return false;
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The folder is private already; the peer's own credentials say it once more for the socket.
        struct ucred peer {};
        socklen_t size = sizeof peer;
        if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
            || peer.uid != ::geteuid()) {
            qWarning() << "single instance: refused a connection from another user";
            socket->abort();
            continue;
        }
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            const qsizetype end = received->indexOf('\n');
            if (end < 0) {
                if (received->size() > kMaxRequest)
                    socket->abort();
                return;
            }
            const QJsonObject request = QJsonDocument::fromJson(received->left(end)).object();
            received->clear();
            QStringList paths;
            for (const QJsonValue &path : request.value(u"paths").toArray())
                if (path.isString() && QDir::isAbsolutePath(path.toString()))
                    paths.append(path.toString());
            // The launch's token lets the windowing system bring the window to the front for it.
            if (const QString token = request.value(u"xdgActivationToken").toString(); !token.isEmpty())
                qputenv(kXdgToken, token.toUtf8());
            if (const QString id = request.value(u"desktopStartupId").toString(); !id.isEmpty())
                qputenv(kStartupId, id.toUtf8());
            // Answered before the files are opened: an alert about one of them must not make the
            // launch give up and start a copy of its own.
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            QTimer::singleShot(0, this, [this, paths] { emit launchRequested(paths); });
        });
    }
}
