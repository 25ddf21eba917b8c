/*
 * Drives a logbook through clicks, key presses, posted notifications and direct calls, then
 * compares the dive table, the form, the count label and the stored dive array with one another.
 * The tests build dives with dive(), open them through openLogbook() and find columns by key
 * through section(), so a changed column order does not break them. Each test declares its
 * FreshDefaults ahead of the logbook, so the logbook is destroyed first and never outlives the
 * settings it reads. Where a preference changes while a window is open, the test also posts the
 * matching notification, because the table is refreshed through that.
 */
#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"
#include "logbook/DiveColumns.h"
#include "logbook/PlongeeArchive.h"

#include "FreshDefaults.h"
#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "settings/NotificationNames.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"

#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Archives the dives and loads them back, so the logbook starts from read data, as an opened file
// would, and not from dives put straight into its array. The caller owns the logbook and has to
// keep the pointer while it uses the table, the model or the form.
std::unique_ptr<Carnet> openLogbook(const QList<Plongee> &dives)
{
    auto c = std::make_unique<Carnet>();
    // An empty list skips the load, which leaves the logbook as its constructor made it.
    if (!dives.isEmpty())
        c->loadDataRepresentation(PlongeeArchive::archive(dives), Carnet::typeName());
    // The windows come up after the load, because the tests click by on-screen position and need a
    // table already laid out with its rows.
    c->showWindows();
    return c;
}

// Sets just the fields named here; the others keep what a new Plongee has. A test that needs
// notes, buddies, a place or a country fills them in on the returned value.
Plongee dive(qint32 number, float depth, qint32 nocturne = 0)
{
    Plongee d;
    d.noPlongee = number;
    d.profondeur = depth;
    d.nocturne = nocturne;
    d.tempEau = -50;
    return d;
}

// The result serves both as a model column and as a logical header section, so the tests rely on
// the table using the DiveColumns order for both.
int section(const char *key) { return DiveColumns::indexOf(QLatin1String(key)); }

// Clicks the middle of a header section. The viewport receives the mouse events, and
// sectionViewportPosition() already takes horizontal scrolling into account. A section that starts
// at x = 100 and is 60 wide is clicked at 130, well away from the edges, where a press would start
// a resize.
void clickHeader(Carnet &c, int s)
{
    QHeaderView *header = c.list().plongeesTableView()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(s) + header->sectionSize(s) / 2, header->height() / 2));
}

// Reads the stored array and not the table, so a sort that merely rearranged the view would not
// pass the order checks.
QList<qint32> numbers(const Carnet &c)
{
    QList<qint32> n;
    for (const Plongee &d : c.carnet())
        n.append(d.noPlongee);
    return n;
}

} // namespace

// Holds no members: every test opens its own logbook. Qt Test runs a slot ending in _data first
// and then calls the slot it is named after once for each row.
class TestCarnetList : public QObject {
    Q_OBJECT
private slots:
    void nightRowThenDayRowInTheTable();
    void ordinaryTextFollowsTheTheme_data();
    void ordinaryTextFollowsTheTheme();
    void cellsAreReadOnly();
    void columnChoiceFollowsThePreferences();
    void headerClicksSortTheStoredArray();
    void findSelectsAndCounts();
    void returnFindsInTheChosenItem();
    void clickOnTheSelectedRowReloadsItsDive();
};

