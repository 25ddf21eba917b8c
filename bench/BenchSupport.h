// What the benchmarks share: a generated logbook and the timing of one step, so that their figures stay
// comparable from one benchmark to the next.
#pragma once

#include "logbook/Plongee.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace BenchSupport {

// What a generated dive holds beyond its number, date, places, depth, times, gas and profile.
enum DiveTraits : unsigned {
    Country = 1u << 0,     // a country code
    Night = 1u << 1,       // every eleventh dive at night, and one note in fifty naming a wreck
    DiveType = 1u << 2,    // the kind of dive
    Equipment = 1u << 3,   // air temperature, trimix, a tank, a stop, a computer and a difficulty
};

inline Plongee dive(int n, unsigned traits)
{
    Plongee d;
    d.noPlongee = n;
    d.date = QDateTime::fromSecsSinceEpoch(1500000000LL + qint64(n) * 86400);
    d.heure = d.date;
    d.lieu = QStringLiteral("Lieu %1").arg(n % 97);
    d.site = QStringLiteral("Site %1").arg(n % 211);
    if (traits & Country)
        d.countryCode = n % 5 ? QStringLiteral("FRA") : QStringLiteral("ESP");
    d.profondeur = float((n * 37) % 600) / 10.0f;
    d.temps = 20 + n % 70;
    d.tempEau = 8 + n % 20;
    d.gaz = n % 3;
    d.o2Mix = 32;
    if (traits & DiveType)
        d.typePlongee = n % 15;
    d.visibilite = n % 9;
    if (traits & Night)
        d.nocturne = n % 11 == 0;
    if (traits & Equipment) {
        d.tempAir = -50;
        d.heMix = d.gaz == 2 ? 35 : 0;
        d.volumeBloc = 12;
        d.pressionDepart = 200;
        d.pressionFin = 60;
        d.decoTime_Level_1 = 3;
        d.decoDepth_Level_1 = 3;
        d.equip_1 = QStringLiteral("Computer");
        d.difficulte = n % 6;
    }
    d.notes = (traits & Night) && n % 50 == 0 ? QStringLiteral("Épave et murènes")
                                                : QStringLiteral("Belle plongée, %1").arg(n);
    NumberArray depth;
    for (int i = 0; i < 60; ++i)
        depth.append(double(i % 30), 'd');
    d.profilProfondeur = depth;
    return d;
}

// Dives 1 to count.
inline QList<Plongee> dives(int count, unsigned traits)
{
    QList<Plongee> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(dive(i + 1, traits));
    return list;
}

// The application with its windows drawn offscreen and its preferences in a folder of the run's own, so that
// a run shows nothing and leaves the diver's preferences alone.
struct OffscreenApplication {
    OffscreenApplication(int &argc, char **argv) : environment(defaults), app(argc, argv) {}

    struct Environment {
        explicit Environment(const QTemporaryDir &folder)
        {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("LUMARE_DEFAULTS_DIR", folder.path().toLocal8Bit());
        }
    };
    QTemporaryDir defaults;
    Environment environment;
    QApplication app;
};

template <typename F> double millis(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace BenchSupport
