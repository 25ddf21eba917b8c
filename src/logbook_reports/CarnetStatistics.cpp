// Logbook reports: the statistics window, the earlier-dives totals, the statistics text and the chart's data.
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"

#include "logbook_reports/Graphes.h"
#include "logbook_reports/GraphesWindowController.h"
#include "logbook_reports/StatisticsText.h"
#include "platform/Dates.h"
#include "platform/Defaults.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/WindowFrames.h"
#include "settings/PreferenceKeys.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

// Takes a C string only, so the row labels, whose keys labelKey() builds as a QString, call
// Strings::localized directly with the same table and last argument.
QString word(const char *key) { return Strings::localized(key, "Carnet", "error !"); }

// One short key serves twice: bare, it names the stored total and its editor field; with the
// prefix it names the label, so "prof max" is labelled by "Stat prof max".
QString labelKey(const char *key) { return QStringLiteral("Stat ") + QLatin1String(key); }

// The window's groups: which counts stand together.
struct Group {
    const char *titleKey;
    // Both ends are included: {13, 14} makes two rows.
    int first, last;   // indexes into the count keys
};
// The ranges follow one another from 0 to 28 without a gap. They are positions in
// LogbookStatistics::countKeys(), so a key inserted or moved there shifts the rows of every later
// group, and the list must hold at least 29 keys because the loop that reads it checks no bounds.
const Group kGroups[] = {
    {"Stat group dive type", 0, 12}, {"Stat group night tek", 13, 14}, {"Stat group circuit", 15, 17},
    {"Stat group gas", 18, 21},      {"Stat group depth", 22, 28}};

// The statistics text and the statistics window are documents a diver reads and prints: black on white,
// whatever the desktop's theme, as they come out of the printer.
void paperPalette(QTextEdit *view)
{
    // Works on a copy of the view's own palette, so that only these two roles change and the
    // selection colours stay the desktop's.
    QPalette p = view->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    view->setPalette(p);
}

// The name given here is what updateStatistics() looks the label up by. It must be unique within
// the hash: a second insert under the same name replaces the first label, which would then stay on
// screen without being refreshed.
QLabel *addField(QGridLayout *grid, int row, int column, const QString &name, QHash<QString, QLabel *> &fields)
{
    auto *field = new QLabel;
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(field, row, column);
    fields.insert(name, field);
    return field;
}

} // namespace

