#include "platform/RegularFile.h"

#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

QString notAFile(const QString &path, mode_t mode)
{
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    if (S_ISDIR(mode))
        return TextFormat::format(Strings::localized("Not a file: folder", "Main", "“%@” is a folder, not a file"),
                                  {name});
    if (S_ISFIFO(mode))
        return TextFormat::format(Strings::localized("Not a file: pipe", "Main",
                                                     "“%@” is a named pipe, not a file"),
                                  {name});
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return TextFormat::format(Strings::localized("Not a file: device", "Main",
                                                     "“%@” is a device, not a file"),
                                  {name});
    if (S_ISSOCK(mode))
        return TextFormat::format(Strings::localized("Not a file: socket", "Main",
                                                     "“%@” is a socket, not a file"),
                                  {name});
    return TextFormat::format(Strings::localized("Not a file", "Main", "“%@” is not a file"),
                              {name});
}

} // namespace

int openForReading(const QString &path, QString *reason)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    // O_NONBLOCK: opening a named pipe for reading otherwise waits for a writer that may never come.
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A folder cannot be opened for writing but can for reading; any other refusal says why itself.
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int cause = errno;
        ::close(fd);
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(cause));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = notAFile(path, st.st_mode);
        return -1;
    }
    // A file's reads never wait; clearing the flag keeps the descriptor an ordinary one for its readers.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool open(QFile &file, const QString &path, QString *reason)
{
    const int fd = openForReading(path, reason);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace RegularFile
