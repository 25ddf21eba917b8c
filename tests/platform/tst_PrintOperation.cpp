// Printing on the shared settings: every row of a table, in landscape, over as many pages as
// it takes; a text over portrait pages; the settings as the print actions write them.
#include "platform/AttributedText.h"
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/RecordTableModel.h"
#include "platform/support/NoteDocument.h"

#include "PdfFacts.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {
// The register print settings: margins 24.8, 25, 10, 10, scaling 0.7, not centred.
void registerSettings(PrintSettings &s, QPageLayout::Orientation orientation)
{
    // The tests share one settings object, so it is reset before anything is written and nothing
    // left by an earlier test can show through.
    s.reset();
    s.setHorizontallyCentered(false);
    s.setVerticallyCentered(false);
    // The order is top, bottom, left, right, which differs from QMarginsF (left, top, right,
    // bottom).
    s.setMargins(24.8, 25, 10, 10);
    s.setScalingFactor(0.7f);
    s.setOrientation(orientation);
}
} // namespace

// Whether a red cell lands on a page of the table, drawn one pixel a point.
static bool redOnTablePage(const QTableView *view, int page)
{
    // The image is an A4 landscape sheet of 842 x 595 points. 2835 dots per metre is 72 dots per
    // inch, so distances in points can be read straight off as pixels.
    QImage paper(842, 595, QImage::Format_RGB32);
    paper.setDotsPerMeterX(2835);
    paper.setDotsPerMeterY(2835);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    // Pages count from 0 here, whereas the print range set through setPageRangeForTesting counts
    // from 1.
    PrintOperation::drawTablePage(painter, view, PrintSettings::shared(), page);
    painter.end();
    // Looking at every second pixel both ways is enough: a 20-unit row at 0.7 is still 14 pixels
    // high. The match is exact, so a pixel blended at a cell's edge does not count.
    for (int y = 0; y < paper.height(); y += 2)
        for (int x = 0; x < paper.width(); x += 2)
            if (paper.pixel(x, y) == qRgb(255, 0, 0))
                return true;
    return false;
}

