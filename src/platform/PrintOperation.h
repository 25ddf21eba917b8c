#pragma once
// Printing of a table (every row, page after page, not only what the window shows), of a text
// and of a view, on the shared print settings: through the print panel, or straight to a PDF.
// A print that takes more than a moment shows its progress and can be cancelled; a PDF replaces a file of
// its name only once every page is written, and a print cancelled or failed says so.

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class AttributedText;
class QFont;
class QPainter;
class QRectF;
class QTableView;
class QTextDocument;
class QWidget;
class PrintSettings;

class PrintOperation {
public:
    // Draws a view's content into target, in the view's own units (target is the content's size).
    using Renderer = std::function<void(QPainter &painter, const QRectF &target)>;

    // Each runs the print panel (modal) and prints when the user confirms; true when printed.
    // When a PDF output is set for tests, the panel is skipped and the PDF is written instead.
    static bool printTableView(const QTableView *view, QWidget *parent = nullptr);
    static bool printTextDocument(const QTextDocument *document, QWidget *parent = nullptr);
    // The same for a document made only once the panel is confirmed: a card of thousands of records takes
    // seconds to build, and what is made here is printed as it is, without a copy.
    using DocumentMaker = std::function<std::unique_ptr<QTextDocument>()>;
    static bool printTextDocument(const DocumentMaker &make, QWidget *parent = nullptr);
    // A card, straight from its pieces in the given font: it is laid out a page at a time as it prints, so a
    // card of thousands of pages takes no more memory to print than one page.
    static bool printAttributedText(const AttributedText &text, const QFont &font, QWidget *parent = nullptr);
    static bool printRenderer(const Renderer &renderer, const QSizeF &contentSize, QWidget *parent = nullptr);

    // Straight to a PDF file, on the given settings, with no panel and no message; the number of pages
    // written, 0 on failure (the file is then as it was).
    static int tableViewToPdf(const QTableView *view, const QString &path, const PrintSettings &settings);
    static int textDocumentToPdf(const QTextDocument *document, const QString &path, const PrintSettings &settings);
    static int attributedTextToPdf(const AttributedText &text, const QFont &font, const QString &path,
                                   const PrintSettings &settings);
    static int rendererToPdf(const Renderer &renderer, const QSizeF &contentSize, const QString &path,
                             const PrintSettings &settings);

    // Draws one page of the table as it prints, on the painter's device taken as the paper.
    static void drawTablePage(QPainter &painter, const QTableView *view, const PrintSettings &settings, int page);
    // How many pages the table takes on these settings.
    static int tablePageCount(const QTableView *view, const PrintSettings &settings);

    // Test hook: every print action writes this PDF instead of showing the panel. Empty: off.
    static void setPdfOutputForTesting(const QString &path);
    // Test hook: that PDF holds only pages from to to (numbered from 1), as if chosen in the panel. 0: all.
    static void setPageRangeForTesting(int from, int to);
    static int lastPageCount();
};
