// The card view: the document's paragraphs and text, colours on the palette, scrolling through a long text
// whose heights are only estimated until shown, and mouse selection with Copy and Select All.
#include "platform/AttributedTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {

// Two parallel lists: colours[i] belongs to texts[i], so colours must be at least as long as
// texts.
struct Pieces {
    QStringList texts;
    QList<int> colours;   // -1: none
};

AttributedText made(const Pieces &p)
{
    AttributedText t;
    for (qsizetype i = 0; i < p.texts.size(); ++i)
        t.append(p.texts[i], p.colours[i] < 0 ? TextAttributes{} : TextAttributes::colored(NamedColor(p.colours[i])));
    return t;
}

// The tolerance applies to each channel and is inclusive: against pure red, (215, 40, 40) still
// matches and (214, 0, 0) does not. Smoothed glyph edges therefore count only when they are close
// to the full colour.
bool near(QRgb a, QColor b, int tolerance = 40)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Each match adds 1, as a bool converts to int. The result is in image pixels, so thresholds
// depend on font size and pixel ratio.
int count(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixel(x, y), colour);
    return n;
}

// Tells a drawn line from glyphs of the same colour: gaps between letters break a run, an unbroken
// underline does not. A row of red, red, white, red gives 2.
int longestRun(const QImage &image, const QColor &colour)
{
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Starting from zero on each row keeps a run at the right edge from joining one at the
        // left edge of the next row.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = near(image.pixel(x, y), colour) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// A long text whose paragraphs differ in height: every seventh wraps over several lines, every eleventh is
// empty, so the view's estimates are wrong until it lays them out.
AttributedText longText(int paragraphs, std::vector<qsizetype> &starts)
{
    AttributedText t;
    // Running offset of the next paragraph in the whole text, with the "\r" characters counted, so
    // that starts can be compared with what positionAt() returns.
    qsizetype at = 0;
    for (int k = 0; k < paragraphs; ++k) {
        starts.push_back(at);
        // A number divisible by both 11 and 7, such as 0 or 77, gets the long tail without the
        // "line" prefix, so it is not empty.
        QString line = k % 11 == 0 ? QString() : QStringLiteral("line %1").arg(k);
        if (k % 7 == 0)
            line += QStringLiteral(" and a long tail of words").repeated(6);
        // The last paragraph gets no break, since that would open one more, empty paragraph and
        // make the count wrong.
        if (k + 1 < paragraphs)
            line += QLatin1Char('\r');
        t.append(line, k % 3 ? TextAttributes{} : TextAttributes::colored(NamedColor::Blue));
        at += line.size();
    }
    return t;
}

// upper_bound finds the first start beyond the position, and the paragraph before it holds the
// position. With starts 0, 5, 9, position 5 gives index 2 and so paragraph 1; anything past 9
// gives the last one. The starts must be in ascending order.
int paragraphOf(const std::vector<qsizetype> &starts, qsizetype position)
{
    return int(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()) - 1;
}

} // namespace

