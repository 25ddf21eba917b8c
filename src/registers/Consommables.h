#pragma once
// One item of the consumables inventory, as a plain value, fields in archive order. Field names are the
// property names used by the form, the list, the sort and the card; keep their spelling.

#include <QDateTime>
#include <QString>

struct Consommables {
    static constexpr const char *kClassName = "Consommables";
    static constexpr qint32 kClassVersion = 3;

    QString reference;          // name or article reference
    QString marque;
    QString utilisation;
    float stock = 0;            // quantity in stock; whole numbers in files of version 1
    float reserve = 0;          // below this the item runs short
    float reserveMax = 0;       // the stock that counts as 100 %; 0 in files of version 1 and 2
    QString rangement;          // where the item is stored
    qint32 noInventaire = 0;    // 1: no inventory date kept
    QDateTime dateInventaire;   // kept, but not shown, while noInventaire is 1
    QString notes;

    friend bool operator==(const Consommables &, const Consommables &) = default;
};
