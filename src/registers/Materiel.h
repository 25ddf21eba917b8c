#pragma once
// One item (or batch of identical items) of the equipment inventory, as a plain value. Field names are the
// property names used by the form, the list, the sort and the card; keep their spelling. Declared order, not
// archive order (MaterielLayout has that).

#include <QDateTime>
#include <QString>

struct Materiel {
    static constexpr const char *kClassName = "Materiel";
    static constexpr qint32 kClassVersion = 5;

    QString matosNo;                  // card number, as text
    QString typeMatos;                // offered from the equipment-type reference list
    QString marqueMatos;              // offered from the brand reference list
    QString serieMatos;
    QDateTime dateAchat;              // purchase date
    qint32 quantiteMatos = 0;
    qint32 factureMatos = 0;          // invoice held: 1 yes, 0 no
    QString prixMatos;                // as typed, not a number
    QString lieuAchatMatos;           // offered from the shop reference list
    qint32 equipState = 0;            // 0 in service, 1 to repair, 2 withdrawn, 3 given, 4 sold, 5 lost, 6 to replace
    QDateTime lastRevision;           // last periodic inspection
    QDateTime nextRevision;           // next periodic inspection due
    QString firstRequalification;     // first hydrostatic test as text: only in files of version 1 to 3, never written
    QDateTime firstRequalificationDate;
    QDateTime lastRequalification;
    QDateTime nextRequalification;
    qint32 noInspection = 0;          // 1: no periodic inspection; its dates are hidden and ignored
    qint32 bloc = 0;                  // 1: a tank, the tank fields apply
    qint32 tiv = 0;                   // 1: the tank carries visual-inspection data
    qint32 resultTIV = 0;             // tag of the result popup's item
    QString tankMaker;                // offered from the tank-maker reference list
    QString noTIV;
    QString nomTIV;
    QString valveRef;
    float capaciteBloc = 0;           // litres, as typed
    qint32 pressionService = 0;       // bar
    qint32 pressionEpreuve = 0;       // bar
    QString notesMatos;
    QString dateAchatMatos;           // purchase date as text: only in files of version 1 and 2, never written

    friend bool operator==(const Materiel &, const Materiel &) = default;
};
