// Every window fits a 1366 x 768 screen with its frame and a desktop panel, and the logbook's and the registers'
// edit windows shrink to the same screen at twice the scale, their pages scrolling.
#include "app/AppDelegate.h"
#include "app/MyDocumentController.h"
#include "app/support/AppSession.h"
#include "app/Preferences.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "calculators/CalculatorWindow.h"
#include "logbook/Carnet.h"
#include "logbook/CarnetProfile.h"
#include "logbook/CarnetForm.h"
#include "logbook_reports/CarnetReports.h"
#include "logbook_reports/GraphesWindowController.h"
#include "registers/DiversDocuments.h"
#include "registers/InvConso.h"
#include "registers/InvMateriel.h"
#include "registers/MaintComp.h"
#include "registers/PreviBudget.h"
#include "registers/RebreatherServ.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// A title bar and borders, and a desktop panel along one edge, as common desktops draw them.
constexpr QSize kFrame(8, 38);
// Height in pixels at scale 1; room() takes it off the screen once, together with the frame's
// height.
constexpr int kPanel = 40;
constexpr QSize kScreen(1366, 768);

// What a window may take of the screen at a scale: frame and panel grow with it.
QSize room(int scale)
{
    // At scale 1 this is 1366 - 8 = 1358 by 768 - 38 - 40 = 690; at scale 2 it is 679 by 345. The
    // division covers the whole difference, so frame and panel take the same share of the screen
    // at either scale.
    return QSize(kScreen.width() - kFrame.width(), kScreen.height() - kFrame.height() - kPanel) / scale;
}

bool fits(const QSize &size, const QSize &space)
{
    return size.width() <= space.width() && size.height() <= space.height();
}

// Text for a failed check: it names the window and gives its size beside the smallest size its
// layout accepts. The temporary QDebug writes into the string and is gone by the end of the
// statement, so the text is complete when returned.
QString describe(const QWidget *w)
{
    QString text;
    QDebug(&text) << w->windowTitle() << w->objectName() << w->size() << "at least" << w->minimumSizeHint();
    return text;
}

// Brings a window to its final size before it is measured. Showing it queues resize and layout
// events, which are handled here, and the layout is then activated so that no pending change is
// left to alter the size after the check.
void settle(QWidget *w)
{
    w->show();
    QApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
}

} // namespace

// Each slot begins with a new application session holding one logbook with one dive and its edit
// window open, so the order of the slots does not matter. Sizes are compared with room(1) for the
// plain screen and room(2) for the same screen at twice the scale.
class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        _app.setUp({.defaultAnswer = 1});
        _app.controller()->newCarnetDocumentMenuAction();
        // The session has just begun and the logbook is the document asked for above, so it is
        // taken from the front of the list; the check stops the slot if it is of another type.
        _carnet = qobject_cast<Carnet *>(_app.controller()->documents().first());
        QVERIFY(_carnet);
        _carnet->form().addDive();
        _carnet->form().openEditWindow();
    }
    void cleanup() { _app.tearDown(); }
    void everyWindowFitsTheScreen();
    void editPagesScrollAtTwiceTheScale_data();
    void editPagesScrollAtTwiceTheScale();
    void aPageTallerThanTheScreenIsHeldToIt();
    void registerEditPagesFitAndScrollAtTwiceTheScale_data();
    void registerEditPagesFitAndScrollAtTwiceTheScale();
    void aTallerPageKeepsTheWholeFrameOnTheScreen();
    void listHeadersShowTheirWholeTitle_data();
    void listHeadersShowTheirWholeTitle();

private:
    AppSession _app;
    // Not owned here: it points into the session's documents and is set again by every init(), so
    // it must not be used after tearDown().
    Carnet *_carnet = nullptr;
};

