#include "platform/PrintOperation.h"

#include "platform/PrintSettings.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <optional>

namespace {
QString &testPdf()
{
    static QString path;
    return path;
}
int gLastPages = 0;
std::pair<int, int> gTestRange{0, 0};

// The pages the print panel asked for, numbered from 1: all of them, or "Pages from ... to ...".
struct PageRange {
    int from = 1;
    int to = std::numeric_limits<int>::max();
    bool has(int page) const { return page >= from && page <= to; }
    int count(int pages) const { return std::max(0, std::min(to, pages) - from + 1); }
};

PageRange rangeOf(const QPrinter &printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return {};
    return {printer.fromPage(), printer.toPage() >= printer.fromPage() ? printer.toPage() : printer.fromPage()};
}

// One page's drawing area, in points, with the scaling applied: content units per page.
struct PageGeometry {
    QSizeF printable;       // points
    double scale = 1;
    QSizeF content() const { return printable / scale; }
};

PageGeometry geometry(const PrintSettings &settings)
{
    const double scale = settings.scalingFactor() > 0.01f ? double(settings.scalingFactor()) : 1.0;
    return {settings.printableSize(), scale};
}

// Puts the painter in content units at the page's printable origin, centred as set.
void beginPage(QPainter &painter, const PrintSettings &settings, const QSizeF &used)
{
    const PageGeometry g = geometry(settings);
    painter.resetTransform();
    const double dotsPerPoint = painter.device()->logicalDpiY() / 72.0;
    painter.scale(dotsPerPoint, dotsPerPoint);
    double x = settings.leftMargin();
    double y = settings.topMargin();
    const QSizeF usedPoints = used * g.scale;
    if (settings.isHorizontallyCentered())
        x += std::max(0.0, (g.printable.width() - usedPoints.width()) / 2);
    if (settings.isVerticallyCentered())
        y += std::max(0.0, (g.printable.height() - usedPoints.height()) / 2);
    painter.translate(x, y);
    painter.scale(g.scale, g.scale);
    painter.setClipRect(QRectF(QPointF(0, 0), g.content()));
}

struct TableLayout {
    QList<int> columns;     // model columns in view order, hidden ones left out
    QList<double> widths;
    double headerHeight = 0;
    double rowHeight = 0;
    int rows = 0;
    int rowsPerPage = 1;
    // Columns wider together than the page go on further pages across, a band of whole columns a page (a
    // column wider than the page alone stands on its own), so that no column is cut off the paper.
    QList<int> bandStarts{0};
    int bands() const { return int(bandStarts.size()); }
    int bandEnd(int band) const { return band + 1 < bands() ? bandStarts[band + 1] : int(columns.size()); }
    int rowPages() const { return std::max(1, (rows + rowsPerPage - 1) / rowsPerPage); }
    int pages() const { return rowPages() * bands(); }
    double width(int band) const
    {
        double w = 0;
        for (int i = bandStarts[band]; i < bandEnd(band); ++i)
            w += widths[i];
        return w;
    }
    double usedHeight() const { return headerHeight + rowHeight * std::min(rows, rowsPerPage); }
};

TableLayout layoutTable(const QTableView *view, const PrintSettings &settings)
{
    TableLayout t;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return t;
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        t.columns.append(logical);
        t.widths.append(std::max(view->columnWidth(logical), 8));
    }
    t.headerHeight = header->isHidden() ? 0 : std::max(header->sizeHint().height(), 18);
    t.rowHeight = std::max(view->verticalHeader()->defaultSectionSize(), 12);
    t.rows = model->rowCount();
    const QSizeF content = geometry(settings).content();
    const double available = content.height() - t.headerHeight;
    t.rowsPerPage = std::max(1, int(std::floor(available / t.rowHeight)));
    double bandWidth = 0;
    for (int i = 0; i < t.widths.size(); ++i) {
        if (bandWidth > 0 && bandWidth + t.widths[i] > content.width()) {
            t.bandStarts.append(i);
            bandWidth = 0;
        }
        bandWidth += t.widths[i];
    }
    return t;
}

