#include "platform/PrintOperation.h"

#include "platform/AtomicFile.h"

#include "platform/Alert.h"
#include "platform/AttributedText.h"
#include "platform/PrintSettings.h"
#include "platform/ProgressPanel.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHeaderView>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {
QString &testPdf()
{
    static QString path;
    return path;
}
// Written by runPrint after painting; a cancelled panel leaves the earlier count, and the direct
// PDF functions do not touch it.
int gLastPages = 0;
// Takes effect only when the first number is above 0, and stays set for later test prints until
// replaced.
std::pair<int, int> gTestRange{0, 0};

// The pages the print panel asked for, numbered from 1: all of them, or "Pages from ... to ...".
struct PageRange {
    int from = 1;
    int to = std::numeric_limits<int>::max();
    bool has(int page) const { return page >= from && page <= to; }
    // Pages of the range that exist: 3 to 5 of a 4-page job gives 2, and 6 to 8 gives 0 instead of
    // a negative number.
    int count(int pages) const { return std::max(0, std::min(to, pages) - from + 1); }
};

PageRange rangeOf(const QPrinter &printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return {};
    // An end before the start means a single page: from 4 with an end of 0 prints page 4.
    return {printer.fromPage(), printer.toPage() >= printer.fromPage() ? printer.toPage() : printer.fromPage()};
}

// One page's drawing area, in points, with the scaling applied: content units per page.
struct PageGeometry {
    QSizeF printable;       // points
    double scale = 1;
    // A smaller scale fits more on the page: 500 points at scale 0.5 hold 1000 content units.
    QSizeF content() const { return printable / scale; }
};

PageGeometry geometry(const PrintSettings &settings)
{
    // A factor of 0.01 or less counts as 1, because content() divides by the scale.
    const double scale = settings.scalingFactor() > 0.01f ? double(settings.scalingFactor()) : 1.0;
    return {settings.printableSize(), scale};
}

// Puts the painter in content units at the page's printable origin, centred as set.
void beginPage(QPainter &painter, const PrintSettings &settings, const QSizeF &used)
{
    const PageGeometry g = geometry(settings);
    // The painter keeps its transform from one page to the next, so without the reset margins and
    // scales would pile up.
    painter.resetTransform();
    // A point is 1/72 inch, so a device of 96 dots per inch gets 96 / 72 = 1.33 dots per point.
    const double dotsPerPoint = painter.device()->logicalDpiY() / 72.0;
    painter.scale(dotsPerPoint, dotsPerPoint);
    double x = settings.leftMargin();
    double y = settings.topMargin();
    // Margins and printable size are in points but used is in content units, so it is converted
    // before centring. With 500 points printable, 600 units at scale 0.5 take 300 points and move
    // right by 100; content larger than the page stays at the margin.
    const QSizeF usedPoints = used * g.scale;
    if (settings.isHorizontallyCentered())
        x += std::max(0.0, (g.printable.width() - usedPoints.width()) / 2);
    if (settings.isVerticallyCentered())
        y += std::max(0.0, (g.printable.height() - usedPoints.height()) / 2);
    // The move comes before the content scale because x and y are points; the other way round the
    // margins would shrink or grow with the scaling factor.
    painter.translate(x, y);
    painter.scale(g.scale, g.scale);
    // Set after the transforms, so the rectangle is in content units; it cuts off whatever reaches
    // past the page's content size.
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
    // Each entry of bandStarts is an index into columns, not a model column. The list starts out
    // holding 0, so there is at least one band and the divisions by bands() are never by zero.
    int bands() const { return int(bandStarts.size()); }
    int bandEnd(int band) const { return band + 1 < bands() ? bandStarts[band + 1] : int(columns.size()); }
    // Rounds up: 45 rows at 20 a page give (45 + 19) / 20 = 3. A table without rows still takes
    // one page, which carries the header.
    int rowPages() const { return std::max(1, (rows + rowsPerPage - 1) / rowsPerPage); }
    int pages() const { return rowPages() * bands(); }
    double width(int band) const
    {
        double w = 0;
        for (int i = bandStarts[band]; i < bandEnd(band); ++i)
            w += widths[i];
        return w;
    }
    // The height of a full page, also for a shorter last one, so vertical centring puts the header
    // at the same place on every sheet.
    double usedHeight() const { return headerHeight + rowHeight * std::min(rows, rowsPerPage); }
};

