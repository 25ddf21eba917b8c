/*
 * Builds the sample arrays and the filled-in dive that form tests start from. cleanDive makes its
 * profile, flag and pressure arrays through the two helpers, then assigns the single values and
 * texts directly. Everything is returned by value, so a test can alter its dive without affecting
 * another.
 */
#include "FormFixtures.h"

namespace FormFixtures {

// Appends in the order given, tagging each number 'd'; an empty list gives an empty array.
NumberArray doubles(std::initializer_list<double> values)
{
    NumberArray a;
    for (double v : values)
        a.append(v, 'd');
    return a;
}

// Uses appendInteger and the tag 'i', so flags are entered as integers rather than as doubles.
NumberArray ints(std::initializer_list<int> values)
{
    NumberArray a;
    for (int v : values)
        a.appendInteger(v, 'i');
    return a;
}

Plongee cleanDive()
{
    Plongee d;
    // The profile and the five flag arrays have four entries each; keep their lengths equal when
    // adding a sample. The deepest sample, 30.25, is also the value given to profondeur below.
    d.profilProfondeur = doubles({0, 12.5, 30.25, 5});
    d.ASC_Flag = ints({0, 1, 0, 0});
    d.SLOW_Flag = ints({0, 0, 1, 0});
    d.SURF_Flag = ints({0, 0, 0, 1});
    d.CEIL_Flag = ints({0, 0, 0, 0});
    d.GAZ_Flag = ints({1, 0, 2, 0});
    d.PRESS_Data = doubles({200, 150.5});
    d.noPlongee = 57;
    d.coeff = 95;
    d.pmBm = 1;
    d.date = QDateTime(QDate(2026, 7, 14), QTime(9, 0));
    // The day and the time differ from those in date (9:45 against 9:00), so reading the wrong
    // field gives a visibly different result.
    d.heure = QDateTime(QDate(2001, 1, 1), QTime(9, 45));
    d.lieu = "Marseille";
    d.site = "Planier";
    d.pays = "France";
    d.countryCode = "FRA";
    d.gps = "43 12 N 5 13 E";
    d.gpsSystem = 2;
    d.partenaires = "A, B";
    d.epaves = "Chaouen";
    d.structure = "Club";
    d.bateau = "Boat";
    d.surface = "02:30";
    d.profondeur = 30.25f;
    d.temps = 48;
    d.altitude = 120;
    d.pAtm = 1013;
    d.deco = 3;
    d.deco_TTS = 12;
    d.decoO2_Level_1 = 50;
    d.decoO2_Level_2 = 100;
    d.decoHe_Level_1 = 10;
    d.decoHe_Level_2 = 1;
    d.decoDepth_Level_1 = 21.5f;
    d.decoDepth_Level_2 = 6;
    d.decoDepth_Level_3 = 9;
    d.decoDepth_Level_4 = 12;
    d.decoDepth_Level_5 = 15;
    d.decoDepth_Level_6 = 18;
    d.decoTime_Level_1 = 3;
    d.decoTime_Level_2 = 8;
    // Levels 3 to 6 share one oxygen and one helium value, while their depths above differ.
    d.decoO2_Level_3 = d.decoO2_Level_4 = d.decoO2_Level_5 = d.decoO2_Level_6 = 21;
    d.decoHe_Level_3 = d.decoHe_Level_4 = d.decoHe_Level_5 = d.decoHe_Level_6 = 5;
    d.volBailout1 = 11;
    d.pressDepartBailout1 = 200;
    d.pressFinBailout1 = 50;
    d.O2Bailout1 = 50;
    d.HeBailout2 = 20;
    d.O2Bailout3 = 100;
    d.alliageBloc = 1;
    d.volumeBloc = 15;
    d.pressionBloc = 232;
    d.pressionDepart = 210;
    d.pressionFin = 60;
    d.gaz = 2;
    d.flow = 12.5f;
    d.sodaType = "Sofnolime";
    d.o2Mix = 18;
    d.heMix = 45;
    d.alliageBloc_2 = 2;
    d.volumeBloc_2 = 3;
    d.pressionBloc_2 = 200;
    d.pressionDepart_2 = 190;
    d.pressionFin_2 = 100;
    d.o2Mix_2 = 50;
    d.heMix_2 = 0;
    d.ppO2 = 2;
    d.lowSetpoint = 9;
    d.decoSoftName = "MultiDeco";
    d.decoAlgoType = "ZHL16-C + GF";
    d.decoConservatism = "+2";
    d.highGF = 85;
    d.lowGF = 30;
    // The line break puts a text of more than one line through the form.
    d.runtime = "line 1\nline 2";
    d.meteo = 1;
    d.ventSecteur = 8;
    d.ventForce = 13;
    d.visibilite = 8;
    d.courant = 5;
    d.typePlongee = 14;
    d.nocturne = 1;
    d.tempEau = 14;
    d.tempAir = 26;
    d.inoubliable = 4;
    d.combinaison = 6;
    d.fabricant = "Maker";
    d.ordinateur = "Model";
    d.serie = "X1";
    d.samplingRate = 10;
    d.equip_1 = "Mask";
    d.equip_12 = "Knife";
    // Slots 2 to 11 are empty but not null, which keeps every text present; only 1 and 12 hold
    // words. The loop goes over pointers so that it writes into d itself.
    for (QString *e : {&d.equip_2, &d.equip_3, &d.equip_4, &d.equip_5, &d.equip_6, &d.equip_7, &d.equip_8,
                       &d.equip_9, &d.equip_10, &d.equip_11})
        *e = "";
    d.rebreather = 1;
    d.lestage = 7.25f;
    d.configuration = 1;
    d.notes = "Notes";
    d.difficulte = 3;
    return d;
}


} // namespace FormFixtures