class TestAttributedTextView : public QObject {
    Q_OBJECT
private slots:
    void textIsTheDocuments_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("colours");
        const int red = int(NamedColor::Red);
        QTest::newRow("each of \\r and \\n a break, also as a pair")
            << QStringList{QStringLiteral("a\r\nb\n\nc")} << QList<int>{-1};
        QTest::newRow("breaks opening a coloured piece")
            << QStringList{QStringLiteral("Title"), QStringLiteral("\r\rHeading\r"), QStringLiteral("value")}
            << QList<int>{-1, red, -1};
        // QTextDocument's plain text turns both separators into "\n" and the no-break space into
        // an ordinary space, so the view has to do the same.
        QTest::newRow("paragraph and line separators, no-break space")
            << QStringList{QString::fromUtf16(u"one\u2029two\u2028three\u00a0four")} << QList<int>{-1};
        QTest::newRow("markup stays text") << QStringList{QStringLiteral("<b>Donator</b> &amp; co")}
                                           << QList<int>{red};
        // The break opens an empty last paragraph, which must show up as a trailing "\n".
        QTest::newRow("a break at the end") << QStringList{QStringLiteral("last\r")} << QList<int>{-1};
        QTest::newRow("nothing") << QStringList{} << QList<int>{};
    }
    void textIsTheDocuments()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, colours);
        const AttributedText text = made({texts, colours});
        AttributedTextView view;
        text.showIn(&view);
        // The expected values come from a real QTextDocument instead of literals, which ties the
        // view's own text handling to Qt's.
        const std::unique_ptr<QTextDocument> document = view.toTextDocument();
        QCOMPARE(view.toPlainText(), document->toPlainText());
        QCOMPARE(view.isEmpty(), document->isEmpty());
        QCOMPARE(document->defaultFont(), view.font());
        view.selectAll();
        // A selection made by QTextCursor separates paragraphs with U+2029; the view's selection
        // must use "\n" like its plain text.
        QCOMPARE(view.selectedText(), document->toPlainText());
    }

    void coloursOnThePalette()
    {
        AttributedText card(QStringLiteral("Heading of the section"), TextAttributes::underlined(NamedColor::Red));
        card.append(QStringLiteral("\rValue value value"), TextAttributes::colored(NamedColor::Blue));
        card.append(QStringLiteral("\rPlain words without a colour"));
        AttributedTextView view;
        view.resize(320, 160);
        QFont big = view.font();
        // A size in pixels does not change with the screen's dots per inch, which the pixel counts
        // below rely on.
        big.setPixelSize(18);
        view.setFont(big);
        card.showIn(&view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // A dark theme: text without a colour follows it, the card's own colours stay.
        for (const auto &[base, text] : {std::pair{QColor(Qt::black), QColor(Qt::white)},
                                         std::pair{QColor(Qt::white), QColor(Qt::black)}}) {
            // Starts from the view's current palette and replaces only two roles, so the other
            // roles keep their values through both rounds.
            QPalette palette = view.palette();
            palette.setColor(QPalette::Base, base);
            palette.setColor(QPalette::Text, text);
            view.setPalette(palette);
            // Grabbing the viewport leaves the frame and scroll bars out of the counts.
            const QImage image = view.viewport()->grab().toImage();
            // The total is taken from the image and not from the widget, so the share also holds
            // on a scaled screen.
            QVERIFY(count(image, base) > image.width() * image.height() / 2);
            QVERIFY(count(image, text) > 30);
            // Blue is a fixed value here, the same in both rounds, while the colour of the plain
            // line changes with the palette.
            QVERIFY(count(image, QColor(0, 0, 255)) > 30);
            // The heading's underline: one red line under the whole heading.
            QVERIFY2(longestRun(image, QColor(255, 0, 0)) > 100, qPrintable(QString::number(longestRun(image, Qt::red))));
        }
    }

    void scrollsThroughWithoutLosingALine()
    {
        std::vector<qsizetype> starts;
        const int n = 3000;
        const AttributedText text = longText(n, starts);
        AttributedTextView view;
        view.resize(360, 300);
        text.showIn(&view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Just inside the lower edge: the last pixel row is height - 1.
        const int bottom = view.viewport()->height() - 2;
        // Both helpers ask which text lies at a pixel, so the checks follow what is visible and
        // not the scroll values, which rest on estimated heights.
        const auto topParagraph = [&] { return paragraphOf(starts, view.positionAt(QPoint(6, 1))); };
        const auto bottomParagraph = [&] { return paragraphOf(starts, view.positionAt(QPoint(6, bottom))); };
        QCOMPARE(topParagraph(), 0);

        // To the end, then line by line back up through paragraphs never laid out: each step shows the line
        // just above.
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bottomParagraph(), n - 1);
        QScrollBar *bar = view.verticalScrollBar();
        // The maximum may move as real heights replace estimates; at the end of the text the value
        // must still sit exactly on it.
        QCOMPARE(bar->value(), bar->maximum());
        for (int step = 0; step < 120; ++step) {
            const int before = topParagraph();
            QTest::keyClick(&view, Qt::Key_Up);
            // A step may stay inside a wrapped paragraph or reach the one above. It may pass two
            // only if the one above is empty, its sole character being "\r": 2992 is such a
            // paragraph, so 2993 may be followed by 2991.
            QVERIFY(topParagraph() == before || topParagraph() == before - 1 ||
                    (starts[size_t(before)] == starts[size_t(before - 1)] + 1 && topParagraph() == before - 2));
        }
        // Standing still would satisfy every check in the loop, so this one demands real progress
        // upwards.
        QVERIFY(topParagraph() < n - 20);

        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(topParagraph(), 0);
        // Page after page, the text goes on from where the bottom was (a page is the view's height): no
        // paragraph is skipped.
        int pages = 0;
        // The maximum is read anew on each turn because laying out paragraphs can change it. The
        // cap of 6000 pages ends the loop if the bar never gets there.
        while (bar->value() < bar->maximum() && pages < 2 * n) {
            // Both must be read before the key press, which changes what is visible.
            const int lastSeen = bottomParagraph(), firstSeen = topParagraph();
            QTest::keyClick(&view, Qt::Key_PageDown);
            // If paragraph 12 was the last one seen, the new top may be 13 at most, since 14 would
            // mean 13 was never shown. The second condition requires each page to move forward.
            QVERIFY2(topParagraph() <= lastSeen + 1 && topParagraph() > firstSeen,
                     qPrintable(QStringLiteral("page %1: %2..%3 then %4").arg(pages).arg(firstSeen).arg(lastSeen).arg(topParagraph())));
            ++pages;
        }
        QCOMPARE(bottomParagraph(), n - 1);

        // A jump by the scroll bar lands in the middle and still fills the view.
        bar->setValue(bar->maximum() / 2);
        const int middle = topParagraph();
        // The bounds are wide, between 750 and 2250, because half of the scroll range matches half
        // of the text only as well as the heights are estimated.
        QVERIFY(middle > n / 4 && middle < 3 * n / 4);
        QVERIFY(bottomParagraph() > middle);
    }

    void selectsWithTheMouseAndCopies()
    {
        AttributedText text(QStringLiteral("alpha beta\r"));
        text.append(QStringLiteral("gamma delta"), TextAttributes::colored(NamedColor::Blue));
        AttributedTextView view;
        view.resize(400, 200);
        text.showIn(&view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QFontMetricsF metrics(view.font());
        const auto at = [&](const QString &before, int line) {
            return QPoint(4 + qRound(metrics.horizontalAdvance(before)), 4 + qRound((line + 0.5) * metrics.lineSpacing()));
        };
        // A scroll area receives mouse events on its viewport, while the keys below go to the view
        // itself.
        QWidget *surface = view.viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, at(QStringLiteral("al"), 0));
        // The move has to come between press and release, as it is what carries the selection into
        // the second line.
        QTest::mouseMove(surface, at(QStringLiteral("gam"), 1));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at(QStringLiteral("gam"), 1));
        QCOMPARE(view.selectedText(), QStringLiteral("pha beta\ngam"));
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pha beta\ngam"));

        QTest::mouseDClick(surface, Qt::LeftButton, {}, at(QStringLiteral("gamma de"), 1));
        // The click falls between "de" and "lta", and the whole word around it is selected, not
        // just the part on one side.
        QCOMPARE(view.selectedText(), QStringLiteral("delta"));

        // The Edit menu reaches the view through these two slots.
        QVERIFY(QMetaObject::invokeMethod(&view, "selectAll"));
        // The names are looked up at run time, so renaming a slot still compiles and only fails
        // here.
        QVERIFY(QMetaObject::invokeMethod(&view, "copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha beta\ngamma delta"));

        // New text: nothing selected, nothing copied.
        AttributedText(QStringLiteral("other")).showIn(&view);
        // The text shown above was a temporary and no longer exists here, so the view must not
        // depend on it.
        QVERIFY(!view.hasSelection());
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        // Copying without a selection must leave the clipboard as it was, not empty it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha beta\ngamma delta"));
    }
};

// Widgets need a QApplication, which this macro creates when Qt Widgets is linked.
QTEST_MAIN(TestAttributedTextView)
#include "tst_AttributedTextView.moc"
