// Card text: coloured and underlined pieces, "\r" line breaks, and record text kept as text.
#include "platform/AttributedText.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// A cursor's charFormat() describes the character before it, so the cursor goes one past the
// wanted character: position 0 is read with the cursor at 1. The position must be that of an
// existing character.
QTextCharFormat formatAt(QTextDocument &doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position + 1);
    return c.charFormat();
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot it is named after, which then runs once for each row.
class TestAttributedText : public QObject {
    Q_OBJECT
private slots:
    void namedColours_data()
    {
        // The colour travels as an int, so the enum needs no registration with Qt's type system.
        // Column names must match the names given to QFETCH.
        QTest::addColumn<int>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("brown") << int(NamedColor::Brown) << QColor::fromRgbF(0.6f, 0.4f, 0.2f);
        QTest::newRow("purple") << int(NamedColor::Purple) << QColor::fromRgbF(0.5f, 0, 0.5f);
        QTest::newRow("orange") << int(NamedColor::Orange) << QColor::fromRgbF(1, 0.5f, 0);
        QTest::newRow("gray") << int(NamedColor::Gray) << QColor::fromRgbF(0.5f, 0.5f, 0.5f);
        QTest::newRow("green") << int(NamedColor::Green) << QColor::fromRgbF(0, 1, 0);
        QTest::newRow("blue") << int(NamedColor::Blue) << QColor::fromRgbF(0, 0, 1);
        QTest::newRow("red") << int(NamedColor::Red) << QColor::fromRgbF(1, 0, 0);
        QTest::newRow("black") << int(NamedColor::Black) << QColor::fromRgbF(0, 0, 0);
        QTest::newRow("system red, light") << int(NamedColor::SystemRed) << QColor(255, 59, 48);
    }
    void namedColours()
    {
        QFETCH(int, color);
        QFETCH(QColor, expected);
        // rgb() reduces both sides to 8 bits per channel, so colours given as fractions and as
        // integers compare alike: 0.6, 0.4, 0.2 becomes 153, 102, 51. The false argument picks the
        // light variant.
        QCOMPARE(Colors::named(NamedColor(color), false).rgb(), expected.rgb());
    }

    void systemColoursFollowTheAppearance()
    {
        QVERIFY(Colors::named(NamedColor::SystemGreen, true) != Colors::named(NamedColor::SystemGreen, false));
        // A plain named colour must be the same for both values of the flag.
        QCOMPARE(Colors::named(NamedColor::Red, true), Colors::named(NamedColor::Red, false));
    }

    void piecesRenderWithTheirAttributes()
    {
        AttributedText card(QStringLiteral("Wrecks"), TextAttributes::colored(NamedColor::Brown));
        card.append(QStringLiteral("\r--------------------\r"));
        card.append(QStringLiteral("Cargo"), TextAttributes::underlined(NamedColor::Red));
        card.append(QStringLiteral("\rName : "), TextAttributes::colored(NamedColor::Black));
        card.append(QStringLiteral("<b>Donator</b> & co"), TextAttributes::colored(NamedColor::Blue));

        QTextDocument doc;
        card.renderInto(&doc);
        // The three "\r" split the text into four paragraphs. Pieces do not: the last paragraph
        // holds both the black and the blue piece.
        QCOMPARE(doc.blockCount(), 4);
        QCOMPARE(doc.findBlockByNumber(1).text(), QStringLiteral("--------------------"));
        // Read as HTML, the tags would vanish from the text and "&" could start an entity.
        QCOMPARE(doc.findBlockByNumber(3).text(), QStringLiteral("Name : <b>Donator</b> & co"));
        QCOMPARE(card.string().count(QLatin1Char('\r')), 3);

        QCOMPARE(formatAt(doc, 0).foreground().color().rgb(), Colors::named(NamedColor::Brown).rgb());
        QVERIFY(!formatAt(doc, 0).fontUnderline());
        const int heading = doc.findBlockByNumber(2).position();
        QCOMPARE(formatAt(doc, heading).foreground().color().rgb(), qRgb(255, 0, 0));
        QVERIFY(formatAt(doc, heading).fontUnderline());
        // "Name : " has seven characters, so this is the "<" that opens the blue piece.
        const int value = doc.findBlockByNumber(3).position() + 7;
        QCOMPARE(formatAt(doc, value).foreground().color().rgb(), qRgb(0, 0, 255));
        // A weight that was never set and Normal both pass; a bold one would mean that "<b>" had
        // acted as markup.
        QVERIFY(!formatAt(doc, value).fontWeight() || formatAt(doc, value).fontWeight() == QFont::Normal);

        // Each of "\r" and "\n" starts a paragraph, also as a pair; a line break opening a piece too.
        AttributedText breaks(QStringLiteral("a\r\nb"));
        breaks.append(QStringLiteral("\rc"), TextAttributes::colored(NamedColor::Red));
        QTextDocument broken;
        breaks.renderInto(&broken);
        // "a\r\nb" gives "a", an empty paragraph and "b"; the break opening the red piece then
        // starts "c".
        QCOMPARE(broken.toPlainText(), QStringLiteral("a\n\nb\nc"));
        QCOMPARE(broken.blockCount(), 4);
        QCOMPARE(formatAt(broken, broken.findBlockByNumber(3).position()).foreground().color().rgb(), qRgb(255, 0, 0));
        // A new QTextDocument has undo enabled, and rendering must leave it that way.
        QVERIFY(broken.isUndoRedoEnabled());

        // Rendering again replaces the content instead of adding to it.
        card.renderInto(&doc);
        QCOMPARE(doc.blockCount(), 4);
    }

    void fontsAndMerging()
    {
        QFont bold(QStringLiteral("DejaVu Sans"), 14);
        bold.setBold(true);
        AttributedText t;
        t.append(QStringLiteral("a"), {std::nullopt, false, bold});
        t.append(QStringLiteral("b"), {std::nullopt, false, bold});
        t.append(QString());
        t.append(QStringLiteral("c"));
        // "a" and "b" have equal attributes and join into one piece, the empty string adds none,
        // and "c" starts the second.
        QCOMPARE(t.pieces().size(), 2);
        QCOMPARE(t.length(), 3);
        const std::unique_ptr<QTextDocument> doc = t.toTextDocument();
        QVERIFY(formatAt(*doc, 0).font().bold());
        QCOMPARE(formatAt(*doc, 0).font().pointSize(), 14);
        // Position 2 is "c", the first character after the merged bold piece, so the bold font
        // must end there.
        QVERIFY(!formatAt(*doc, 2).font().bold());
    }
};

// Fonts need a running application object, which this macro creates. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAttributedText)
#include "tst_AttributedText.moc"
