#pragma once
// Images that come from outside (a file, a drop, a paste, a document's stored photo), read through Qt's
// image reader with an allocation limit, and bounded in bytes and in pixels before anything is decoded,
// so that no image can make the program allocate more than a photo needs.

#include "platform/ReadError.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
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

// What a record's photo slot shows (ArchiveImage): the image file itself, or of an object kept as stored the
// embedded image data with the most pixels. Decoded once, to fit `fit` when it is valid: PNG and JPEG scale
// while they decode; the other formats decode at full size, within the allocation limit, and are scaled down
// from that one image. Same errors as read; WrongFormat when an object holds no image data at all.
ReadResult<QImage> decodeStored(const QByteArray &stored, QSize fit = {});
// Whether decodeStored may show it, from the image headers alone (nothing is decoded).
bool canShowStored(const QByteArray &stored);

} // namespace ImageFiles
