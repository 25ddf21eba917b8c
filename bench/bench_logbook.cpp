// A big logbook through the document's own writer and reader: 2,000 dives of 720 samples each (--dives N and
// --samples N change them; --out FILE keeps the file, to profile its open with --open FILE).
// Prints the time, the throughput and the peak memory of a save and of an open, and how long the open takes
// beside the save. The open runs in a second process of this program, from the saved file, so that its
// peak counts the opened logbook alone and not the dives the save was made from. The save is timed as the
// bytes made from the dives, then their write (without the disk sync, which measures the disk); the open as
// the document's read of the file, which maps it rather than copying it.
#include "logbook/Carnet.h"
#include "logbook/PlongeeArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int gSamples = 720;

Plongee bigDive(int n)
{
    Plongee d;
    d.noPlongee = n;
    d.date = QDateTime::fromSecsSinceEpoch(1600000000LL + n * 86400LL);
    d.heure = d.date;
    d.lieu = QStringLiteral("Marseille");
    d.site = QStringLiteral("Site %1").arg(n % 50);
    d.pays = QStringLiteral("France");
    d.notes = QStringLiteral("Plongée numéro %1\rBelle visibilité").arg(n);
    d.profondeur = 20.5f + float(n % 30);
    d.temps = 45 + n % 20;
    d.decoDepth_Level_1 = 3.0f;
    NumberArray depth, pressure, asc, slow, surf, ceil, gaz;
    for (int i = 0; i < gSamples; ++i) {
        depth.append(double(i % 40) + 0.1 * (i % 10), 'd');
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

// Peak resident memory since the last reset (Linux VmHWM), so each phase reports its own peak.
void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double statusMegabytes(const char *field)
{
    double kb = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0)
                kb = std::atof(line + n);
        std::fclose(f);
    }
    return kb / 1024.0;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The wall time of f; *cpu, when given, the processor time this thread spent in it (its page faults
// included), which the other work of a shared machine disturbs far less.
template <typename F>
double seconds(F &&f, double *cpu = nullptr)
{
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    f();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cpu)
        *cpu = threadCpuSeconds() - cpuStart;
    return wall;
}

} // namespace

// The open on its own, in a process that holds nothing else, as File > Open reads it: the document reads the
// file and makes the dives from it. Prints "seconds cpu-seconds peak-MB before-MB dives".
int openOnly(const QString &path)
{
    Carnet opened;
    const double before = statusMegabytes("VmRSS:");
    resetPeak();
    bool ok = false;
    QString error;
    double openCpu = 0;
    const double openSeconds = seconds([&] { ok = opened.readFromFile(path, Carnet::typeName(), &error); }, &openCpu);
    const double peak = statusMegabytes("VmHWM:");
    if (!ok) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%.6f %.6f %.1f %.1f %lld\n", openSeconds, openCpu, peak, before,
                static_cast<long long>(opened.carnet().size()));
    return 0;
}

int main(int argc, char *argv[])
{
    // Keep the bench's first-run column keys out of the user's own defaults.
    QTemporaryDir defaultsDir;
    if (qEnvironmentVariableIsEmpty("LUMARE_DEFAULTS_DIR"))
        qputenv("LUMARE_DEFAULTS_DIR", defaultsDir.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--open"))
        return openOnly(args[2]);
    int dives = 2000;
    QString out;
    for (qsizetype a = 1; a + 1 < args.size(); a += 2) {
        if (args[a] == QLatin1String("--dives"))
            dives = std::max(1, args[a + 1].toInt());
        else if (args[a] == QLatin1String("--samples"))
            gSamples = std::max(0, args[a + 1].toInt());
        else if (args[a] == QLatin1String("--out"))
            out = args[a + 1];
    }

    QTemporaryDir fileDir;
    const QString path = out.isEmpty() ? fileDir.filePath(QStringLiteral("bench.carnet")) : out;
    double encodeSeconds = 0, writeSeconds = 0, encodeCpu = 0, writeCpu = 0, mb = 0;
    {
        QByteArray logbook;
        QList<Plongee> made;
        made.reserve(dives);
        for (int n = 1; n <= dives; ++n)
            made.append(bigDive(n));
        Carnet source;
        if (!source.loadDataRepresentation(PlongeeArchive::archive(made), Carnet::typeName())) {
            std::fprintf(stderr, "could not build the logbook\n");
            return 1;
        }
        const double before = statusMegabytes("VmRSS:");
        resetPeak();
        encodeSeconds = seconds([&] { logbook = *source.dataRepresentationOfType(Carnet::typeName()); }, &encodeCpu);
        mb = double(logbook.size()) / (1024.0 * 1024.0);
        // The bytes go to the file as a save writes them, without the disk sync, which measures the disk.
        bool written = false;
        writeSeconds = seconds([&] {
            QFile file(path);
            written = file.open(QIODevice::WriteOnly) && file.write(logbook) == logbook.size() && file.flush();
        }, &writeCpu);
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("save: %d dives x %d samples, %.1f MB in %.3f s = %.0f MB/s (%.3f s the file); peak %.0f MB = "
                    "%.2f x file (%.0f MB before, the dives included)\n",
                    dives, gSamples, mb, encodeSeconds, mb / encodeSeconds, writeSeconds,
                    statusMegabytes("VmHWM:"), statusMegabytes("VmHWM:") / mb, before);
    }

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), path});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the open failed\n");
        return 1;
    }
    double openSeconds = 0, openCpu = 0, peak = 0, before = 0;
    long long count = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lld", &openSeconds, &openCpu, &peak,
                    &before, &count) != 5) {
        std::fprintf(stderr, "the open printed no figures\n");
        return 1;
    }
    std::printf("open: %lld dives, %.1f MB in %.3f s = %.0f MB/s, the file's read included; peak %.0f MB = %.2f x file "
                "(a process of its own, %.0f MB before; %.0f MB above that = %.2f x file)\n",
                count, mb, openSeconds, mb / openSeconds, peak, peak / mb, before, peak - before, (peak - before) / mb);
    std::printf("open / save, the file's read and write included: %.2f (open / the save's bytes alone: %.2f)\n",
                openSeconds / (encodeSeconds + writeSeconds), openSeconds / encodeSeconds);
    std::printf("on the processor: open %.3f s, save %.3f s (its bytes %.3f s): open / save %.2f (bytes alone %.2f)\n",
                openCpu, encodeCpu + writeCpu, encodeCpu, openCpu / (encodeCpu + writeCpu), openCpu / encodeCpu);
    return 0;
}
