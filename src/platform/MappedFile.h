#pragma once
// A regular file's bytes mapped rather than copied, for a reader that keeps nothing of them. As it goes the
// reader hands back the pages it has passed (readUpTo): they leave memory, and come back from the file
// unseen if it looks at them again, so a large file is never resident whole on top of what is made from it.
//
// A mapped file can fail where a read would have said so: another program cuts it short, or the disk or
// the network gives an error. While a MappedFile lives, such a page reads as zeros instead of ending the
// program, and failed() says so: the reader must then throw away what it made.

#include <QByteArrayView>
#include <QtGlobal>

class QFile;

class MappedFile
{
public:
    // Maps the whole of an open file; isMapped() is false when it cannot be (an empty file, a system that
    // maps no such file, too many files mapped at once), and the caller reads it as usual.
    explicit MappedFile(QFile &file);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    bool isMapped() const { return _data != nullptr; }
    QByteArrayView bytes() const { return {_data, _size}; }
    // The reader has gone as far as offset: the pages wholly before it may leave memory.
    void readUpTo(qint64 offset);
    // A page of the file could not be read while it was mapped: the bytes are not the file's.
    bool failed() const;

private:
    char *_data = nullptr;
    qint64 _size = 0;
    qint64 _released = 0;   // the pages before this offset have been handed back
    int _slot = -1;         // where the guard against a failing page knows this mapping
};
