#pragma once
// What a logbook asks of its reports (statistics, synthesis card, printing, exchange files), which live in a
// library above this one. The application gives each logbook its own; a logbook without one shows no report.

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

class CarnetReportsPart {
public:
    virtual ~CarnetReportsPart() = default;

    // Once the logbook's windows exist: the reports make theirs.
    virtual void windowsLoaded() = 0;
    // At the end of every refresh of the logbook's windows: the statistics over every dive.
    virtual void refreshStatistics() = 0;
    // The dive in the form changed: the chart's data, then (separately, as the form asks) the card on show.
    virtual void refreshChart() = 0;
    virtual void refreshCardIfShown() = 0;

    // File > Page Setup and File > Print for one of the logbook's windows in front.
    virtual bool canPrintFromWindow(const QWidget *window) const = 0;
    virtual void printFromWindow(QWidget *window) = 0;

    // The bytes of an export save type; nullopt with *error saying why, or with *error empty for a type
    // that is none of the exports.
    virtual std::optional<QByteArray> exportData(const QString &typeName, QString *error) = 0;

    // The toolbar items and Records menu commands the reports provide: "importUDCF", "importUDDF",
    // "synthese", "statistics".
    virtual void runToolbarItem(const QString &identifier) = 0;
};
