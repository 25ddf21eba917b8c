#include "platform/AtomicFile.h"

#include "platform/Strings.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

AtomicFile::SyncFunction gSync = nullptr;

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

} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &data, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    errno = 0;
    if (file.write(data) != data.size() || !file.flush()) {
        // A write the disk cut short (full, or over the size limit) leaves the file's own error unset or
        // "Unknown error"; the call that failed said why in errno.
        const int cause = errno;
        const QString reason = cause != 0 ? QString::fromLocal8Bit(std::strerror(cause)) : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // QSaveFile syncs before its rename but does not look at the result: an I/O error there would be
    // reported as a good save, and the old file replaced by one the disk never held.
    if (syncToDisk(file.handle()) != 0) {
        const QString reason = Strings::localized("Not written to disk", "Main", "The data could not be written to the disk")
                               + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

void AtomicFile::setSyncFunctionForTesting(SyncFunction sync) { gSync = sync; }
