// The logbook's whole-list operations on a big logbook, through the real documents and their windows
// (offscreen): renumbering every dive with the every-dive synthesis card hidden and on show, deleting every
// other dive and every other wreck of a wreck directory, and a move between dives with the every-dive card on
// show. Targets at 10,000 dives: renumbering within 0.5 s (card hidden) and 1.0 s (card shown); at 20,000,
// deleting every other dive or wreck within 50 ms; at 50,000, a move between dives within 5 ms.
// Run bench/bench_operations [--dives N] (N dives and N wrecks; default 10,000).
#include "BenchSupport.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/PlongeeArchive.h"
#include "logbook_reports/CarnetReports.h"
#include "platform/Alert.h"
#include "platform/archive/Archiver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTimeZone>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using BenchSupport::median;
using BenchSupport::millis;

Epaves wreck(int i)
{
    Epaves w;
    w.nom = QStringLiteral("Wreck %1").arg(i);
    w.type = QStringLiteral("Cargo");
    w.longueur = float(i % 2000) / 10;
    w.dateVisite = QDateTime(QDate(2020, 1, 1), QTime(10, 0), QTimeZone::utc()).addDays(i % 1500);
    w.lieu = QStringLiteral("Marseille");
    w.notes = QStringLiteral("Bow broken off, boilers at 38 m.");
    return w;
}

std::unique_ptr<Carnet> openLogbook(int count)
{
    auto carnet = std::make_unique<Carnet>();
    CarnetReports::attach(*carnet);
    if (!carnet->loadDataRepresentation(PlongeeArchive::archive(BenchSupport::dives(count, BenchSupport::Equipment)),
                                        Carnet::typeName()))
        return nullptr;
    carnet->showWindows();
    return carnet;
}

void selectEveryOther(QTableView *table)
{
    QItemSelection every;
    const QAbstractItemModel *model = table->model();
    for (int row = 0; row < model->rowCount(); row += 2)
        every.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
    table->selectionModel()->select(every, QItemSelectionModel::ClearAndSelect);
}

void showEveryDiveCard(Carnet &carnet)
{
    CarnetReports &part = *CarnetReports::of(carnet);
    CarnetReports::Windows *reports = part.windows();
    reports->selectedDivesMatrix->button(1)->setChecked(true);
    reports->syntheseWindow->show();
    part.fillSynthesisWindow();
}

// The clock's time and the processor's: on a shared machine the clock also counts the waits for a core.
struct Timing {
    double clock = 0, processor = 0;
};

Timing renumber(Carnet &carnet, QApplication &app)
{
    carnet.form().renumPanel()->findChild<QLineEdit *>(QStringLiteral("renumNumberField"))->setText(QStringLiteral("5"));
    const std::clock_t cpu = std::clock();
    Timing t;
    t.clock = millis([&] {
        carnet.form().renumDives();
        app.processEvents();
    });
    t.processor = 1e3 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSupport::OffscreenApplication offscreen(argc, argv);
    QApplication &app = offscreen.app;
    int count = 10000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--dives") == 0)
            count = std::max(2, std::atoi(argv[i + 1]));

    std::printf("whole-list operations, %d dives, %d wrecks\n", count, count);
    {
        auto carnet = openLogbook(count);
        if (!carnet)
            return 1;
        app.processEvents();
        const Timing hidden = renumber(*carnet, app);
        const bool renumbered = carnet->carnet().last().noPlongee == 5 + count - 1;
        showEveryDiveCard(*carnet);
        app.processEvents();
        const Timing shown = renumber(*carnet, app);
        std::printf("  renumber, card hidden             %9.1f ms (processor %.1f ms)%s\n", hidden.clock, hidden.processor,
                    renumbered ? "" : " (WRONG NUMBERS)");
        std::printf("  renumber, every-dive card shown   %9.1f ms (processor %.1f ms)\n", shown.clock, shown.processor);

        std::vector<double> moves;
        for (int run = 0; run < 9; ++run) {
            moves.push_back(millis([&] { run % 2 ? carnet->form().nextDive() : carnet->form().prevDive(); }));
            app.processEvents();
        }
        std::printf("  move between dives, card shown    %9.2f ms (median of 9)\n", median(moves));

        selectEveryOther(carnet->list().plongeesTableView());
        Alert::enqueueAnswer(0);
        const double removed = millis([&] { carnet->form().deleteDive(); });
        std::printf("  delete every other dive           %9.1f ms, %lld left\n", removed,
                    static_cast<long long>(carnet->carnet().size()));
    }
    {
        QList<Epaves> wrecks;
        wrecks.reserve(count);
        for (int i = 0; i < count; ++i)
            wrecks.append(wreck(i));
        RepEpaves directory;
        directory.showWindows();
        if (!directory.loadDataRepresentation(archivedDataWithRootObject(wrecks), RepEpaves::documentTypeName()))
            return 1;
        app.processEvents();
        selectEveryOther(directory.tableModel()->view());
        Alert::enqueueAnswer(0);
        const double removed = millis([&] { directory.deleteRecords(); });
        std::printf("  delete every other wreck          %9.1f ms, %d left\n", removed, directory.recordCount());
    }
    return 0;
}
