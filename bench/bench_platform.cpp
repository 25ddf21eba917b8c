// How fast the services that table cells call on every repaint answer: preference reads (the
// logbook reads them uncached, per cell), colour reads, number formatting and string lookups, and
// what a synced write of the store costs. Prints nanoseconds per call; uses a store of its own in a
// temporary folder, never the user's. Build with -DLUMARE_BUILD_BENCH=ON, run bench/bench_platform.
#include "platform/Defaults.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/archive/StoredColor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

volatile qint64 sink = 0;

template <typename F>
void measure(const char *what, int iterations, F &&f)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        f(i);
    const double ns = double(timer.nsecsElapsed()) / iterations;
    std::printf("%-44s %10.1f ns/call\n", what, ns);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("LUMARE_DEFAULTS_DIR", QFile::encodeName(dir.path()));
    Defaults::resetForTesting();
    Defaults &d = Defaults::standard();
    d.registerDefaults({{u"display units"_qs, true},
                        {u"alpha fill color"_qs, u"0.5"_qs},
                        {u"depth color"_qs, archivedColor(QColor::fromRgbF(0, 0, 1))}});
    QStringList places;
    for (int i = 0; i < 2000; ++i)
        places << u"Place %1"_qs.arg(i);
    d.setStringArray(u"lieux"_qs, places);

    const int n = 1'000'000;
    measure("boolForKey (registered)", n, [&](int) { sink = sink + d.boolForKey(u"display units"_qs); });
    measure("doubleForKey (text \"0.5\")", n, [&](int) { sink = sink + qint64(d.doubleForKey(u"alpha fill color"_qs)); });
    measure("colorForKey (archived blue)", n, [&](int) { sink = sink + d.colorForKey(u"depth color"_qs).blue(); });
    measure("stringArrayForKey (2,000 places)", 2000, [&](int) { sink = sink + d.stringArrayForKey(u"lieux"_qs).size(); });
    measure("setBool + synchronize (one synced write)", 100, [&](int i) {
        d.setBool(u"us units"_qs, i & 1);
        d.synchronize();
    });
    measure("49 setters + synchronize (preferences save)", 20, [&](int i) {
        for (int k = 0; k < 49; ++k)
            d.setInteger(u"key %1"_qs.arg(k), i);
        d.synchronize();
    });
    measure("formatDouble \"%.1f\"", n, [&](int i) { sink = sink + Numbers::formatDouble(u"%.1f"_qs, i * 0.25).size(); });
    measure("format \"%d m : %@\"", n, [&](int i) {
        sink = sink + TextFormat::format(u"%d m : %@"_qs, {i, u"Sund Rock"_qs}).size();
    });
    measure("doubleValue \"12.5 m\"", n, [&](int) { sink = sink + qint64(Numbers::doubleValue(u"12.5 m")); });
    measure("localized (missing key)", n, [&](int) {
        sink = sink + Strings::localized(u"no key"_qs, u"Main"_qs, u"error !"_qs).size();
    });
    Defaults::resetForTesting();
    return 0;
}
