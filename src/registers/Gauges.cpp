/*
 * Computes two percentages, the time elapsed between two dates and the stock against a full
 * reserve, and formats them as text.
 */
#include "registers/Gauges.h"

#include "platform/Numbers.h"

#include <cmath>

namespace Gauges {

double elapsedShare(const QDateTime &last, const QDateTime &next, const QDateTime &now)
{
    if (!last.isValid() || !next.isValid() || !now.isValid())
        return 0;
    // Milliseconds as doubles: a span from the blank 1900 date to today is far beyond 32-bit seconds.
    const double span = double(last.msecsTo(next)) / 1000.0;
    // Keeps the division below away from a zero or tiny span. With 10 days from last to next and
    // now 15 days after last, the result is 150.
    if (std::abs(span) < 1.0)
        return 0;
    const double elapsed = double(last.msecsTo(now)) / 1000.0;
    return elapsed * 100.0 / span;
}

double formShare(const QDateTime &last, const QDateTime &next, const QDateTime &now, bool noInspection)
{
    return noInspection ? 0 : elapsedShare(last, next, now);
}

QString shareText(double share)
{
    return Numbers::formatDouble(QStringLiteral("%f"), share);
}

float fillLevel(float stock, float reserveMax)
{
    // A stock of 3 gives 25 with a full reserve of 12, and 300 with one of 0.
    const float divisor = reserveMax == 0 ? 1.0f : reserveMax;
    return stock * 100.0f / divisor;
}

QString fillLevelText(float stock, float reserveMax)
{
    return Numbers::formatDouble(QStringLiteral("%f"), double(fillLevel(stock, reserveMax)));
}

} // namespace Gauges
