#pragma once
// One service of the compressor maintenance log, as a plain value. Field names are the property names used
// by the form, the list, the sort and the card; keep their spelling. Fields are in archive order.

#include <QDateTime>
#include <QString>

struct Compresseur {
    static constexpr const char *kClassName = "Compresseur";
    static constexpr qint32 kClassVersion = 1;

    QString marque;               // make of the compressor
    QString modele;
    QString cumulTemps;           // accumulated running time, as typed
    QDateTime date;               // day of the service
    QDateTime temps;              // only its hour and minute are used
    qint32 vidange = 0;           // oil change done
    qint32 typeHuile = 0;         // 0 synthetic oil, any other value mineral
    qint32 filtreAir = 0;
    qint32 operationFiltre = 0;   // 0 cleaning, 1 replacement
    qint32 cartouche = 0;         // the whole cartridge changed
    qint32 charbon = 0;           // fillings changed, when the cartridge was not
    qint32 alumine = 0;
    qint32 tamis = 0;
    qint32 depoussierage = 0;
    qint32 controles = 0;
    qint32 soupapes = 0;
    qint32 intSoupape = 0;        // 0 verification, 1 re-setting
    float anHuile = 0;            // air analyses; -1 when not measured
    float anCO2 = 0;
    float anCO = 0;
    float anH2O = 0;
    qint32 anCO2Unit = 0;         // 0 ml/m³, 1 ppm
    qint32 anCOUnit = 0;
    QString notes;

    friend bool operator==(const Compresseur &, const Compresseur &) = default;
};