void TestWindowFit::everyWindowFitsTheScreen()
{
    // The limits are worked out from kScreen, so the results mean something only when the test
    // platform really offers a screen of that size.
    QCOMPARE(QGuiApplication::primaryScreen()->size(), kScreen);
    QList<QWidget *> windows = {_carnet->tableViewWindow(), _carnet->form().renumPanel(), _carnet->form().profile().profilWindowWidget(),
                                _carnet->form().profile().editProfilWindowWidget()};
    for (const char *slot : {"displayConversionsWindow", "displayConversionsGPSWindow", "displayProfMaxWindow",
                             "displayBestMixWindow", "displayEquivalentDepthWindow", "displayOxygenWindow",
                             "displayBlendNitroxWindow", "displayTrimixEAD_ENDWindow", "displayTrimixProfMinWindow",
                             "displayBestTrimix", "displaySodaTimeWindow", "displayCCRBestTrimixWindow",
                             "displayLoopFlushWindow", "displaySCRBreathedFracO2Window", "displaySCRIdealFlowWindow"})
        QVERIFY2(_app.delegate()->invokeOpener(slot, nullptr), slot);
    for (CalculatorWindow *calculator : _app.delegate()->findChildren<CalculatorWindow *>())
        windows.append(calculator->window());
    // Four logbook windows plus the fifteen calculators opened above. The sum would be short if an
    // opener made no calculator or two openers shared one, and a window would then go unmeasured.
    // A new opener in the list needs this number raised too.
    QCOMPARE(windows.size(), 19);
    CarnetReports *part = CarnetReports::of(*_carnet);
    QVERIFY(part);
    CarnetReports::Windows *reports = part->windows();
    QVERIFY(reports);
    for (const QPointer<QMainWindow> &w : reports->all())
        windows.append(w);
    windows.append(reports->graphes->window());
    _app.controller()->showPenseBeteWindow();
    windows.append(_app.controller()->penseBeteWindow());
    _app.controller()->showPreferencePanel();
    windows.append(_app.controller()->preferences()->window());
    for (QWidget *w : std::as_const(windows)) {
        settle(w);
        // Both sizes count: the first is how the window opens, the second is how far its layout
        // lets it shrink. A window could open small enough and still be forced larger later by its
        // minimum.
        QVERIFY2(fits(w->size(), room(1)) && fits(w->minimumSizeHint(), room(1)), qPrintable(describe(w)));
    }
    // The edit window opens on each page at the page's own size, which the screen holds as well.
    QWidget *edit = _carnet->editWindowWidget();
    for (int page = 1; page <= 6; ++page) {
        _carnet->form().goView(page);
        settle(edit);
        QVERIFY2(fits(edit->size(), room(1)), qPrintable(describe(edit)));
    }
}

void TestWindowFit::editPagesScrollAtTwiceTheScale_data()
{
    QTest::addColumn<int>("page");
    for (int page = 1; page <= 6; ++page)
        QTest::addRow("page %d", page) << page;
}

void TestWindowFit::editPagesScrollAtTwiceTheScale()
{
    QFETCH(int, page);
    QWidget *edit = _carnet->editWindowWidget();
    _carnet->form().goView(page);
    settle(edit);
    // Checked before the resize, since a window cannot be made smaller than its layout's minimum;
    // the comparison after the resize confirms that the requested size was really taken.
    QVERIFY2(fits(edit->minimumSizeHint(), room(2)), qPrintable(describe(edit)));
    edit->resize(room(2));
    QApplication::processEvents();
    QCOMPARE(edit->size(), room(2));

    // The page scrolls, and the buttons that write it back stay in the window.
    auto *scroll = edit->findChild<QScrollArea *>(QStringLiteral("editPagesScroll"));
    QVERIFY(scroll);
    // A scroll bar's maximum is above 0 only when the content is taller than the visible part.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (const char *name : {"updateDiveButton", "closeEditWindowButton"}) {
        auto *button = edit->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(button && button->isVisible());
        // The button may sit several widgets deep, so its corner is mapped to the window's
        // coordinates before the whole rectangle is tested; a button cut off at the edge fails as
        // well.
        const QRect inWindow(button->mapTo(edit, QPoint(0, 0)), button->size());
        QVERIFY2(edit->rect().contains(inWindow), name);
    }
}

void TestWindowFit::aPageTallerThanTheScreenIsHeldToIt()
{
    QWidget *edit = _carnet->editWindowWidget();
    settle(edit);
    // The height asked for is far beyond the screen and must be cut, while the width of 1100 is
    // within the 1358 available and must reach the scroll area unchanged.
    _carnet->form().resizeWindowToSize(QSize(1100, 2000));
    QVERIFY(edit->height() < kScreen.height());
    auto *scroll = edit->findChild<QScrollArea *>(QStringLiteral("editPagesScroll"));
    QVERIFY(scroll);
    QCOMPARE(scroll->width(), 1100);
}

void TestWindowFit::registerEditPagesFitAndScrollAtTwiceTheScale_data()
{
    QTest::addColumn<QString>("type");
    QTest::addRow("documents") << DiversDocuments::documentTypeName();
    QTest::addRow("equipment inventory") << InvMateriel::documentTypeName();
    QTest::addRow("rebreather service") << RebreatherServ::documentTypeName();
    QTest::addRow("consumables") << InvConso::documentTypeName();
    QTest::addRow("compressor log") << MaintComp::documentTypeName();
    QTest::addRow("wrecks") << RepEpaves::documentTypeName();
    QTest::addRow("budget") << PreviBudget::documentTypeName();
    QTest::addRow("companies") << AdressesEts::documentTypeName();
    QTest::addRow("structures") << AdressesStruct::documentTypeName();
}

