#pragma once
// The two gauges of the diver's registers, as pure functions of their inputs and of a "now" the caller
// passes in (the platform clock in the windows, a fixed instant in the tests).

#include <QDateTime>
#include <QString>

namespace Gauges {

// How far now is through the inspection interval from last to next, in percent, not clamped: negative
// before last, past 100 after next. Dates less than a second apart, or either one absent, count as
// equal and give 0. Computed in double precision over the whole span, however long.
double elapsedShare(const QDateTime &last, const QDateTime &next, const QDateTime &now);

// The equipment form's gauge: 0 while the item needs no inspection.
double formShare(const QDateTime &last, const QDateTime &next, const QDateTime &now, bool noInspection);

// The list's gauge text ("%f"), from the stored dates alone.
QString shareText(double share);

// A consumable's stock as a percentage of its full reserve, in single precision; a full reserve of 0
// divides by 1.
float fillLevel(float stock, float reserveMax);
QString fillLevelText(float stock, float reserveMax);

} // namespace Gauges