void TestCarnetList::nightRowThenDayRowInTheTable()
{
    FreshDefaults fresh;
    PreferenceDefaults::registerDefaults();
    // Set before the logbook opens, so the first drawing already uses it and no notification is
    // needed here.
    fresh.defaults().setBool(PreferenceKeys::nocturnesInColor, true);
    auto c = openLogbook({dive(1, 10, 1), dive(2, 12, 0)});
    const QAbstractItemModel *m = c->list().plongeesTableView()->model();
    const int v = section("visibilite");
    // QColor compares its 16-bit components, so the table has to build the blue from the same
    // fraction; a value rounded through 8 bits would differ.
    QCOMPARE(m->data(m->index(0, v), Qt::BackgroundRole).value<QBrush>().color(), QColor::fromRgbF(0, 0, 0.3f));
    QCOMPARE(m->data(m->index(0, v), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    // The day dive drawn after it starts from the default look.
    QVERIFY(!m->data(m->index(1, v), Qt::BackgroundRole).isValid());
    QVERIFY(!m->data(m->index(1, v), Qt::ForegroundRole).isValid());   // the view's own text colour

    // A preference change reaches the table through the notification.
    fresh.defaults().setBool(PreferenceKeys::nocturnesInColor, false);
    // The same model pointer is asked again afterwards, so the refresh has to keep the model and
    // not put a new one in its place.
    NotificationCenter::defaultCenter().post(NotificationNames::updateTableView, nullptr);
    QVERIFY(!m->data(m->index(0, v), Qt::BackgroundRole).isValid());

    QCOMPARE(m->data(m->index(0, section("profondeur")), Qt::DisplayRole).toString(), QStringLiteral("10 m"));
    Plongee marked = dive(3, 5);
    marked.inoubliable = 1;
    auto d = openLogbook({marked});
    const QAbstractItemModel *dm = d->list().plongeesTableView()->model();
    // A marked dive shows as an icon, so the test asks for the decoration and not for the display
    // text.
    QVERIFY(!dm->data(dm->index(0, section("inoubliable")), Qt::DecorationRole).value<QIcon>().isNull());
}

// Plain cells are drawn in the palette's text colour, so a dark theme stays readable; a foreign dive's
// light background keeps black text in either theme.
void TestCarnetList::ordinaryTextFollowsTheTheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark theme") << true;
    QTest::newRow("light theme") << false;
}

// Judges the drawn pixels, because a plain cell has no colour of its own in the model and takes
// the palette's when it is painted. One home and one foreign dive are drawn with a palette set by
// hand, so the result does not depend on the desktop theme.
void TestCarnetList::ordinaryTextFollowsTheTheme()
{
    QFETCH(bool, dark);
    FreshDefaults fresh;
    PreferenceDefaults::registerDefaults();
    fresh.defaults().setString(PreferenceKeys::countryCode, QStringLiteral("FRA"));
    fresh.defaults().setBool(PreferenceKeys::foreignInColor, true);
    fresh.defaults().setColor(PreferenceKeys::foreignColor, QColor::fromRgbF(0.725f, 1, 0.674f));
    Plongee home = dive(1, 10);
    home.lieu = QStringLiteral("MMMMMMMM");
    home.countryCode = QStringLiteral("FRA");
    Plongee abroad = home;
    abroad.noPlongee = 2;
    abroad.countryCode = QStringLiteral("ESP");
    auto c = openLogbook({home, abroad});
    QTableView *table = c->list().plongeesTableView();
    QPalette palette = table->palette();
    const QColor base = dark ? QColor(30, 30, 30) : QColor(Qt::white);
    const QColor text = dark ? QColor(230, 230, 230) : QColor(Qt::black);
    // AlternateBase is set too, so both rows have the same ground even if the table shades
    // alternate rows.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window})
        palette.setColor(role, base);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(role, text);
    table->setPalette(palette);
    // A selected row would be painted in the highlight colours and hide the ones under test.
    table->clearSelection();
    table->resize(900, 300);
    const int place = section("lieu");
    table->setColumnWidth(place, 160);

    const QImage shot = table->viewport()->grab().toImage();
    // The darkest and lightest pixels of a cell: its background and its text, whichever is which.
    auto extremes = [&](int row) {
        // visualRect() answers in viewport coordinates, which is why the viewport was grabbed and
        // not the whole table. The two-pixel inset keeps grid lines out of the measurement.
        const QRect cell = table->visualRect(table->model()->index(row, place)).adjusted(2, 2, -2, -2);
        // Starting from the opposite ends lets the first pixel set both. If the cell had no
        // pixels, 255 and 0 would remain and fail the checks below.
        int lo = 255, hi = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const int l = QColor(shot.pixel(x, y)).lightness();
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        return std::pair{lo, hi};
    };
    // On the dark base of lightness 30, black text would leave the lightest pixel near 30, so a
    // value above 150 proves light text. The margin below the text's 230 allows for softened glyph
    // edges.
    const auto [homeLo, homeHi] = extremes(0);
    if (dark)
        QVERIFY2(homeHi > 150, qPrintable(QString::number(homeHi)));   // light text on the dark base
    else
        QVERIFY2(homeLo < 60, qPrintable(QString::number(homeLo)));    // black text on white
    const auto [abroadLo, abroadHi] = extremes(1);
    QVERIFY2(abroadLo < 60, qPrintable(QString::number(abroadLo)));    // black on the light green
    // The green (0.725, 1, 0.674) has a lightness of (1 + 0.674) / 2 = 0.837, about 213 of 255,
    // which clears the limit of 200.
    QVERIFY(abroadHi > 200);
}

void TestCarnetList::cellsAreReadOnly()
{
    FreshDefaults fresh;
    auto c = openLogbook({dive(1, 10)});
    QAbstractItemModel *m = c->list().plongeesTableView()->model();
    const QModelIndex cell = m->index(0, section("profondeur"));
    // Both ways are checked, since the flag stops the view's editor but a direct setData() call
    // does not have to look at it.
    QVERIFY(!(m->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!m->setData(cell, 99.0f));
    QCOMPARE(c->carnet()[0].profondeur, 10.0f);
    QVERIFY(!c->isDocumentEdited());
}

void TestCarnetList::columnChoiceFollowsThePreferences()
{
    FreshDefaults fresh;
    auto c = openLogbook({dive(1, 10)});
    QTableView *t = c->list().plongeesTableView();
    // First run: fourteen columns on, the circuit column off.
    QVERIFY(!t->isColumnHidden(section("gaz")));
    QVERIFY(t->isColumnHidden(section("rebreather")));
    fresh.defaults().setBool(PreferenceKeys::columnSite, false);
    NotificationCenter::defaultCenter().post(NotificationNames::updateColumnsTableView, nullptr);
    QVERIFY(t->isColumnHidden(section("site")));
    fresh.defaults().setBool(PreferenceKeys::columnSite, true);
    NotificationCenter::defaultCenter().post(NotificationNames::updateColumnsTableView, nullptr);
    QVERIFY(!t->isColumnHidden(section("site")));
    // A column shown again has to return to its own place in the header, not to the end.
    QCOMPARE(t->horizontalHeader()->visualIndex(section("site")), section("site"));
}

// A first click on a column sorts it descending, a second click on the same header flips it, and a
// return from another column takes up the direction last used there. The depths 9, 32.5 and 10
// also tell numbers from text: sorted as text, descending, they would give 9, 32.5, 10 and so
// dives 1, 2, 3.
void TestCarnetList::headerClicksSortTheStoredArray()
{
    FreshDefaults fresh;
    auto c = openLogbook({dive(1, 9), dive(2, 32.5f), dive(3, 10)});
    const int depth = section("profondeur");
    clickHeader(*c, depth);
    QCOMPARE(numbers(*c), (QList<qint32>{2, 3, 1}));
    clickHeader(*c, depth);
    QCOMPARE(numbers(*c), (QList<qint32>{1, 3, 2}));
    clickHeader(*c, depth);
    QCOMPARE(numbers(*c), (QList<qint32>{2, 3, 1}));
    clickHeader(*c, section("noPlongee"));
    QCOMPARE(numbers(*c), (QList<qint32>{3, 2, 1}));
    // Back to depth: its last direction (descending), not flipped.
    clickHeader(*c, depth);
    QCOMPARE(numbers(*c), (QList<qint32>{2, 3, 1}));
    // Sorting reorders the array that gets saved, yet it does not count as an edit.
    QVERIFY(!c->isDocumentEdited());
    // The file keeps the order.
    const auto saved = c->dataRepresentationOfType(Carnet::typeName());
    QVERIFY(saved);
    Carnet reopened;
    QVERIFY(reopened.loadDataRepresentation(*saved, Carnet::typeName()));
    QCOMPARE(numbers(reopened), (QList<qint32>{2, 3, 1}));
}

// The finders read the text in the search field, so it has to be set before each call. "Épave" has
// to match both "épave" and "ÉPAVE", so case is ignored for accented letters too.
void TestCarnetList::findSelectsAndCounts()
{
    FreshDefaults fresh;
    QList<Plongee> dives = {dive(1, 10), dive(2, 10), dive(3, 10)};
    dives[0].notes = QStringLiteral("épave du Donator");
    dives[2].notes = QStringLiteral("belle ÉPAVE");
    dives[1].partenaires = QStringLiteral("Marc");
    auto c = openLogbook(dives);
    auto *search = c->tableViewWindow()->findChild<QLineEdit *>(QStringLiteral("searchField"));
    auto *found = c->tableViewWindow()->findChild<QLabel *>(QStringLiteral("foundDivesField"));
    QVERIFY(search && found);

    search->setText(QStringLiteral("Épave"));
    c->list().findInNotes();
    QCOMPARE(c->list().selectedRows(), (QList<int>{0, 2}));
    // With several matches the form shows the last of them, here row 2.
    QCOMPARE(c->form().currentIndex(), 2);
    QCOMPARE(found->text(), QStringLiteral("2 dives found"));

    search->setText(QStringLiteral("MARC"));
    c->list().findInPartenaires();
    QCOMPARE(c->list().selectedRows(), (QList<int>{1}));
    QCOMPARE(found->text(), QStringLiteral("One dive found"));

    search->setText(QString());
    c->list().findInBateaux();
    // Every text contains the empty string, so a plain substring test would select all three
    // dives; the search has to treat it as no match and also empty the selection and the form.
    QVERIFY(c->list().selectedRows().isEmpty());
    QCOMPARE(c->form().currentIndex(), -1);
    QCOMPARE(found->text(), QStringLiteral("0 dives found"));
}

void TestCarnetList::returnFindsInTheChosenItem()
{
    FreshDefaults fresh;
    QList<Plongee> dives = {dive(1, 10), dive(2, 10), dive(3, 10)};
    dives[0].notes = QStringLiteral("Marc saw a grouper");
    dives[1].partenaires = QStringLiteral("Marc");
    dives[2].partenaires = QStringLiteral("Marco");
    auto c = openLogbook(dives);
    auto *search = c->tableViewWindow()->findChild<QLineEdit *>(QStringLiteral("searchField"));
    auto *found = c->tableViewWindow()->findChild<QLabel *>(QStringLiteral("foundDivesField"));
    QAction *buddies = nullptr;
    // The menu item is known by its translated text. If none matches, the pointer stays null and
    // the check below ends the test before it is used.
    for (QAction *a : c->tableViewWindow()->findChildren<QAction *>())
        if (a->text() == Strings::localized("Find in buddies", "Carnet", "error !"))
            buddies = a;
    QVERIFY(search && found && buddies);

    // Until an item is chosen, Return looks in the notes.
    search->setText(QStringLiteral("marc"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(c->list().selectedRows(), (QList<int>{0}));
    QCOMPARE(found->text(), QStringLiteral("One dive found"));

    buddies->trigger();
    // Choosing the item searches at once with the text already typed. "marc" is also part of
    // "Marco", so both buddies match, while row 0, which has the name in its notes, drops out.
    QCOMPARE(c->list().selectedRows(), (QList<int>{1, 2}));
    QVERIFY(buddies->isChecked());
    QCOMPARE(search->placeholderText(), buddies->text());
    search->setText(QStringLiteral("marco"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(c->list().selectedRows(), (QList<int>{2}));
    QCOMPARE(found->text(), QStringLiteral("One dive found"));

    // The count holds for the list it was made on.
    c->form().addDive();
    QCOMPARE(found->text(), QString());
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(found->text(), QStringLiteral("One dive found"));
    // The answer has to be waiting before deleteDive() puts its question.
    Alert::enqueueAnswer(0);
    c->form().deleteDive();
    QCOMPARE(found->text(), QString());
}

// Clicking a row that is already selected changes no selection and so sends no selection signal;
// the reload has to come from the click itself.
void TestCarnetList::clickOnTheSelectedRowReloadsItsDive()
{
    FreshDefaults fresh;
    QList<Plongee> dives = {dive(1, 10), dive(2, 20)};
    dives[1].site = QStringLiteral("Le Sec");
    auto c = openLogbook(dives);
    QTableView *t = c->list().plongeesTableView();
    int column = 0;
    // A hidden column has no width to click in, so the first visible one is used.
    while (t->isColumnHidden(column))
        ++column;
    const auto clickRow = [&](int row) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, column)).center());
    };

    clickRow(1);
    QCOMPARE(c->form().currentIndex(), 1);
    QCOMPARE(c->form().formState().siteField, QStringLiteral("Le Sec"));

    // Erasing the form leaves the row selected and the form standing for its dive; clicking the row again
    // brings the stored dive back.
    c->form().blankFields();
    QCOMPARE(c->form().currentIndex(), 1);
    QVERIFY(c->form().formState().siteField.isEmpty());
    clickRow(1);
    QCOMPARE(c->list().selectedRows(), (QList<int>{1}));
    QCOMPARE(c->form().currentIndex(), 1);
    QCOMPARE(c->form().formState().siteField, QStringLiteral("Le Sec"));
    QCOMPARE(c->form().formState().plongeeNoField, QStringLiteral("2"));
}

QTEST_MAIN(TestCarnetList)
#include "tst_CarnetList.moc"
