// Register pattern: the synthesis card's frame, and printing of the list and the card.
#include "register/RegisterDocument.h"

#include "register/RegisterRecords.h"
#include "platform/AttributedTextView.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/WindowFrames.h"

#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>

// The settings are shared by all printing, so both print methods call this first to undo what an
// earlier print left. Orientation is not set here; each caller sets its own afterwards.
void RegisterDocument::defaultPrintingSettings()
{
    PrintSettings &print = PrintSettings::shared();
    print.setHorizontallyCentered(false);
    print.setVerticallyCentered(false);
    print.setMargins(24.8, 25, 10, 10);
    print.setScalingFactor(0.7f);
}

// The fallback block is empty, yet synthesis still puts the frame's separators around it.
AttributedText RegisterDocument::cardBlock(int) const { return {}; }

AttributedText RegisterDocument::synthesis() const
{
    const Names n = names();
    const CardFrame frame = cardFrame();
    const TextAttributes brown = TextAttributes::colored(NamedColor::Brown);
    AttributedText card;
    card.append(Strings::localized(n.cardTitleKey, n.cardTable, QStringLiteral("error !")), brown);
    const int count = recordCount();
    for (int row = 0; row < count; ++row) {
        // Three records give two separators between blocks, plus one before the first block if
        // afterTitle is set.
        if (row > 0 || frame.afterTitle)
            card.append(frame.separator, frame.separatorAttributes);
        card.append(cardBlock(row));
    }
    // With no record the loop adds nothing, so the separator after the title is added here and
    // afterLast is ignored.
    if (count > 0 ? frame.afterLast : frame.afterTitle)
        card.append(frame.separator, frame.separatorAttributes);
    // The line breaks become part of the format, so they must hold no placeholder: one argument is
    // passed.
    card.append(TextFormat::format(frame.fileLineBreaks + QStringLiteral("File dir : %@"), {fileName()}), brown);
    card.append(TextFormat::format(QStringLiteral("\r\rEdition date : %@"), {Dates::description(Clock::now())}),
                brown);
    return card;
}

void RegisterDocument::fillSynthesisWindow()
{
    if (!_windows.cardText)
        return;
    synthesis().showIn(_windows.cardText);
}

// The window comes to the front in any case; just the refilling of its text depends on the records
// and the register.
void RegisterDocument::openCard()
{
    if (!_windows.card)
        return;
    WindowFrames::makeKeyAndOrderFront(_windows.card);
    // With no record the window keeps what it showed.
    if (recordCount() > 0 && deviations().buildsCard)
        fillSynthesisWindow();
}

void RegisterDocument::printList()
{
    if (!_windows.table)
        return;
    // The user's selection is lost: nothing here restores it after printing.
    _windows.table->clearSelection();
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Landscape);
    PrintOperation::printTableView(_windows.table, _windows.list);
}

// Prints the text the view holds without rebuilding it, so record changes since the last fill, and
// the edition date, stay as they were then.
void RegisterDocument::printCard()
{
    if (!_windows.cardText)
        return;
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printAttributedText(_windows.cardText->text(), _windows.cardText->font(), _windows.card);
}

// Asks for the window and its content, matching the early returns of printList and printCard. The
// null test comes first because an absent window is null too and would compare equal.
bool RegisterDocument::canPrintFromWindow(const QWidget *window) const
{
    return window && ((window == _windows.list && _windows.table) || (window == _windows.card && _windows.cardText));
}

void RegisterDocument::printFromWindow(QWidget *window)
{
    if (window && window == _windows.list)
        printList();
    else if (window && window == _windows.card)
        printCard();
}
