/*
 * Drives the reports of a logbook from end to end: statistics, chart, synthesis card and their
 * printouts. A typical test opens a logbook on a few made-up dives, acts through the form, the
 * list or a report window, then reads back the field texts, chart pixels, stored preferences or
 * the PDF written. Preferences and print settings are shared by the whole process and the PDF has
 * one fixed path, so init() and cleanup() reset them around each test. Within a test a PDF or a
 * print setting has to be read before the next print replaces it.
 */
#include "logbook_reports/CarnetReports.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetProfile.h"
#include "logbook/CarnetForm.h"
#include "logbook/CarnetList.h"

#include "FreshDefaults.h"
#include "PdfFacts.h"
#include "logbook/support/LogbookFixtures.h"
#include "logbook/PlongeeArchive.h"
#include "logbook_reports/Graphes.h"
#include "logbook_reports/GraphesWindowController.h"
#include "logbook_reports/SynthesisCard.h"
#include "platform/Alert.h"
#include "platform/AttributedTextView.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "settings/PreferenceKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The number also becomes the day in June 2024, so it has to stay within 1 to 30 for the dates to
// be valid. It also names the site: dive(3, 30) gives "Site 3" on 3 June, which is how the card
// tests tell one dive from another.
Plongee dive(qint32 number, float depth, qint32 water = 18)
{
    Plongee d;
    d.noPlongee = number;
    d.profondeur = depth;
    d.temps = 40;
    d.tempEau = water;
    d.tempAir = -50;
    d.typePlongee = 1;
    d.lieu = QStringLiteral("Site %1").arg(number);
    d.date = QDateTime(QDate(2024, 6, number), QTime(0, 0));
    d.heure = QDateTime(QDate(2024, 6, number), QTime(10, 0));
    return d;
}

// Dereferences without a check, so the logbook must already have its reports attached.
// openLogbook() below sees to that.
CarnetReports &reportsOf(const Carnet &c)
{
    return *CarnetReports::of(c);
}

// Reads the label as it stands and refreshes nothing, so a stale statistics window shows up as a
// wrong text. The name must be a key of statisticsFields, as the label found is used unchecked.
QString shown(const Carnet &c, const char *field)
{
    return reportsOf(c).windows()->statisticsFields.value(QLatin1String(field))->text();
}

// The page set-up shared by the table, the card and the statistics text; only the orientation
// differs between them. A QCOMPARE that fails in here marks the test as failed but returns from
// this helper alone, so the calling test runs on.
void compareLogbookSettings(QPageLayout::Orientation orientation)
{
    const PrintSettings &s = PrintSettings::shared();
    QCOMPARE(s.orientation(), orientation);
    QCOMPARE(s.topMargin(), 23.2);
    QCOMPARE(s.bottomMargin(), 25.0);
    QCOMPARE(s.leftMargin(), 10.0);
    QCOMPARE(s.rightMargin(), 10.0);
    QCOMPARE(s.scalingFactor(), 0.67f);
    QVERIFY(!s.isHorizontallyCentered());
    QVERIFY(!s.isVerticallyCentered());
}

// A4 in points, 72 to the inch, rounded to whole points.
const QSizeF kA4Portrait(595, 842);
const QSizeF kA4Landscape(842, 595);

// The tolerance of 1.5 points absorbs the rounding of the A4 constants and of the PDF writer. It
// is far below the 247 points between the two orientations, so a turned page still fails.
bool sameSize(QSizeF a, QSizeF b) { return std::abs(a.width() - b.width()) < 1.5 && std::abs(a.height() - b.height()) < 1.5; }

} // namespace

namespace {

// A logbook with its reports, as the application makes it.
std::unique_ptr<Carnet> openLogbook(const QList<Plongee> &dives)
{
    // The reports are attached in the callback, which makes reportsOf() usable on any logbook
    // opened here.
    return LogbookFixtures::openLogbook(dives, LogbookFixtures::Windows::Shown, [](Carnet &c) { CarnetReports::attach(c); });
}

} // namespace