TableLayout layoutTable(const QTableView *view, const PrintSettings &settings)
{
    TableLayout t;
    const QAbstractItemModel *model = view->model();
    // Without a model the layout keeps its defaults: one page with no columns and no rows, so
    // painting it never reaches the null model.
    if (!model)
        return t;
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walking by visual position keeps the order the user dragged the columns into, while the
        // stored logical index is what the model understands.
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        t.columns.append(logical);
        t.widths.append(std::max(view->columnWidth(logical), 8));
    }
    t.headerHeight = header->isHidden() ? 0 : std::max(header->sizeHint().height(), 18);
    // One height serves all rows, whatever single rows measure in the view; the fixed rows per
    // page depend on that.
    t.rowHeight = std::max(view->verticalHeader()->defaultSectionSize(), 12);
    t.rows = model->rowCount();
    const QSizeF content = geometry(settings).content();
    const double available = content.height() - t.headerHeight;
    // With 700 units of height, a header of 20 and rows of 24, 680 / 24 gives 28 rows. The minimum
    // of 1 keeps later divisions valid when not even one row fits.
    t.rowsPerPage = std::max(1, int(std::floor(available / t.rowHeight)));
    double bandWidth = 0;
    for (int i = 0; i < t.widths.size(); ++i) {
        // Widths of 200, 200 and 200 on a page of 450 give bands starting at 0 and 2. The test for
        // bandWidth > 0 lets a band's first column in however wide it is, so no band is left
        // empty.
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
    // With 2 bands and 20 rows a page, page 3 gives row 3 / 2 * 20 = 20 and band 3 % 2 = 1: the
    // second set of rows, right-hand columns.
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
                // The icon is a square one unit clear of the row's top and bottom, and the text
                // then starts 3 units to its right.
                const double side = t.rowHeight - 2;
                const QRectF iconRect(textRect.left(), cell.top() + 1, side, side);
                QIcon icon = decoration.typeId() == QMetaType::QIcon ? decoration.value<QIcon>()
                                                                     : QIcon(decoration.value<QPixmap>());
                icon.paint(&painter, iconRect.toRect());
                textRect.setLeft(iconRect.right() + 3);
            }
            const QVariant font = index.data(Qt::FontRole);
            // Set for every cell, or the font of the cell before would carry over. It also has to
            // come before fontMetrics() below, which measures in the painter's current font.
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

using Progress = std::function<bool(qint64 done, qint64 total)>;

// The pages of one print as they go onto the paper: only those of the range, each on its own sheet, the
// painter begun at the first of them (a range past the end prints nothing, not a blank sheet), the output
// looked at before each further sheet, and the work's progress reported as it goes.
class PageRun {
public:
    PageRun(QPagedPaintDevice &device, const PageRange &range, const Progress &progress,
            std::function<bool()> outputIsWell)
        : _device(device), _range(range), _progress(progress), _outputIsWell(std::move(outputIsWell))
    {
    }
    QPainter &painter() { return _painter; }
    bool cancelled() const { return _cancelled; }
    bool failed() const { return _failed; }
    bool stopped() const { return _cancelled || _failed; }
    int printed() const { return _printed; }
    // No page from this one on (numbered from 0) is in the range: the print can end here.
    bool pastRange(int page) const { return page >= _range.to; }
    // True when page goes onto the paper; false when the range leaves it out (it is then only passed over)
    // or the print has stopped.
    bool startPage(int page)
    {
        if (stopped() || !_range.has(page + 1))
            return false;
        if (_printed == 0 ? !_painter.begin(&_device) : !_outputIsWell() || !_device.newPage()) {
            _failed = true;
            return false;
        }
        ++_printed;
        return true;
    }
    // False once the print is to stop: the user cancelled it, or the output failed.
    bool advance(qint64 done, qint64 total)
    {
        if (!stopped() && _progress && !_progress(done, total))
            _cancelled = true;
        return !stopped();
    }
    bool painting() const { return _painter.isActive(); }
    void end()
    {
        if (_painter.isActive())
            _painter.end();
    }

private:
    QPagedPaintDevice &_device;
    PageRange _range;
    Progress _progress;
    std::function<bool()> _outputIsWell;
    QPainter _painter;
    int _printed = 0;
    bool _cancelled = false;
    bool _failed = false;
};

