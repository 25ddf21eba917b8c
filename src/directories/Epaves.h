#pragma once
// One wreck of the wreck directory, as a plain value. Field names are the property names used by the form,
// the list, the sort and the card; keep their spelling. Fields are in archive order.

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct Epaves {
    static constexpr const char *kClassName = "Epaves";
    static constexpr qint32 kClassVersion = 6;

    QString nom;
    QString type;                 // offered from the wreck-type reference list
    QString immatriculation;
    QString nationalite;
    float longueur = 0;           // metres; -1 when not given
    float largeur = 0;            // metres; -1 when not given
    qint32 materiau = 0;          // 0 not given, 1 wood, 2 iron, 3 polyester, 4 concrete
    qint32 jauge = 0;             // tonnage
    qint32 propulsion = 0;        // 0 not given, 1 petrol ... 9 diesel-electric
    QString dateConstruction;     // as typed ("--/--/----" when blank)
    QString lieuConstruction;
    QString dateNaufrage;         // as typed ("--/--/----" when blank)
    QString causeNaufrage;        // offered from the sinking-cause reference list
    float pointHaut = 0;          // depth of the highest point, metres; -1 when not given
    float pointBas = 0;           // depth of the lowest point, metres; -1 when not given
    qint32 orientationSwitch = 0; // 1 when the orientation is given
    qint32 orientation = 0;       // degrees
    qint32 inclinaison = 0;       // 0 not given, 1 upright, 2 to port, 3 to starboard
    QDateTime dateVisite;         // first visit
    qint32 aVisiter = 0;          // 1 while still to be visited
    QString lieu;
    QString site;
    QString pays;
    QString gps;                  // as typed
    qint32 gpsSystem = 0;         // 0 not given, 1 WGS84, 2 ED50
    qint32 acces = 0;             // 0 not given, 1 easy, 2 medium, 3 difficult
    qint32 accesBord = 0;         // 1 when reached from the shore
    qint32 localisation = 0;      // as acces
    qint32 interet = 0;           // 0 not rated, 1 to 5
    qint32 technicite = 0;        // 0 not rated, 1 to 5
    QString relevement1;
    QString relevement2;
    QString relevement3;
    QByteArray photo;             // the image file's bytes (PNG or JPEG); null: no photo, the form shows "noPhoto"
    QString notes;
    QString typeMachine;
    QString puissance;            // as typed
    qint32 puissancePopUp = 0;    // power unit: 0 cv, 1 kW, 2 nhp, 3 shp, 4 ihp, 5 other
    QString natureFond;
    QString nomsPrecedents;
    QString armateur;
    QString ports;
    QString capitaine;
    QString equipage;
    QString chargement;
    QString provenance;
    QString destination;
    QDateTime miseAJour;          // last update; invalid in files of class version 4 and older

    friend bool operator==(const Epaves &, const Epaves &) = default;
};
