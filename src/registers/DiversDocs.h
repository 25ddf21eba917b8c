#pragma once
// One paper of the personal documents file: its kind, title, issuer, dates, renewal and scanned copy, as a plain
// value. Field names are the property names used by the form, the list and the sort; keep their spelling. Fields
// are in archive order (DiversDocsLayout).

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct DiversDocs {
    static constexpr const char *kClassName = "DiversDocs";
    static constexpr qint32 kClassVersion = 1;

    qint32 type = 0;              // 0 attestation, 1 certification, 2 medical certificate, 3 invoice, 4 licence, 5 other
    QString titre;
    QString emetteur;             // issuer
    QDateTime date;
    qint32 renouveler = 0;        // 1: to be renewed by dateRenouvellement
    QDateTime dateRenouvellement;
    QByteArray photocopy;         // the scan's image file bytes (PNG or JPEG); null: none
    QString notes;

    friend bool operator==(const DiversDocs &, const DiversDocs &) = default;
};
