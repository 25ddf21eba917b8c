// How long a header click takes on a big register: sorting the record array itself by a text, a
// number and a date key through the record table, and reading every cell once, as a reload does.
// Build with -DLUMARE_BUILD_BENCH=ON, run bench/bench_recordtable [--records N].
#include "platform/KeyValue.h"
#include "platform/RecordTableModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>

namespace {
// One field of each kind of key that is sorted: text, whole number, float and date.
struct Row {
    QString lieu;
    qint32 noPlongee = 0;
    float profondeur = 0;
    QDateTime date;
};

const KeyValue<Row> &rowKeys()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for the model.
    static const KeyValue<Row> keys = KeyValue<Row>()
                                          .add(QStringLiteral("lieu"), &Row::lieu)
                                          .add(QStringLiteral("noPlongee"), &Row::noPlongee)
                                          .add(QStringLiteral("profondeur"), &Row::profondeur)
                                          .add(QStringLiteral("date"), &Row::date);
    return keys;
}

// Runs f once, with no warm-up and no averaging, so a single figure can vary between runs.
template <typename F>
void measure(const char *what, F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    std::printf("%-40s %9.2f ms\n", what, double(timer.nsecsElapsed()) / 1e6);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int n = 20000;
    // Stopping one short of argc keeps argv[i + 1] a real argument. Text that is not a number
    // gives 0 from atoi, which is raised to 1 record.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--records") == 0)
            n = std::max(1, std::atoi(argv[i + 1]));

    // A fixed seed gives the same rows on every run, so timings can be compared.
    QRandomGenerator random(7);
    QList<Row> rows;
    rows.reserve(n);
    const QDateTime start(QDate(1990, 1, 1), QTime(0, 0), Qt::UTC);
    // Places repeat on purpose of the range: 500 names over 20000 records is about 40 rows a name,
    // so the text sort meets many equal keys. Depths run from 0.0 to 59.9 in steps of 0.1, and
    // noPlongee is unique and starts in order.
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("Place %1").arg(random.bounded(500)), i, float(random.bounded(600)) / 10,
                     start.addSecs(qint64(random.bounded(1'000'000'000)))});

    RecordTableModel model(RecordTableModel::over(rows, rowKeys()));
    model.setColumns({{QStringLiteral("noPlongee"), QStringLiteral("#")},
                      {QStringLiteral("date"), QStringLiteral("Date"), QStringLiteral("dd/MM/yyyy")},
                      {QStringLiteral("lieu"), QStringLiteral("Place")},
                      {QStringLiteral("profondeur"), QStringLiteral("Depth")}});
    std::printf("%d records\n", n);
    // Each sort starts from the order the one before it left, so moving these lines changes what
    // is measured.
    measure("sort by text (lieu)", [&] { model.clickColumn(QStringLiteral("lieu")); });
    measure("sort by float (profondeur)", [&] { model.clickColumn(QStringLiteral("profondeur")); });
    measure("sort by date", [&] { model.clickColumn(QStringLiteral("date")); });
    measure("sort by number, then back (2 clicks)", [&] {
        model.clickColumn(QStringLiteral("noPlongee"));
        model.clickColumn(QStringLiteral("noPlongee"));
    });
    // Summed and printed below so that the reads have a visible result and cannot be dropped as
    // unused work.
    qint64 characters = 0;
    measure("every cell's text once", [&] {
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                characters += model.data(model.index(r, c)).toString().size();
    });
    std::printf("(%lld characters)\n", characters);
    // Sorting must keep the number of rows; a different count makes the run fail.
    return rows.size() == n ? 0 : 1;
}