// The one page loop of the printouts whose page count is known before they print.
void paintPages(PageRun &run, int pages, const std::function<void(QPainter &, int)> &draw)
{
    for (int page = 0; page < pages && !run.pastRange(page); ++page) {
        if (run.startPage(page))
            draw(run.painter(), page);
        if (!run.advance(page + 1, pages))
            return;
    }
}

void paintTable(PageRun &run, const QTableView *view, const PrintSettings &settings)
{
    const TableLayout t = layoutTable(view, settings);
    paintPages(run, t.pages(), [&](QPainter &painter, int page) {
        beginPage(painter, settings, QSizeF(t.width(page % t.bands()), t.usedHeight()));
        paintTablePage(painter, view, t, page);
    });
}

void newPrinter(std::optional<QPrinter> &printer)
{
    // At the screen's resolution, fonts given in points come out at the size the window shows
    // them relative to the cells; a high resolution would scale them twice. PDF stays vector.
    printer.emplace(QPrinter::ScreenResolution);
}

// Pages the document (its page size is set to the settings' page).
void paintOwnText(PageRun &run, QTextDocument *document, const PrintSettings &settings)
{
    const QSizeF content = geometry(settings).content();
    document->setPageSize(content);
    paintPages(run, std::max(1, document->pageCount()), [&](QPainter &painter, int page) {
        beginPage(painter, settings, content);
        const QRectF view(0, page * content.height(), content.width(), content.height());
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
    });
}

void paintText(PageRun &run, const QTextDocument *document, const PrintSettings &settings)
{
    const std::unique_ptr<QTextDocument> copy(document->clone());
    paintOwnText(run, copy.get(), settings);
}

bool isBreak(char16_t c)
{
    // What the text document makes a new paragraph of.
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == 0xfdd0 || c == 0xfdd1;
}

// A card printed straight from its pieces, one paragraph laid out at a time and each page drawn as it fills,
// so that printing holds no more than a paragraph's layout whatever the number of pages (a text document of
// the whole card held the layout of every line of thousands of pages). Lines are placed as the text
// document places them: its margin around each page's text, a line that passes the page's foot going to the
// next page, an empty line in the font of the break that opened it.
void paintCard(PageRun &run, const AttributedText &card, const QFont &font, const PrintSettings &settings)
{
    constexpr double kMargin = 4;   // the text document's own margin, which the card window shows too
    const QSizeF content = geometry(settings).content();
    const double width = std::max(1.0, content.width() - 2 * kMargin);
    const double foot = content.height() - 2 * kMargin;
    const qint64 total = card.length();
    qint64 done = 0;
    int page = 0;
    double y = 0;
    bool drawing = false;
    const auto openPage = [&] {
        drawing = run.startPage(page);
        if (drawing) {
            beginPage(run.painter(), settings, content);
            run.painter().translate(kMargin, kMargin);
            run.painter().setPen(Qt::black);
        }
    };
    openPage();

    QString text;
    QList<QTextLayout::FormatRange> ranges;
    QFont emptyFont = font;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Lays out the paragraph gathered so far and puts its lines on the pages; false once the print can end.
    const auto place = [&]() -> bool {
        QTextLayout layout(text, text.isEmpty() ? emptyFont : font);
        layout.setTextOption(option);
        layout.setFormats(ranges);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (y > 0 && y + line.height() > foot) {
                ++page;
                y = 0;
                if (run.pastRange(page) || run.stopped())
                    return false;
                openPage();
            }
            if (drawing)
                line.draw(&run.painter(), QPointF(0, y - line.y()));
            y += line.height();
        }
        text.clear();
        ranges.clear();
        return run.advance(done, total);
    };

    QList<std::pair<TextAttributes, QTextCharFormat>> formats;
    const QList<AttributedText::Piece> &pieces = card.pieces();
    QFont previousFont = font;
    for (const AttributedText::Piece &piece : pieces) {
        auto known = std::find_if(formats.cbegin(), formats.cend(),
                                  [&](const auto &f) { return f.first == piece.attributes; });
        if (known == formats.cend()) {
            formats.append({piece.attributes, AttributedText::charFormat(piece.attributes)});
            known = formats.cend() - 1;
        }
        const QTextCharFormat &format = known->second;
        const QFont pieceFont = piece.attributes.font ? piece.attributes.font->resolve(font) : font;
        const auto gather = [&](qsizetype from, qsizetype to) {
            if (to <= from)
                return;
            if (!format.properties().isEmpty())
                ranges.append({int(text.size()), int(to - from), format});
            text += QStringView(piece.text).sliced(from, to - from);
        };
        qsizetype from = 0;
        bool opening = true;   // only the breaks that open the piece so far
        const char16_t *c = reinterpret_cast<const char16_t *>(piece.text.constData());
        for (qsizetype k = 0, n = piece.text.size(); k < n; ++k) {
            opening = opening && c[k] == u'\r';
            if (!isBreak(c[k]))
                continue;
            gather(from, k);
            done += k + 1 - from;
            from = k + 1;
            if (!place())
                return;
            // A break that opens a piece takes the format of the text before it.
            emptyFont = opening ? previousFont : pieceFont;
        }
        gather(from, piece.text.size());
        done += piece.text.size() - from;
        previousFont = pieceFont;
    }
    place();
}

