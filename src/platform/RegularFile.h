#pragma once
// Opening a file that came from outside (File > Open, the command line, an import, a photo, the
// settings store) without ever waiting on it: the name is opened without blocking, and what it opened is
// checked on the open descriptor, so that a named pipe, a device, a folder or a link to one of them is
// refused at once with a message instead of hanging the interface or being read without end.

#include <QString>

class QFile;

namespace RegularFile {

// A read-only descriptor on the regular file at path (the caller closes it), or -1 with *reason saying
// why: what path names when it is no file ("“fifo” is a named pipe, not a file"), otherwise the
// system's own words (no such file, no permission). Either fits after "cannot be read: ".
int openForReading(const QString &path, QString *reason);

// The same on a QFile that then owns the descriptor; false with *reason when refused.
bool open(QFile &file, const QString &path, QString *reason);

} // namespace RegularFile
