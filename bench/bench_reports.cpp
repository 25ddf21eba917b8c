// The logbook's reports on a 10,000-dive logbook: the statistics, the every-dive synthesis card, a move
// between dives with the card window hidden, and the dive list printed to PDF.
// Targets: statistics under 50 ms, the every-dive card under 1 s; a hidden card is not built at a move.
// Run bench/bench_reports [--out FILE] (FILE keeps the logbook).
#include "BenchSupport.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/PlongeeArchive.h"
#include "logbook_reports/CarnetReports.h"
#include "logbook_reports/LogbookStatistics.h"
#include "logbook_reports/SynthesisCard.h"
#include "platform/AttributedTextView.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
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

    // The dives of bench_divelist, with tanks, stops and equipment so that every card section has lines.
    const QByteArray file = PlongeeArchive::archive(
        BenchSupport::dives(kDives, BenchSupport::Night | BenchSupport::DiveType | BenchSupport::Equipment));
    // --out FILE keeps the logbook, to open it in the program.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") != 0)
            continue;
        QFile kept(QString::fromLocal8Bit(argv[i + 1]));
        if (!kept.open(QIODevice::WriteOnly) || kept.write(file) != file.size()) {
            std::fprintf(stderr, "could not write %s\n", argv[i + 1]);
            return 1;
        }
    }
    Carnet carnet;
    CarnetReports &part = CarnetReports::attach(carnet);
    if (!carnet.loadDataRepresentation(file, Carnet::typeName())) {
        std::fprintf(stderr, "the logbook was not read\n");
        return 1;
    }
    carnet.showWindows();
    app.processEvents();
    CarnetReports::Windows *reports = part.windows();
    reports->selectedDivesMatrix->button(1)->setChecked(true);

    std::vector<double> compute, statistics, cardBuild, cardShown, cardShownCpu, hiddenMove, cardDocument;
    for (int run = 0; run < kRuns; ++run) {
        compute.push_back(millis([&] { LogbookStatistics::compute(carnet.carnet(), {}, false); }));
        statistics.push_back(millis([&] { part.updateStatistics(); }));
        hiddenMove.push_back(millis([&] { run % 2 ? carnet.form().nextDive() : carnet.form().prevDive(); }));
        app.processEvents();
    }
    const bool builtWhileHidden = !reports->syntheseField->isEmpty();
    reports->syntheseWindow->show();
    app.processEvents();
    for (int run = 0; run < 3; ++run) {
        cardBuild.push_back(millis([&] { SynthesisCard::everyDive(carnet.carnet(), false); }));
        const AttributedText card = SynthesisCard::everyDive(carnet.carnet(), false);
        cardDocument.push_back(millis([&] { card.toTextDocument(); }));
        // The processor time beside the clock's: on a shared machine the clock also counts the waits for a core.
        reports->everyDiveCardOf.reset();   // built afresh each time, not the copy already on show
        const std::clock_t cpu = std::clock();
        cardShown.push_back(millis([&] {
            part.fillSynthesisWindow();
            app.processEvents();
        }));
        cardShownCpu.push_back(1e3 * double(std::clock() - cpu) / CLOCKS_PER_SEC);
    }

    // With the every-dive card on show, a move between dives writes the form back unchanged: the card stays.
    std::vector<double> shownMove;
    for (int run = 0; run < kRuns; ++run) {
        shownMove.push_back(millis([&] { run % 2 ? carnet.form().nextDive() : carnet.form().prevDive(); }));
        app.processEvents();
    }

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("list.pdf"));
    Carnet::defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Landscape);
    int pages = 0;
    const double printMs = millis([&] {
        pages = PrintOperation::tableViewToPdf(carnet.list().plongeesTableView(), pdf, PrintSettings::shared());
    });

    std::printf("logbook reports, %d dives\n", kDives);
    std::printf("  statistics, computed             %8.2f ms (median of %d)\n", median(compute), kRuns);
    std::printf("  statistics window, whole         %8.2f ms (median of %d)\n", median(statistics), kRuns);
    std::printf("  move between dives, card hidden  %8.2f ms (median of %d); card built: %s\n", median(hiddenMove),
                kRuns, builtWhileHidden ? "yes" : "no");
    std::printf("  every-dive card, pieces          %8.2f ms (median of 3)\n", median(cardBuild));
    std::printf("  every-dive card, text document   %8.2f ms (median of 3)\n", median(cardDocument));
    std::printf("  every-dive card, in its window   %8.2f ms (median of 3; processor %.2f ms)\n", median(cardShown),
                median(cardShownCpu));
    std::printf("  move between dives, card shown   %8.2f ms (median of %d)\n", median(shownMove), kRuns);
    std::printf("  list to PDF                      %8.2f ms, %d pages, %.1f pages/s\n", printMs, pages,
                pages / (printMs / 1000.0));
    return 0;
}
