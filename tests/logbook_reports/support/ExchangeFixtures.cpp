/*
 * Builds lists of dive records in memory for the export and import tests to write, read back and
 * compare. The two array helpers make the sample and flag arrays that the three logbooks are
 * filled with. everyExchangedField starts from copies of the surfaceToSurfaceLogbook dives and
 * overwrites what it needs, so a change to that base changes both lists. No state is kept: a call
 * builds a fresh list with the same fixed values, which a test may alter freely. Tests rely on
 * some of these values by number, such as dive 12 or the sample that carries a gas switch.
 */
#include "ExchangeFixtures.h"

namespace ExchangeFixtures {

// Tags each value 'd'. An empty list gives an array without entries, which differs from
// doubles({0}), the single zero sample used below for a dive without tank pressures.
NumberArray doubles(std::initializer_list<double> values)
{
    NumberArray a;
    for (double v : values)
        a.append(v, 'd');
    return a;
}

// Holds flags, one entry per depth sample: integers({0, 0, 1, 0, 0}) marks the third of five
// samples.
NumberArray integers(std::initializer_list<qint64> values)
{
    NumberArray a;
    for (qint64 v : values)
        a.appendInteger(v, 'i');
    return a;
}

QList<Plongee> awkwardLogbook()
{
    Plongee a;
    a.noPlongee = 12;
    a.date = QDateTime(QDate(2024, 7, 3), QTime(0, 0));
    a.heure = QDateTime(QDate(2001, 1, 1), QTime(9, 5));
    a.lieu = QStringLiteral("Marseille, Calanques");
    a.site = QStringLiteral("Le \"Tombant\" de l'Impérial");
    a.pays = QStringLiteral("France");
    a.coeff = 95;
    a.surface = QStringLiteral("--:--");
    a.profondeur = 30;
    a.temps = 42;
    a.pressionDepart = 200;
    a.pressionFin = 50;
    a.o2Mix = 32;
    a.heMix = 0;
    a.meteo = 7;         // N/A
    a.courant = 6;       // N/A
    a.visibilite = 8;    // Exceptional
    a.tempEau = 18;
    a.tempAir = -50;     // not given
    a.partenaires = QStringLiteral("Zoé; Jürgen\nÅsa");
    a.profilProfondeur = doubles({0, 12.25, 30, 4.96, 0});
    a.ASC_Flag = integers({0, 0, 1, 0, 0});
    a.SLOW_Flag = integers({0, 0, 0, 1, 0});
    a.SURF_Flag = integers({0, 0, 0, 0, 0});
    a.CEIL_Flag = integers({0, 0, 0, 0, 0});
    a.GAZ_Flag = integers({1, 0, 0, 0, 0});
    a.PRESS_Data = doubles({0});   // shorter than the depths: its cells stay empty

    Plongee b;
    b.noPlongee = 13;
    b.date = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    b.heure = QDateTime(QDate(2001, 1, 1), QTime(23, 59));
    b.lieu = QStringLiteral("Lac\td'Annecy");
    b.site = QStringLiteral("Roc de Chère");
    b.pays = QStringLiteral("France");
    b.surface = QStringLiteral("01:30");
    b.profondeur = 12.5;
    b.temps = 61;
    b.pressionDepart = 232;
    b.pressionFin = 70;
    b.o2Mix = 21;
    b.meteo = 0;
    b.courant = 5;
    b.visibilite = 9;    // no word: an empty field
    // Real readings below zero, to be told apart from the -50 that means "not given" in the other
    // two dives.
    b.tempEau = -2;
    b.tempAir = -5;
    b.partenaires = QStringLiteral("\"Le Chef\", Ève");
    b.profilProfondeur = doubles({0, 6.25, 12.5, 0});
    b.ASC_Flag = integers({0, 0, 0, 0});
    b.SLOW_Flag = integers({0, 0, 0, 0});
    b.SURF_Flag = integers({0, 0, 0, 1});
    b.CEIL_Flag = integers({0, 1, 0, 0});
    b.GAZ_Flag = integers({1, 0, 0, 0});
    b.PRESS_Data = doubles({232, 180, 120, 70});

    Plongee c;   // as a record made in code: no date, no arrays, negative codes
    c.noPlongee = 14;
    c.lieu = QStringLiteral("Récif");
    c.profondeur = 8.75f;
    c.meteo = -1;
    c.courant = 7;
    c.visibilite = 7;
    c.tempEau = -50;
    c.tempAir = -50;
    return {a, b, c};
}

QList<Plongee> surfaceToSurfaceLogbook()
{
    struct Gas {
        qint32 gaz, o2, he;
    };
    // The position of a row equals its gaz code. everyExchangedField picks its dives by these
    // positions, so reordering the rows would change which gas it starts from.
    const Gas gases[] = {{0, 21, 0}, {1, 32, 0}, {2, 18, 45}, {3, 20, 80}, {4, 25, 25}, {5, 18, 30}};
    QList<Plongee> dives;
    int n = 0;
    for (const Gas &g : gases) {
        Plongee d;
        d.noPlongee = 100 + n;
        // With n from 0 to 5 the dives fall on 1 to 6 March and start between 08:15 and 13:20. No
        // two share a date, time, depth or end pressure, so dives swapped by an import would show.
        d.date = QDateTime(QDate(2025, 3, 1 + n), QTime(0, 0));
        d.heure = QDateTime(QDate(2001, 1, 1), QTime(8 + n, 15 + n));
        d.lieu = QStringLiteral("Port-Cros");
        d.site = QStringLiteral("La Gabinière");
        d.profondeur = 20 + n;
        d.temps = 35 + n;
        d.tempEau = 14 + n;
        d.tempAir = 20 + n;
        d.gaz = g.gaz;
        d.o2Mix = g.o2;
        d.heMix = g.he;
        d.volumeBloc = 12;
        d.pressionDepart = 200;
        d.pressionFin = 60 + n;
        d.samplingRate = n % 2 ? 1 : 6;   // 20 s, 1 s
        d.notes = QStringLiteral("Mérou & murène <3\nline two");
        // The fourth sample is the deepest and equals profondeur: dive n = 3 has 23 m in both.
        d.profilProfondeur = doubles({0, 3.5, 12.8, 20.0 + n, 9.3, 0});
        d.ASC_Flag = integers({0, 0, 0, 1, 0, 0});
        d.SLOW_Flag = integers({0, 0, 0, 0, 1, 0});
        d.SURF_Flag = integers({0, 0, 0, 0, 0, 1});
        d.CEIL_Flag = integers({0, 0, 1, 0, 0, 0});
        d.GAZ_Flag = integers({1, 0, 0, 0, 0, 0});
        d.PRESS_Data = doubles({0});
        dives.append(d);
        ++n;
    }
    return dives;
}

QList<Plongee> everyExchangedField()
{
    QList<Plongee> dives = surfaceToSurfaceLogbook().mid(0, 3);   // air, nitrox, trimix
    // Trimix with a second tank and two bail-outs, buddies split by semicolons, the five XML specials.
    Plongee &trimix = dives[2];
    // The reference into dives holds only until the first append, which may move the elements, so
    // all changes to the trimix dive come before it.
    trimix.lieu = QStringLiteral("Île <d'Or> & \"Cie\"");
    trimix.site = QStringLiteral("L'Épave > 40 m");
    trimix.partenaires = QStringLiteral("Zoé; Jürgen; O'Brien & <Co>");
    trimix.volumeBloc_2 = 7;
    trimix.pressionDepart_2 = 210;
    trimix.pressionFin_2 = 150;
    trimix.o2Mix_2 = 50;
    trimix.heMix_2 = 0;
    trimix.volBailout1 = 11;
    trimix.pressDepartBailout1 = 200;
    trimix.pressFinBailout1 = 180;
    trimix.O2Bailout1 = 32;
    trimix.volBailout2 = 5;
    trimix.pressDepartBailout2 = 190;
    trimix.pressFinBailout2 = 190;
    trimix.O2Bailout2 = 80;
    trimix.lestage = 2;
    trimix.PRESS_Data = doubles({200, 195.5, 180, 150.25, 120, 110});
    // Closed circuit: oxygen in tank 1, the diluent in tank 2, a setpoint, a bail-out the profile switches to.
    Plongee ccr = surfaceToSurfaceLogbook()[3];
    ccr.rebreather = 3;
    ccr.gaz = 2;
    ccr.o2Mix = 100;
    ccr.heMix = 0;
    ccr.o2Mix_2 = 10;
    ccr.heMix_2 = 50;
    ccr.volumeBloc = 3;
    ccr.pressionDepart = 200;
    ccr.pressionFin = 120;
    ccr.volumeBloc_2 = 3;
    ccr.pressionDepart_2 = 190;
    ccr.pressionFin_2 = 100;
    ccr.ppO2 = 2;   // 1.3 bar
    ccr.volBailout1 = 7;
    ccr.pressDepartBailout1 = 200;
    ccr.pressFinBailout1 = 150;
    ccr.O2Bailout1 = 21;
    ccr.HeBailout1 = 35;
    // The switch to the bail-out sits at index 3, where uddfRoundTripKeepsEveryField looks for it.
    ccr.GAZ_Flag = integers({1, 0, 0, 2, 0, 0});
    ccr.partenaires = QStringLiteral("Paul, Zoé");
    ccr.lestage = 0;
    dives.append(ccr);
    // Semi-closed: its gas is tank 1's.
    Plongee scr = surfaceToSurfaceLogbook()[1];
    scr.rebreather = 1;
    scr.partenaires = QStringLiteral("Paul");
    scr.lestage = 4.5f;
    dives.append(scr);
    // No date, no time, no samples.
    Plongee bare = surfaceToSurfaceLogbook()[0];
    bare.date = QDateTime();
    bare.heure = QDateTime();
    // A single zero depth stands for a dive without samples, and the flag arrays get the same
    // length of one so that they still match it.
    bare.profilProfondeur = doubles({0});
    bare.ASC_Flag = bare.SLOW_Flag = bare.SURF_Flag = bare.CEIL_Flag = bare.GAZ_Flag = integers({0});
    bare.lieu = QString();
    bare.site = QStringLiteral("Only a site");
    dives.append(bare);
    return dives;
}

} // namespace ExchangeFixtures
