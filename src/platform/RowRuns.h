#pragma once
// Rows removed from a table as runs of adjacent rows: the array drops them all in one pass, and a table
// model tells its views of each run (or, when the runs are many, of one reset), so that the views drop
// exactly those rows. One removal per row moved the rest of the array each time.

#include <QList>

#include <algorithm>
#include <iterator>

struct RowRun {
    int first = 0;
    int last = 0;   // included
    int count() const { return last - first + 1; }
    friend bool operator==(const RowRun &, const RowRun &) = default;
};

namespace RowRuns {

// Past this many runs a model announces one reset: a view does work for each removal it is told of.
constexpr int kMostAnnounced = 32;

// The rows of [0, count) once each, as ascending runs; rows out of range are left out.
QList<RowRun> of(QList<int> rows, int count);

// The number of rows the runs hold.
int rowCount(const QList<RowRun> &runs);

// Removes the runs' elements in one pass; the others keep their order.
template <typename T>
void remove(QList<T> &list, const QList<RowRun> &runs)
{
    if (runs.isEmpty())
        return;
    const auto begin = list.begin();
    auto out = begin + runs.first().first;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const auto keptFrom = begin + runs[i].last + 1;
        const auto keptTo = i + 1 < runs.size() ? begin + runs[i + 1].first : list.end();
        out = std::move(keptFrom, keptTo, out);
    }
    list.erase(out, list.end());
}

} // namespace RowRuns
