#pragma once
// Every file the application writes goes through here: the new bytes go to a temporary file beside
// the old one, are synced to the disk, and only then replace it, so a crash, a full disk or an I/O
// error leaves the old file whole and is reported as a failed write.

#include <QByteArray>
#include <QString>

class AtomicFile {
public:
    // False with *error saying why when any step fails; the file at path is then as it was.
    static bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

    // The call that forces the bytes to the disk (fdatasync), replaceable so that tests can make the
    // disk fail. It returns 0, or -1 with errno set. nullptr puts fdatasync back.
    using SyncFunction = int (*)(int fd);
    static void setSyncFunctionForTesting(SyncFunction sync);
};
