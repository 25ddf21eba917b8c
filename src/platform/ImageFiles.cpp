#include "platform/ImageFiles.h"

#include "platform/RegularFile.h"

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
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return {{}, {ReadError::Code::WrongFormat, 0, QStringLiteral("not an image")}};
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        return {{}, {ReadError::Code::WrongFormat, 0,
                     QStringLiteral("image of %1 x %2 pixels").arg(size.width()).arg(size.height())}};
    QImage image = reader.read();
    if (image.isNull())
        return {{}, {ReadError::Code::Truncated, -1, reader.errorString()}};
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        return {{}, {ReadError::Code::WrongFormat, 0, QStringLiteral("image too large")}};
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
    return read(file.read(kMaxBytes + 1));
}

Image fromImage(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {png, image};
}

} // namespace ImageFiles