void TestWindowFit::registerEditPagesFitAndScrollAtTwiceTheScale()
{
    QFETCH(QString, type);
    auto *d = qobject_cast<RegisterDocument *>(_app.controller()->openUntitledDocumentOfType(type));
    QVERIFY(d);
    d->addRecord();
    d->openEditWindow();
    QMainWindow *edit = d->editWindow();
    QVERIFY(edit);
    int pages = 0;
    // The number of pages differs between registers, so the loop has no limit of its own: it ends
    // when goPage() asks for a page that does not become the current one. With three pages, asking
    // for page 4 ends it with a count of 3.
    for (int page = 1;; ++page) {
        d->goPage(page);
        if (d->currentPage() != page)
            break;
        ++pages;
        settle(edit);
        QVERIFY2(fits(edit->size(), room(1)), qPrintable(describe(edit)));
        // Where the screen has room the page is shown whole; at twice the scale it scrolls.
        auto *scroll = edit->findChild<QScrollArea *>(QStringLiteral("editPagesScroll"));
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QVERIFY2(fits(edit->minimumSizeHint(), room(2)), qPrintable(describe(edit)));
        // The window is still this small when the next pass changes page, so the checks at the top
        // of the loop also require goPage() to enlarge it enough to show the new page without
        // scrolling.
        edit->resize(room(2));
        QApplication::processEvents();
        QCOMPARE(edit->size(), room(2));
        for (const char *name : {"updateButton", "closeEditWindowButton"}) {
            auto *button = edit->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(button && button->isVisible());
            const QRect inWindow(button->mapTo(edit, QPoint(0, 0)), button->size());
            QVERIFY2(edit->rect().contains(inWindow), name);
        }
    }
    // Guards against an empty success: if page 1 never became current, the loop would end at once
    // with nothing measured.
    QVERIFY(pages > 1);
}

// A page taller than the one on show grows the window down from its corner; placed low on the screen, the
// window moves up so that its whole frame stays on the screen.
void TestWindowFit::aTallerPageKeepsTheWholeFrameOnTheScreen()
{
    QWidget *edit = _carnet->editWindowWidget();
    settle(edit);
    // Changes page by clicking the window's own page button, the way a user does, where the other
    // slots call goView() or goPage().
    const auto goPage = [edit](int page) {
        edit->findChild<QAbstractButton *>(QStringLiteral("pageButton_1_%1").arg(page))->click();
    };
    const QRect available = edit->screen()->availableGeometry();
    // The starting values make page 1 set both extremes; later pages replace them only when
    // strictly taller or shorter, so the first of several equal pages is kept.
    int tallest = 1, shortest = 1, most = 0, least = INT_MAX;
    for (int page = 1; page <= 6; ++page) {
        goPage(page);
        settle(edit);
        if (edit->height() > most)
            most = edit->height(), tallest = page;
        if (edit->height() < least)
            least = edit->height(), shortest = page;
    }
    // With pages of equal height nothing would grow and the rest of the slot would prove nothing.
    QVERIFY(most > least);
    goPage(shortest);
    // Leaves about 40 + 38 = 78 pixels between the bottom of the frame and the end of the
    // available area. It has to follow goPage(shortest), because the position is worked out from
    // the height of that page's frame.
    edit->move(available.left() + 10, available.bottom() - edit->frameGeometry().height() - 40 - kFrame.height());
    goPage(tallest);
    settle(edit);
    QVERIFY2(available.contains(edit->frameGeometry()), qPrintable(describe(edit)));
}

void TestWindowFit::listHeadersShowTheirWholeTitle_data()
{
    QTest::addColumn<QString>("typeId");
    for (const MyDocumentController::TypeEntry &type : MyDocumentController::typeTable())
        QTest::newRow(qPrintable(type.id)) << type.id;
}

// Every column of every list is at least as wide as its title in the list's font ("Rebreather time", not
// "ebreather tim").
void TestWindowFit::listHeadersShowTheirWholeTitle()
{
    QFETCH(QString, typeId);
    Document *document = _app.controller()->newDocumentWithTypeId(typeId);
    QVERIFY(document);
    QTableView *table = document->recordTable();
    QVERIFY(table);
    QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int i = 0; i < header->count(); ++i) {
        // A hidden section reports a width of 0 and would fail the comparison below.
        if (header->isSectionHidden(i))
            continue;
        const QString title = table->model()->headerData(i, Qt::Horizontal).toString();
        // The 8 pixels are room beyond the bare text: a title 92 pixels wide needs a column of at
        // least 100. Title and width are both asked for by the same logical index, so they belong
        // to one column even if columns were moved.
        QVERIFY2(header->sectionSize(i) >= metrics.horizontalAdvance(title) + 8, qPrintable(title));
    }
}

QTEST_MAIN(TestWindowFit)
#include "tst_WindowFit.moc"
