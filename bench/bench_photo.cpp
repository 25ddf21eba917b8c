// The peak memory and processor time of showing one wreck whose photo is a very large image, through the real
// document and its edit window (offscreen): a 9999 x 9999 PNG, which decodes straight to the size shown, and
// a 9999 x 9999 GIF, which decodes at full size once, within the reader's allocation limit, and is scaled from
// that one image. Each case runs in a process of its own (the program starts itself again), so that neither
// peak holds the other's.
// Build with -DLUMARE_BUILD_BENCH=ON, run bench/bench_photo.
#include "directories/RepEpaves.h"
#include "platform/ImageFiles.h"
#include "platform/archive/Archiver.h"
#include "platform/widgets/ImageView.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

qint64 statusValue(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0)
            return std::stoll(line.substr(n)) * 1024;
    return -1;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double mb(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

QByteArray png9999()
{
    // 8-bit RGBA of one colour: a file of about 390 KB that is 400 MB once decoded at full size. Made (and let
    // go) before the peak is reset.
    QImage image(9999, 9999, QImage::Format_ARGB32);
    image.fill(QColor(20, 90, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray gif9999()
{
    // A 9999 x 9999 GIF of a few dozen bytes: a two-colour table and one image whose codes are a clear
    // code and the end code.
    QByteArray g("GIF89a");
    auto le16 = [&](quint16 v) {
        g.append(char(v & 0xff));
        g.append(char(v >> 8));
    };
    le16(9999);
    le16(9999);
    g.append(char(0x80));   // global colour table of 2 entries
    g.append('\0');
    g.append('\0');
    g.append(QByteArray::fromHex("000000ffffff"));
    g.append(char(0x2c));
    le16(0);
    le16(0);
    le16(9999);
    le16(9999);
    g.append('\0');
    g.append(char(2));                         // LZW minimum code size
    g.append(QByteArray::fromHex("012c00"));   // one sub-block: clear (4), end (5)
    g.append(char(0x3b));
    return g;
}

int runCase(const char *which)
{
    const bool gif = std::strcmp(which, "gif") == 0;
    const QByteArray photo = gif ? gif9999() : png9999();
    Epaves wreck;
    wreck.nom = QStringLiteral("Donator");
    wreck.photo = photo;
    const QByteArray file = archivedDataWithRootObject(QList<Epaves>{wreck});

    // Opened as a file is: read, then the windows, the last record in the form.
    RepEpaves directory;
    QApplication::processEvents();
    const qint64 before = statusValue("VmRSS:");
    resetPeak();
    const std::clock_t start = std::clock();
    if (!directory.loadDataRepresentation(file, RepEpaves::documentTypeName()))
        return 2;
    directory.showWindows();
    directory.openEditWindow();
    QApplication::processEvents();
    const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
    const qint64 peak = statusValue("VmHWM:");
    auto *view = directory.editWindow()->findChild<ImageView *>(QStringLiteral("photoEpaveView"));
    if (!view || !view->showsImage()) {
        const ReadResult<QImage> r = ImageFiles::decodeStored(photo, QSize(512, 512));
        std::fprintf(stderr, "the photo is not shown: %s\n", qPrintable(r.error.detail));
        return 3;
    }
    std::printf("%-18s %8lld bytes  shown %5d x %-5d  peak %6.1f MB (%6.1f MB above the %5.1f MB before)  processor %.2f s\n",
                gif ? "9999 x 9999 GIF" : "9999 x 9999 PNG", (long long)photo.size(), view->image().width(),
                view->image().height(), mb(peak), mb(peak - before), mb(before), cpu);
    std::printf("%-18s %s\n", "", gif ? "target: peak above before under the 400 MB allocation limit"
                                      : "target: peak above before under 100 MB");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        QTemporaryDir settings;
        qputenv("LUMARE_DEFAULTS_DIR", settings.path().toLocal8Bit());
        QApplication app(argc, argv);
        return runCase(argv[2]);
    }
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const char *which : {"png", "gif"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), QLatin1String(which)});
        child.waitForFinished(-1);
        if (child.exitCode() != 0) {
            std::fprintf(stderr, "the %s case failed (%d)\n", which, child.exitCode());
            ++failed;
        }
    }
    return failed;
}
