// Logbook document: the synthesis card and its dive-choice panel.
#include "logbook_reports/CarnetReports.h"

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

void Carnet::Reports::makeCardWindows(Carnet &carnet)
{
    divesForSynthesisWindow = new QMainWindow;
    divesForSynthesisWindow->setObjectName(QStringLiteral("divesForSynthesisWindow"));
    divesForSynthesisWindow->setWindowTitle(Strings::localized("Synthesis card", "Main", "error !"));
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    selectedDivesMatrix = new QButtonGroup(panel);
    selectedDivesMatrix->setObjectName(QStringLiteral("selectedDivesMatrix"));
    auto *current = new QRadioButton(word("Card current dive"));
    current->setObjectName(QStringLiteral("currentDiveCell"));
    auto *every = new QRadioButton(word("Card every dive"));
    every->setObjectName(QStringLiteral("everyDiveCell"));
    selectedDivesMatrix->addButton(current, 0);
    selectedDivesMatrix->addButton(every, 1);
    current->setChecked(true);
    layout->addWidget(current);
    layout->addWidget(every);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("syntheseWindow"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &carnet, [&carnet] { carnet.syntheseWindow(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, divesForSynthesisWindow.data(), &QWidget::close);
    layout->addWidget(buttons);
    divesForSynthesisWindow->setCentralWidget(panel);
    // Wide enough for its menu bar and its title.
    divesForSynthesisWindow->setMinimumWidth(360);

    syntheseWindow = new QMainWindow;
    syntheseWindow->setObjectName(QStringLiteral("syntheseWindow"));
    syntheseWindow->setWindowTitle(Strings::localized("Synthesis card", "Main", "error !"));
    syntheseField = new AttributedTextView;
    syntheseField->setObjectName(QStringLiteral("syntheseField"));
    // A card is a page: black on white whatever the desktop's theme, as it prints.
    QPalette p = syntheseField->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    syntheseField->setPalette(p);
    syntheseWindow->setCentralWidget(syntheseField);
    syntheseWindow->resize(640, 640);
}

void Carnet::divesForSynthesisWindow()
{
    Reports *r = reports();
    if (!r)
        return;
    WindowFrames::makeKeyAndOrderFront(r->divesForSynthesisWindow);
}

void Carnet::syntheseWindow()
{
    Reports *r = reports();
    if (!r)
        return;
    r->divesForSynthesisWindow->close();
    WindowFrames::makeKeyAndOrderFront(r->syntheseWindow);
    fillSynthesisWindow();
}

void Carnet::fillSynthesisWindow()
{
    Reports *r = reports();
    if (!r)
        return;
    const bool usUnits = Defaults::standard().boolForKey(PreferenceKeys::usUnits);
    if (r->selectedDivesMatrix->checkedId() == 0) {
        r->everyDiveCardOf.reset();
        // The current dive is the one in the form, which a sort or a selection change does not move.
        SynthesisCard::oneDive(_carnet, _currentIndex, usUnits).showIn(r->syntheseField);
        return;
    }
    // Every dive takes seconds to format in a big logbook, and the card does not depend on the dive in the form:
    // a move between dives (which writes the form back, unchanged) formats nothing anew.
    if (r->everyDiveCardOf == divesRevision() && r->everyDiveCardInUsUnits == usUnits)
        return;
    SynthesisCard::everyDive(_carnet, usUnits).showIn(r->syntheseField);
    r->everyDiveCardOf = divesRevision();
    r->everyDiveCardInUsUnits = usUnits;
}
