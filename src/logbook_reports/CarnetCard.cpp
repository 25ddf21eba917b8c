// Logbook reports: the synthesis card and its dive-choice panel.
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"

#include "logbook_reports/SynthesisCard.h"
#include "platform/AttributedTextView.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"
#include "platform/WindowFrames.h"
#include "settings/PreferenceKeys.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString word(const char *key) { return Strings::localized(key, "Carnet", "error !"); }
} // namespace

void CarnetReports::makeCardWindows()
{
    Windows &w = *_windows;
    w.divesForSynthesisWindow = new QMainWindow;
    w.divesForSynthesisWindow->setObjectName(QStringLiteral("divesForSynthesisWindow"));
    w.divesForSynthesisWindow->setWindowTitle(Strings::localized("Synthesis card", "Main", "error !"));
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    w.selectedDivesMatrix = new QButtonGroup(panel);
    w.selectedDivesMatrix->setObjectName(QStringLiteral("selectedDivesMatrix"));
    auto *current = new QRadioButton(word("Card current dive"));
    current->setObjectName(QStringLiteral("currentDiveCell"));
    auto *every = new QRadioButton(word("Card every dive"));
    every->setObjectName(QStringLiteral("everyDiveCell"));
    w.selectedDivesMatrix->addButton(current, 0);
    w.selectedDivesMatrix->addButton(every, 1);
    current->setChecked(true);
    layout->addWidget(current);
    layout->addWidget(every);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("syntheseWindow"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &_carnet, [this] { syntheseWindow(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, w.divesForSynthesisWindow.data(), &QWidget::close);
    layout->addWidget(buttons);
    w.divesForSynthesisWindow->setCentralWidget(panel);
    // Wide enough for its menu bar and its title.
    w.divesForSynthesisWindow->setMinimumWidth(360);

    w.syntheseWindow = new QMainWindow;
    w.syntheseWindow->setObjectName(QStringLiteral("syntheseWindow"));
    w.syntheseWindow->setWindowTitle(Strings::localized("Synthesis card", "Main", "error !"));
    w.syntheseField = new AttributedTextView;
    w.syntheseField->setObjectName(QStringLiteral("syntheseField"));
    // A card is a page: black on white whatever the desktop's theme, as it prints.
    QPalette p = w.syntheseField->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    w.syntheseField->setPalette(p);
    w.syntheseWindow->setCentralWidget(w.syntheseField);
    w.syntheseWindow->resize(640, 640);
}

void CarnetReports::divesForSynthesisWindow()
{
    Windows *r = windows();
    if (!r)
        return;
    WindowFrames::makeKeyAndOrderFront(r->divesForSynthesisWindow);
}

void CarnetReports::syntheseWindow()
{
    Windows *r = windows();
    if (!r)
        return;
    r->divesForSynthesisWindow->close();
    WindowFrames::makeKeyAndOrderFront(r->syntheseWindow);
    fillSynthesisWindow();
}

void CarnetReports::fillSynthesisWindow()
{
    Windows *r = windows();
    if (!r)
        return;
    const bool usUnits = Defaults::standard().boolForKey(PreferenceKeys::usUnits);
    if (r->selectedDivesMatrix->checkedId() == 0) {
        r->everyDiveCardOf.reset();
        // The current dive is the one in the form, which a sort or a selection change does not move.
        SynthesisCard::oneDive(_carnet.carnet(), _carnet.form().currentIndex(), usUnits).showIn(r->syntheseField);
        return;
    }
    // Every dive takes seconds to format in a big logbook, and the card does not depend on the dive in the form:
    // a move between dives (which writes the form back, unchanged) formats nothing anew.
    if (r->everyDiveCardOf == _carnet.divesRevision() && r->everyDiveCardInUsUnits == usUnits)
        return;
    SynthesisCard::everyDive(_carnet.carnet(), usUnits).showIn(r->syntheseField);
    r->everyDiveCardOf = _carnet.divesRevision();
    r->everyDiveCardInUsUnits = usUnits;
}
