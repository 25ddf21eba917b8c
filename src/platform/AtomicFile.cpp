#include "platform/AtomicFile.h"

#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AtomicFile::SyncFunction gSync = nullptr;

constexpr int kRandomLength = 6;

void fileSizeSignalHandler(int) {}

// Every program built on the platform is guarded from its start, before any write of its own.
const bool gGuarded = [] {
    AtomicFile::guardAgainstFileSizeSignal();
    return true;
}();

int syncToDisk(int fd)
{
    if (gSync)
        return gSync(fd);
    int result;
    do
        result = ::fdatasync(fd);
    while (result != 0 && errno == EINTR);
    return result;
}

QString reasonOf(int cause) { return QString::fromLocal8Bit(std::strerror(cause)); }

QString notOnDisk(int cause)
{
    return Strings::localized("Not written to disk", "Main", "The data could not be written to the disk")
           + QStringLiteral(": ") + reasonOf(cause);
}

bool olderThan(const struct stat &st, const timespec &start)
{
    return st.st_mtim.tv_sec < start.tv_sec
           || (st.st_mtim.tv_sec == start.tv_sec && st.st_mtim.tv_nsec < start.tv_nsec);
}

bool isOurSuffix(QStringView suffix)
{
    if (suffix.size() != kRandomLength)
        return false;
    for (QChar c : suffix)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// Temporaries of this file that a killed save left behind. A live save holds a lock on its own for as
// long as it runs, so only one whose writer has gone is taken; and only one made before this save began,
// regular and ours, so that nothing of the user's and nothing of a save still running is ever removed.
void removeLeftovers(const QString &folder, const QString &prefix, const QString &own, const timespec &start)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name == own || !name.startsWith(prefix) || !isOurSuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && olderThan(st, start)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// The file a save replaces: a link is followed to what it names, so the link stays a link.
QString finalPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

void AtomicFile::guardAgainstFileSizeSignal()
{
    // A handler rather than SIG_IGN: an ignored signal is inherited by every program Lumare starts.
    static const bool installed = [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) != 0)
            return false;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
            return true;
        struct sigaction action {};
        action.sa_handler = fileSizeSignalHandler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        return ::sigaction(SIGXFSZ, &action, nullptr) == 0;
    }();
    (void)installed;
    (void)gGuarded;
}

QString AtomicFile::temporaryPrefix(const QString &fileName)
{
    // Room for the dot, the marker and the letters within the 255 bytes a name may have.
    QString stem = fileName;
    while (QFile::encodeName(stem).size() > 200)
        stem.chop(1);
    return QLatin1Char('.') + stem + QStringLiteral(".lumare-save-");
}

bool AtomicFile::Stream::fail(int cause, const QString &reason, QString *error)
{
    _cause = cause;
    if (error)
        *error = reason;
    return false;
}

bool AtomicFile::Stream::begin(const QString &path, QString *error)
{
    discard();
    _cause = 0;
    guardAgainstFileSizeSignal();
    timespec start {};
    ::clock_gettime(CLOCK_REALTIME, &start);

    const QFileInfo target(finalPath(path));
    const QString folder = target.absolutePath();
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(EISDIR, reasonOf(EISDIR), error);
    if (exists && ::access(targetName.constData(), W_OK) != 0) {
        const int cause = errno;
        return fail(cause, reasonOf(cause), error);
    }

    const QString prefix = temporaryPrefix(target.fileName());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString ownName;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        ownName = prefix;
        for (int i = 0; i < kRandomLength; ++i)
            ownName += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        temporary = QFile::encodeName(QDir(folder).filePath(ownName));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int cause = errno;
            return fail(cause, reasonOf(cause), error);
        }
    }
    if (fd < 0)
        return fail(EEXIST, reasonOf(EEXIST), error);
    // Held until the rename: the next save's clean-up tells a live temporary from a leftover by it.
    ::flock(fd, LOCK_EX);
    if (exists)
        ::fchmod(fd, existing.st_mode & 0777);
    _fd = fd;
    _temporary = temporary;
    _target = targetName;
    _folder = folder;

    // Before the write: on a full disk, what a killed save left may be the room this one needs.
    removeLeftovers(folder, prefix, ownName, start);
    return true;
}

void AtomicFile::Stream::discard()
{
    if (_fd < 0)
        return;
    ::unlink(_temporary.constData());
    ::close(_fd);
    _fd = -1;
}

bool AtomicFile::Stream::commit(QString *error)
{
    if (_fd < 0)
        return fail(EBADF, reasonOf(EBADF), error);
    // An I/O error at the sync means the bytes may never have reached the disk: the old file stays.
    if (syncToDisk(_fd) != 0) {
        const int cause = errno;
        discard();
        return fail(cause, notOnDisk(cause), error);
    }
    if (::rename(_temporary.constData(), _target.constData()) != 0) {
        const int cause = errno;
        discard();
        return fail(cause, reasonOf(cause), error);
    }
    ::close(_fd);
    _fd = -1;
    // The rename is an entry of the folder: until the folder is synced a power cut may undo it.
    const int folderFd = ::open(QFile::encodeName(_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        int result;
        do
            result = ::fsync(folderFd);
        while (result != 0 && errno == EINTR);
        const int cause = errno;
        ::close(folderFd);
        // Some file systems cannot sync a folder at all; that is no fault of this save.
        if (result != 0 && cause != EINVAL && cause != ENOTSUP && cause != EROFS)
            return fail(cause, notOnDisk(cause), error);
    }
    return true;
}

bool AtomicFile::write(const QString &path, const QByteArray &data, QString *error)
{
    Stream stream;
    if (!stream.begin(path, error))
        return false;
    const char *bytes = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(stream.handle(), bytes, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // A disk that is full or a file over the size limit (EFBIG) says why here.
            if (error)
                *error = reasonOf(errno);
            return false;
        }
        if (written == 0) {
            if (error)
                *error = reasonOf(ENOSPC);
            return false;
        }
        bytes += written;
        left -= written;
    }
    return stream.commit(error);
}

void AtomicFile::setSyncFunctionForTesting(SyncFunction sync) { gSync = sync; }
