#include "platform/RowRuns.h"

namespace RowRuns {

QList<RowRun> of(QList<int> rows, int count)
{
    std::sort(rows.begin(), rows.end());
    QList<RowRun> runs;
    for (int row : std::as_const(rows)) {
        if (row < 0 || row >= count)
            continue;
        if (!runs.isEmpty() && row <= runs.last().last + 1)
            runs.last().last = std::max(runs.last().last, row);
        else
            runs.append({row, row});
    }
    return runs;
}

int rowCount(const QList<RowRun> &runs)
{
    int n = 0;
    for (const RowRun &r : runs)
        n += r.count();
    return n;
}

} // namespace RowRuns
