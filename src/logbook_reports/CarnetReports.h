#pragma once
// The logbook's reports half: its windows and their state, and the hooks that wire it into every logbook.

#include "logbook/Carnet.h"
#include "logbook_reports/LogbookStatistics.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QTextEdit;
class AttributedTextView;
class GraphesWindowController;

namespace CarnetReports {
// Installs the reports half into every logbook made from now on. Called once at start-up.
void install();
} // namespace CarnetReports

struct Carnet::Reports {
    ~Reports();
    void makeStatisticsWindows(Carnet &carnet);
    void makeCardWindows(Carnet &carnet);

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

    QList<QPointer<QMainWindow>> windows() const;
};
