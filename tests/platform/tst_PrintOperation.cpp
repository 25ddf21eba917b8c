// Printing on the shared settings: every row of a table, in landscape, over as many pages as
// it takes; a text over portrait pages; the settings as the print actions write them.
#include "platform/Alert.h"
#include "platform/AtomicFile.h"
#include "platform/AttributedText.h"
#include "platform/Defaults.h"
#include "platform/DocumentController.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/ProgressPanel.h"
#include "platform/RecordTableModel.h"
#include "platform/support/NoteDocument.h"

#include "PdfFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Prints tables, plain texts and attributed cards to PDF files in temporary folders, or draws
// single table pages onto images, and checks page counts, placement and what is left on disk. The
// print calls find their output path, page range and cancel point in static test hooks, and report
// through their result, lastPageCount and the alert history. Layout comes from one shared
// PrintSettings object, so a test writes its settings before it counts or prints. cleanup undoes
// the hooks and closes the documents after each test. Failed and killed prints run in forked
// children, so that limits, user rights and signals do not touch the test program.
Q_DECLARE_METATYPE(AttributedText)

namespace {
// The register print settings: margins 24.8, 25, 10, 10, scaling 0.7, not centred.
void registerSettings(PrintSettings &s, QPageLayout::Orientation orientation)
{
    // The settings object is shared by the whole program. The reset drops what an earlier test
    // left, such as Letter paper or a scale of 0.5, before the new values go in.
    s.reset();
    s.setHorizontallyCentered(false);
    s.setVerticallyCentered(false);
    // The order is top, bottom, left, right, which differs from the left, top, right, bottom of
    // QMarginsF.
    s.setMargins(24.8, 25, 10, 10);
    s.setScalingFactor(0.7f);
    s.setOrientation(orientation);
}

// A card of many records, as the registers build it.
AttributedText wreckCard(int records, const QString &notes = {})
{
    // The title has no line break after it because each record brings its own. A record takes two
    // lines, or three with notes, so 300 records without notes make 1 + 600 = 601 lines.
    AttributedText card(QStringLiteral("Wrecks"), TextAttributes::colored(NamedColor::Brown));
    for (int i = 0; i < records; ++i) {
        card.append(QStringLiteral("\r--------------------\r"));
        card.append(QStringLiteral("Name : "), TextAttributes::colored(NamedColor::Black));
        card.append(QStringLiteral("wreck %1").arg(i), TextAttributes::colored(NamedColor::Blue));
        if (!notes.isEmpty())
            card.append(QStringLiteral("\rNotes : ") + notes, TextAttributes::colored(NamedColor::Blue));
    }
    return card;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so comparing it with known content fails
    // instead of passing by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Serves as a signal handler that lets the process carry on where the signal's default action
// would end it.
void doNothing(int) {}
} // namespace

// Whether a red cell lands on a page of the table, drawn one pixel a point.
static bool redOnTablePage(const QTableView *view, int page)
{
    // A4 landscape at one pixel a point: 2835 dots a metre is 72 dots an inch. Drawing in points
    // then lands on the pixel of the same number.
    QImage paper(842, 595, QImage::Format_RGB32);
    paper.setDotsPerMeterX(2835);
    paper.setDotsPerMeterY(2835);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    PrintOperation::drawTablePage(painter, view, PrintSettings::shared(), page);
    painter.end();
    // Every second pixel is enough, since a 20-unit row at scale 0.7 is 14 pixels high. The match
    // is for exact red, so blended edge pixels do not count.
    for (int y = 0; y < paper.height(); y += 2)
        for (int x = 0; x < paper.width(); x += 2)
            if (paper.pixel(x, y) == qRgb(255, 0, 0))
                return true;
    return false;
}

class TestPrintOperation : public QObject {
    Q_OBJECT
private:
    // One folder serves most tests of the class and is removed with it, so file names carry the
    // row's values to keep one row's PDF from standing in for another's.
    QTemporaryDir _dir;

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        NoteDocument::registerType();
    }
    void init()
    {
        Defaults::resetForTesting();
        Alert::clearHistory();
        Alert::setDefaultAnswerForTesting(0);
    }
    void cleanup()
    {
        // The hooks are static and outlive a test. Qt Test runs cleanup after a failed test as
        // well, so a page range of 2 to 3 or a pending cancel cannot reach the next one.
        Alert::setDefaultAnswerForTesting(-1);
        ProgressPanel::cancelAtUpdateForTesting(0);
        PrintOperation::setPdfOutputForTesting({});
        PrintOperation::setPageRangeForTesting(0, 0);
        for (Document *d : DocumentController::shared()->documents()) {
            // The change count is cleared before closing, so that the document closes as one
            // without edits.
            d->updateChangeCount(Document::ChangeKind::Cleared);
            d->close();
        }
        // Objects given to deleteLater normally wait for the event loop. Sending these events now
        // destroys them before the next test opens its own document.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void settingsAsWritten()
    {
        PrintSettings &s = PrintSettings::shared();
        registerSettings(s, QPageLayout::Landscape);
        QCOMPARE(s.scalingFactor(), 0.7f);
        // A4 landscape is 842 x 595 whole points; less the margins.
        QCOMPARE(s.printableSize(), QSizeF(842 - 20, 595 - 49.8));
        // QMarginsF is built as left, top, right, bottom, so the 24.8 and 25 written first come
        // back in second and fourth place.
        const QMarginsF m = s.pageLayout().margins(QPageLayout::Point);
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
        // This printer plays the part of the panel's answer. It carries empty margins on purpose:
        // the size expected below still has 20 and 49.8 points taken off, so the panel's margins
        // must not replace the written ones.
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
        QTest::addColumn<int>("pages");
        // 545.2 points of paper height / 0.7 = 778.9 units, less the header row:
        QTest::newRow("20-unit rows: 37 or 38 a page") << 20 << 6;
        // 31 rows would take 775 of the 778.9 units and leave no room for the header, so 30 fit
        // and 200 rows need 7 pages. At 20 units, 200 / 37 and 200 / 38 both round up to 6.
        QTest::newRow("25-unit rows: 30 a page") << 25 << 7;
    }
    void everyRowOfATablePrintsInLandscape()
    {
        QFETCH(int, rowHeight);
        QFETCH(int, pages);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        for (int i = 0; i < 200; ++i)
            doc->notes().append({QStringLiteral("note %1").arg(i), i % 7, i * 0.5, {}});
        // The notes were appended straight to the document's list, past the model. The reload
        // makes the view see the 200 rows before anything is measured.
        doc->tableModel()->reloadData();
        doc->tableView()->verticalHeader()->setDefaultSectionSize(rowHeight);
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);

        const QString pdf = _dir.filePath(QStringLiteral("list-%1.pdf").arg(rowHeight));
        PrintOperation::setPdfOutputForTesting(pdf);
        QVERIFY(PrintOperation::printTableView(doc->tableView()));
        QCOMPARE(PrintOperation::lastPageCount(), pages);
        // The count worked out without printing must agree with the pages printed and with those
        // read back from the file, as all three have to follow the same page breaks.
        QCOMPARE(PrintOperation::tablePageCount(doc->tableView(), PrintSettings::shared()), pages);
        const PdfFacts facts = readPdf(pdf);
        QCOMPARE(facts.pages, pages);
        QVERIFY2(facts.firstMediaBox.width() > facts.firstMediaBox.height(), "landscape pages");
        QCOMPARE(qRound(facts.firstMediaBox.width()), 842);
    }