// The slots share nothing but the temporary folder, so they can run alone or in any order.
class TestCarnetReports : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statisticsFollowTheSwitchAtOnce();
    void earlierDivesEditorStoresEveryTotal();
    void statisticsTextReadsTheWindow();
    void chartBarsHaveTheirShares();
    void cardIsBuiltOnlyWhileShown();
    void everyDiveCardFollowsTheDivesNotTheMoves();
    void cardModes();
    void printActions();
    void fileMenuPrintsTheWindowInFront();
    void everyTextHasItsEntry();

private:
    // Made once for the whole run and removed with the test object, which takes the last PDF with
    // it.
    QTemporaryDir _dir;
    QString pdf() const { return _dir.filePath(QStringLiteral("out.pdf")); }
};

// QtTest calls this before each test function. The old PDF is deleted so that a print that writes
// nothing cannot pass on the pages of an earlier test.
void TestCarnetReports::init()
{
    Defaults::resetForTesting();
    PrintSettings::shared().reset();
    QFile::remove(pdf());
    PrintOperation::setPdfOutputForTesting(pdf());
}

// Runs after a failed test too. A check that fails leaves its function at once and skips the lines
// after it, so preferences set there, such as US units, are undone here.
void TestCarnetReports::cleanup()
{
    PrintOperation::setPdfOutputForTesting({});
    Defaults::resetForTesting();
}

void TestCarnetReports::statisticsFollowTheSwitchAtOnce()
{
    // Earlier dives kept as plain totals. With the two dives below, the total is 98 + 2 = 100 and
    // the exploration dives 48 + 2 = 50, hence 50.0 %. A maximum is compared, not added: 70 m
    // stays ahead of 31 m.
    Defaults::standard().setDictionary(PreferenceKeys::statisticsValues,
                                       {{"total plongees", 98}, {"explo", 48}, {"prof max", 70}});
    auto carnet = openLogbook({dive(1, 12), dive(2, 31)});
    QVERIFY(carnet);
    carnet->listToolbar();   // the toolbar item reaches the window through the reports
    reportsOf(*carnet).showStatisticsWindow();
    QVERIFY(reportsOf(*carnet).windows()->statisticsWindow->isVisible());
    QCheckBox *leaveOut = reportsOf(*carnet).windows()->previousDivesNoSwitch;
    QVERIFY(!leaveOut->isChecked());
    QCOMPARE(shown(*carnet, "statStateField"), TextFormat::format(Strings::localized("Total dives", "Carnet", "error !"), {100}));
    QCOMPARE(shown(*carnet, "statExploField"), QStringLiteral("50"));
    QCOMPARE(shown(*carnet, "statP_ExploField"), QStringLiteral("50.0 %"));
    QCOMPARE(shown(*carnet, "statProfMaxField"), QStringLiteral("70 m"));

    // click() acts like the user and emits clicked, which setChecked() would not do. Without the
    // earlier totals only the two dives count: 2 of 2 is 100.0 %, and the deepest is 31 m.
    leaveOut->click();
    QCOMPARE(shown(*carnet, "statExploField"), QStringLiteral("2"));
    QCOMPARE(shown(*carnet, "statP_ExploField"), QStringLiteral("100.0 %"));
    QCOMPARE(shown(*carnet, "statProfMaxField"), QStringLiteral("31 m"));
    // The chart takes the new figures as well, though its window was not opened here: one dive of
    // two, the one at 31 m, falls in the deepest band.
    QCOMPARE(reportsOf(*carnet).windows()->graphes->myView()->depth_level_4(), 50.0f);

    // A refresh of the logbook window recomputes them too: a new dive counts at once.
    carnet->form().addDive();
    // 3 and not 101, because the earlier dives are still left out.
    QCOMPARE(shown(*carnet, "statStateField"), TextFormat::format(Strings::localized("Total dives", "Carnet", "error !"), {3}));
}

