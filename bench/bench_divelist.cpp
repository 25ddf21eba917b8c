// A 10,000-dive logbook in its list window: the time of a header-click sort, of a find and of one window
// refresh; then of a find that selects every dive and of a click back to one dive, each with the list's repaint,
// where a large selection costs most. Each should stay well under 50 ms so that the window answers at
// once on large logbooks.
#include "BenchSupport.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/DiveColumns.h"
#include "logbook/PlongeeArchive.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using BenchSupport::median;
using BenchSupport::millis;

constexpr int kDives = 10000;
constexpr int kRuns = 5;

} // namespace

int main(int argc, char **argv)
{
    BenchSupport::OffscreenApplication offscreen(argc, argv);
    QApplication &app = offscreen.app;

    Carnet carnet;
    const QList<Plongee> dives = BenchSupport::dives(kDives, BenchSupport::Country | BenchSupport::Night);
    if (!carnet.loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName())) {
        std::fprintf(stderr, "the logbook was not read\n");
        return 1;
    }
    carnet.showWindows();
    app.processEvents();

    std::vector<double> sort, find, refresh;
    const int depth = DiveColumns::indexOf(u"profondeur");
    const int place = DiveColumns::indexOf(u"lieu");
    auto *search = carnet.tableViewWindow()->findChild<QLineEdit *>(QStringLiteral("searchField"));
    for (int run = 0; run < kRuns; ++run) {
        sort.push_back(millis([&] { carnet.list().tableViewDidClickTableColumn(run % 2 ? depth : place); }));
        app.processEvents();
        search->setText(QStringLiteral("épave"));
        find.push_back(millis([&] { carnet.list().findInNotes(); }));
        app.processEvents();
        refresh.push_back(millis([&] { carnet.form().updateUI(); }));
        app.processEvents();
    }
    // Every note holds an "e". The repaint is what the diver waits for: the header and the visible rows read the
    // selection as they draw.
    QTableView *table = carnet.list().plongeesTableView();
    auto repaint = [&] {
        table->viewport()->repaint();
        table->horizontalHeader()->viewport()->repaint();
    };
    std::vector<double> findMany, clickOne;
    for (int run = 0; run < kRuns; ++run) {
        search->setText(QStringLiteral("e"));
        findMany.push_back(millis([&] {
            carnet.list().findInNotes();
            repaint();
        }));
        app.processEvents();
        clickOne.push_back(millis([&] {
            table->selectRow(run);
            repaint();
        }));
        app.processEvents();
    }
    std::printf("dive list, %d dives, median of %d runs\n", kDives, kRuns);
    std::printf("  header-click sort   %8.2f ms\n", median(sort));
    std::printf("  find in notes       %8.2f ms\n", median(find));
    std::printf("  window refresh      %8.2f ms\n", median(refresh));
    std::printf("  find of every dive  %8.2f ms (with the list's repaint)\n", median(findMany));
    std::printf("  then one dive       %8.2f ms (a click on a row, with the repaint)\n", median(clickOne));
    return 0;
}
