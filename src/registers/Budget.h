#pragma once
// One entry of the budget forecast: a service from a firm with its price lines, prepaid cards and ratings, as a
// plain value. Field names are the property names used by the form, the list, the sort and the card; keep their
// spelling. Fields are in archive order (BudgetLayout).

#include <QDateTime>
#include <QString>

struct Budget {
    static constexpr const char *kClassName = "Budget";
    static constexpr qint32 kClassVersion = 1;

    QString prestation;           // the service, as a rule from the services reference list
    qint32 quantite_0 = 0;        // price line 0 is the service itself, 1 to 4 its supplements
    qint32 quantite_1 = 0;
    qint32 quantite_2 = 0;
    qint32 quantite_3 = 0;
    qint32 quantite_4 = 0;
    qint32 quantite_5 = 0;        // a spare line: edited and stored, never totalled nor printed
    float prixUnitaire_0 = 0;
    float prixUnitaire_1 = 0;
    float prixUnitaire_2 = 0;
    float prixUnitaire_3 = 0;
    float prixUnitaire_4 = 0;
    float prixUnitaire_5 = 0;
    QString supplement_1;
    QString supplement_2;
    QString supplement_3;
    QString supplement_4;
    qint32 prixDegressif = 0;     // 1: the firm sells prepaid cards; the card fields stay as typed either way
    qint32 unitesCarte_1 = 0;
    qint32 unitesCarte_2 = 0;
    qint32 unitesCarte_3 = 0;
    qint32 unitesCarte_4 = 0;
    float prixCarte_1 = 0;
    float prixCarte_2 = 0;
    float prixCarte_3 = 0;
    float prixCarte_4 = 0;
    qint32 prevDepense = 0;       // 1: planned spending, listed in red
    QString entreprise;
    qint32 qualitePrix = 0;       // 0 not rated, 1 to 5
    qint32 delai = 0;
    QDateTime miseAJour;
    QString notes;

    friend bool operator==(const Budget &, const Budget &) = default;
};