void TestCarnetReports::earlierDivesEditorStoresEveryTotal()
{
    auto carnet = openLogbook({dive(1, 12, 12), dive(2, 31, 18)});
    QVERIFY(carnet);
    reportsOf(*carnet).showEditStatisticsWindow();
    CarnetReports::Windows *r = reportsOf(*carnet).windows();
    QVERIFY(r->editStatisticsWindow->isVisible());
    QCOMPARE(r->editorFields.size(), 36);
    // With nothing stored, a count starts at 0 but a temperature starts blank, as 0 would be a
    // real temperature and would win as the minimum.
    QCOMPARE(r->editorFields.value("air")->text(), QStringLiteral("0"));
    QCOMPARE(r->editorFields.value("temperature min")->text(), QString());
    r->editorFields.value("total plongees")->setText(QStringLiteral("100"));
    r->editorFields.value("air")->setText(QStringLiteral("60,7"));   // a decimal comma: the integer part
    // A blank count is not dropped on validation: it is stored under its key and reads as 0, which
    // is why the stored map below still has its 36 entries.
    r->editorFields.value("nitrox")->clear();
    reportsOf(*carnet).validateStatisticsValues();
    QVERIFY(!r->editStatisticsWindow->isVisible());

    const QVariantMap stored = Defaults::standard().dictionaryForKey(PreferenceKeys::statisticsValues);
    QCOMPARE(stored.size(), 36);
    QCOMPARE(LogbookStatistics::integerValue(stored.value("air")), 60);
    QVERIFY(stored.contains("nitrox"));
    QCOMPARE(LogbookStatistics::integerValue(stored.value("nitrox")), 0);
    // 100 typed plus the 2 dives of the logbook; air likewise gives 60 + 2 = 62. Validating
    // refreshes the statistics by itself, with no other call in between.
    QCOMPARE(shown(*carnet, "statStateField"), TextFormat::format(Strings::localized("Total dives", "Carnet", "error !"), {102}));
    QCOMPARE(shown(*carnet, "statAirField"), QStringLiteral("62"));
    // No earlier temperature was typed: the extremes stay those of the dives.
    QCOMPARE(shown(*carnet, "statTempEauMinField"), QStringLiteral("12 °C"));
    QCOMPARE(shown(*carnet, "statTempEauMaxField"), QStringLiteral("18 °C"));

    // Reopening reloads the fields from the stored values. The cleared count comes back as 0,
    // while the blank temperature stays blank and so still counts as not given.
    reportsOf(*carnet).showEditStatisticsWindow();
    QCOMPARE(r->editorFields.value("nitrox")->text(), QStringLiteral("0"));
    QCOMPARE(r->editorFields.value("temperature min")->text(), QString());
    QCOMPARE(r->editorFields.value("total plongees")->text(), QStringLiteral("100"));
}

void TestCarnetReports::statisticsTextReadsTheWindow()
{
    Plongee wreck = dive(1, 12);
    // Type 0 is counted among the wrecks, where the type 1 set by dive() is counted as
    // exploration.
    wreck.typePlongee = 0;
    auto carnet = openLogbook({wreck});
    QVERIFY(carnet);
    CarnetReports::Windows *r = reportsOf(*carnet).windows();
    // Leaves the earlier dives out, so the single dive makes up 100.0 % of each line it belongs
    // to. It also brings in the sentence looked for further down.
    r->previousDivesNoSwitch->setChecked(true);
    reportsOf(*carnet).statsSynthesisWindow();
    const QString text = r->statisticsField->toPlainText();
    // Builds a whole expected line: the localized label, then the count and share of a single
    // dive. The entries hold carriage returns, which toPlainText() gives back as newlines, so they
    // are converted before comparing.
    const auto line = [](const char *key) {
        return Strings::localized(key, "Carnet", "error !").replace(u'\r', u'\n') + QStringLiteral("1\t\t(100.0 %)");
    };
    QVERIFY2(text.contains(line("Statistics wrecks")), qPrintable(text));
    QVERIFY(text.contains(line("Statistics air")));
    // 12 m belongs to the second depth band, as in the chart test.
    QVERIFY(text.contains(line("Statistics prof_2")));
    QVERIFY(text.contains(Strings::localized("Statistics no prev dives", "Carnet", "error !").replace(u'\r', u'\n')));
    QVERIFY(text.contains(QStringLiteral("File dir : ")));

    // Not refreshed while open; rebuilt for printing.
    carnet->form().addDive();
    QCOMPARE(r->statisticsField->toPlainText(), text);
    r->previousDivesNoSwitch->setChecked(false);
    // The switch was changed while the text stood open. If printing took the text as shown, the
    // sentence about leaving out earlier dives would still be there.
    reportsOf(*carnet).printStatistics();
    QVERIFY(!r->statisticsField->toPlainText().contains(
        Strings::localized("Statistics no prev dives", "Carnet", "error !").replace(u'\r', u'\n')));
}

