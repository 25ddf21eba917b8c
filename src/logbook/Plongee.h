#pragma once
// One dive of the logbook, as a plain value. Field names are the property names used by the list columns,
// the sort keys, the form and the exports; keep their spelling.
//
// Conventions: a null QString or an invalid QDateTime is an absent object (written as nil), distinct from
// an empty string. Numbers are the 32-bit items the archive stores: qint32 for "i", float for "f".

#include "platform/archive/NumberArray.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct Plongee {
    // Profile samples: parallel arrays by sample number; any may be shorter than profilProfondeur.
    // nullopt is the plain initializer's "no array"; a record read from a file always has all seven.
    std::optional<NumberArray> profilProfondeur;   // metres (floating-point elements)
    std::optional<NumberArray> ASC_Flag;           // 0/1 deco-stop alarm
    std::optional<NumberArray> SLOW_Flag;          // 0/1 ascent-rate alarm
    std::optional<NumberArray> SURF_Flag;          // 0/1 surface alarm
    std::optional<NumberArray> CEIL_Flag;          // 0/1 ceiling alarm
    std::optional<NumberArray> GAZ_Flag;           // 0 none, 1 bottom gas, 2..4 bail-out gas 1..3
    std::optional<NumberArray> PRESS_Data;         // tank pressure, bar (floating-point elements)

    // Identity, place and tide
    qint32 noPlongee = 0;
    qint32 coeff = 0;            // tide coefficient 20..120; 0 = not given
    qint32 pmBm = 0;             // 0 not given, 1 high tide, 2 low tide
    QDateTime date;              // day of the dive
    QString lieu;
    QString site;
    QString pays;
    QString countryCode;
    QString gps;                 // position as typed
    qint32 gpsSystem = 0;        // 0 not given, 1 WGS84, 2 ED50
    QString partenaires;
    QString epaves;
    QString structure;
    QString bateau;
    QString surface;             // surface interval before the dive, as text
    QDateTime heure;             // start time

    // Dive figures
    float profondeur = 0;        // maximum depth, metres
    qint32 temps = 0;            // minutes
    qint32 altitude = 0;         // metres
    qint32 pAtm = 0;             // hPa

    // Decompression
    qint32 deco = 0;             // method (code)
    qint32 deco_TTS = 0;         // minutes
    qint32 decoO2_Level_1 = 0, decoO2_Level_2 = 0, decoO2_Level_3 = 0,
           decoO2_Level_4 = 0, decoO2_Level_5 = 0, decoO2_Level_6 = 0;        // percent
    qint32 decoHe_Level_1 = 0, decoHe_Level_2 = 0, decoHe_Level_3 = 0,
           decoHe_Level_4 = 0, decoHe_Level_5 = 0, decoHe_Level_6 = 0;        // percent
    float decoDepth_Level_1 = 0, decoDepth_Level_2 = 0, decoDepth_Level_3 = 0,
          decoDepth_Level_4 = 0, decoDepth_Level_5 = 0, decoDepth_Level_6 = 0; // metres; archived as float bits in "i"
    qint32 decoTime_Level_1 = 0, decoTime_Level_2 = 0, decoTime_Level_3 = 0,
           decoTime_Level_4 = 0, decoTime_Level_5 = 0, decoTime_Level_6 = 0;  // minutes
    // Read from files of version 26 and older only; never written, so gone after a save and reopen.
    qint32 deco_Level_1_sw = 0, deco_Level_2_sw = 0, deco_Level_3_sw = 0,
           deco_Level_4_sw = 0, deco_Level_5_sw = 0, deco_Level_6_sw = 0;

    // Rebreather and bail-out
    qint32 volBailout1 = 0, volBailout2 = 0, volBailout3 = 0;                   // litres
    qint32 pressDepartBailout1 = 0, pressDepartBailout2 = 0, pressDepartBailout3 = 0; // bar
    qint32 pressFinBailout1 = 0, pressFinBailout2 = 0, pressFinBailout3 = 0;    // bar
    qint32 O2Bailout1 = 0, O2Bailout2 = 0, O2Bailout3 = 0;                      // percent
    qint32 HeBailout1 = 0, HeBailout2 = 0, HeBailout3 = 0;                      // percent
    // Pony tanks of files of version 26 and older; folded into the bail-outs on reading, never written.
    qint32 volPony1 = 0, volPony2 = 0, volPony3 = 0;
    qint32 pressDepartPony1 = 0, pressDepartPony2 = 0, pressDepartPony3 = 0;
    qint32 pressFinPony1 = 0, pressFinPony2 = 0, pressFinPony3 = 0;

    // Tank 1
    qint32 alliageBloc = 0;      // material (code)
    qint32 volumeBloc = 0;       // litres
    qint32 pressionBloc = 0;     // working pressure, bar
    qint32 pressionDepart = 0;   // bar
    qint32 pressionFin = 0;      // bar
    qint32 gaz = 0;              // 0 Air, 1 Nitrox, 2 Trimix, 3 Heliox, 4 Helitrox, 5 Heliair
    float flow = 0;              // semi-closed flow, L/min
    QString sodaType;
    qint32 o2Mix = 0;            // percent
    qint32 heMix = 0;            // percent
    // Tank 2
    qint32 alliageBloc_2 = 0;
    qint32 volumeBloc_2 = 0;
    qint32 pressionBloc_2 = 0;
    qint32 pressionDepart_2 = 0;
    qint32 pressionFin_2 = 0;
    qint32 gaz_2 = 0;            // archived, but no form control carries it
    qint32 o2Mix_2 = 0;
    qint32 heMix_2 = 0;

    qint32 ppO2 = 0;             // setpoint (code)
    qint32 lowSetpoint = 0;      // low setpoint (code)
    QString decoSoftName;
    QString decoAlgoType;
    QString decoConservatism;
    qint32 highGF = 0;           // percent
    qint32 lowGF = 0;            // percent
    QString runtime;             // multi-line run time

    // Conditions
    qint32 meteo = 0;
    qint32 ventSecteur = 0;
    qint32 ventForce = 0;
    qint32 visibilite = 0;
    qint32 courant = 0;
    qint32 typePlongee = 0;
    qint32 nocturne = 0;         // 1 yes, 0 no
    qint32 tempEau = 0;          // °C; the form writes -50 for "not given"
    qint32 tempAir = 0;          // °C; -50 = not given
    qint32 inoubliable = 0;

    // Equipment and notes
    qint32 combinaison = 0;
    QString fabricant;
    QString ordinateur;
    QString serie;
    qint32 samplingRate = 0;     // index into 10, 20, 30, 60, 120, 4, 1, 5, 2, 3, 2.5 seconds
    QString equip_1, equip_2, equip_3, equip_4, equip_5, equip_6,
            equip_7, equip_8, equip_9, equip_10, equip_11, equip_12;
    qint32 rebreather = 0;       // 0 OC, 1 SCR, 2 mCCR, 3 eCCR, 4 hCCR
    float lestage = 0;           // kilograms
    qint32 configuration = 0;    // code; 1 counts as a technical dive
    QString notes;
    qint32 difficulte = 0;

    // The class version every archive written by this build records for "Plongee".
    static constexpr qint32 kClassVersion = 27;
    static constexpr const char *kClassName = "Plongee";

    friend bool operator==(const Plongee &, const Plongee &) = default;
};
