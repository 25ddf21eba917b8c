#include "logbook/Profil.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetProfile.h"
#include "logbook/CarnetForm.h"
#include "logbook/PlongeeArchive.h"
#include "logbook/ProfilReadout.h"
#include "logbook/ProfilWindowController.h"

#include "FreshDefaults.h"
#include "platform/PrintOperation.h"
#include "platform/PrintSettings.h"
#include "platform/Strings.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"
#include "support/FormFixtures.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>


using FormFixtures::doubles;
using FormFixtures::ints;

class TestProfil : public QObject {
    Q_OBJECT
private slots:
    void init();
    void rendersThePreferences_data();
    void rendersThePreferences();
    void fitsAnyTarget();
    void printsOnePortraitPageOfVectors();
    void readout_data();
    void readout();
    void readoutOverEachSampleGivesItsTime_data();
    void readoutOverEachSampleGivesItsTime();
    void gasLabelAtTheSurfaceClearsTheDepthTitle();
    void readoutFollowsThePointerInTheWindow();
    void loadingADiveFeedsTheView();
    void windowsFitTheSmallScreen();
};

namespace {

// Samples every 10 s: down to 30 m, a bottom, up again.
NumberArray squareDive(int n)
{
    // With 60 samples the descent takes 60 / 5 = 12 of them, 2.5 m apart, and sample 12 is the
    // first at 30 m. Both ends are 0 whatever the length. Below five samples n / 5 is 0, so the
    // division is not reached.
    NumberArray a;
    for (int i = 0; i < n; ++i)
        a.append(i == 0 || i == n - 1 ? 0.0 : i < n / 5 ? 30.0 * i / (n / 5) : 30.0, 'd');
    return a;
}

QImage renderedView(Profil &view, const QSize &size = ProfilGeometry::kViewSize.toSize())
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting from transparent also lets fitsAnyTarget()
    // tell by alpha 0 where nothing was painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    view.drawProfile(p, QRectF(QPointF(0, 0), size));
    // The painter must be done with the image before it is handed to the caller.
    p.end();
    return image;
}

// The colour at a point of the view's own coordinates (origin bottom left).
QColor at(const QImage &image, double x, double y)
{
    // Uses the view's own transform for a target of this size, so one view point can be probed in
    // images of different sizes. At 700 x 630, (355, 400) becomes pixel (355, 230).
    const QPointF device = Profil::viewToDevice(QRectF(image.rect())).map(QPointF(x, y));
    return image.pixelColor(device.toPoint());
}

// Compares channel by channel and ignores alpha, so a transparent pixel needs a check of its own.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

} // namespace

// Runs before each test and each table row, so a switch set by one row of rendersThePreferences()
// can't reach the next. The defaults are registered after the reset because the expected colours
// rest on them.
void TestProfil::init()
{
    Defaults::resetForTesting();
    PreferenceDefaults::registerDefaults();
}

void TestProfil::rendersThePreferences_data()
{
    QTest::addColumn<bool>("gradient");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QColor>("water");        // between the surface and the curve
    QTest::addColumn<QColor>("belowCurve");   // deeper than the dive went
    // Registered defaults: background grey at 0.5 over the paper, fill red at 0.5, plot blue.
    const QColor paperGrey(191, 191, 191);
    // Mid grey at one half over white gives 191. Half red over that gives (191 + 255) / 2 = 223
    // and 191 / 2 = 95. In the gradient row the same fill gives red 128 and halves the gradient's
    // blue to 74.
    QTest::newRow("plain background, filled curve") << false << true << QColor(223, 95, 95) << paperGrey;
    QTest::newRow("plain background, no fill") << false << false << paperGrey << paperGrey;
    // The gradient is black at the time axis rising to blue at the surface, under the fill.
    QTest::newRow("gradient, filled curve") << true << true << QColor(128, 0, 74) << QColor(0, 0, 7);
}

