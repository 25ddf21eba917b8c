// A 10,000-dive logbook in its list window: the time of a header-click sort, of a find and of one window
// refresh; then of a find that selects every dive and of a click back to one dive, each with the list's repaint,
// where a large selection costs most. Each should stay well under 50 ms so that the window answers at
// once on large logbooks.
#include "logbook/Carnet.h"
#include "logbook/DiveColumns.h"
#include "logbook/PlongeeArchive.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDives = 10000;
constexpr int kRuns = 5;

Plongee dive(int n)
{
    Plongee d;
    d.noPlongee = n;
    d.date = QDateTime::fromSecsSinceEpoch(1500000000LL + qint64(n) * 86400);
    d.heure = d.date;
    d.lieu = QStringLiteral("Lieu %1").arg(n % 97);
    d.site = QStringLiteral("Site %1").arg(n % 211);
    d.countryCode = n % 5 ? QStringLiteral("FRA") : QStringLiteral("ESP");
    d.profondeur = float((n * 37) % 600) / 10.0f;
    d.temps = 20 + n % 70;
    d.tempEau = 8 + n % 20;
    d.gaz = n % 3;
    d.o2Mix = 32;
    d.visibilite = n % 9;
    d.nocturne = n % 11 == 0;
    d.notes = n % 50 ? QStringLiteral("Belle plongée, %1").arg(n) : QStringLiteral("Épave et murènes");
    NumberArray depth;
    for (int i = 0; i < 60; ++i)
        depth.append(double(i % 30), 'd');
    d.profilProfondeur = depth;
    return d;
}

template <typename F> double millis(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir defaults;
    qputenv("LUMARE_DEFAULTS_DIR", defaults.path().toLocal8Bit());
    QApplication app(argc, argv);

    QList<Plongee> dives;
    dives.reserve(kDives);
    for (int i = 0; i < kDives; ++i)
        dives.append(dive(i + 1));
    Carnet carnet;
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
        sort.push_back(millis([&] { carnet.tableViewDidClickTableColumn(run % 2 ? depth : place); }));
        app.processEvents();
        search->setText(QStringLiteral("épave"));
        find.push_back(millis([&] { carnet.findInNotes(); }));
        app.processEvents();
        refresh.push_back(millis([&] { carnet.updateUI(); }));
        app.processEvents();
    }
    // Every note holds an "e". The repaint is what the diver waits for: the header and the visible rows read the
    // selection as they draw.
    QTableView *table = carnet.plongeesTableView();
    auto repaint = [&] {
        table->viewport()->repaint();
        table->horizontalHeader()->viewport()->repaint();
    };
    std::vector<double> findMany, clickOne;
    for (int run = 0; run < kRuns; ++run) {
        search->setText(QStringLiteral("e"));
        findMany.push_back(millis([&] {
            carnet.findInNotes();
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
