// The logbook's exchange: every export of 2,000 dives of 720 samples, and the import of a 1,000-dive UDDF
// file and of a 200,000-dive file, each in a process of its own beside libxml2's streaming pass over the same
// file. Prints times, MB/s and peak memory.
#include "logbook/Carnet.h"
#include "logbook/PlongeeArchive.h"
#include "logbook_reports/CarnetExchange.h"
#include "logbook_reports/CarnetReports.h"
#include "logbook_reports/UddfWriter.h"
#include "platform/Alert.h"
#include "platform/DocumentController.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Everything follows from n and samples, with no clock or random draw, so two calls with the same
// arguments give equal dives.
Plongee bigDive(int n, int samples)
{
    Plongee d;
    d.noPlongee = n;
    // One dive a day. The sum needs 64 bits: 200,000 days are 17,280,000,000 seconds.
    d.date = QDateTime::fromSecsSinceEpoch(1600000000LL + n * 86400LL);
    d.heure = d.date;
    // The comma and quotes here, the semicolon and accents among the partners and the line feed in
    // the notes are characters that delimited text or XML may have to quote, escape or encode.
    d.lieu = QStringLiteral("Marseille, \"Calanques\"");
    d.site = QStringLiteral("Site %1").arg(n % 50);
    d.pays = QStringLiteral("France");
    d.partenaires = QStringLiteral("Zoé; Jürgen");
    d.notes = QStringLiteral("Plongée numéro %1\nBelle visibilité").arg(n);
    d.profondeur = 20.5f + float(n % 30);
    d.temps = 45 + n % 20;
    d.tempEau = 14;
    d.tempAir = 22;
    d.gaz = n % 3;
    // The gases go round in threes: n = 3 gives 21 and 0, n = 4 gives 32 and 0, n = 5 gives 32 and
    // 20.
    d.o2Mix = n % 3 ? 32 : 21;
    d.heMix = n % 3 == 2 ? 20 : 0;
    d.samplingRate = 0;
    // Each pass of the loop appends one value to all seven arrays, so they keep equal lengths and
    // an index means the same sample in each.
    NumberArray depth, pressure, asc, slow, surf, ceil, gaz;
    for (int i = 0; i < samples; ++i) {
        // A sawtooth: sample 39 is 39.9, sample 40 is 0 again.
        depth.append(double(i % 40) + 0.1 * (i % 10), 'd');
        // Falls steadily; the last of 720 samples is 56.2, and sample 1000 would reach zero.
        pressure.append(200.0 - i * 0.2, 'd');
        asc.appendInteger(i % 97 == 0, 'i');
        slow.appendInteger(0, 'i');
        surf.appendInteger(0, 'i');
        ceil.appendInteger(0, 'i');
        gaz.appendInteger(i == 0, 'i');
    }
    d.profilProfondeur = depth;
    d.PRESS_Data = pressure;
    d.ASC_Flag = asc;
    d.SLOW_Flag = slow;
    d.SURF_Flag = surf;
    d.CEIL_Flag = ceil;
    d.GAZ_Flag = gaz;
    return d;
}

QList<Plongee> bigLogbook(int dives, int samples)
{
    QList<Plongee> list;
    list.reserve(dives);
    for (int n = 1; n <= dives; ++n)
        list.append(bigDive(n, samples));
    return list;
}

