#pragma once
// The logbook's reports half: its windows and their state, and the hooks that wire it into every logbook.

#include "logbook/Carnet.h"
#include "logbook_reports/LogbookStatistics.h"

#include <QHash>
#include <QPointer>
#include <QString>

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
    // What the every-dive card on show was built from (a copy shares the dives' data, so it costs little).
    std::optional<QList<Plongee>> everyDiveCardOf;
    bool everyDiveCardInUsUnits = false;

    QList<QPointer<QMainWindow>> windows() const;
};
