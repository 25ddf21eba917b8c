#pragma once
// One structure of the structure directory (a club or a dive centre), as a plain value. Field names are the
// property names used by the form, the list, the sort and the card; keep their spelling. Fields are in declared
// order; the archive order is StructuresLayout's.

#include "directories/WeeklyHours.h"

#include <QDateTime>
#include <QString>

struct Structures {
    static constexpr const char *kClassName = "Structures";
    // The class never set a version: files record 0, and every file is read in the one layout.
    static constexpr qint32 kClassVersion = 0;

    QString nom;
    qint32 type = 0;              // 0 association (club), 1 commercial, 2 not given
    QString affiliation;
    QString gerant;               // manager
    QString adresse;
    qint32 codePostal = 0;        // the typed text's integer value: leading zeros are not kept
    QString ville;
    QString pays;
    QString telephone;
    QString portable;
    QString fax;
    QString email;
    QString url;
    qint32 cotation = 0;          // 0 not rated, 1 to 5
    QDateTime miseAJour;
    QString plongee_1;            // dive offers, each priced by prix_ of the same number
    QString plongee_2;
    QString plongee_3;
    QString plongee_4;
    QString plongee_5;
    float bapteme = 0;            // price of a try dive
    float prix_1 = 0;
    float prix_2 = 0;
    float prix_3 = 0;
    float prix_4 = 0;
    float prix_5 = 0;
    QString formation_1;          // training courses, each priced by prixForm_ of the same number
    QString formation_2;
    QString formation_3;
    QString formation_4;
    QString formation_5;
    QString formation_6;
    float prixForm_1 = 0;
    float prixForm_2 = 0;
    float prixForm_3 = 0;
    float prixForm_4 = 0;
    float prixForm_5 = 0;
    float prixForm_6 = 0;
    WeeklyHours horaires;         // horaireLundi_1 ... horaireDimanche_4
    qint32 nbPlongees = 0;        // number of dives
    QString remarques;

    friend bool operator==(const Structures &, const Structures &) = default;
};
