/*
 * Reads image bytes from outside in two ways. For an image to be kept, readFile hands its bytes to
 * read, which checks them, decodes them at full size and returns the pixels with an encoding to
 * store. For a stored slot, probes ranks the candidates by their headers alone and decodeOne then
 * decodes them, largest first, until one succeeds. canShowStored stops after the header stage. The
 * byte, side and allocation limits are applied on both routes, and a refusal comes back as a
 * ReadError with no value.
 */
#include "platform/ImageFiles.h"

#include "platform/RegularFile.h"
#include "platform/archive/ArchiveImage.h"

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace ImageFiles {

ReadResult<Image> read(const QByteArray &bytes)
{
    if (bytes.size() > kMaxBytes)
        return {{}, {ReadError::Code::Unreadable, -1, QStringLiteral("image larger than %1 bytes").arg(kMaxBytes)}};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMB);
    // Asked before the read: once the image has been read, the reader no longer names a format.
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return {{}, {ReadError::Code::WrongFormat, 0, QStringLiteral("not an image")}};
    // Some formats cannot tell their size from the header. An invalid size passes here, the
    // allocation limit bounds the decode, and the sides are checked again on the decoded image.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        return {{}, {ReadError::Code::WrongFormat, 0,
                     QStringLiteral("image of %1 x %2 pixels").arg(size.width()).arg(size.height())}};
    QImage image = reader.read();
    if (image.isNull())
        return {{}, {ReadError::Code::Truncated, -1, reader.errorString()}};
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        return {{}, {ReadError::Code::WrongFormat, 0, QStringLiteral("image too large")}};
    // These two formats keep their own bytes, so storing them loses nothing to a second encoding.
    if (format == "png" || format == "jpeg" || format == "jpg")
        return {Image{bytes, std::move(image)}, {}};
    return {fromImage(image), {}};
}

ReadResult<Image> readFile(const QString &path)
{
    QFile file;
    QString why;
    if (!RegularFile::open(file, path, &why))
        return {{}, {ReadError::Code::Unreadable, -1, why}};
    // The size first: a huge file is refused without being read.
    if (file.size() > kMaxBytes)
        return {{}, {ReadError::Code::Unreadable, -1, QStringLiteral("image larger than %1 bytes").arg(kMaxBytes)}};
    // The extra byte reveals a file that grew after the size check: read then sees more than
    // kMaxBytes and refuses it, instead of taking a cut-off image.
    return read(file.read(kMaxBytes + 1));
}

// The buffer writes straight into png; the returned QImage shares its pixels with the argument
// until one of them changes.
Image fromImage(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {png, image};
}

namespace {

struct Probe {
    QByteArray bytes;
    // Stays 0 when the header gives no size, which ranks such a candidate last.
    qint64 pixels = 0;
};

// The candidates a slot offers that an image reader recognises within the limits, most pixels first; the
// first refusal is kept for when none is left.
std::vector<Probe> probes(const QByteArray &stored, ReadError &refusal)
{
    // An object may embed several images; anything else is its own single candidate.
    std::vector<QByteArray> candidates;
    if (ArchiveImage::isStoredObject(stored))
        candidates = ArchiveImage::embeddedData(ArchiveImage::objectOf(stored));
    else
        candidates.push_back(stored);
    std::vector<Probe> out;
    for (QByteArray &bytes : candidates) {
        if (bytes.size() > kMaxBytes) {
            if (!refusal)
                refusal = {ReadError::Code::Unreadable, -1, QStringLiteral("image larger than %1 bytes").arg(kMaxBytes)};
            continue;
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Data that is no image is passed over without a refusal, since an object may hold other
        // data too.
        if (reader.format().isEmpty())
            continue;
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) {
            if (!refusal)
                refusal = {ReadError::Code::WrongFormat, 0,
                           QStringLiteral("image of %1 x %2 pixels").arg(size.width()).arg(size.height())};
            continue;
        }
        // What the one decode would allocate, from the header's pixel format: refused here rather than by the
        // reader, which would say so as a warning at every look.
        const QImage::Format format = reader.imageFormat();
        // 32 bits stand in when the header does not tell the pixel format. At 10000 x 10000 that
        // makes 400,000,000 bytes, under the limit of 419,430,400; at 64 bits the same image needs
        // 800,000,000 and is refused.
        const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
        // Widened before multiplying: 10000 x 10000 x 32 bits is 3,200,000,000, beyond a 32-bit
        // int.
        const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
        if (pixels * bits / 8 > qint64(kAllocationLimitMB) * 1024 * 1024) {
            if (!refusal)
                refusal = {ReadError::Code::WrongFormat, 0,
                           QStringLiteral("image of %1 x %2 pixels of %3 bits").arg(size.width()).arg(size.height()).arg(bits)};
            continue;
        }
        out.push_back({bytes, pixels});
    }
    // Stable, so candidates with equal pixel counts keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const Probe &a, const Probe &b) { return a.pixels > b.pixels; });
    if (!refusal && out.empty())
        refusal = {ReadError::Code::WrongFormat, 0, QStringLiteral("no image data")};
    return out;
}

ReadResult<QImage> decodeOne(QByteArray bytes, QSize fit)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kAllocationLimitMB);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    const bool scalesWhileDecoding = format == "png" || format == "jpeg" || format == "jpg";
    // Only ever shrinks: an image that already fits keeps its own size.
    const bool smaller = fit.isValid() && size.isValid() && (size.width() > fit.width() || size.height() > fit.height());
    // Fitting 10000 x 10 into 100 x 100 gives 100 x 0 in whole pixels; expandedTo makes it 100 x
    // 1, so neither side vanishes.
    if (smaller && scalesWhileDecoding)
        reader.setScaledSize(size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return {{}, {ReadError::Code::Truncated, -1, reader.errorString()}};
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        return {{}, {ReadError::Code::WrongFormat, 0, QStringLiteral("image too large")}};
    // The one full-size image gives way to its scaled copy at once.
    if (fit.isValid() && (image.width() > fit.width() || image.height() > fit.height()))
        image = image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {std::move(image), {}};
}

} // namespace

ReadResult<QImage> decodeStored(const QByteArray &stored, QSize fit)
{
    ReadError refusal;
    const std::vector<Probe> found = probes(stored, refusal);
    // A good header does not promise good pixels, so a damaged candidate gives way to the next
    // largest. When all fail, the first error met is returned, one from the header stage before
    // one from decoding.
    for (const Probe &p : found) {
        ReadResult<QImage> r = decodeOne(p.bytes, fit);
        if (r.value)
            return r;
        if (!refusal)
            refusal = r.error;
    }
    return {{}, refusal};
}

// True means only that a header passed the limits; decodeStored can still fail on damaged pixel
// data.
bool canShowStored(const QByteArray &stored)
{
    ReadError refusal;
    return !probes(stored, refusal).empty();
}

} // namespace ImageFiles
