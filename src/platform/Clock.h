#pragma once
// The current time, which tests can fix so that texts stamped with "now" are predictable.

#include <QDateTime>

class Clock {
public:
    static QDateTime now();                           // local time
    static void setFixedNow(const QDateTime &now);   // an invalid date returns to the real clock
    static bool isFixed();
};
