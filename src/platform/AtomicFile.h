#pragma once
// Every file the application writes goes through here: the new bytes go to a temporary file beside
// the old one, are synced to the disk, and only then replace it, so a crash, a full disk or an I/O
// error leaves the old file whole and is reported as a failed write.
// The temporary is hidden and named after the file (".Logbook.lmr.lumare-save-Ab12Cd"); one that a
// killed save left behind is removed by the next save of the same file.

#include <QByteArray>
#include <QString>

class AtomicFile {
public:
    // False with *error saying why when any step fails; the file at path is then as it was.
    static bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

    // The same save for bytes that come a piece at a time (a PDF as it prints): begin() makes the hidden
    // temporary, the caller writes to handle(), commit() syncs it and puts it in place of the named file.
    // One dropped or discarded before its commit leaves no trace. cause() is the errno of the step that
    // failed, 0 when it was none of the system's.
    class Stream {
    public:
        Stream() = default;
        ~Stream() { discard(); }
        Stream(const Stream &) = delete;
        Stream &operator=(const Stream &) = delete;
        bool begin(const QString &path, QString *error = nullptr);
        int handle() const { return _fd; }
        bool commit(QString *error = nullptr);
        void discard();
        int cause() const { return _cause; }

    private:
        bool fail(int cause, const QString &reason, QString *error);
        QByteArray _temporary;
        QByteArray _target;
        QString _folder;
        int _fd = -1;
        int _cause = 0;
    };

    // Past the file-size limit (ulimit -f) the kernel ends the process with SIGXFSZ, and every open
    // document's edits with it. Once this has run, such a write fails with EFBIG instead and is
    // reported as any failed write. It runs at start-up and before every write; a handler of the
    // program's own is left in place. Idempotent.
    static void guardAgainstFileSizeSignal();

    // The hidden name of a temporary for the file named fileName (no folder) ends with six letters
    // or digits after this prefix.
    static QString temporaryPrefix(const QString &fileName);

    // The call that forces the bytes to the disk (fdatasync), replaceable so that tests can make the
    // disk fail. It returns 0, or -1 with errno set. nullptr puts fdatasync back.
    using SyncFunction = int (*)(int fd);
    static void setSyncFunctionForTesting(SyncFunction sync);
};