// A page holds the rows of one band of rows and the columns of one band of columns; the bands across come
// before the next rows, so the sheets of one set of rows lie side by side.
void paintTablePage(QPainter &painter, const QTableView *view, const TableLayout &t, int page)
{
    const int firstRow = (page / t.bands()) * t.rowsPerPage;
    const int band = page % t.bands();
    const int firstColumn = t.bandStarts[band];
    const int endColumn = t.bandEnd(band);
    const QAbstractItemModel *model = view->model();
    const QFont baseFont = view->font();
    const QColor grid(200, 200, 200);
    double y = 0;
    if (t.headerHeight > 0) {
        double x = 0;
        QFont bold = baseFont;
        bold.setBold(true);
        painter.setFont(bold);
        for (int i = firstColumn; i < endColumn; ++i) {
            const QRectF cell(x, y, t.widths[i], t.headerHeight);
            painter.fillRect(cell, QColor(235, 235, 235));
            painter.setPen(grid);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             model->headerData(t.columns[i], Qt::Horizontal).toString());
            x += t.widths[i];
        }
        y += t.headerHeight;
    }
    const int last = std::min(t.rows, firstRow + t.rowsPerPage);
    for (int row = firstRow; row < last; ++row) {
        double x = 0;
        for (int i = firstColumn; i < endColumn; ++i) {
            const QModelIndex index = model->index(row, t.columns[i]);
            const QRectF cell(x, y, t.widths[i], t.rowHeight);
            const QVariant background = index.data(Qt::BackgroundRole);
            if (background.isValid())
                painter.fillRect(cell, background.value<QBrush>());
            painter.setPen(grid);
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            QRectF textRect = cell.adjusted(3, 0, -3, 0);
            const QVariant decoration = index.data(Qt::DecorationRole);
            if (decoration.isValid()) {
                const double side = t.rowHeight - 2;
                const QRectF iconRect(textRect.left(), cell.top() + 1, side, side);
                QIcon icon = decoration.typeId() == QMetaType::QIcon ? decoration.value<QIcon>()
                                                                     : QIcon(decoration.value<QPixmap>());
                icon.paint(&painter, iconRect.toRect());
                textRect.setLeft(iconRect.right() + 3);
            }
            const QVariant font = index.data(Qt::FontRole);
            painter.setFont(font.isValid() ? font.value<QFont>() : baseFont);
            const QVariant foreground = index.data(Qt::ForegroundRole);
            painter.setPen(foreground.isValid() ? foreground.value<QBrush>().color() : QColor(Qt::black));
            const QVariant alignment = index.data(Qt::TextAlignmentRole);
            const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
            const QString text = painter.fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                                  Qt::ElideRight, int(textRect.width()));
            painter.drawText(textRect, flags, text);
            x += t.widths[i];
        }
        y += t.rowHeight;
    }
}

int paintTable(QPrinter &printer, const QTableView *view, const PrintSettings &settings)
{
    const TableLayout t = layoutTable(view, settings);
    const int pages = t.pages();
    const PageRange range = rangeOf(printer);
    if (range.count(pages) == 0)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    int printed = 0;
    for (int page = 0; page < pages; ++page) {
        if (!range.has(page + 1))
            continue;
        if (printed++ > 0)
            printer.newPage();
        beginPage(painter, settings, QSizeF(t.width(page % t.bands()), t.usedHeight()));
        paintTablePage(painter, view, t, page);
    }
    painter.end();
    return printed;
}

void newPrinter(std::optional<QPrinter> &printer)
{
    // At the screen's resolution, fonts given in points come out at the size the window shows
    // them relative to the cells; a high resolution would scale them twice. PDF stays vector.
    printer.emplace(QPrinter::ScreenResolution);
}

// Pages the document (its page size is set to the settings' page).
int paintOwnText(QPrinter &printer, QTextDocument *document, const PrintSettings &settings)
{
    const QSizeF content = geometry(settings).content();
    document->setPageSize(content);
    const int pages = std::max(1, document->pageCount());
    const PageRange range = rangeOf(printer);
    if (range.count(pages) == 0)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    int printed = 0;
    for (int page = 0; page < pages; ++page) {
        if (!range.has(page + 1))
            continue;
        if (printed++ > 0)
            printer.newPage();
        beginPage(painter, settings, content);
        const QRectF view(0, page * content.height(), content.width(), content.height());
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
    }
    painter.end();
    return printed;
}