void paintRenderer(PageRun &run, const PrintOperation::Renderer &renderer, const QSizeF &contentSize,
                   const PrintSettings &settings)
{
    paintPages(run, 1, [&](QPainter &painter, int) {
        beginPage(painter, settings, contentSize);
        renderer(painter, QRectF(QPointF(0, 0), contentSize));
    });
}

void toPdf(QPrinter &printer, const QString &path, const PrintSettings &settings)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    settings.applyTo(printer);
}

QString word(const char *key, const char *fallback) { return Strings::localized(key, "Main", fallback); }

// Why a write failed, in the user's terms where the cause is one they can act on.
QString reasonOf(int cause, const QString &otherwise)
{
    switch (cause) {
    case ENOSPC:
    case EDQUOT:
        return word("Write failed disk full", "The disk is full.");
    case EACCES:
    case EPERM:
        return word("Write failed no permission", "You do not have permission to write there.");
    case EROFS:
        return word("Write failed read-only", "The disk is read-only.");
    case EFBIG:
        return word("Write failed too large", "The file would be larger than the system allows.");
    case EIO:
        return word("Write failed disk error", "The disk reported an error.");
    default:
        break;
    }
    if (!otherwise.isEmpty())
        return otherwise;
    return cause != 0 ? QString::fromLocal8Bit(std::strerror(cause)) : word("Write failed", "The write failed.");
}

