#pragma once
// One firm of the firm directory (a shop, a maker, a service), as a plain value. Field names are the property
// names used by the form, the list, the sort and the card; keep their spelling. Fields are in declared order;
// the archive order is EntreprisesLayout's.

#include "directories/WeeklyHours.h"

#include <QDateTime>
#include <QString>

struct Entreprises {
    static constexpr const char *kClassName = "Entreprises";
    static constexpr qint32 kClassVersion = 3;

    QString entreprise;           // firm name
    QString adresse;
    QString codePostal;           // as typed; files of versions 0 and 1 stored a number
    QString ville;
    QString pays;
    QString telephone;
    QString fax;
    QString activite;             // offered from the activities reference list
    QString email;
    QString url;
    qint32 cotation = 0;          // 0 not rated, 1 to 5; absent from files before version 3
    QDateTime miseAJour;          // last update of the card; the list colours the firm by its age
    WeeklyHours horaires;         // horaireLundi_1 ... horaireDimanche_4
    QString remarques;

    friend bool operator==(const Entreprises &, const Entreprises &) = default;
};
