/*
 * Hands out one process-wide override while it holds a valid date, and otherwise reads the system
 * clock.
 */
#include "platform/Clock.h"

namespace {
QDateTime &fixedNow()
{
    static QDateTime fixed;
    return fixed;
}
} // namespace

QDateTime Clock::now()
{
    return fixedNow().isValid() ? fixedNow().toLocalTime() : QDateTime::currentDateTime();
}

void Clock::setFixedNow(const QDateTime &now)
{
    fixedNow() = now;
}

bool Clock::isFixed()
{
    return fixedNow().isValid();
}
