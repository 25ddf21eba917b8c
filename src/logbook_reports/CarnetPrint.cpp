// Logbook document: page set-up and the print actions of the list, the card and the statistics text.
#include "logbook_reports/CarnetReports.h"

#include "platform/AttributedTextView.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"

#include <QMainWindow>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>

void Carnet::runPageLayout()
{
    PrintSettings::shared().runPageLayout(_tableViewWindow);
}

void Carnet::printLogbook()
{
    // The printout shows no selected row, and the selection stays cleared whether or not the user prints.
    if (_plongeesTableView) {
        // The form still shows the dive it was loaded from, and its Update still writes into that dive.
        const int formDive = _currentIndex;
        _plongeesTableView->clearSelection();
        _currentIndex = formDive;
    }
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Landscape);
    if (_plongeesTableView)
        PrintOperation::printTableView(_plongeesTableView, _tableViewWindow);
}

void Carnet::printSynthesis()
{
    Reports *r = reports();
    if (!r)
        return;
    // The card is built only while it shows; what prints is what the window shows, built now.
    fillSynthesisWindow();
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printAttributedText(r->syntheseField->text(), r->syntheseField->font(), r->syntheseWindow);
}

void Carnet::printStatistics()
{
    Reports *r = reports();
    if (!r)
        return;
    fillStatisticsField();
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printTextDocument(r->statisticsField->document(), r->synthStatWindow);
}
