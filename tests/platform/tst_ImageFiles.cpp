// Images from outside pass one bounded reader: PNG and JPEG keep their own bytes, other formats become PNG,
// and damaged, oversized and non-image data are refused with their kind of error.
#include "platform/ImageFiles.h"

#include "ImageBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Feeds encoded images and raw bytes to one reader, then checks the picture and bytes it returns
// or the error code it gives on refusal. picture() supplies a plain image and encodedImage turns
// it into file bytes for ImageFiles::read, while readFile is tried with paths on disk. Qt Test
// takes the rows of a data-driven test from the function of the same name ending in _data.
QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(20, 90, 160));
    return image;
}

} // namespace

class TestImageFiles : public QObject {
    Q_OBJECT
private slots:
    void keptOrReencoded_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("keptAsIs");
        QTest::newRow("PNG kept") << QByteArray("PNG") << true;
        QTest::newRow("JPEG kept") << QByteArray("JPG") << true;
        QTest::newRow("BMP re-encoded as PNG") << QByteArray("BMP") << false;
    }
    void keptOrReencoded()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, keptAsIs);
        const QByteArray bytes = encodedImage(picture(16, 8), format.constData());
        const ReadResult<ImageFiles::Image> r = ImageFiles::read(bytes);
        QVERIFY(r.value);
        QCOMPARE(r.value->image.size(), QSize(16, 8));
        // The comparison must come out either way: equal for PNG and JPEG, different for BMP. A
        // JPEG that was decoded and saved again would fail here.
        QCOMPARE(r.value->encoded == bytes, keptAsIs);
        // Whichever format came in, the bytes returned begin with the PNG or the JPEG signature.
        QVERIFY(r.value->encoded.startsWith("\x89PNG") || r.value->encoded.startsWith("\xff\xd8"));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The error code travels as an int, so the column needs no meta-type for the enum.
        QTest::addColumn<int>("code");
        const QByteArray good = encodedImage(picture(40, 30), "PNG");
        QTest::newRow("not an image") << QByteArray("Donator, 51 m") << int(ReadError::Code::WrongFormat);
        // The first half still begins with the PNG signature, so the data counts as a damaged
        // image and not as a wrong format.
        QTest::newRow("cut in half") << good.left(good.size() / 2) << int(ReadError::Code::Truncated);
        // Its header claims 12,000 pixels across: refused before any pixel is decoded.
        QImage wide(ImageFiles::kMaxSide + 2000, 1, QImage::Format_Mono);
        // A QImage made from a size starts with undefined pixels, so it is filled before encoding.
        // One row of one-bit pixels keeps it small despite its width.
        wide.fill(0);
        QTest::newRow("too many pixels") << encodedImage(wide, "PNG") << int(ReadError::Code::WrongFormat);
        // One byte over the limit, and not an image either: Unreadable instead of WrongFormat
        // shows that size is judged before content.
        QTest::newRow("too many bytes") << QByteArray(ImageFiles::kMaxBytes + 1, 'x') << int(ReadError::Code::Unreadable);
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        const ReadResult<ImageFiles::Image> r = ImageFiles::read(bytes);
        QVERIFY(!r.value);
        QCOMPARE(int(r.error.code), code);
    }

    void aHugeFileIsRefusedUnread()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("sparse.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 3 GiB is more than a signed 32-bit size can hold. The qint64 on the first factor keeps
        // the product itself from overflowing int.
        QVERIFY(file.resize(qint64(3) * 1024 * 1024 * 1024));   // sparse: no disk used
        file.close();
        const ReadResult<ImageFiles::Image> r = ImageFiles::readFile(file.fileName());
        QVERIFY(!r.value);
        QCOMPARE(r.error.code, ReadError::Code::Unreadable);
        QVERIFY(!ImageFiles::readFile(dir.filePath(QStringLiteral("missing.png"))).value);
    }

    // A photo chosen or dropped that is a named pipe or a link to a device is refused without waiting on it.
    void notAFileIsRefusedAtOnce()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString zero = dir.filePath(QStringLiteral("zero.png"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
        for (const QString &path : {pipe, zero, dir.path()}) {
            const ReadResult<ImageFiles::Image> r = ImageFiles::readFile(path);
            QVERIFY(!r.value);
            QCOMPARE(r.error.code, ReadError::Code::Unreadable);
            QVERIFY2(r.error.detail.contains(QStringLiteral("not a file")), qPrintable(r.error.detail));
        }
    }
};

QTEST_GUILESS_MAIN(TestImageFiles)
#include "tst_ImageFiles.moc"