void TestCarnetReports::chartBarsHaveTheirShares()
{
    Defaults::standard().setBool(PreferenceKeys::dashedLines, true);
    Defaults::standard().setBool(PreferenceKeys::gradientYes, false);
    Defaults::standard().setColor(PreferenceKeys::backgroundColor, QColor(128, 128, 128));
    Defaults::standard().setDouble(PreferenceKeys::alphaBackgroundColor, 0.5);
    // One dive of four is in band 1 (5 m), two in band 2 (12 and 15 m), none in band 3 and one in
    // band 4 (31 m), which gives 25, 50, 0 and 25 %.
    auto carnet = openLogbook({dive(1, 5), dive(2, 12), dive(3, 15), dive(4, 31)});
    QVERIFY(carnet);
    reportsOf(*carnet).windows()->previousDivesNoSwitch->setChecked(true);
    reportsOf(*carnet).displayGraphesWindow();
    Graphes *view = reportsOf(*carnet).windows()->graphes->myView();
    QCOMPARE(view->depth_level_1(), 25.0f);
    QCOMPARE(view->depth_level_2(), 50.0f);
    QCOMPARE(view->depth_level_3(), 0.0f);
    QCOMPARE(view->air(), 100.0f);

    QImage image(Graphes::kChartSize.toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    view->render(painter, QRectF(QPointF(0, 0), Graphes::kChartSize));
    painter.end();
    // Chart y upward from the bottom of the drawing.
    const auto at = [&image](int x, int y) { return image.pixelColor(x, int(Graphes::kChartSize.height()) - y); };
    // The scale is 4 points per percent from the axis at 50. Band 2 therefore ends at 50 + 50 × 4
    // = 250, band 1 at 150 and air at 450. Each bar is sampled just inside its top and again just
    // above it, so a wrong scale fails on one side or the other.
    QCOMPARE(at(175, 240), QColor(Qt::blue));          // band 2: 50 % is 200 points over the axis at 50
    QVERIFY(at(175, 260) != QColor(Qt::blue));
    QCOMPARE(at(110, 140), QColor(Qt::blue));           // band 1: 25 %
    QVERIFY(at(110, 160) != QColor(Qt::blue));
    QCOMPARE(at(630, 440), QColor(Qt::white));          // air at 100 %: up to the last tick at 450
    QVERIFY(at(630, 456) != QColor(Qt::white));
    QVERIFY(at(700, 60) != QColor(Qt::green));          // nitrox 0 %
    // Grid lines need both preferences: none between the bars here.
    QCOMPARE(at(560, 250), at(560, 251));
}

void TestCarnetReports::cardIsBuiltOnlyWhileShown()
{
    auto carnet = openLogbook({dive(1, 12), dive(2, 20), dive(3, 30)});
    QVERIFY(carnet);
    CarnetReports::Windows *r = reportsOf(*carnet).windows();
    r->selectedDivesMatrix->button(1)->setChecked(true);
    // A move between dives refreshes the card only when its window is visible, so the field is
    // still empty after this one.
    carnet->form().prevDive();
    QVERIFY(r->syntheseField->isEmpty());

    reportsOf(*carnet).syntheseWindow();
    QVERIFY(r->syntheseWindow->isVisible());
    QVERIFY(r->syntheseField->toPlainText().contains(QStringLiteral("Site 3")));

    // Shown in the current-dive mode, it follows the form's dive.
    r->selectedDivesMatrix->button(0)->setChecked(true);
    carnet->form().prevDive();
    QCOMPARE(carnet->form().currentIndex(), 0);
    QVERIFY(r->syntheseField->toPlainText().contains(QStringLiteral("Site 1")));
    QVERIFY(!r->syntheseField->toPlainText().contains(QStringLiteral("Site 2")));

    // Once hidden, the card keeps its last content: the form moves on to another dive and the text
    // still shows Site 1.
    r->syntheseWindow->hide();
    carnet->form().nextDive();
    QVERIFY(r->syntheseField->toPlainText().contains(QStringLiteral("Site 1")));
}

void TestCarnetReports::everyDiveCardFollowsTheDivesNotTheMoves()
{
    auto carnet = openLogbook({dive(1, 12), dive(2, 20), dive(3, 30)});
    QVERIFY(carnet);
    CarnetReports::Windows *r = reportsOf(*carnet).windows();
    r->selectedDivesMatrix->button(1)->setChecked(true);
    reportsOf(*carnet).syntheseWindow();
    // Gives the address of the formatted pieces rather than their text. A card formatted again to
    // the very same text would pass a text comparison, but the unchanged address shows that it was
    // not rebuilt.
    const auto built = [r] { return r->syntheseField->text().pieces().constData(); };
    // Each dive written back once through the form, which corrects what it would not show as stored.
    for (int move = 0; move < 4; ++move)
        move < 2 ? carnet->form().prevDive() : carnet->form().nextDive();
    const auto *first = built();
    // A move between dives changes nothing the card shows: it is not formatted again.
    carnet->form().prevDive();
    carnet->form().prevDive();
    QCOMPARE(carnet->form().currentIndex(), 0);
    QCOMPARE(built(), first);
    // A changed dive is, at the next dive shown.
    carnet->editWindowWidget()->findChild<QLineEdit *>(QStringLiteral("bateauField"))->setText(QStringLiteral("Calypso"));
    carnet->form().nextDive();
    QVERIFY(built() != first);
    QVERIFY(r->syntheseField->toPlainText().contains(QStringLiteral("Calypso")));
    // A run of 97 bullets appears once per dive in the card, so counting the runs counts the
    // dives. QString::count() includes overlapping matches, so a run of 98 would count twice: the
    // length here must match the one the card uses.
    QCOMPARE(r->syntheseField->toPlainText().count(QString(97, QChar(0x2022))), 3);
    // So is a change of units.
    const QString metric = r->syntheseField->toPlainText();
    Defaults::standard().setBool(PreferenceKeys::usUnits, true);
    carnet->form().nextDive();
    QVERIFY(r->syntheseField->toPlainText() != metric);
    Defaults::standard().setBool(PreferenceKeys::usUnits, false);

    // A sort, a deletion and a renumbering change the dives as well: the card on show is the card of the
    // dives as they now stand, never one built before.
    const auto cardOfTheDives = [&] {
        return SynthesisCard::everyDive(carnet->carnet(), false).string().replace(QLatin1Char('\r'), QLatin1Char('\n'));
    };
    carnet->list().tableViewDidClickTableColumn(5);   // depth, descending
    carnet->form().selectLastDive(1, true);
    QCOMPARE(r->syntheseField->toPlainText(), cardOfTheDives());
    carnet->list().plongeesTableView()->selectionModel()->select(carnet->list().plongeesTableView()->model()->index(0, 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The answer has to be queued before the call that asks the question. Answer 0 lets the
    // deletion go ahead, which leaves two of the three dives.
    Alert::enqueueAnswer(0);
    carnet->form().deleteDive();
    carnet->form().selectLastDive(0, true);
    QCOMPARE(carnet->carnet().size(), 2);
    QCOMPARE(r->syntheseField->toPlainText(), cardOfTheDives());
    carnet->form().renumDives();
    QCOMPARE(r->syntheseField->toPlainText(), cardOfTheDives());
    // So does an import, and the card printed then is that card.
    Alert::enqueueAnswer(0);
    QVERIFY(reportsOf(*carnet).readUDDF(QStringLiteral(LUMARE_FIXTURES "/exchange/test42.uddf")) > 0);
    QVERIFY(carnet->carnet().size() > 2);
    // Compared before any move in the form, so the import itself must have refreshed the card. The
    // same check after selectLastDive() shows that the move does not bring an older card back.
    QCOMPARE(r->syntheseField->toPlainText(), cardOfTheDives());
    carnet->form().selectLastDive(0, true);
    QCOMPARE(r->syntheseField->toPlainText(), cardOfTheDives());
    reportsOf(*carnet).printSynthesis();
    QVERIFY(readPdf(pdf()).pages >= 1);
    QCOMPARE(r->syntheseField->toPlainText(), cardOfTheDives());
}

void TestCarnetReports::cardModes()
{
    auto carnet = openLogbook({dive(1, 12), dive(2, 20), dive(3, 30)});
    QVERIFY(carnet);
    CarnetReports::Windows *r = reportsOf(*carnet).windows();
    reportsOf(*carnet).divesForSynthesisWindow();
    QVERIFY(r->divesForSynthesisWindow->isVisible());
    r->selectedDivesMatrix->button(1)->setChecked(true);
    reportsOf(*carnet).syntheseWindow();
    // Opening the card closes the window where the dives were chosen.
    QVERIFY(!r->divesForSynthesisWindow->isVisible());
    const QString every = r->syntheseField->toPlainText();
    QCOMPARE(every.count(QString(97, QChar(0x2022))), 3);

    auto empty = openLogbook({});
    QVERIFY(empty);
    // With no dive there is nothing to format: the card comes out empty instead of failing on a
    // missing current dive.
    reportsOf(*empty).syntheseWindow();
    QVERIFY(reportsOf(*empty).windows()->syntheseField->isEmpty());
}

void TestCarnetReports::printActions()
{
    QList<Plongee> dives;
    // The remainder keeps the number within 1 to 28, so the dates stay valid: dive 27 gets number
    // 28 and dive 28 gets number 1. Numbers and sites therefore repeat, and depths run from 0 to
    // 49 m.
    for (int n = 1; n <= 120; ++n)
        dives.append(dive(n % 28 + 1, float(n % 50)));
    auto carnet = openLogbook(dives);
    QVERIFY(carnet);
    QVERIFY(carnet->list().plongeesTableView()->selectionModel()->hasSelection());

    // Remembered because the printout clears the table's selection, and the form must not lose its
    // dive along with it. The edits below are looked up at this index.
    const int formDive = carnet->form().currentIndex();
    QVERIFY(formDive >= 0);
    reportsOf(*carnet).printLogbook();
    QVERIFY(!carnet->list().plongeesTableView()->selectionModel()->hasSelection());
    QCOMPARE(carnet->form().currentIndex(), formDive);
    compareLogbookSettings(QPageLayout::Landscape);
    // Update still writes the form into its dive.
    auto *boat = qobject_cast<QLineEdit *>(carnet->form().formControl(QStringLiteral("bateauField")));
    QVERIFY(boat);
    boat->setText(QStringLiteral("after the printout"));
    carnet->form().updateDive();
    // Proves that the form was still tied to its dive: without that link the text would be lost or
    // end up in another one.
    QCOMPARE(carnet->carnet()[formDive].bateau, QStringLiteral("after the printout"));
    // So does an import of profile data, at once, not at the next move to another dive.
    carnet->form().profile().profilInfo();
    carnet->form().profile().editProfilWindowWidget()->findChild<QPlainTextEdit *>(QStringLiteral("importProfondeurField"))
        ->setPlainText(QStringLiteral("0\n18\n0"));
    carnet->form().profile().editProfilWindowWidget()->findChild<QCheckBox *>(QStringLiteral("eraseProfondeurSwitch"))->setChecked(true);
    QVERIFY(carnet->form().profile().importProfil());
    // A reference into the logbook's own dive, good only as long as that dive and its profile stay
    // in place.
    const NumberArray &imported = *carnet->carnet()[formDive].profilProfondeur;
    QCOMPARE(imported.size(), 3);
    QCOMPARE(imported.at(1), 18.0);
    PdfFacts list = readPdf(pdf());
    QVERIFY(sameSize(list.firstMediaBox, kA4Landscape));
    // The expected count is worked out from the shared settings, which still hold the landscape
    // set-up of the table. It has to come before the card is printed, as that switches them to
    // portrait.
    QCOMPARE(list.pages, PrintOperation::tablePageCount(carnet->list().plongeesTableView(), PrintSettings::shared()));
    QVERIFY(list.pages > 1);

    reportsOf(*carnet).windows()->selectedDivesMatrix->button(1)->setChecked(true);
    reportsOf(*carnet).printSynthesis();
    compareLogbookSettings(QPageLayout::Portrait);
    const PdfFacts card = readPdf(pdf());
    QVERIFY(sameSize(card.firstMediaBox, kA4Portrait));
    QVERIFY2(card.pages > 10, qPrintable(QString::number(card.pages)));
    // What printed is what the window now shows, built for the print.
    QCOMPARE(reportsOf(*carnet).windows()->syntheseField->toPlainText().count(QString(97, QChar(0x2022))), 120);

    PrintSettings::shared().setMargins(50, 50, 50, 50);   // as if changed in the page set-up panel
    reportsOf(*carnet).printStatistics();
    // Each printout puts its own set-up back, so the margins of 50 set just above do not survive.
    compareLogbookSettings(QPageLayout::Portrait);
    QCOMPARE(readPdf(pdf()).pages, 1);

    // The chart has a set-up of its own: scale 0.75 and centred across the page, in place of the
    // 0.67 and uncentred layout of the other reports.
    QVERIFY(reportsOf(*carnet).windows()->graphes->print());
    const PrintSettings &s = PrintSettings::shared();
    QCOMPARE(s.orientation(), QPageLayout::Portrait);
    QCOMPARE(s.scalingFactor(), 0.75f);
    QVERIFY(s.isHorizontallyCentered());
    QVERIFY(!s.isVerticallyCentered());
    QCOMPARE(s.topMargin(), 20.0);
    QCOMPARE(s.leftMargin(), 10.0);
    const PdfFacts chart = readPdf(pdf());
    QCOMPARE(chart.pages, 1);
    QVERIFY(sameSize(chart.firstMediaBox, kA4Portrait));
    // At 0.75 the chart would be wider than the printable width; it is drawn smaller to fit.
    QVERIFY(Graphes::kChartSize.width() * 0.75 > s.printableSize().width());
    // The extra factor multiplies the 0.75 instead of replacing it, so the width drawn is chart
    // width × 0.75 × fit. The 1e-9 only allows for floating-point rounding when that equals the
    // printable width exactly.
    const double fit = GraphesWindowController::fitFactor();
    QVERIFY(fit < 1);
    QVERIFY(Graphes::kChartSize.width() * 0.75 * fit <= s.printableSize().width() + 1e-9);
}

void TestCarnetReports::fileMenuPrintsTheWindowInFront()
{
    auto carnet = openLogbook({dive(1, 12), dive(2, 20)});
    QVERIFY(carnet);
    CarnetReports::Windows *r = reportsOf(*carnet).windows();
    QVERIFY(carnet->canPrintFromWindow(carnet->tableViewWindow()));
    QVERIFY(carnet->canPrintFromWindow(r->statisticsWindow));
    // The editor of earlier totals has nothing to print, so it is refused while the other windows
    // tried here are accepted.
    QVERIFY(!carnet->canPrintFromWindow(r->editStatisticsWindow));

    carnet->printFromWindow(carnet->tableViewWindow());
    QCOMPARE(PrintSettings::shared().orientation(), QPageLayout::Landscape);
    // Scale and orientation tell which printout ran: landscape for the table, 0.75 for the chart
    // and the dive profile, 0.67 for the statistics text.
    carnet->printFromWindow(r->graphes->window());
    QCOMPARE(PrintSettings::shared().scalingFactor(), 0.75f);
    QVERIFY(carnet->canPrintFromWindow(carnet->form().profile().profilWindowWidget()));
    carnet->printFromWindow(carnet->form().profile().profilWindowWidget());
    QCOMPARE(PrintSettings::shared().scalingFactor(), 0.75f);
    QCOMPARE(PrintSettings::shared().orientation(), QPageLayout::Portrait);
    QCOMPARE(readPdf(pdf()).pages, 1);
    carnet->printFromWindow(r->synthStatWindow);
    QCOMPARE(PrintSettings::shared().scalingFactor(), 0.67f);
    // The text window was never opened in this test, so the text found here was built by the print
    // itself.
    QVERIFY(r->statisticsField->toPlainText().contains(Strings::localized("Statistics header", "Carnet", "error !")));

    // The edit window prints the card of the form's dive, whatever the card window's choice.
    QFile::remove(pdf());
    r->selectedDivesMatrix->button(1)->setChecked(true);
    carnet->printFromWindow(carnet->editWindowWidget());
    QCOMPARE(readPdf(pdf()).pages, 1);
    QCOMPARE(PrintSettings::shared().orientation(), QPageLayout::Portrait);
}

void TestCarnetReports::everyTextHasItsEntry()
{
    // Lookups missed by earlier tests would otherwise be counted here. From this point the list
    // grows over the three rounds and is checked once at the end.
    Strings::clearMissingLookups();
    Plongee rich = dive(1, 40);
    // Each round sets another circuit and decompression kind, and the optional values below are
    // filled in so that the card has their lines to write. Text that is written only for such
    // dives would go unchecked with a plain one.
    for (qint32 circuit : {0, 1, 3}) {
        rich.rebreather = circuit;
        rich.deco = circuit;   // computer, air tables, run time
        rich.volumeBloc_2 = 7;
        rich.o2Mix_2 = 50;
        rich.pressDepartPony1 = 200;
        rich.pressDepartBailout1 = 200;
        rich.decoTime_Level_1 = 3;
        rich.deco_TTS = 4;
        rich.ventForce = 3;
        rich.nocturne = 1;
        auto carnet = openLogbook({rich, dive(2, 12)});
        QVERIFY(carnet);
        // The card must cover every dive, as the form may stand on the plain second one and leave
        // the rich dive out.
        reportsOf(*carnet).windows()->selectedDivesMatrix->button(1)->setChecked(true);
        reportsOf(*carnet).showStatisticsWindow();
        reportsOf(*carnet).showEditStatisticsWindow();
        reportsOf(*carnet).statsSynthesisWindow();
        reportsOf(*carnet).displayGraphesWindow();
        reportsOf(*carnet).divesForSynthesisWindow();
        reportsOf(*carnet).syntheseWindow();
        // "error !" is the fallback asked for when a text has no entry. These two checks find it
        // in the card and the statistics text; the list checked after the loop also covers lookups
        // whose result is not in either.
        QVERIFY(!reportsOf(*carnet).windows()->syntheseField->toPlainText().contains(QStringLiteral("error !")));
        QVERIFY(!reportsOf(*carnet).windows()->statisticsField->toPlainText().contains(QStringLiteral("error !")));
    }
    QCOMPARE(Strings::missingLookups(), (QList<QPair<QString, QString>>()));
}

// Creates the application object before the tests run, which the widgets opened here need.
QTEST_MAIN(TestCarnetReports)
#include "tst_CarnetReports.moc"
