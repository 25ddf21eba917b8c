#pragma once
// The life of one rebreather oxygen cell: the day it reaches the end of its life and the share of that life
// already used, from its in-service date and the "cell life" preference in months. One function serves the
// form, its gauges and the card, so the three never disagree.

#include <QDateTime>

namespace CellLife {

// A month of cell life: one twelfth of 365.25 days.
inline constexpr qint64 kSecondsPerMonth = 2'629'800;

struct Life {
    QDateTime endOfLife;   // invalid when the cell has no in-service date
    double share = 0;      // percent of the life used; past 100 after the end, below 0 before the start
};

// The end of life of a stored in-service date; months are counted in 64 bits, so any "cell life" fits.
QDateTime endOfLife(const QDateTime &inService, qint64 months);

// storedInService is the record's date (it fixes the end of life); shownInService is what the form's picker
// shows (the share runs from it). Without a stored date, or with a span of 0 or less, the share is 0.
Life life(const QDateTime &storedInService, const QDateTime &shownInService, qint64 months, const QDateTime &now);

// The months of the preference "cell life": absent or not a number gives 0.
qint64 monthsFromDefaults();

} // namespace CellLife
