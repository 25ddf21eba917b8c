#pragma once
// One intervention of the rebreather service log, as a plain value. Field names are the property names used
// by the form, the list, the sort and the card; keep their spelling. Fields are in archive order.

#include <QDateTime>
#include <QString>

struct Rebreather {
    static constexpr const char *kClassName = "Rebreather";
    static constexpr qint32 kClassVersion = 4;

    QDateTime date;
    QString rebreatherTime;       // the rebreather's own time reading, as typed
    QDateTime sofnoTime;          // soda-lime time: only its hour and minute are used
    qint32 sofnolime = 0;
    qint32 disinfection = 0;
    qint32 battery = 0;
    qint32 cells = 0;             // cells replaced
    qint32 nbCells = 0;           // how many, the tag of the form's popup item
    qint32 injector = 0;
    qint32 valve = 0;
    qint32 oRing = 0;
    qint32 electronicHead = 0;
    qint32 scrubber = 0;
    qint32 mpO2 = 0;              // from version 2
    float mpO2Value = 0;          // bar
    qint32 cell1 = 0;             // from version 3: the cells fitted
    qint32 cell2 = 0;
    qint32 cell3 = 0;
    qint32 cell4 = 0;
    qint32 cell5 = 0;
    QString typeCell1;            // from version 4
    QString typeCell2;
    QString typeCell3;
    QString typeCell4;
    QString typeCell5;
    QDateTime cell1_in;           // from version 3: put into service; invalid in older files
    QDateTime cell2_in;
    QDateTime cell3_in;
    QDateTime cell4_in;
    QDateTime cell5_in;
    QString notes;

    friend bool operator==(const Rebreather &, const Rebreather &) = default;
};