void TestProfil::rendersThePreferences()
{
    QFETCH(bool, gradient);
    QFETCH(bool, fill);
    QFETCH(QColor, water);
    QFETCH(QColor, belowCurve);
    // Both switches are set before the view exists, so the result doesn't depend on whether they
    // are read when it is made or when it draws.
    Defaults::standard().setBool(PreferenceKeys::gradientYes, gradient);
    Defaults::standard().setBool(PreferenceKeys::fillPlot, fill);
    Profil view;
    view.setProfilData(squareDive(60));
    const QImage image = renderedView(view);
    QCOMPARE(image.size(), QSize(700, 630));
    // Mid-dive, at 30 m the bottom: y(30) = 583 - 30 x 430 / 31, about 167.
    const QColor inWater = at(image, 355, 400);
    QVERIFY2(near(inWater, water), qPrintable(describe(inWater)));
    // y 155 lies between the curve at about 167 and the plot's bottom at 153. The strip is only 14
    // points high, so a changed scale or plot frame moves this probe out of it.
    const QColor deeper = at(image, 355, 155);
    QVERIFY2(near(deeper, belowCurve), qPrintable(describe(deeper)));
    // The gas bar lies on the plain background whatever the switches.
    QVERIFY2(near(at(image, 400, 5), QColor(191, 191, 191)), qPrintable(describe(at(image, 400, 5))));
    // The loose bounds allow for blending at the curve's edge, yet the surroundings don't pass
    // them: the grey has red 191, the fill over grey has blue 95, and both gradient colours have
    // blue below 150.
    const QColor curve = at(image, 355, 583 - 30 * 430 / 31.0);
    QVERIFY2(curve.blue() > 150 && curve.red() < 150, qPrintable(describe(curve)));
}

void TestProfil::fitsAnyTarget()
{
    // The benchmark's size: the whole view, fitted, the same drawing scaled.
    Profil view;
    view.setProfilData(squareDive(720));
    // Height decides the fit: 1000 / 630 is about 1.59 against 1600 / 700, about 2.29, so the view
    // covers some 1111 of the 1600 columns.
    const QImage big = renderedView(view, QSize(1600, 1000));
    QCOMPARE(big.size(), QSize(1600, 1000));
    const QColor grey(191, 191, 191);
    QVERIFY2(near(at(big, 355, 155), grey), qPrintable(describe(at(big, 355, 155))));
    // Right of the fitted view nothing is drawn.
    QCOMPARE(big.pixelColor(1599, 500).alpha(), 0);
}

void TestProfil::printsOnePortraitPageOfVectors()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("profile.pdf"));
    PrintSettings::shared().reset();
    Carnet::defaultPrintingSettings();   // a logbook's print settings are in effect before
    Profil view;
    view.setProfilData(squareDive(120));
    QLabel readout;
    ProfilWindowController controller(nullptr, &view, &readout);
    // The PDF path is set just around the print and cleared before the first check, because a
    // failing QVERIFY returns from the test at once and would leave later printing pointed at this
    // file.
    PrintOperation::setPdfOutputForTesting(pdf);
    const bool printed = controller.print();
    PrintOperation::setPdfOutputForTesting({});
    QVERIFY(printed);
    QCOMPARE(PrintOperation::lastPageCount(), 1);
    // Read after print(), so this is what the shared settings hold once the profile has been
    // printed.
    const PrintSettings &s = PrintSettings::shared();
    QCOMPARE(s.orientation(), QPageLayout::Portrait);
    QVERIFY(s.isHorizontallyCentered());
    QVERIFY(!s.isVerticallyCentered());
    QCOMPARE(s.topMargin(), 20.0);
    QCOMPARE(s.bottomMargin(), 20.0);
    QCOMPARE(s.leftMargin(), 10.0);
    QCOMPARE(s.rightMargin(), 10.0);
    QCOMPARE(s.scalingFactor(), 0.75f);

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The character after the name keeps the page tree's "/Type /Pages" out of the count.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    QVERIFY(bytes.contains("/MediaBox [0 0 595.000000 842.000000]"));   // A4, portrait
    // Lines and text, not a picture of the screen.
    QVERIFY(!bytes.contains("/Subtype /Image"));
    PrintSettings::shared().reset();
}