// Builds the windows and their connections but fills in no figures; the methods that show or
// refresh the windows do that. _windows is dereferenced without a test, so it must be set before
// this runs, whereas the other methods return quietly when windows() gives null.
void CarnetReports::makeStatisticsWindows()
{
    Windows &w = *_windows;
    Carnet &carnet = _carnet;
    w.statisticsWindow = new QMainWindow;
    w.statisticsWindow->setObjectName(QStringLiteral("statisticsWindow"));
    w.statisticsWindow->setWindowTitle(word("Statistics"));
    auto *central = new QWidget;
    auto *outer = new QVBoxLayout(central);
    w.statStateField = new QLabel;
    w.statStateField->setObjectName(QStringLiteral("statStateField"));
    outer->addWidget(w.statStateField);
    // This label stands outside the grids and does not go through addField(), so it is registered
    // by hand; otherwise updateStatistics() would not find it.
    w.statisticsFields.insert(w.statStateField->objectName(), w.statStateField);

    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);
    QVBoxLayout *column = nullptr;
    for (const Group &g : kGroups) {
        // 15 and 22 are the first indexes of the circuit and depth groups. This gives three
        // columns: dive type with night tek, circuit with gas, then depth alone. If the bounds in
        // kGroups move, these two numbers must move with them. The null test opens the first
        // column.
        if (!column || g.first == 15 || g.first == 22) {
            if (column)
                column->addStretch();
            column = new QVBoxLayout;
            columns->addLayout(column);
        }
        auto *box = new QGroupBox(word(g.titleKey));
        auto *grid = new QGridLayout(box);
        for (int i = g.first; i <= g.last; ++i) {
            const LogbookStatistics::CountKey &k = LogbookStatistics::countKeys()[size_t(i)];
            // Rows start again at 0 in each group's own grid: index 18, the first of the gas
            // group, goes to row 0.
            const int row = i - g.first;
            grid->addWidget(new QLabel(Strings::localized(labelKey(k.key), QStringLiteral("Carnet"), QStringLiteral("error !"))), row, 0);
            addField(grid, row, 1, QLatin1String(k.countField), w.statisticsFields);
            addField(grid, row, 2, QLatin1String(k.shareField), w.statisticsFields);
        }
        column->addWidget(box);
    }
    // The loop adds a stretch to a column only when it opens the next one, so the last column gets
    // its stretch here.
    column->addStretch();
    auto *figures = new QGroupBox(word("Stat group figures"));
    auto *grid = new QGridLayout(figures);
    const std::pair<const char *, const char *> figureRows[] = {
        {"prof max", "statProfMaxField"},         {"prof moy", "statProfMoyField"},
        {"total profondeur", "statProfTotalField"}, {"temps max", "statTempsMaxField"},
        {"temps moy", "statTempsMoyField"},       {"total temps", "statTempsTotalField"},
        {"temperature min", "statTempEauMinField"}, {"temperature max", "statTempEauMaxField"},
        {"temperature moy", "statTempEauMoyField"}};
    int row = 0;
    for (const auto &[key, field] : figureRows) {
        grid->addWidget(new QLabel(Strings::localized(labelKey(key), QStringLiteral("Carnet"), QStringLiteral("error !"))), row, 0);
        addField(grid, row++, 1, QLatin1String(field), w.statisticsFields);
    }
    auto *last = new QVBoxLayout;
    last->addWidget(figures);
    w.previousDivesNoSwitch = new QCheckBox(word("Stat leave out earlier dives"));
    w.previousDivesNoSwitch->setObjectName(QStringLiteral("previousDivesNoSwitch"));
    last->addWidget(w.previousDivesNoSwitch);
    // The figures must never disagree with the switch that chose them.
    QObject::connect(w.previousDivesNoSwitch, &QCheckBox::toggled, &carnet, [this] { updateStatistics(); });
    const std::pair<const char *, void (CarnetReports::*)()> buttons[] = {
        {"Stat earlier dives button", &CarnetReports::showEditStatisticsWindow},
        {"Stat text button", &CarnetReports::statsSynthesisWindow},
        {"Stat chart button", &CarnetReports::displayGraphesWindow}};
    for (const auto &[key, action] : buttons) {
        auto *button = new QPushButton(word(key));
        // The member pointer is copied into the lambda because the button table is local and is
        // gone by the time a button is clicked.
        QObject::connect(button, &QPushButton::clicked, &carnet, [this, action = action] { (this->*action)(); });
        last->addWidget(button);
    }
    last->addStretch();
    columns->addLayout(last);
    w.statisticsWindow->setCentralWidget(central);

    // The earlier-dives editor: one field per stored total, in the statistics window's order.
    w.editStatisticsWindow = new QMainWindow;
    w.editStatisticsWindow->setObjectName(QStringLiteral("editStatisticsWindow"));
    w.editStatisticsWindow->setWindowTitle(word("Stat earlier dives title"));
    auto *editorCentral = new QWidget;
    auto *editorLayout = new QVBoxLayout(editorCentral);
    auto *editorGrid = new QGridLayout;
    editorLayout->addLayout(editorGrid);
    int n = 0;
    const auto addEditor = [&](const char *key, const char *field) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(field));
        edit->setMaximumWidth(90);
        edit->setAlignment(Qt::AlignRight);
        const int perColumn = 12;
        editorGrid->addWidget(new QLabel(Strings::localized(labelKey(key), QStringLiteral("Carnet"), QStringLiteral("error !"))),
                              n % perColumn, 2 * (n / perColumn));
        // Each entry takes a label column and a field column, and a new pair begins after twelve
        // rows. The fifteenth entry, n = 14, has its label in row 2, column 2 and its field in row
        // 2, column 3.
        editorGrid->addWidget(edit, n % perColumn, 2 * (n / perColumn) + 1);
        // Keyed by the stored total's key, not by the object name as statisticsFields is: the
        // editor's methods walk lists of those keys.
        w.editorFields.insert(QLatin1String(key), edit);
        ++n;
    };
    for (const LogbookStatistics::CountKey &k : LogbookStatistics::countKeys())
        addEditor(k.key, k.editorField);
    for (const LogbookStatistics::FigureKey &k : LogbookStatistics::figureKeys())
        addEditor(k.key, k.editorField);
    auto *editorButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    editorButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("validateStatisticsValues"));
    QObject::connect(editorButtons, &QDialogButtonBox::accepted, &carnet, [this] { validateStatisticsValues(); });
    // Cancel only closes the window and stores nothing. The typed text may stay in the fields, but
    // showEditStatisticsWindow() fills them again from the stored totals at the next opening.
    QObject::connect(editorButtons, &QDialogButtonBox::rejected, w.editStatisticsWindow.data(), &QWidget::close);
    editorLayout->addWidget(editorButtons);
    w.editStatisticsWindow->setCentralWidget(editorCentral);

    w.synthStatWindow = new QMainWindow;
    w.synthStatWindow->setObjectName(QStringLiteral("synthStatWindow"));
    w.synthStatWindow->setWindowTitle(word("Stat text title"));
    w.statisticsField = new QTextEdit;
    w.statisticsField->setObjectName(QStringLiteral("statisticsField"));
    w.statisticsField->setReadOnly(true);
    paperPalette(w.statisticsField);
    // Every label ends in a tab: one stop past the longest label lines the figures up.
    QTextOption tabs = w.statisticsField->document()->defaultTextOption();
    tabs.setTabStopDistance(170);
    // defaultTextOption() returns a copy, so the tab stop takes effect only once the option is set
    // back on the document.
    w.statisticsField->document()->setDefaultTextOption(tabs);
    w.synthStatWindow->setCentralWidget(w.statisticsField);
    w.synthStatWindow->resize(620, 640);

    // Until this runs there is no chart controller, which setDataForStatGraphes() and
    // displayGraphesWindow() test for before they use it.
    w.graphes = std::make_unique<GraphesWindowController>();
}

