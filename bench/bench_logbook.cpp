// A big logbook through the document's own writer and reader: 2,000 dives of 720 samples each.
// Prints the time, the throughput and the peak memory of a save and of an open.
#include "logbook/Carnet.h"
#include "logbook/PlongeeArchive.h"

#include <QCoreApplication>
#include <QTemporaryDir>


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDives = 2000;
constexpr int kSamples = 720;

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
    for (int i = 0; i < kSamples; ++i) {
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

template <typename F>
double seconds(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char *argv[])
{
    // Keep the bench's first-run column keys out of the user's own defaults.
    QTemporaryDir defaultsDir;
    qputenv("LUMARE_DEFAULTS_DIR", defaultsDir.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    QByteArray logbook;
    {
        QList<Plongee> dives;
        dives.reserve(kDives);
        for (int n = 1; n <= kDives; ++n)
            dives.append(bigDive(n));
        Carnet source;
        if (!source.loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName())) {
            std::fprintf(stderr, "could not build the logbook\n");
            return 1;
        }
        const double before = statusMegabytes("VmRSS:");
        resetPeak();
        const double t = seconds([&] { logbook = *source.dataRepresentationOfType(Carnet::typeName()); });
        const double mb = double(logbook.size()) / (1024.0 * 1024.0);
        std::printf("save: %d dives x %d samples, %.1f MB in %.3f s = %.0f MB/s; peak %.0f MB = %.2f x file "
                    "(%.0f MB before, the dives included)\n",
                    kDives, kSamples, mb, t, mb / t, statusMegabytes("VmHWM:"), statusMegabytes("VmHWM:") / mb, before);
    }
    {
        Carnet opened;
        const double before = statusMegabytes("VmRSS:");
        resetPeak();
        bool ok = false;
        const double t = seconds([&] { ok = opened.loadDataRepresentation(logbook, Carnet::typeName()); });
        const double mb = double(logbook.size()) / (1024.0 * 1024.0);
        std::printf("open: %lld dives, %.1f MB in %.3f s = %.0f MB/s; peak %.0f MB = %.2f x file "
                    "(%.0f MB before, the file bytes included)\n",
                    static_cast<long long>(opened.carnet().size()), mb, t, mb / t, statusMegabytes("VmHWM:"),
                    statusMegabytes("VmHWM:") / mb, before);
        if (!ok)
            return 1;
    }
    return 0;
}