void TestProfil::readout_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("tag");
    QTest::addColumn<float>("maxDepth");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("minutes");
    QTest::addColumn<QString>("text");
    // The curve puts sample i of n at x = 30 + 650 i / n: x 355 lies half-way past sample 30 (300 s).
    QTest::newRow("61 samples at 10 s, x 355") << 61 << 0 << 21.5f << QPointF(355, 368) << 10.75f << 5.0833333f
                                               << "Depth: 10.8 m   Time: 5.1 min";
    QTest::newRow("right end") << 61 << 0 << 21.5f << QPointF(680, 400) << 9.15f << 10.166667f
                               << "Depth: 9.1 m   Time: 10.2 min";
    QTest::newRow("31 samples at 120 s, right end") << 31 << 4 << 21.5f << QPointF(680, 400) << 9.15f << 62.0f
                                                    << "Depth: 9.1 m   Time: 62.0 min";
    QTest::newRow("left of the plot: time 0") << 61 << 0 << 21.5f << QPointF(10, 368) << 10.75f << 0.0f
                                              << "Depth: 10.8 m   Time: 0.0 min";
    QTest::newRow("on the time axis: time only") << 61 << 0 << 21.5f << QPointF(355, 145) << -1.0f << 5.0833333f
                                                 << "Time: 5.1 min";
    QTest::newRow("above the surface: depth 0") << 61 << 0 << 21.5f << QPointF(355, 600) << 0.0f << 5.0833333f
                                                << "Depth: 0.0 m   Time: 5.1 min";
    QTest::newRow("unknown tag: as 10 s") << 61 << 99 << 21.5f << QPointF(355, 368) << 10.75f << 5.0833333f
                                          << "Depth: 10.8 m   Time: 5.1 min";
    QTest::newRow("one sample: nothing to read") << 1 << 0 << 21.5f << QPointF(355, 368) << 0.0f << 0.0f
                                                 << "Depth: 0.0 m   Time: 0.0 min";
    // The deepest sample (20.5 m) raises a smaller scale.
    QTest::newRow("deeper than the scale") << 61 << 0 << 1.0f << QPointF(355, 368) << 10.25f << 5.0833333f
                                           << "Depth: 10.2 m   Time: 5.1 min";
}

void TestProfil::readout()
{
    QFETCH(int, samples);
    QFETCH(int, tag);
    QFETCH(float, maxDepth);
    QFETCH(QPointF, point);
    QFETCH(float, depth);
    QFETCH(float, minutes);
    QFETCH(QString, text);
    NumberArray depths;
    for (int i = 0; i < samples; ++i)
        depths.append(i == 30 ? 20.5 : 5.0, 'd');
    // The row with a scale of 1.0 has sample 30 at 20.5 m, so half height reads 10.25. It shows as
    // 10.2 while 10.75 shows as 10.8: exact halves go to the even digit.
    const ProfilReading r = ProfilReadout::read(point, depths, maxDepth, tag);
    if (depth >= 0)
        QCOMPARE(r.depth, depth);
    QCOMPARE(r.time, minutes);
    QCOMPARE(ProfilReadout::text(r), text);
}

// Over each drawn sample of a 13-sample profile the readout gives that sample's own time.
void TestProfil::readoutOverEachSampleGivesItsTime_data()
{
    QTest::addColumn<int>("tag");
    QTest::newRow("60 s") << 3;
    QTest::newRow("120 s") << 4;
    QTest::newRow("2.5 s") << 10;
}

void TestProfil::readoutOverEachSampleGivesItsTime()
{
    QFETCH(int, tag);
    ProfilInput input;
    for (int i = 0; i < 13; ++i)
        input.profilData.append(i == 0 || i == 12 ? 3.0 : 18.0, 'd');
    input.samplingRate = tag;
    const ProfilShapes shapes = ProfilGeometry::build(input, ProfilPreferences());
    const double interval = ProfilGeometry::intervalSeconds(tag);
    // The curve leaves the surface on the left edge, draws the samples and comes back up on the right.
    QCOMPARE(shapes.profilePath.elementCount(), 1 + 13 + 1);
    for (int i = 0; i < 13; ++i) {
        const double x = shapes.profilePath.elementAt(1 + i).x;
        QCOMPARE(x, 30.0 + 50 * i);
        const ProfilReading r = ProfilReadout::read(QPointF(x, 300), input.profilData, 19, tag);
        QCOMPARE(r.time, float(i * interval / 60));
    }
}

// A gas change flagged at the start of the dive, at the surface, labels it clear of the depth axis's title.
void TestProfil::gasLabelAtTheSurfaceClearsTheDepthTitle()
{
    ProfilInput input;
    for (int i = 0; i < 40; ++i) {
        input.profilData.append(i < 3 ? i * 3.0 : 20.0, 'd');
        input.gazFlag.appendInteger(i == 0 ? 1 : 0, 'i');
    }
    const ProfilShapes shapes = ProfilGeometry::build(input, ProfilPreferences());
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    // Boxes in the view's upward coordinates, from each text's lower-left corner.
    const auto box = [&metrics](const ProfilText &t) {
        return QRectF(t.at.x(), t.at.y(), metrics.horizontalAdvance(t.text), metrics.height());
    };
    std::optional<QRectF> title, label;
    for (const ProfilText &t : shapes.texts)
        if (t.text == Strings::localized("Depth m", "Profil", "error !"))
            title = box(t);
    for (const ProfilMark &m : shapes.marks)
        if (m.label.text == Strings::localized("Bottom gas", "Profil", "error !"))
            label = box(m.label);
    QVERIFY(title && label);
    QVERIFY2(!title->intersects(*label), qPrintable(QStringLiteral("%1 %2").arg(title->y()).arg(label->y())));
    QVERIFY(title->bottom() <= ProfilGeometry::kViewSize.height());
}

