#pragma once
// Dates as the original platform kept them: seconds from its reference date (2001-01-01 00:00:00
// UTC), formatted with its pattern letters ("dd/MM/yyyy", "HH:mm", "HH 'h' mm 'min.'") in the
// local time zone.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

class Dates {
public:
    static constexpr qint64 kReferenceToUnixSeconds = 978307200;   // 2001-01-01 00:00:00 UTC

    static QDateTime fromReferenceSeconds(double seconds);   // NaN / out of range: invalid
    static double toReferenceSeconds(const QDateTime &date);  // invalid: NaN

    // Pattern letters: y yy yyyy, M MM MMM MMMM, d dd, D, E EEE EEEE, H HH, h hh, k kk, K KK,
    // m mm, s ss, S.., a, Z, quoted text with '...', '' for a quote; other ASCII letters are
    // reserved and kept as they are; anything else is literal. Month and day names are English.
    // An invalid date gives an empty string.
    static QString format(const QDateTime &date, const QString &pattern);

    // Reads text written with a numeric pattern (yyyy MM dd HH mm ss and literals), local time;
    // an invalid QDateTime when the text does not fit.
    static QDateTime parse(const QString &text, const QString &pattern);

    // The platform's default text form of a date, in universal time: "2026-12-18 22:11:56 +0000".
    static QString description(const QDateTime &date);

    // The date in the system's time zone, with the zone's rules (daylight saving included) read once and
    // read again when the system's zone changes: the TZ variable is compared at each call, the zone file's
    // identity at most once a second. The C library would look at the zone file for every date.
    static QDateTime toSystemZone(const QDateTime &date);
    // The system's time zone itself, kept as toSystemZone keeps it: for dates built on the system's calendar.
    static const QTimeZone &systemZone();
};
