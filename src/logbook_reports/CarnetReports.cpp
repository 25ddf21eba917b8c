// Logbook reports: how they join their logbook (windows, toolbar items, refreshes and printing).
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetProfile.h"
#include "logbook/ProfilWindowController.h"
#include "logbook_reports/GraphesWindowController.h"
#include "logbook_reports/SynthesisCard.h"
#include "platform/AttributedTextView.h"
#include "platform/Defaults.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "settings/PreferenceKeys.h"

#include <QButtonGroup>
#include <QMainWindow>
#include <QTextDocument>
#include <QTextEdit>

CarnetReports::Windows::Windows() = default;

CarnetReports::Windows::~Windows()
{
    // Top-level windows without a Qt parent: the document owns them.
    for (const QPointer<QMainWindow> &w : all())
        if (w)
            w->hide();
    for (const QPointer<QMainWindow> &w : all())
        delete w.data();
}

QList<QPointer<QMainWindow>> CarnetReports::Windows::all() const
{
    return {statisticsWindow, editStatisticsWindow, synthStatWindow, divesForSynthesisWindow, syntheseWindow};
}

CarnetReports::CarnetReports(Carnet &carnet) : _carnet(carnet) {}

CarnetReports::~CarnetReports() = default;

CarnetReports &CarnetReports::attach(Carnet &carnet)
{
    auto reports = std::make_unique<CarnetReports>(carnet);
    CarnetReports &made = *reports;
    carnet.setReportsPart(std::move(reports));
    return made;
}

CarnetReports *CarnetReports::of(const Carnet &carnet)
{
    return dynamic_cast<CarnetReports *>(carnet.reportsPart());
}

void CarnetReports::windowsLoaded()
{
    _windows = std::make_unique<Windows>();
    makeStatisticsWindows();
    makeCardWindows();
    for (const QPointer<QMainWindow> &w : _windows->all())
        _carnet.addWindow(w, Document::WindowRole::Auxiliary);
    _carnet.addWindow(_windows->graphes->window(), Document::WindowRole::Auxiliary);
}

void CarnetReports::refreshStatistics()
{
    updateStatistics();
}

void CarnetReports::refreshChart()
{
    setDataForStatGraphes();
}

// Building the card formats every dive in the every-dive mode: it is built while it shows, and when it is
// opened or printed, not at each move between dives.
void CarnetReports::refreshCardIfShown()
{
    if (const Windows *r = windows(); r && r->syntheseWindow && r->syntheseWindow->isVisible())
        fillSynthesisWindow();
}

void CarnetReports::runToolbarItem(const QString &identifier)
{
    if (identifier == u"importUDCF")
        importUDCF();
    else if (identifier == u"importUDDF")
        importUDDF();
    else if (identifier == u"statistics")
        showStatisticsWindow();
    else if (identifier == u"synthese")
        divesForSynthesisWindow();
}

namespace {

// What each window of the logbook prints: the list, the card, the statistics text or the chart.
enum class Printout { None, List, Card, FormCard, Statistics, Chart, Profile };

Printout printoutFor(const Carnet &carnet, const CarnetReports::Windows *r, const QWidget *window)
{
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
    if (window == carnet.form().profile().profilWindowWidget() && carnet.form().profile().profilWindowController())
        return Printout::Profile;
    return Printout::None;
}

} // namespace

// The edit window shows one dive: it prints that dive's card, with the card's print settings, and leaves
// the card window's choice of dives as it is.
void CarnetReports::printFormCard()
{
    const bool usUnits = Defaults::standard().boolForKey(PreferenceKeys::usUnits);
    const AttributedText card = SynthesisCard::oneDive(_carnet.carnet(), _carnet.form().currentIndex(), usUnits);
    const std::unique_ptr<QTextDocument> document = card.toTextDocument();
    if (const Windows *r = windows())
        document->setDefaultFont(r->syntheseField->font());
    Carnet::defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printTextDocument(document.get(), _carnet.editWindowWidget());
}

bool CarnetReports::canPrintFromWindow(const QWidget *window) const
{
    return printoutFor(_carnet, windows(), window) != Printout::None;
}

void CarnetReports::printFromWindow(QWidget *window)
{
    switch (printoutFor(_carnet, windows(), window)) {
    case Printout::List: printLogbook(); break;
    case Printout::Card: printSynthesis(); break;
    case Printout::FormCard: printFormCard(); break;
    case Printout::Statistics: printStatistics(); break;
    case Printout::Chart: windows()->graphes->print(); break;
    case Printout::Profile: _carnet.form().profile().profilWindowController()->print(); break;
    case Printout::None: break;
    }
}