void TestProfil::readoutFollowsThePointerInTheWindow()
{
    FreshDefaults fresh;
    PreferenceDefaults::registerDefaults();
    Plongee dive = FormFixtures::cleanDive();
    NumberArray depths;
    for (int i = 0; i < 61; ++i)
        depths.append(i == 30 ? 20.5 : 5.0, 'd');
    dive.profilProfondeur = depths;
    dive.samplingRate = 0;
    Carnet c;
    QVERIFY(c.loadDataRepresentation(PlongeeArchive::archive({dive}), Carnet::typeName()));
    c.showWindows();
    c.form().profile().displayProfilWindow();
    Profil *view = c.form().profile().profilViewWidget();
    QVERIFY(view);
    auto *readout = c.form().profile().profilWindowWidget()->findChild<QLabel *>(QStringLiteral("depthTimeField"));
    QVERIFY(readout);
    // View point (355, 368) is 262 points below the view's top edge; maxDepth 21.5.
    QTest::mouseMove(view, QPoint(355, 630 - 368));
    QTRY_COMPARE(readout->text(), QStringLiteral("Depth: 10.8 m   Time: 5.1 min"));
    // A drag that leaves the view leaves the last text in place.
    c.form().profile().profilWindowController()->mouseMoved(QPointF(-5, 40));
    QCOMPARE(readout->text(), QStringLiteral("Depth: 10.8 m   Time: 5.1 min"));
}

void TestProfil::loadingADiveFeedsTheView()
{
    FreshDefaults fresh;
    PreferenceDefaults::registerDefaults();
    Plongee dive = FormFixtures::cleanDive();
    dive.noPlongee = 42;
    dive.lieu = QStringLiteral("Marseille");
    dive.site = QString();
    NumberArray depths;
    for (int i = 0; i < 200; ++i)
        depths.append(10, 'd');
    dive.profilProfondeur = depths;
    NumberArray marks;
    for (int i = 0; i < 200; ++i)
        marks.appendInteger(i == 7 ? 2 : 0, 'i');
    dive.GAZ_Flag = marks;
    dive.PRESS_Data = NumberArray();
    dive.ppO2 = 3;
    dive.O2Bailout2 = 50;
    Carnet c;
    QVERIFY(c.loadDataRepresentation(PlongeeArchive::archive({dive}), Carnet::typeName()));
    c.showWindows();
    Profil *view = c.form().profile().profilViewWidget();
    QCOMPARE(view->profilData(), depths);
    QCOMPARE(view->input().gazFlag, marks);
    QCOMPARE(view->input().pressData, doubles({0}));   // an empty array gets its zero sample
    QCOMPARE(view->ppO2(), 3);
    QCOMPARE(view->input().bailout_2_O2, 50);
    QCOMPARE(view->fracO2(), FormFixtures::cleanDive().o2Mix);
    QCOMPARE(c.form().profile().profilWindowWidget()->windowTitle(), QStringLiteral("Profile of dive 42"));
    auto *place = c.form().profile().profilWindowWidget()->findChild<QLabel *>(QStringLiteral("profilLocationField"));
    QCOMPARE(place->text(), QStringLiteral("Marseille -  "));

    // A new sampling interval reaches the open profile with the update, not only with another dive.
    auto *sampling = c.editWindowWidget()->findChild<QComboBox *>(QStringLiteral("samplingRatePopUp"));
    QVERIFY(sampling);
    const int before = view->samplingRate();
    sampling->setCurrentIndex(sampling->findData(4) >= 0 ? sampling->findData(4) : 4);
    c.form().updateDive();
    QCOMPARE(c.carnet().at(0).samplingRate, view->samplingRate());
    QVERIFY(view->samplingRate() != before);
}

void TestProfil::windowsFitTheSmallScreen()
{
    // 1366 x 768 less a title bar, borders and a desktop panel.
    const QSize room(1366 - 8, 768 - 38 - 40);
    Carnet c;
    c.showWindows();
    for (QWidget *w : {c.form().profile().profilWindowWidget(), c.form().profile().editProfilWindowWidget()}) {
        w->show();
        QApplication::processEvents();
        QVERIFY2(w->width() <= room.width() && w->height() <= room.height(),
                 qPrintable(QStringLiteral("%1: %2 x %3").arg(w->objectName()).arg(w->width()).arg(w->height())));
    }
}

// The tests use widgets, so this main creates a QApplication. The moc file is included because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestProfil)
#include "tst_Profil.moc"