// Reads the stored totals, recomputes if needed, then passes the texts to the labels and the
// shares to the chart. The totals are read before the window test, so _statisticsValues is brought
// up to date even when no windows exist.
void CarnetReports::updateStatistics()
{
    _statisticsValues = Defaults::standard().dictionaryForKey(PreferenceKeys::statisticsValues);
    Windows *r = windows();
    if (!r)
        return;
    const bool leftOut = r->previousDivesNoSwitch && r->previousDivesNoSwitch->isChecked();
    // Every refresh asks, a move between dives among them: the figures go over every dive, so they are
    // computed again only when what they are computed from changed.
    Windows::StatisticsInputs inputs{_carnet.divesRevision(), _statisticsValues, leftOut};
    // Returning here leaves labels, texts and chart as they are. A change to a dive therefore
    // shows only if it also changes divesRevision(); anything new that compute() comes to depend
    // on must be added to the inputs.
    if (r->statisticsOf == inputs)
        return;
    // The result, its inputs and its texts are replaced together. The chart reads the result and
    // the statistics text reads the texts, so none of them may be updated alone.
    r->statistics = LogbookStatistics::compute(_carnet.carnet(), _statisticsValues, leftOut);
    r->statisticsOf = std::move(inputs);
    r->statisticsTexts = LogbookStatistics::fieldTexts(r->statistics);
    // A text whose name has no label is skipped. Line ends are changed on a copy for the label
    // only; statisticsTexts keeps its carriage returns for StatisticsText::build().
    for (auto it = r->statisticsTexts.constBegin(); it != r->statisticsTexts.constEnd(); ++it)
        if (QLabel *field = r->statisticsFields.value(it.key()))
            field->setText(QString(it.value()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    setDataForStatGraphes();
}

// Computes nothing: it hands over the shares left by the last updateStatistics(), which is why
// that method calls this one only after storing its result.
void CarnetReports::setDataForStatGraphes()
{
    Windows *r = windows();
    if (!r || !r->graphes)
        return;
    // The shares of the counts the statistics window shows, unrounded.
    const LogbookStatistics::Result &s = r->statistics;
    Graphes *view = r->graphes->myView();
    view->setDepth_level_1(s.share("prof_1"));
    view->setDepth_level_2(s.share("prof_2"));
    view->setDepth_level_3(s.share("prof_3"));
    view->setDepth_level_4(s.share("prof_4"));
    view->setDepth_level_5(s.share("prof_5"));
    view->setDepth_level_6(s.share("prof_6"));
    view->setDepth_level_7(s.share("prof_7"));
    view->setAir(s.share("air"));
    view->setNitrox(s.share("nitrox"));
    view->setTrimix(s.share("trimix"));
    view->setHeliox(s.share("heliox"));
    // Asked for once, after all eleven shares are set, so that the chart is not drawn from a
    // mixture of old and new values.
    view->update();
}

void CarnetReports::showStatisticsWindow()
{
    Windows *r = windows();
    if (!r)
        return;
    WindowFrames::makeKeyAndOrderFront(r->statisticsWindow);
    updateStatistics();
}

// Starts from the stored totals each time, not from what the fields or _statisticsValues last
// held. Every key in editorReadOrder() must have a field made by makeStatisticsWindows(), since
// the pointer is used without a test.
void CarnetReports::showEditStatisticsWindow()
{
    Windows *r = windows();
    if (!r)
        return;
    _statisticsValues = Defaults::standard().dictionaryForKey(PreferenceKeys::statisticsValues);
    WindowFrames::makeKeyAndOrderFront(r->editStatisticsWindow);
    for (const char *key : LogbookStatistics::editorReadOrder()) {
        QLineEdit *field = r->editorFields.value(QLatin1String(key));
        // A temperature never typed stays blank: confirming must not turn it into 0 °C.
        const bool temperature = qstrcmp(key, "temperature min") == 0 || qstrcmp(key, "temperature max") == 0;
        // Only the two temperatures need this: 0 is a real temperature, while a count or a total
        // of 0 says the same as none.
        if (temperature && !LogbookStatistics::hasValue(_statisticsValues, key))
            field->clear();
        else
            field->setText(QString::number(LogbookStatistics::integerValue(_statisticsValues.value(QLatin1String(key)))));
    }
}

void CarnetReports::validateStatisticsValues()
{
    Windows *r = windows();
    if (!r)
        return;
    // The map is built afresh, so a key that is not in editorStoreOrder() disappears from the
    // stored dictionary on confirming.
    _statisticsValues = QVariantMap();
    for (const char *key : LogbookStatistics::editorStoreOrder()) {
        // Trimming comes first, so a field holding only spaces counts as blank.
        const QString text = r->editorFields.value(QLatin1String(key))->text().trimmed();
        // A blank field is stored as it is (it reads back as 0); a typed number may use a decimal comma.
        _statisticsValues.insert(QLatin1String(key),
                                 text.isEmpty() ? QVariant(QString()) : QVariant(qint64(Numbers::typedIntValue(text))));
    }
    r->editStatisticsWindow->close();
    // Must come before updateStatistics(), which reads the totals back from the defaults and would
    // otherwise replace the newly typed values with the old ones.
    Defaults::standard().setDictionary(PreferenceKeys::statisticsValues, _statisticsValues);
    updateStatistics();
    // When the totals changed, updateStatistics() has already done this; when it returned early,
    // the chart is given the same shares again.
    setDataForStatGraphes();
}

// The text is built again at each opening, so its date, file name and switch state are those of
// that moment. The figures are the texts updateStatistics() last stored.
void CarnetReports::statsSynthesisWindow()
{
    Windows *r = windows();
    if (!r)
        return;
    WindowFrames::makeKeyAndOrderFront(r->synthStatWindow);
    fillStatisticsField();
}

void CarnetReports::displayGraphesWindow()
{
    Windows *r = windows();
    if (!r || !r->graphes)
        return;
    // Set before the window comes to the front, so that it does not open on older shares.
    setDataForStatGraphes();
    WindowFrames::makeKeyAndOrderFront(r->graphes->window());
}

void CarnetReports::fillStatisticsField()
{
    Windows *r = windows();
    if (!r)
        return;
    const bool leftOut = r->previousDivesNoSwitch && r->previousDivesNoSwitch->isChecked();
    const QMainWindow *list = _carnet.tableViewWindow();
    // The path of the list window is preferred; with no such window, or an empty path, the text
    // falls back on the logbook's file name.
    const QString path = list ? list->windowFilePath() : QString();
    StatisticsText::build(r->statisticsTexts, leftOut, path.isEmpty() ? _carnet.fileName() : path,
                          Dates::description(QDateTime::currentDateTime()))
        .renderInto(r->statisticsField->document());
}