int paintText(QPrinter &printer, const QTextDocument *document, const PrintSettings &settings)
{
    const std::unique_ptr<QTextDocument> copy(document->clone());
    return paintOwnText(printer, copy.get(), settings);
}

int paintRenderer(QPrinter &printer, const PrintOperation::Renderer &renderer, const QSizeF &contentSize,
                  const PrintSettings &settings)
{
    if (!rangeOf(printer).has(1))
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    beginPage(painter, settings, contentSize);
    renderer(painter, QRectF(QPointF(0, 0), contentSize));
    painter.end();
    return 1;
}

void toPdf(QPrinter &printer, const QString &path, const PrintSettings &settings)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    settings.applyTo(printer);
}

template <typename Paint>
bool runPrint(QWidget *parent, Paint paint)
{
    PrintSettings &settings = PrintSettings::shared();
    if (!testPdf().isEmpty()) {
        std::optional<QPrinter> printer;
        newPrinter(printer);
        toPdf(*printer, testPdf(), settings);
        if (gTestRange.first > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(gTestRange.first, gTestRange.second);
        }
        gLastPages = paint(*printer, settings);
        return gLastPages > 0;
    }
    QPrinter &printer = settings.printer();
    // Each print starts from every page; the range boxes take any page number (the count is known only
    // once the pages are laid out), and pages past the end print nothing.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 99999);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.takePanelChoices(printer);
    gLastPages = paint(printer, settings);
    return gLastPages > 0;
}
} // namespace

bool PrintOperation::printTableView(const QTableView *view, QWidget *parent)
{
    return runPrint(parent, [view](QPrinter &p, const PrintSettings &s) { return paintTable(p, view, s); });
}

bool PrintOperation::printTextDocument(const QTextDocument *document, QWidget *parent)
{
    return runPrint(parent, [document](QPrinter &p, const PrintSettings &s) { return paintText(p, document, s); });
}

bool PrintOperation::printTextDocument(const DocumentMaker &make, QWidget *parent)
{
    return runPrint(parent, [&make](QPrinter &p, const PrintSettings &s) {
        const std::unique_ptr<QTextDocument> document = make();
        return document ? paintOwnText(p, document.get(), s) : 0;
    });
}

bool PrintOperation::printRenderer(const Renderer &renderer, const QSizeF &contentSize, QWidget *parent)
{
    return runPrint(parent, [&](QPrinter &p, const PrintSettings &s) {
        return paintRenderer(p, renderer, contentSize, s);
    });
}

int PrintOperation::tableViewToPdf(const QTableView *view, const QString &path, const PrintSettings &settings)
{
    std::optional<QPrinter> printer;
    newPrinter(printer);
    toPdf(*printer, path, settings);
    return paintTable(*printer, view, settings);
}

int PrintOperation::rendererToPdf(const Renderer &renderer, const QSizeF &contentSize, const QString &path,
                                  const PrintSettings &settings)
{
    std::optional<QPrinter> printer;
    newPrinter(printer);
    toPdf(*printer, path, settings);
    return paintRenderer(*printer, renderer, contentSize, settings);
}

void PrintOperation::drawTablePage(QPainter &painter, const QTableView *view, const PrintSettings &settings, int page)
{
    const TableLayout t = layoutTable(view, settings);
    beginPage(painter, settings, QSizeF(t.width(page % t.bands()), t.usedHeight()));
    paintTablePage(painter, view, t, page);
}

int PrintOperation::tablePageCount(const QTableView *view, const PrintSettings &settings)
{
    return layoutTable(view, settings).pages();
}

void PrintOperation::setPdfOutputForTesting(const QString &path) { testPdf() = path; }
void PrintOperation::setPageRangeForTesting(int from, int to) { gTestRange = {from, to}; }
int PrintOperation::lastPageCount() { return gLastPages; }