// The tests work on static state: the shared settings, the document controller, and the PDF path
// and page range held by PrintOperation. Qt Test runs init() and cleanup() around each data row as
// well as each plain test, which keeps one run from leaking into the next.
class TestPrintOperation : public QObject {
    Q_OBJECT
private:
    // One directory serves the whole run, so each test, and each data row that prints, needs a
    // file name of its own.
    QTemporaryDir _dir;

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Registered once, before any test opens an untitled document and casts it to
        // NoteDocument.
        NoteDocument::registerType();
    }
    void init() { Defaults::resetForTesting(); }
    void cleanup()
    {
        // Both overrides are static and would otherwise steer the next test's printing. A range of
        // 0 to 0 means no range: the tests that set none print all their pages.
        PrintOperation::setPdfOutputForTesting({});
        PrintOperation::setPageRangeForTesting(0, 0);
        for (Document *d : DocumentController::shared()->documents()) {
            // The change count is cleared first, so that the document counts as unedited when it
            // is closed.
            d->updateChangeCount(Document::ChangeKind::Cleared);
            d->close();
        }
        // Objects given to deleteLater() normally wait for the event loop. Sending the deferred
        // deletes here, for every receiver, destroys them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void settingsAsWritten()
    {
        PrintSettings &s = PrintSettings::shared();
        registerSettings(s, QPageLayout::Landscape);
        QCOMPARE(s.scalingFactor(), 0.7f);
        // A4 landscape is 842 x 595 whole points; less the margins.
        QCOMPARE(s.printableSize(), QSizeF(842 - 20, 595 - 49.8));
        const QMarginsF m = s.pageLayout().margins(QPageLayout::Point);
        // QMarginsF lists left, top, right, bottom, so the 24.8 written first as the top margin
        // comes second here.
        QCOMPARE(m, QMarginsF(10, 24.8, 10, 25));
        QCOMPARE(s.printer().pageLayout().orientation(), QPageLayout::Landscape);
    }

    // Paper picked in the print panel is what the pages are laid out on, and it stays; the
    // margins and scaling the print action wrote are kept.
    void thePanelsPaperIsTheOneLaidOut()
    {
        PrintSettings &s = PrintSettings::shared();
        registerSettings(s, QPageLayout::Landscape);
        QPrinter printer(QPrinter::ScreenResolution);
        // The panel's printer carries zero margins. If its whole layout were taken over, the
        // printable size below would be the full 792 x 612 instead of 772 x 562.2.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        s.takePanelChoices(printer);
        // US Letter landscape is 792 x 612 points.
        QCOMPARE(s.printableSize(), QSizeF(792 - 20, 612 - 49.8));
        QCOMPARE(s.scalingFactor(), 0.7f);
        QCOMPARE(s.printer().pageLayout().pageSize().id(), QPageSize::Letter);
    }

    void everyRowOfATablePrintsInLandscape_data()
    {
        QTest::addColumn<int>("rowHeight");
        // The expected count is 200 rows divided by the rows a page holds, rounded up: 200 / 37 =
        // 5.4 gives 6 pages, and 200 / 30 = 6.7 gives 7.
        QTest::addColumn<int>("pages");
        // 545.2 points of paper height / 0.7 = 778.9 units, less the header row:
        QTest::newRow("20-unit rows: 37 or 38 a page") << 20 << 6;
        QTest::newRow("25-unit rows: 30 a page") << 25 << 7;
    }
    void everyRowOfATablePrintsInLandscape()
    {
        QFETCH(int, rowHeight);
        QFETCH(int, pages);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        for (int i = 0; i < 200; ++i)
            doc->notes().append({QStringLiteral("note %1").arg(i), i % 7, i * 0.5, {}});
        // The rows were appended to the document's notes directly, behind the model's back, so the
        // model has to be reloaded before the view has them.
        doc->tableModel()->reloadData();
        // The printed row height comes from the view's own header, which is how the data row
        // controls the number of pages.
        doc->tableView()->verticalHeader()->setDefaultSectionSize(rowHeight);
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);

        const QString pdf = _dir.filePath(QStringLiteral("list-%1.pdf").arg(rowHeight));
        // The output path has to be set before printing, so that the job goes to this file.
        PrintOperation::setPdfOutputForTesting(pdf);
        QVERIFY(PrintOperation::printTableView(doc->tableView()));
        QCOMPARE(PrintOperation::lastPageCount(), pages);
        // The count worked out in advance must agree with the count reported after printing and
        // with the pages found in the PDF.
        QCOMPARE(PrintOperation::tablePageCount(doc->tableView(), PrintSettings::shared()), pages);
        const PdfFacts facts = readPdf(pdf);
        QCOMPARE(facts.pages, pages);
        QVERIFY2(facts.firstMediaBox.width() > facts.firstMediaBox.height(), "landscape pages");
        // The media box is in points and need not be whole, since A4 is slightly under 842 points
        // long; hence the rounding.
        QCOMPARE(qRound(facts.firstMediaBox.width()), 842);
    }

    // "Pages from 2 to 3" in the print panel prints those pages, not the whole logbook again.
    void aPageRangePrintsOnlyThosePages_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");   // 0: nothing printed
        // Both ends of the range count, starting from 1. Pages 2 to 3 make two; 5 to 99 is cut at
        // page 6 and also makes two; 7 to 9 starts past the end and makes none.
        QTest::newRow("table, pages 2 to 3 of 6") << true << 2 << 3 << 2;
        QTest::newRow("table, the last page") << true << 6 << 6 << 1;
        QTest::newRow("table, 5 to 99: to its end") << true << 5 << 99 << 2;
        QTest::newRow("table, past its end") << true << 7 << 9 << 0;
        QTest::newRow("text, page 2") << false << 2 << 2 << 1;
    }
    void aPageRangePrintsOnlyThosePages()
    {
        QFETCH(bool, table);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        for (int i = 0; i < 200; ++i)
            doc->notes().append({QStringLiteral("note %1").arg(i), i % 7, i * 0.5, {}});
        doc->tableModel()->reloadData();
        doc->tableView()->verticalHeader()->setDefaultSectionSize(20);
        // The table needs landscape paper to come to the six pages the data rows assume.
        registerSettings(PrintSettings::shared(), table ? QPageLayout::Landscape : QPageLayout::Portrait);
        QTextDocument text;
        // The 300 lines have to run past the first portrait page, or there would be no page 2 to
        // ask for.
        text.setPlainText(QStringLiteral("a line\n").repeated(300));

        const QString pdf = _dir.filePath(QStringLiteral("range-%1-%2-%3.pdf").arg(table).arg(from).arg(to));
        PrintOperation::setPdfOutputForTesting(pdf);
        PrintOperation::setPageRangeForTesting(from, to);
        const bool printed = table ? PrintOperation::printTableView(doc->tableView())
                                   : PrintOperation::printTextDocument(&text);
        // A range that selects no page makes the print call return false, and the page count is
        // then 0.
        QCOMPARE(printed, pages > 0);
        // This counts the pages printed within the range, not the pages the whole table would
        // take.
        QCOMPARE(PrintOperation::lastPageCount(), pages);
        if (pages > 0)
            QCOMPARE(readPdf(pdf).pages, pages);
    }

    void theLastRowIsOnTheLastPage()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        for (int i = 0; i < 200; ++i)
            doc->notes().append({QStringLiteral("note %1").arg(i), i, 0, {}});
        doc->tableModel()->reloadData();
        // The column is ignored, so the whole of row 199, the last of the 200, turns red.
        doc->tableModel()->setCellAppearanceProvider([](int row, const QString &, CellAppearance &a) {
            if (row == 199)
                a.background = QColor(Qt::red);
        });
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);
        const int pages = PrintOperation::tablePageCount(doc->tableView(), PrintSettings::shared());
        const auto redOnPage = [&](int page) { return redOnTablePage(doc->tableView(), page); };
        QVERIFY(!redOnPage(0));
        // The page before the last must be free of red too, which shows that the last row is not
        // drawn early or twice.
        QVERIFY(!redOnPage(pages - 2));
        QVERIFY(redOnPage(pages - 1));
    }

    // A list wider than the paper goes on over further sheets across, whole columns a sheet, the sheets
    // across a band of rows before its next rows: 822 points / 0.7 = 1174 units of width a landscape page.
    void columnsPastThePageWidthPrintOnFurtherPagesAcross()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        for (int i = 0; i < 60; ++i)
            doc->notes().append({QStringLiteral("note %1").arg(i), i, 0, {}});
        doc->tableModel()->reloadData();
        QTableView *view = doc->tableView();
        view->verticalHeader()->setDefaultSectionSize(20);
        // The first two columns take 1000 of the 1174 units; a third would make 1700, so it starts
        // a new sheet. The fourth does not fit beside the third, and at 1500 is wider than a
        // sheet, yet still gets one of its own.
        const int widths[] = {700, 300, 700, 1500};   // bands: columns 1-2, column 3, column 4 alone
        for (int c = 0; c < 4; ++c)
            view->setColumnWidth(c, widths[c]);
        // Column identifiers in the view's order, so that index c means the same column here, in
        // widths and in pageOfColumn.
        const QString marked[] = {QStringLiteral("title"), QStringLiteral("priority"), QStringLiteral("weight"),
                                  QStringLiteral("when")};
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);
        // 37 or 38 rows a page: rows 0-37 on the first band of rows, the rest on the second.
        QCOMPARE(PrintOperation::tablePageCount(view, PrintSettings::shared()), 2 * 3);
        const QString pdf = _dir.filePath(QStringLiteral("wide.pdf"));
        PrintOperation::setPdfOutputForTesting(pdf);
        QVERIFY(PrintOperation::printTableView(view));
        QCOMPARE(readPdf(pdf).pages, 6);

        const auto redOnPage = [&](int page) { return redOnTablePage(view, page); };
        // The sheet across, counted from 0, on which each column lands within a band of rows.
        const int pageOfColumn[] = {0, 0, 1, 2};
        for (int c = 0; c < 4; ++c) {
            const QString id = marked[c];
            // The identifier is captured by value because the model keeps calling the provider
            // after this statement, while pages are drawn.
            doc->tableModel()->setCellAppearanceProvider([id](int row, const QString &column, CellAppearance &a) {
                if (row == 59 && column == id)
                    a.background = QColor(Qt::red);
            });
            // Row 59 is in the second band of rows, whose sheets are pages 3 to 5 counted from 0.
            // Column 3 (c = 2) must therefore show red on page 3 + 1 = 4 and on no other.
            for (int page = 0; page < 6; ++page)
                QVERIFY2(redOnPage(page) == (page == 3 + pageOfColumn[c]),
                         qPrintable(QStringLiteral("column %1, page %2").arg(c + 1).arg(page + 1)));
        }
    }

    // Where a one-row table lands on the paper: margins from their own edges, scaled, centred
    // in what the margins leave (A4 portrait, 545 x 762 points inside the margins).
    void marginsScalingAndCentringPlaceThePage_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<bool>("hCentred");
        QTest::addColumn<bool>("vCentred");
        QTest::newRow("top-left margins, full size") << 1.0f << false << false;
        QTest::newRow("scaled by half") << 0.5f << false << false;
        QTest::newRow("centred across") << 0.5f << true << false;
        QTest::newRow("centred down") << 0.5f << false << true;
    }
    void marginsScalingAndCentringPlaceThePage()
    {
        QFETCH(float, scale);
        QFETCH(bool, hCentred);
        QFETCH(bool, vCentred);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        doc->notes().append({QStringLiteral("one"), 1, 0, {}});
        doc->tableModel()->reloadData();
        doc->tableModel()->setCellAppearanceProvider([](int, const QString &, CellAppearance &a) {
            a.background = QColor(Qt::red);
        });
        QTableView *view = doc->tableView();
        // With the header hidden the red row starts right at the top of the table, so its top edge
        // can be compared with the margin.
        view->horizontalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(40);
        double tableWidth = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                tableWidth += view->columnWidth(c);
        // The scaled table must fit across the 545 points, or its columns would go on to further
        // sheets and the expected positions below would not hold.
        QVERIFY(tableWidth * scale < 545);

        PrintSettings &s = PrintSettings::shared();
        s.reset();
        s.setOrientation(QPageLayout::Portrait);
        // Four different margins, so that a mix-up of edges shows. They leave 595 - 40 - 10 = 545
        // points across and 842 - 30 - 50 = 762 down.
        s.setMargins(30, 50, 40, 10);
        s.setScalingFactor(scale);
        s.setHorizontallyCentered(hCentred);
        s.setVerticallyCentered(vCentred);

        QImage paper(595, 842, QImage::Format_RGB32);
        paper.setDotsPerMeterX(2835);
        paper.setDotsPerMeterY(2835);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        PrintOperation::drawTablePage(painter, view, s, 0);
        painter.end();
        // Starts as a null rectangle, which a union ignores, and grows into the bounding box of
        // the red pixels.
        QRect red;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < paper.width(); ++x) {
                const QColor c = paper.pixelColor(x, y);
                // Loose limits, so that red slightly blended with its surroundings still counts
                // towards the box.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    red |= QRect(x, y, 1, 1);
            }
        QVERIFY(!red.isEmpty());

        const double width = tableWidth * scale;
        const double height = 40 * scale;
        // The margins are not scaled; only the table is. At 0.5 the 40-unit row is 20 points high,
        // so centred down it starts at 30 + (762 - 20) / 2 = 401, and otherwise at 30.
        const double left = 40 + (hCentred ? (545 - width) / 2 : 0);
        const double top = 30 + (vCentred ? (762 - height) / 2 : 0);
        // The edges fall between pixels, so a small difference is allowed; the width gets a little
        // more because it depends on two edges.
        QVERIFY2(qAbs(red.left() - left) <= 1.5, qPrintable(QStringLiteral("left %1, want %2").arg(red.left()).arg(left)));
        QVERIFY2(qAbs(red.top() - top) <= 1.5, qPrintable(QStringLiteral("top %1, want %2").arg(red.top()).arg(top)));
        QVERIFY2(qAbs(red.width() - width) <= 2, qPrintable(QStringLiteral("width %1, want %2").arg(red.width()).arg(width)));
    }

    void anEmptyTableStillPrintsOnePage()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);
        const QString pdf = _dir.filePath(QStringLiteral("empty.pdf"));
        // The path is passed in directly, so no output override is needed. The document is left
        // without notes, and the result is still one page, not zero.
        QCOMPARE(PrintOperation::tableViewToPdf(doc->tableView(), pdf, PrintSettings::shared()), 1);
        QCOMPARE(readPdf(pdf).pages, 1);
    }

    void aLongCardPrintsOverPortraitPages()
    {
        AttributedText card(QStringLiteral("Wrecks"), TextAttributes::colored(NamedColor::Brown));
        for (int i = 0; i < 300; ++i) {
            // Each carriage return is one character in the card and one line break in the
            // document's plain text, so the two lengths can be compared at the end.
            card.append(QStringLiteral("\r--------------------\r"));
            card.append(QStringLiteral("Name : "), TextAttributes::colored(NamedColor::Black));
            card.append(QStringLiteral("wreck %1").arg(i), TextAttributes::colored(NamedColor::Blue));
        }
        const std::unique_ptr<QTextDocument> text = card.toTextDocument();
        registerSettings(PrintSettings::shared(), QPageLayout::Portrait);
        const QString pdf = _dir.filePath(QStringLiteral("card.pdf"));
        PrintOperation::setPdfOutputForTesting(pdf);
        QVERIFY(PrintOperation::printTextDocument(text.get()));
        const PdfFacts facts = readPdf(pdf);
        // How many pages the card takes depends on the fonts, so the test asks for more than one
        // and for agreement with the reported count.
        QVERIFY2(facts.pages > 1, qPrintable(QString::number(facts.pages)));
        QCOMPARE(facts.pages, PrintOperation::lastPageCount());
        QVERIFY(facts.firstMediaBox.height() > facts.firstMediaBox.width());
        // The text shown is not changed by printing it.
        QCOMPARE(text->toPlainText().size(), card.length());
    }

    void aViewPrintsOnOnePage()
    {
        PrintSettings &s = PrintSettings::shared();
        s.reset();
        s.setMargins(20, 20, 10, 10);
        s.setScalingFactor(0.75f);
        s.setHorizontallyCentered(true);
        s.setVerticallyCentered(false);
        const QString pdf = _dir.filePath(QStringLiteral("view.pdf"));
        bool drawn = false;
        // The renderer is handed its target at the full 600 x 400, not reduced to 450 x 300 by the
        // 0.75 scaling. The flag stays false if the callback never runs or gets another size.
        QCOMPARE(PrintOperation::rendererToPdf(
                     [&](QPainter &p, const QRectF &target) {
                         drawn = target.size() == QSizeF(600, 400);
                         p.drawRect(target);
                     },
                     QSizeF(600, 400), pdf, s),
                 1);
        QVERIFY(drawn);
        QCOMPARE(readPdf(pdf).pages, 1);
    }
};

// The tables are widgets, so the test needs the application object this macro creates. The moc
// output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPrintOperation)
#include "tst_PrintOperation.moc"
