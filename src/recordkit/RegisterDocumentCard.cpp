// Register pattern: the synthesis card's frame, and printing of the list and the card.
#include "recordkit/RegisterDocument.h"

#include "recordkit/RegisterRecords.h"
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

#include <numeric>

// Writes to the shared print settings, so the values outlast the call. Orientation is not set
// here; each print method sets its own afterwards, since the one left by an earlier print would
// otherwise still apply.
void RegisterDocument::defaultPrintingSettings()
{
    PrintSettings &print = PrintSettings::shared();
    print.setHorizontallyCentered(false);
    print.setVerticallyCentered(false);
    print.setMargins(24.8, 25, 10, 10);
    print.setScalingFactor(0.7f);
}

AttributedText RegisterDocument::cardBlock(int) const { return {}; }

// The rows run from 0 to the count less one. An empty register gives an empty list, and so a card
// of title and footer alone.
AttributedText RegisterDocument::synthesis() const
{
    QList<int> rows(recordCount());
    std::iota(rows.begin(), rows.end(), 0);
    return synthesisOf(rows);
}

// Rows go to cardBlock in the order given and unchecked, so callers pass only valid ones. With the
// default frame, two records give title, separator, block, separator, block, separator, footer;
// with afterTitle and afterLast both false, the one separator left stands between the blocks.
AttributedText RegisterDocument::synthesisOf(const QList<int> &rows) const
{
    const Names n = names();
    const CardFrame frame = cardFrame();
    const TextAttributes brown = TextAttributes::colored(NamedColor::Brown);
    AttributedText card;
    card.append(Strings::localized(n.cardTitleKey, n.cardTable, QStringLiteral("error !")), brown);
    const int count = int(rows.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0 || frame.afterTitle)
            card.append(frame.separator, frame.separatorAttributes);
        card.append(cardBlock(rows[i]));
    }
    // With no rows the loop never wrote the separator due after the title, so afterTitle decides
    // here; otherwise afterLast does. An empty card thus gets at most one separator, not two.
    if (count > 0 ? frame.afterLast : frame.afterTitle)
        card.append(frame.separator, frame.separatorAttributes);
    // The line breaks become part of the format string, so a register's fileLineBreaks must hold
    // no placeholder of its own.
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
    // The form keeps its record: _currentIndex is untouched here, and selectionChanged returns
    // early when no row is selected.
    _windows.table->clearSelection();
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Landscape);
    PrintOperation::printTableView(_windows.table, _windows.list);
}

void RegisterDocument::printCard()
{
    if (!_windows.cardText)
        return;
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    // Prints the text the card view holds at this moment, without rebuilding it from the records.
    PrintOperation::printAttributedText(_windows.cardText->text(), _windows.cardText->font(), _windows.card);
}

// The edit window shows one record: it prints that record's card, and leaves the card window as it is.
bool RegisterDocument::canPrintFormCard() const
{
    // The text view is required although the card window is not printed, because printFormCard
    // takes its font. The index is -1 after a delete.
    return _windows.cardText && deviations().buildsCard && _currentIndex >= 0 && _currentIndex < recordCount();
}

void RegisterDocument::printFormCard()
{
    if (!canPrintFormCard())
        return;
    defaultPrintingSettings();
    PrintSettings::shared().setOrientation(QPageLayout::Portrait);
    PrintOperation::printAttributedText(synthesisOf({_currentIndex}), _windows.cardText->font(), _windows.edit);
}

bool RegisterDocument::canPrintFromWindow(const QWidget *window) const
{
    // The null test comes first because a window that was never loaded is null too, and a null
    // argument would match it.
    return window
        && ((window == _windows.list && _windows.table) || (window == _windows.card && _windows.cardText)
            || (window == _windows.edit && canPrintFormCard()));
}

void RegisterDocument::printFromWindow(QWidget *window)
{
    if (window && window == _windows.list)
        printList();
    else if (window && window == _windows.card)
        printCard();
    else if (window && window == _windows.edit)
        printFormCard();
}
