#pragma once
// Reports that only count what the logbook asks of them, so that a refresh wired to the wrong step shows.

#include "logbook/Carnet.h"
#include "logbook/CarnetReportsPart.h"

#include <memory>

struct ReportCounts {
    int statistics = 0;   // refreshStatistics: once at the end of every window refresh
    int cards = 0;        // refreshCardIfShown
};

class CountingReports : public CarnetReportsPart {
public:
    explicit CountingReports(ReportCounts &counts) : _counts(counts) {}
    // Gives the logbook reports that count into counts.
    static void attach(Carnet &carnet, ReportCounts &counts)
    {
        carnet.setReportsPart(std::make_unique<CountingReports>(counts));
    }

    void windowsLoaded() override {}
    void refreshStatistics() override { ++_counts.statistics; }
    void refreshChart() override {}
    void refreshCardIfShown() override { ++_counts.cards; }
    bool canPrintFromWindow(const QWidget *) const override { return false; }
    void printFromWindow(QWidget *) override {}
    std::optional<QByteArray> exportData(const QString &, QString *) override { return std::nullopt; }
    void runToolbarItem(const QString &) override {}

private:
    ReportCounts &_counts;
};
