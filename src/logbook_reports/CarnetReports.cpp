// Logbook document: how the reports half joins each logbook (windows, toolbar items, refresh and print hooks).
#include "logbook_reports/CarnetReports.h"

#include "logbook/ProfilWindowController.h"
#include "logbook_reports/GraphesWindowController.h"
#include "logbook_reports/SynthesisCard.h"
#include "platform/AttributedTextView.h"
#include "platform/Defaults.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "settings/PreferenceKeys.h"

#include <QMainWindow>
#include <QTextDocument>
#include <QTextEdit>

Carnet::Reports::~Reports()
{
    // Top-level windows without a Qt parent: the document owns them.
    for (const QPointer<QMainWindow> &w : windows())
        if (w)
            w->hide();
    for (const QPointer<QMainWindow> &w : windows())
        delete w.data();
}

QList<QPointer<QMainWindow>> Carnet::Reports::windows() const
{
    return {statisticsWindow, editStatisticsWindow, synthStatWindow, divesForSynthesisWindow, syntheseWindow};
}

namespace {

void windowsLoaded(Carnet &carnet)
{
    auto reports = std::make_shared<Carnet::Reports>();
    reports->makeStatisticsWindows(carnet);
    reports->makeCardWindows(carnet);
    carnet.setReports(reports);
    for (const QPointer<QMainWindow> &w : reports->windows())
        carnet.addWindow(w, Document::WindowRole::Auxiliary);
    carnet.addWindow(reports->graphes->window(), Document::WindowRole::Auxiliary);
    carnet.setGraphesStatisticsWindow(reports->graphes->window());

    carnet.setToolbarHook(QStringLiteral("statistics"), [c = &carnet] { c->showStatisticsWindow(); });
    carnet.setToolbarHook(QStringLiteral("synthese"), [c = &carnet] { c->divesForSynthesisWindow(); });
}

// What each window of the logbook prints: the list, the card, the statistics text or the chart.
enum class Printout { None, List, Card, FormCard, Statistics, Chart, Profile };

Printout printoutFor(const Carnet &carnet, const QWidget *window)
{
    const Carnet::Reports *r = carnet.reports();
    if (!window || !r)
        return Printout::None;
    if (window == carnet.tableViewWindow())
        return Printout::List;
    if (window == carnet.editWindowWidget())
        return Printout::FormCard;
    if (window == r->syntheseWindow)
        return Printout::Card;
    if (window == r->statisticsWindow || window == r->synthStatWindow)
        return Printout::Statistics;
    if (r->graphes && window == r->graphes->window())
        return Printout::Chart;
    if (window == carnet.profilWindowWidget() && carnet.profilWindowController())
        return Printout::Profile;
    return Printout::None;
}

// The edit window shows one dive: it prints that dive's card, with the card's print settings, and leaves
// the card window's choice of dives as it is.
void printFormCard(Carnet &carnet)
{
    const bool usUnits = Defaults::standard().boolForKey(PreferenceKeys::usUnits);
    const AttributedText card = SynthesisCard::oneDive(carnet.carnet(), carnet.currentIndex(), usUnits);
    const std::unique_ptr<QTextDocument> document = card.toTextDocument();
    if (const Carnet::Reports *r = carnet.reports())
        document->setDefaultFont(r->syntheseField->font());
    Carnet::defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printTextDocument(document.get(), carnet.editWindowWidget());
}

bool canPrintFromWindow(const Carnet &carnet, const QWidget *window)
{
    return printoutFor(carnet, window) != Printout::None;
}

void printFromWindow(Carnet &carnet, QWidget *window)
{
    switch (printoutFor(carnet, window)) {
    case Printout::List: carnet.printLogbook(); break;
    case Printout::Card: carnet.printSynthesis(); break;
    case Printout::FormCard: printFormCard(carnet); break;
    case Printout::Statistics: carnet.printStatistics(); break;
    case Printout::Chart: carnet.reports()->graphes->print(); break;
    case Printout::Profile: carnet.profilWindowController()->print(); break;
    case Printout::None: break;
    }
}

} // namespace

namespace CarnetReports {

void install()
{
    Carnet::RefreshHooks &hooks = Carnet::refreshHooks();
    if (hooks.windowsLoaded.contains(&windowsLoaded))
        return;
    hooks.windowsLoaded.append(&windowsLoaded);
    hooks.updateStatistics = [](Carnet &c) { c.updateStatistics(); };
    hooks.setDataForStatGraphes = [](Carnet &c) { c.setDataForStatGraphes(); };
    // Building the card formats every dive in the every-dive mode: it is built while it shows, and when
    // it is opened or printed, not at each move between dives.
    hooks.fillSynthesisWindow = [](Carnet &c) {
        if (const Carnet::Reports *r = c.reports(); r && r->syntheseWindow && r->syntheseWindow->isVisible())
            c.fillSynthesisWindow();
    };
    hooks.canPrintFromWindow = &canPrintFromWindow;
    hooks.printFromWindow = &printFromWindow;
}

} // namespace CarnetReports