// A PDF written through the documents' atomic save: the pages go to its hidden temporary beside the named
// file, which replaces it only once every page is written and on the disk; until then a file of that name
// stays as it was, a failed or cancelled print leaves no trace, and the next save or print of that name
// removes what a killed one left.
class PdfFile {
public:
    bool open(const QPrinter &like)
    {
        QString why;
        if (!_stream.begin(like.outputFileName(), &why)) {
            _reason = reasonOf(_stream.cause(), why);
            return false;
        }
        if (!_file.open(_stream.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            _reason = reasonOf(0, _file.errorString());
            _stream.discard();
            return false;
        }
        _writer.emplace(&_file);
        _writer->setResolution(like.resolution());
        QPageLayout layout = like.pageLayout();
        layout.setMode(QPageLayout::FullPageMode);
        _writer->setPageLayout(layout);
        _writer->setCreator(like.creator());
        _writer->setTitle(like.docName());
        return true;
    }
    QPagedPaintDevice &device() { return *_writer; }
    // False, with the reason, once a write has failed.
    bool isWell()
    {
        if (!_reason.isEmpty())
            return false;
        errno = 0;
        if (_file.flush() && _file.error() == QFileDevice::NoError)
            return true;
        // A write the disk cut short leaves the file's own error unset or vague; errno says why.
        _reason = reasonOf(errno, {});
        return false;
    }
    bool commit()
    {
        if (!isWell()) {
            discard();
            return false;
        }
        _file.close();
        QString why;
        if (!_stream.commit(&why)) {
            _reason = reasonOf(_stream.cause(), why);
            return false;
        }
        return true;
    }
    void discard()
    {
        _file.close();
        _stream.discard();
    }
    QString reason() const { return _reason; }

private:
    AtomicFile::Stream _stream;
    QFile _file;
    std::optional<QPdfWriter> _writer;
    QString _reason;
};

struct Printed {
    int pages = 0;
    bool cancelled = false;
    int pagesSentAnyway = 0;   // of a cancelled print on a printer that could not take them back
    QString failure;           // empty: none
};

using Draw = std::function<void(PageRun &run)>;

// Prints on the printer, or into the PDF file it names; the outcome says how far it went and why it stopped.
Printed printOn(QPrinter &printer, const PageRange &range, const Progress &progress, const Draw &draw)
{
    Printed result;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        PdfFile pdf;
        if (!pdf.open(printer)) {
            result.failure = pdf.reason();
            return result;
        }
        PageRun run(pdf.device(), range, progress, [&pdf] { return pdf.isWell(); });
        draw(run);
        run.end();
        if (run.cancelled()) {
            pdf.discard();
            result.cancelled = true;
        } else if (run.failed() || (run.printed() > 0 && !pdf.commit())) {
            pdf.discard();
            result.failure = pdf.reason().isEmpty() ? word("Write failed", "The write failed.") : pdf.reason();
        } else {
            if (run.printed() == 0)
                pdf.discard();
            result.pages = run.printed();
        }
        return result;
    }
    PageRun run(printer, range, progress, [&printer] { return printer.printerState() != QPrinter::Error; });
    draw(run);
    // Not every print system can take back a job it has begun to receive: the user is told what went.
    const bool takenBack = run.stopped() && run.painting() && printer.abort();
    run.end();
    if (run.cancelled()) {
        result.cancelled = true;
        result.pagesSentAnyway = takenBack ? 0 : run.printed();
    }
    else if (run.failed() || printer.printerState() == QPrinter::Error)
        result.failure = word("Printer failed", "The printer reported an error.");
    else
        result.pages = run.printed();
    return result;
}

void report(const Printed &result, const QPrinter &printer, QWidget *parent)
{
    if (result.cancelled && result.pagesSentAnyway > 0) {
        Alert::run(TextFormat::format(word("Print cancelled after pages",
                                           "The print was cancelled, but the printer had already taken %d pages."),
                                      {result.pagesSentAnyway}),
                   {}, {}, parent);
    } else if (result.cancelled) {
        // The user's own choice, carried out: a fact, not a warning.
        Alert::inform(word("Print cancelled", "The print was cancelled: nothing was printed."), {}, parent);
    } else if (!result.failure.isEmpty()) {
        const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
        const QString message =
            pdf ? TextFormat::format(word("PDF not written", "The PDF “%@” could not be written."),
                                     {QFileInfo(printer.outputFileName()).fileName()})
                : word("Print not finished", "The print could not be finished.");
        const QString kept = pdf ? QStringLiteral(" ") + word("PDF file kept", "A file already of that name is left as it was.")
                                 : QString();
        Alert::run(message, {}, result.failure + kept, parent);
    }
}

