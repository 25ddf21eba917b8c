/*
 * Keeps one process-wide set of page settings as plain fields and turns them into a QPageLayout on
 * demand. The fields are the truth and the lazily built QPrinter only a copy: printer() overwrites
 * its layout on each call, so a choice made on that printer is lost unless runPageLayout or
 * takePanelChoices reads it back first.
 */
#include "platform/PrintSettings.h"

#include <QPageSetupDialog>
#include <QPrinter>

PrintSettings &PrintSettings::shared()
{
    static PrintSettings settings;
    return settings;
}

PrintSettings::PrintSettings() = default;
PrintSettings::~PrintSettings() = default;

void PrintSettings::setMargins(double top, double bottom, double left, double right)
{
    _top = top;
    _bottom = bottom;
    _left = left;
    _right = right;
}

QPageLayout PrintSettings::pageLayout() const
{
    QPageLayout layout(_paper, _orientation, QMarginsF(_left, _top, _right, _bottom), QPageLayout::Point);
    // The settings may hold margins a printer would refuse; keep them as written.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF(_left, _top, _right, _bottom));
    return layout;
}

QSizeF PrintSettings::printableSize() const
{
    const QSizeF paper = pageLayout().fullRect(QPageLayout::Point).size();
    // A4 is 595 by 842 points, so margins of 72 leave 451 by 698. Margins wider than the paper
    // give 1, not zero or a negative size.
    return {std::max(1.0, paper.width() - _left - _right), std::max(1.0, paper.height() - _top - _bottom)};
}

QPrinter &PrintSettings::printer()
{
    if (!_printer)
        _printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    applyTo(*_printer);
    return *_printer;
}

void PrintSettings::applyTo(QPrinter &printer) const
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
}

bool PrintSettings::runPageLayout(QWidget *parent)
{
    QPrinter &p = printer();
    // applyTo left full-page mode on; the next printer() call turns it on again.
    p.setFullPage(false);
    QPageSetupDialog dialog(&p, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageLayout chosen = p.pageLayout();
    _paper = chosen.pageSize();
    _orientation = chosen.orientation();
    const QMarginsF m = chosen.margins(QPageLayout::Point);
    setMargins(m.top(), m.bottom(), m.left(), m.right());
    return true;
}

void PrintSettings::takePanelChoices(const QPrinter &printer)
{
    const QPageLayout chosen = printer.pageLayout();
    // An invalid page size keeps the earlier paper.
    if (chosen.pageSize().isValid())
        _paper = chosen.pageSize();
    _orientation = chosen.orientation();
}

void PrintSettings::reset()
{
    setMargins(72, 72, 72, 72);
    _orientation = QPageLayout::Portrait;
    _scaling = 1.0f;
    _hCentered = true;
    _vCentered = true;
    _paper = QPageSize(QPageSize::A4);
    // References obtained from printer() dangle after this.
    _printer.reset();
}
