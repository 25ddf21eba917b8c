#pragma once
// Images that come from outside (a file, a drop, a paste, a document's stored photo), read through Qt's
// image reader with an allocation limit, and bounded in bytes and in pixels before anything is decoded,
// so that no image can make the program allocate more than a photo needs.

#include "platform/ReadError.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ImageFiles {

inline constexpr qint64 kMaxBytes = 32 * 1024 * 1024;
inline constexpr int kMaxSide = 10000;             // pixels, either side
inline constexpr int kAllocationLimitMB = 400;     // what the reader may allocate for one image

struct Image {
    QByteArray encoded;   // a PNG or JPEG file's own bytes; other formats re-encoded as PNG
    QImage image;
};

// Unreadable (too large, no such file), WrongFormat (not an image, too many pixels) or Truncated (damaged).
ReadResult<Image> read(const QByteArray &bytes);
ReadResult<Image> readFile(const QString &path);
// A decoded image (a paste) in the stored encoding.
Image fromImage(const QImage &image);

} // namespace ImageFiles