template <typename Paint>
bool runPrint(QWidget *parent, Paint paint)
{
    PrintSettings &settings = PrintSettings::shared();
    std::optional<QPrinter> own;
    QPrinter *printer = nullptr;
    if (!testPdf().isEmpty()) {
        newPrinter(own);
        toPdf(*own, testPdf(), settings);
        if (gTestRange.first > 0) {
            own->setPrintRange(QPrinter::PageRange);
            own->setFromTo(gTestRange.first, gTestRange.second);
        }
        printer = &*own;
    } else {
        printer = &settings.printer();
        // Each print starts from every page; the range boxes take any page number (the count is known only
        // once the pages are laid out), and pages past the end print nothing.
        printer->setPrintRange(QPrinter::AllPages);
        printer->setFromTo(0, 0);
        QPrintDialog dialog(printer, parent);
        dialog.setMinMax(1, 99999);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        settings.takePanelChoices(*printer);
    }
    Printed result;
    {
        ProgressPanel panel(word("Printing", "Printing…"), parent);
        result = printOn(*printer, rangeOf(*printer), panel.callback(),
                         [&](PageRun &run) { paint(run, settings); });
    }
    gLastPages = result.pages;
    report(result, *printer, parent);
    return result.pages > 0;
}

// Straight to a PDF file, no panel and no message: the pages written, 0 when none or on failure.
int pdfFile(const QString &path, const PrintSettings &settings, const Draw &draw)
{
    std::optional<QPrinter> printer;
    newPrinter(printer);
    toPdf(*printer, path, settings);
    return printOn(*printer, {}, {}, draw).pages;
}
} // namespace

bool PrintOperation::printTableView(const QTableView *view, QWidget *parent)
{
    return runPrint(parent, [view](PageRun &run, const PrintSettings &s) { paintTable(run, view, s); });
}

bool PrintOperation::printTextDocument(const QTextDocument *document, QWidget *parent)
{
    return runPrint(parent, [document](PageRun &run, const PrintSettings &s) { paintText(run, document, s); });
}

bool PrintOperation::printTextDocument(const DocumentMaker &make, QWidget *parent)
{
    return runPrint(parent, [&make](PageRun &run, const PrintSettings &s) {
        if (const std::unique_ptr<QTextDocument> document = make())
            paintOwnText(run, document.get(), s);
    });
}

bool PrintOperation::printAttributedText(const AttributedText &text, const QFont &font, QWidget *parent)
{
    return runPrint(parent, [&](PageRun &run, const PrintSettings &s) { paintCard(run, text, font, s); });
}

bool PrintOperation::printRenderer(const Renderer &renderer, const QSizeF &contentSize, QWidget *parent)
{
    return runPrint(parent, [&](PageRun &run, const PrintSettings &s) { paintRenderer(run, renderer, contentSize, s); });
}

int PrintOperation::tableViewToPdf(const QTableView *view, const QString &path, const PrintSettings &settings)
{
    return pdfFile(path, settings, [&](PageRun &run) { paintTable(run, view, settings); });
}

int PrintOperation::textDocumentToPdf(const QTextDocument *document, const QString &path,
                                      const PrintSettings &settings)
{
    return pdfFile(path, settings, [&](PageRun &run) { paintText(run, document, settings); });
}

int PrintOperation::attributedTextToPdf(const AttributedText &text, const QFont &font, const QString &path,
                                        const PrintSettings &settings)
{
    return pdfFile(path, settings, [&](PageRun &run) { paintCard(run, text, font, settings); });
}

int PrintOperation::rendererToPdf(const Renderer &renderer, const QSizeF &contentSize, const QString &path,
                                  const PrintSettings &settings)
{
    return pdfFile(path, settings, [&](PageRun &run) { paintRenderer(run, renderer, contentSize, settings); });
}

// page counts from 0 here, and the layout is computed anew on every call. The caller's painter
// comes back with its transform, clip, font and pen changed.
void PrintOperation::drawTablePage(QPainter &painter, const QTableView *view, const PrintSettings &settings, int page)
{
    const TableLayout t = layoutTable(view, settings);
    beginPage(painter, settings, QSizeF(t.width(page % t.bands()), t.usedHeight()));
    paintTablePage(painter, view, t, page);
}

int PrintOperation::tablePageCount(const QTableView *view, const PrintSettings &settings)
{
    // Uses the same layout as the printing itself, so the count agrees with the pages painted for
    // the same view and settings.
    return layoutTable(view, settings).pages();
}

void PrintOperation::setPdfOutputForTesting(const QString &path) { testPdf() = path; }
void PrintOperation::setPageRangeForTesting(int from, int to) { gTestRange = {from, to}; }
int PrintOperation::lastPageCount() { return gLastPages; }
