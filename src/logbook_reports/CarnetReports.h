#pragma once
// The reports of one logbook: the statistics and their chart, the synthesis card, printing, and the UDCF and
// UDDF files it imports and the exports it is saved as. The logbook calls it through CarnetReportsPart; its
// implementation is split by concern (CarnetStatistics, CarnetCard, CarnetPrint, CarnetImport, CarnetExport).

#include "logbook/CarnetReportsPart.h"
#include "logbook_reports/LogbookStatistics.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QTextEdit;
class AttributedTextView;
class Carnet;
class GraphesWindowController;

class CarnetReports : public CarnetReportsPart {
public:
    explicit CarnetReports(Carnet &carnet);
    ~CarnetReports() override;
    CarnetReports(const CarnetReports &) = delete;
    CarnetReports &operator=(const CarnetReports &) = delete;

    // Gives the logbook its reports; what the application does for each logbook it makes.
    static CarnetReports &attach(Carnet &carnet);
    // The reports of a logbook, or null when it has none.
    static CarnetReports *of(const Carnet &carnet);

    // ---- CarnetReports.cpp: what the logbook asks ----
    void windowsLoaded() override;
    void refreshStatistics() override;
    void refreshChart() override;
    void refreshCardIfShown() override;
    bool canPrintFromWindow(const QWidget *window) const override;
    void printFromWindow(QWidget *window) override;
    std::optional<QByteArray> exportData(const QString &typeName, QString *error) override;
    void runToolbarItem(const QString &identifier) override;

    // The reports' windows and what they show; made once the logbook's windows are loaded.
    struct Windows {
        // Statistics window
        QPointer<QMainWindow> statisticsWindow;
        QLabel *statStateField = nullptr;
        QCheckBox *previousDivesNoSwitch = nullptr;
        QHash<QString, QLabel *> statisticsFields;          // count, share and figure fields by outlet name
        QHash<QString, QString> statisticsTexts;            // what they show, "\r" kept
        LogbookStatistics::Result statistics;               // the figures they show
        // What they were computed from: the dives' revision, the earlier-dives totals and their switch.
        struct StatisticsInputs {
            quint64 divesRevision = 0;
            QVariantMap totals;
            bool leftOut = false;
            friend bool operator==(const StatisticsInputs &, const StatisticsInputs &) = default;
        };
        std::optional<StatisticsInputs> statisticsOf;
        // Earlier-dives editor
        QPointer<QMainWindow> editStatisticsWindow;
        QHash<QString, QLineEdit *> editorFields;           // by stored key
        // Statistics text
        QPointer<QMainWindow> synthStatWindow;
        QTextEdit *statisticsField = nullptr;
        // Chart
        std::unique_ptr<GraphesWindowController> graphes;
        // Synthesis card
        QPointer<QMainWindow> divesForSynthesisWindow;
        QButtonGroup *selectedDivesMatrix = nullptr;
        QPointer<QMainWindow> syntheseWindow;
        AttributedTextView *syntheseField = nullptr;
        // The revision of the dives the every-dive card on show was built from.
        std::optional<quint64> everyDiveCardOf;
        bool everyDiveCardInUsUnits = false;

        Windows();
        ~Windows();
        QList<QPointer<QMainWindow>> all() const;
    };
    Windows *windows() const { return _windows.get(); }

    // ---- CarnetStatistics.cpp: statistics, earlier-dives totals, statistics text, chart ----
    void updateStatistics();
    void showStatisticsWindow();
    void showEditStatisticsWindow();
    void validateStatisticsValues();
    void statsSynthesisWindow();
    void fillStatisticsField();
    void setDataForStatGraphes();
    void displayGraphesWindow();

    // ---- CarnetCard.cpp: the synthesis card ----
    void divesForSynthesisWindow();
    void syntheseWindow();
    void fillSynthesisWindow();

    // ---- CarnetPrint.cpp: printing ----
    void runPageLayout();
    void printLogbook();
    void printSynthesis();
    void printStatistics();

    // ---- CarnetImport.cpp: UDCF and UDDF import through the form ----
    void importUDCF();   // the toolbar items: an open panel, then the read
    void importUDDF();
    // Adds every dive of the file at the end of the logbook; the number of dives added. A message says how
    // many, or why none. `progress`, when given, hears how far the reading has gone through the file (bytes
    // done, file size) and cancels it by returning false: nothing is then added and no message shown.
    int readUDCF(const QString &path, const std::function<bool(qint64 done, qint64 total)> &progress = {});
    int readUDDF(const QString &path, const std::function<bool(qint64 done, qint64 total)> &progress = {});

private:
    void makeStatisticsWindows();
    void makeCardWindows();
    void printFormCard();
    int importFile(const QString &path, bool uddf, const std::function<bool(qint64, qint64)> &progress);

    Carnet &_carnet;
    QVariantMap _statisticsValues;   // stored earlier-dives totals
    std::unique_ptr<Windows> _windows;
};
