// Logbook reports: page set-up and the print actions of the list, the card and the statistics text.
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"

#include "platform/AttributedTextView.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"

#include <QMainWindow>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>

void CarnetReports::runPageLayout()
{
    PrintSettings::shared().runPageLayout(_carnet.tableViewWindow());
}

void CarnetReports::printLogbook()
{
    // The printout shows no selected row, and the selection stays cleared whether or not the user prints.
    _carnet.form().clearListSelection();
    Carnet::defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Landscape);
    if (QTableView *table = _carnet.list().plongeesTableView())
        PrintOperation::printTableView(table, _carnet.tableViewWindow());
}

void CarnetReports::printSynthesis()
{
    Windows *r = windows();
    if (!r)
        return;
    // The card is built only while it shows; what prints is what the window shows, built now.
    fillSynthesisWindow();
    Carnet::defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printAttributedText(r->syntheseField->text(), r->syntheseField->font(), r->syntheseWindow);
}

void CarnetReports::printStatistics()
{
    Windows *r = windows();
    if (!r)
        return;
    fillStatisticsField();
    Carnet::defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printTextDocument(r->statisticsField->document(), r->synthStatWindow);
}