// The steady clock does not jump when the system's time is set.
template <typename F>
double seconds(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double megabytes(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

// Linux's resident-memory figures of this process, in bytes.
qint64 statusBytes(const char *key)
{
    // The number is cut from between the key and its unit, and kB here are 1024 bytes. A missing
    // key or an unreadable file gives 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// One measurement in a process of its own: libxml2's streaming pass over the file, or the logbook's import.
int child(const QString &mode, const QString &path)
{
    // Taken once the application is up, so that both modes subtract the cost of starting Qt.
    const qint64 baseline = statusBytes("VmRSS:");
    int added = 0;
    const double t = seconds([&] {
        if (mode == u"--stream") {
            xmlTextReaderPtr reader = xmlReaderForFile(path.toLocal8Bit().constData(), nullptr, XML_PARSE_NONET);
            // Read returns 1 while there is a node, so the loop stops at the end of the file or at
            // an error; nothing is kept from the nodes.
            while (reader && xmlTextReaderRead(reader) == 1)
                ;
            xmlFreeTextReader(reader);
        } else {
            // The logbook is destroyed inside the timed part. Its memory still shows below, since
            // the peak does not fall when memory is freed.
            Carnet target;
            added = CarnetReports::attach(target).readUDDF(path);
        }
    });
    // The parent splits this line at its spaces and relies on the order: seconds, bytes, dives.
    // The streaming pass reports 0 dives.
    std::printf("%.3f %lld %d\n", t, static_cast<long long>(statusBytes("VmHWM:") - baseline), added);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir defaultsDir;
    qputenv("LUMARE_DEFAULTS_DIR", defaultsDir.path().toLocal8Bit());
    // The import shows its progress panel as it does for the diver, on a screen of no window system.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Alert::setDefaultAnswerForTesting(0);
    // Writes a generated file and stops: --write, dives, samples, path. The exit code is 0 only
    // when every byte was accepted.
    if (argc == 5 && qstrcmp(argv[1], "--write") == 0) {
        const QByteArray uddf = UddfWriter::write(bigLogbook(atoi(argv[2]), atoi(argv[3])), QDateTime::currentDateTime());
        QFile out(QString::fromLocal8Bit(argv[4]));
        return out.open(QIODevice::WriteOnly) && out.write(uddf) == uddf.size() ? 0 : 1;
    }
    // Two arguments mark a child process. This must return before the full run below, or each
    // child would start children of its own.
    if (argc == 3)
        return child(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

    {
        // The block frees this logbook and its 2,000 dives before the import files are made.
        Carnet source;
        CarnetReports::attach(source);
        if (!source.loadDataRepresentation(PlongeeArchive::archive(bigLogbook(2000, 720)), Carnet::typeName()))
            return 1;
        for (const SaveType &type : CarnetExchange::exportSaveTypes()) {
            std::optional<QByteArray> bytes;
            const double t = seconds([&] { bytes = source.dataRepresentationOfType(type.name); });
            if (!bytes)
                return 1;
            std::printf("export %-46s 2000 dives x 720 samples: %7.1f MB in %.3f s = %4.0f MB/s\n",
                        qPrintable(type.name), megabytes(bytes->size()), t, megabytes(bytes->size()) / t);
        }
    }

    QTemporaryDir dir;
    // The first file has long profiles, 720,000 samples in all; the second has many short dives,
    // 4,000,000 samples.
    const struct {
        int dives, samples;
    } files[] = {{1000, 720}, {200000, 20}};
    for (const auto &f : files) {
        const QString path = dir.filePath(QStringLiteral("big.uddf"));
        qint64 size = 0;
        {
            // The block ends before the children start: that closes the file, so its buffered
            // bytes are written, and frees the copy in memory. The second file replaces the first
            // at the same path.
            const QByteArray uddf = UddfWriter::write(bigLogbook(f.dives, f.samples), QDateTime::currentDateTime());
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(uddf) != uddf.size())
                return 1;
            size = uddf.size();
        }
        double time[2] = {};
        qint64 peak[2] = {};
        int added = 0;
        const char *modes[2] = {"--stream", "--import"};
        for (int m = 0; m < 2; ++m) {
            QProcess p;
            // The program runs itself again, so each mode has a peak of its own. The -1 lifts the
            // wait's default limit of 30 seconds.
            p.start(QCoreApplication::applicationFilePath(), {QLatin1String(modes[m]), path});
            if (!p.waitForFinished(-1))
                return 1;
            // Only the last line is read, so earlier output on the same channel is ignored.
            const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split('\n').constLast().split(' ');
            time[m] = figures.value(0).toDouble();
            peak[m] = figures.value(1).toLongLong();
            // Overwritten on each pass. The import runs second, so its count is the one that
            // remains for the check below.
            added = figures.value(2).toInt();
        }
        std::printf("UDDF %d dives x %d samples, %.1f MB: libxml2 streaming pass %.3f s (peak +%.1f MB); import %.3f s "
                    "= %.2f x the pass, peak +%.1f MB = %.2f x the file; %d dives\n",
                    f.dives, f.samples, megabytes(size), time[0], megabytes(peak[0]), time[1], time[1] / time[0],
                    megabytes(peak[1]), double(peak[1]) / double(size), added);
        // Checked after the figures are printed; an import that added another number of dives
        // fails the run.
        if (added != f.dives)
            return 1;
    }
    return 0;
}