    // "Pages from 2 to 3" in the print panel prints those pages, not the whole logbook again.
    void aPageRangePrintsOnlyThosePages_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");   // 0: nothing printed
        QTest::newRow("table, pages 2 to 3 of 6") << true << 2 << 3 << 2;
        QTest::newRow("table, the last page") << true << 6 << 6 << 1;
        // The end of the range is cut to the last page: 5 to 99 of six pages prints 5 and 6.
        QTest::newRow("table, 5 to 99: to its end") << true << 5 << 99 << 2;
        // A range that starts past the last page leaves nothing to print, and the print call then
        // returns false.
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
        registerSettings(PrintSettings::shared(), table ? QPageLayout::Landscape : QPageLayout::Portrait);
        QTextDocument text;
        // The 300 lines are there to run past one portrait page, so that there is a page 2 to ask
        // for.
        text.setPlainText(QStringLiteral("a line\n").repeated(300));

        const QString pdf = _dir.filePath(QStringLiteral("range-%1-%2-%3.pdf").arg(table).arg(from).arg(to));
        PrintOperation::setPdfOutputForTesting(pdf);
        // The range counts from 1 and includes both ends, unlike drawTablePage, whose first page
        // is 0.
        PrintOperation::setPageRangeForTesting(from, to);
        const bool printed = table ? PrintOperation::printTableView(doc->tableView())
                                   : PrintOperation::printTextDocument(&text);
        QCOMPARE(printed, pages > 0);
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
        // Only row 199, the last of the 200, is painted red, so red on a page means that the last
        // row was drawn there.
        doc->tableModel()->setCellAppearanceProvider([](int row, const QString &, CellAppearance &a) {
            if (row == 199)
                a.background = QColor(Qt::red);
        });
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);
        const int pages = PrintOperation::tablePageCount(doc->tableView(), PrintSettings::shared());
        const auto redOnPage = [&](int page) { return redOnTablePage(doc->tableView(), page); };
        QVERIFY(!redOnPage(0));
        // The page before the last must be free of red too, which shows that the row is neither
        // printed twice nor moved up.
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
        // 700 + 300 = 1000 units fit in the 1174 of a sheet and another 700 would not, so column 3
        // starts the second sheet. Column 4 is wider than any sheet and still gets one of its own.
        const int widths[] = {700, 300, 700, 1500};   // bands: columns 1-2, column 3, column 4 alone
        for (int c = 0; c < 4; ++c)
            view->setColumnWidth(c, widths[c]);
        // These are the column identifiers in the order of the widths above; the two arrays are
        // read with the same index.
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
        // The sheet across on which each column falls, from 0. Row 59 is in the second band of
        // rows, which begins at page 3, so its cell in column 3 belongs on page 3 + 1 = 4 and on
        // no other.
        const int pageOfColumn[] = {0, 0, 1, 2};
        for (int c = 0; c < 4; ++c) {
            const QString id = marked[c];
            // The identifier is captured by value because the model keeps the function after it is
            // set, while the local variable ends with each turn of the loop.
            doc->tableModel()->setCellAppearanceProvider([id](int row, const QString &column, CellAppearance &a) {
                if (row == 59 && column == id)
                    a.background = QColor(Qt::red);
            });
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
        // With the header hidden the red row is the first thing below the top margin, so its top
        // edge can be compared with the margin itself.
        view->horizontalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(40);
        double tableWidth = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                tableWidth += view->columnWidth(c);
        // The whole table has to fit in one sheet's width. Otherwise its last columns would move
        // to a further sheet and the width measured on page 0 would be too small.
        QVERIFY(tableWidth * scale < 545);

        PrintSettings &s = PrintSettings::shared();
        s.reset();
        s.setOrientation(QPageLayout::Portrait);
        // Top 30, bottom 50, left 40, right 10: four different values, so that a swapped pair
        // shows. They leave 595 - 50 = 545 by 842 - 80 = 762 points.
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
        QRect red;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < paper.width(); ++x) {
                // The limits are loose, unlike the exact red looked for elsewhere, so that pixels
                // blended a little at a scaled edge still count towards the bounds.
                const QColor c = paper.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    red |= QRect(x, y, 1, 1);
            }
        QVERIFY(!red.isEmpty());

        const double width = tableWidth * scale;
        const double height = 40 * scale;
        const double left = 40 + (hCentred ? (545 - width) / 2 : 0);
        // For the row centred down at half size, the height is 40 * 0.5 = 20 and the top is 30 +
        // (762 - 20) / 2 = 401. The margins move the centre, so it is not the middle of the paper.
        const double top = 30 + (vCentred ? (762 - height) / 2 : 0);
        // Edges fall on fractions of a point while the image has whole pixels, hence the small
        // tolerance.
        QVERIFY2(qAbs(red.left() - left) <= 1.5, qPrintable(QStringLiteral("left %1, want %2").arg(red.left()).arg(left)));
        QVERIFY2(qAbs(red.top() - top) <= 1.5, qPrintable(QStringLiteral("top %1, want %2").arg(red.top()).arg(top)));
        QVERIFY2(qAbs(red.width() - width) <= 2, qPrintable(QStringLiteral("width %1, want %2").arg(red.width()).arg(width)));
    }

    void anEmptyTableStillPrintsOnePage()
    {
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        registerSettings(PrintSettings::shared(), QPageLayout::Landscape);
        const QString pdf = _dir.filePath(QStringLiteral("empty.pdf"));
        // The document is new and has no notes. The call returns its page count, which must be 1
        // and not 0 for a table without rows.
        QCOMPARE(PrintOperation::tableViewToPdf(doc->tableView(), pdf, PrintSettings::shared()), 1);
        QCOMPARE(readPdf(pdf).pages, 1);
    }

    void aLongCardPrintsOverPortraitPages()
    {
        AttributedText card(QStringLiteral("Wrecks"), TextAttributes::colored(NamedColor::Brown));
        for (int i = 0; i < 300; ++i) {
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
        QVERIFY2(facts.pages > 1, qPrintable(QString::number(facts.pages)));
        QCOMPARE(facts.pages, PrintOperation::lastPageCount());
        QVERIFY(facts.firstMediaBox.height() > facts.firstMediaBox.width());
        // The text shown is not changed by printing it.
        QCOMPARE(text->toPlainText().size(), card.length());
    }

    // The card printed from its pieces, a page at a time, breaks its pages where its whole text document does.
    void aCardFromItsPiecesTakesThePagesOfItsTextDocument_data()
    {
        // The Q_DECLARE_METATYPE at the top is what lets an AttributedText travel as a test
        // column.
        QTest::addColumn<AttributedText>("card");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("short lines") << wreckCard(300) << 11;
        QTest::newRow("lines that wrap") << wreckCard(120, QStringLiteral("a moray under the stern, ").repeated(12)) << 11;
        QTest::newRow("a big font") << wreckCard(200) << 20;
        AttributedText fonts;
        QFont big(QStringLiteral("DejaVu Sans"), 30);
        for (int i = 0; i < 60; ++i) {
            // The breaks around each title belong to the 30-point piece. An empty line is as high
            // as its own font, so measuring it in the default font would shift the page breaks.
            fonts.append(QStringLiteral("\r\rtitle %1\r\r").arg(i), {std::nullopt, false, big});
            fonts.append(QStringLiteral("\r\rplain %1").arg(i));
        }
        QTest::newRow("empty lines in a piece's font") << fonts << 11;
        // A card without text has to give the same page count both ways as well.
        QTest::newRow("empty") << AttributedText() << 11;
    }
    void aCardFromItsPiecesTakesThePagesOfItsTextDocument()
    {
        QFETCH(AttributedText, card);
        QFETCH(int, pointSize);
        const QFont font(QStringLiteral("DejaVu Sans"), pointSize);
        registerSettings(PrintSettings::shared(), QPageLayout::Portrait);
        const std::unique_ptr<QTextDocument> document = card.toTextDocument();
        // Both ways need the same font: the document takes it as its default, the paged print as
        // an argument. A difference would wrap lines elsewhere and change the page count.
        document->setDefaultFont(font);
        const QString whole = _dir.filePath(QStringLiteral("whole.pdf"));
        const QString paged = _dir.filePath(QStringLiteral("paged.pdf"));
        const int pages = PrintOperation::textDocumentToPdf(document.get(), whole, PrintSettings::shared());
        // The whole document's page count is the reference. The paged print is held to it twice,
        // by the count it returns and by the file it wrote.
        QCOMPARE(PrintOperation::attributedTextToPdf(card, font, paged, PrintSettings::shared()), pages);
        QCOMPARE(readPdf(paged).pages, pages);
    }

    // Cancel in the progress window: no PDF is written, one already there stays, and the user is told.
    void aCancelledPrintWritesNothingAndSaysSo_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("existing");
        QTest::newRow("card, no file before") << true << false;
        QTest::newRow("card over a file") << true << true;
        QTest::newRow("list over a file") << false << true;
    }
    void aCancelledPrintWritesNothingAndSaysSo()
    {
        QFETCH(bool, card);
        QFETCH(bool, existing);
        auto *doc = qobject_cast<NoteDocument *>(DocumentController::shared()->openUntitledDocumentAndDisplay());
        for (int i = 0; i < 200; ++i)
            doc->notes().append({QStringLiteral("note %1").arg(i), i, 0, {}});
        doc->tableModel()->reloadData();
        registerSettings(PrintSettings::shared(), QPageLayout::Portrait);
        const QString pdf = _dir.filePath(QStringLiteral("cancelled-%1-%2.pdf").arg(card).arg(existing));
        // The old content only has to be recognisable byte for byte; it is never read as a PDF.
        const QByteArray before = "%PDF-1.4 the print of yesterday";
        if (existing) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        PrintOperation::setPdfOutputForTesting(pdf);
        // The cancel comes at the second progress update, so the print is already under way when
        // it stops.
        ProgressPanel::cancelAtUpdateForTesting(2);
        const bool printed = card ? PrintOperation::printAttributedText(wreckCard(300), QFont())
                                  : PrintOperation::printTableView(doc->tableView());
        QVERIFY(!printed);
        // Pages drawn before the cancel do not count, as none of them reached the user.
        QCOMPARE(PrintOperation::lastPageCount(), 0);
        QCOMPARE(QFile::exists(pdf), existing);
        if (existing)
            QCOMPARE(bytesOf(pdf), before);
        // The pattern takes in names that go on after the PDF's own, so a leftover with an added
        // ending would raise the count above the one old file, or above zero.
        QCOMPARE(QDir(_dir.path()).entryList({QFileInfo(pdf).fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
        // init emptied the history, so exactly one alert means that the user is told once.
        QCOMPARE(Alert::history().size(), 1);
        QCOMPARE(Alert::history().constLast().message, QStringLiteral("The print was cancelled: nothing was printed."));
        QVERIFY(Alert::history().constLast().information);   // the user's own choice: no beep, no warning
    }

    // A PDF onto a place that refuses it (a folder the user may not write, a write past the size the system
    // allows, as on a full disk) fails, says why, and leaves the file already there as it was. Each runs in a
    // child process: the limit and the user's rights are the child's own.
    void aPdfThatCannotBeWrittenSaysWhyAndKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("sizeLimit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << false << QStringLiteral("You do not have permission to write there.");
        QTest::newRow("past the file-size limit") << true
                                                  << QStringLiteral("The file would be larger than the system allows.");
    }
    void aPdfThatCannotBeWrittenSaysWhyAndKeepsTheOldFile()
    {
        QFETCH(bool, sizeLimit);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("card.pdf"));
        const QByteArray before = "%PDF-1.4 the print of yesterday";
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        // Mode 0555 takes write access from the folder, not from the PDF in it. Files can then be
        // neither created nor renamed there, which is what makes the save fail.
        if (!sizeLimit)
            QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0555) == 0);
        registerSettings(PrintSettings::shared(), QPageLayout::Portrait);
        PrintOperation::setPdfOutputForTesting(pdf);
        // Settings, output path and card are all set up before the fork, so the child starts with
        // its own copy of them.
        const AttributedText card = wreckCard(300);

        // The alert history is ordinary memory, and what the child adds to its copy never shows in
        // the parent. The pipe carries the message back.
        int channel[2];
        QVERIFY(::pipe(channel) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child leaves through _exit on every path. Returning would run the remaining tests a
        // second time, and a normal exit could run destructors that belong to the parent's
        // objects.
        if (child == 0) {
            ::close(channel[0]);
            if (sizeLimit) {
                // By default SIGXFSZ ends the process. With a handler in place, the write past the
                // limit returns an error that the print can report.
                std::signal(SIGXFSZ, doNothing);
                // 8192 bytes is less than the PDF of this card needs. The limit applies to files
                // and not to pipes, so the message below still gets out.
                const rlimit small{8192, 8192};
                ::setrlimit(RLIMIT_FSIZE, &small);
            } else if (::geteuid() == 0 && ::setuid(65534) != 0) {
                ::_exit(3);   // root writes anywhere: the folder's rights bind only another user
            }
            const bool printed = PrintOperation::printAttributedText(card, QFont());
            const QList<Alert::Shown> shown = Alert::history();
            const QByteArray said = shown.isEmpty() ? QByteArray()
                                                    : (shown.constLast().message + QLatin1Char('\n')
                                                       + shown.constLast().informativeText).toUtf8();
            if (::write(channel[1], said.constData(), size_t(said.size())) != said.size())
                ::_exit(4);
            ::_exit(printed ? 1 : 0);
        }
        ::close(channel[1]);
        QByteArray said;
        char buffer[512];
        // The read returns 0 once every write end is closed, which is why the parent closes its
        // own first; otherwise the loop would never end.
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(channel[0]);
        int status = 0;
        // The child is waited for before the folder gets its write permission back on the next
        // line. Without that permission the temporary folder could not be removed at the end.
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        QVERIFY2(WIFEXITED(status), "the child lives through the failed write");
        // 0 stands for the print having failed as intended. 1 means that it went through, 3 that
        // root could not be given up, and 4 that the message was not sent whole.
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(QString::fromUtf8(said),
                 QStringLiteral("The PDF “card.pdf” could not be written.\n%1 A file already of that name is left as it was.")
                     .arg(reason));
        QCOMPARE(bytesOf(pdf), before);
        // Hidden files are listed too, so a temporary left by the failed save would show.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("card.pdf")});
    }

    // A print killed half-way (the application ended, the machine stopped) leaves at most the save's own
    // hidden temporary beside the PDF, never a visible stray, and the next print of that name removes it.
    void aKilledPrintLeavesNoStrayFile()
    {
        // The folder belongs to this test alone, so every name listed in it comes from this print.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("killed.pdf"));
        registerSettings(PrintSettings::shared(), QPageLayout::Portrait);
        PrintOperation::setPdfOutputForTesting(pdf);
        // The card is far longer than the others so that the print lasts long enough to be caught
        // in the middle.
        const AttributedText card = wreckCard(4000);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The exit below is reached just when the print finishes before the kill, and the
            // WIFSIGNALED check then fails.
            PrintOperation::printAttributedText(card, QFont());
            ::_exit(0);
        }
        const QString prefix = AtomicFile::temporaryPrefix(QStringLiteral("killed.pdf"));
        const auto names = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); };
        // Polls until the temporary is the only file, which means that the save has begun and the
        // PDF has not yet taken its final name.
        QTRY_VERIFY_WITH_TIMEOUT(names().size() == 1 && names().constFirst().startsWith(prefix), 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the print was still running when it was killed");
        // SIGKILL cannot be caught, so the child had no chance to tidy up and its temporary is
        // still there, alone.
        QCOMPARE(names().size(), 1);
        QVERIFY(names().constFirst().startsWith(prefix));
        // The parent now prints a short card to the same name. Afterwards the PDF has to be the
        // only file, with the dead child's temporary gone.
        QVERIFY(PrintOperation::printAttributedText(wreckCard(3), QFont()));
        QCOMPARE(names(), QStringList{QStringLiteral("killed.pdf")});
    }

    void aViewPrintsOnOnePage()
    {
        PrintSettings &s = PrintSettings::shared();
        s.reset();
        s.setMargins(20, 20, 10, 10);
        // At this scale the 600 by 400 view takes 450 by 300 points, which fits inside the margins
        // of an A4 page either way up.
        s.setScalingFactor(0.75f);
        s.setHorizontallyCentered(true);
        s.setVerticallyCentered(false);
        const QString pdf = _dir.filePath(QStringLiteral("view.pdf"));
        bool drawn = false;
        QCOMPARE(PrintOperation::rendererToPdf(
                     [&](QPainter &p, const QRectF &target) {
                         // The callback gets the view's own 600 by 400 units and not the 450 by
                         // 300 they take on paper, so drawing code need not know the scale.
                         drawn = target.size() == QSizeF(600, 400);
                         p.drawRect(target);
                     },
                     QSizeF(600, 400), pdf, s),
                 1);
        QVERIFY(drawn);
        QCOMPARE(readPdf(pdf).pages, 1);
    }
};

// QTEST_MAIN creates a full application object here, which the table views need because they are
// widgets.
QTEST_MAIN(TestPrintOperation)
#include "tst_PrintOperation.moc"
