// The GPS datum converter driven as a user would: both conversions, the report and the popup.
#include "calculators/GpsController.h"
#include "support/CalculatorTestSupport.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace CalculatorTestSupport;

// Tests that use a window build their own GpsController, so no typed field or report carries over
// between rows. The dmsText rows need no window, since they call the formatting function directly.
class TestGpsController : public QObject {
    Q_OBJECT
private slots:
    void precise_data();
    void precise();
    void report();
    void reportLabelsFollowTheTheme_data();
    void reportLabelsFollowTheTheme();
    void reportLastDigits_data();
    void reportLastDigits();
    void simple_data();
    void simple();
    void dmsText_data();
    void dmsText();
};

// Positions are typed as degrees, minutes and seconds in ED50, and the expected texts are the
// WGS84 results. Seconds are shown to three decimals and the altitude to one: the 57.0 m of Paris
// is the 56.96 m that report() finds for the same place.
void TestGpsController::precise_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("altitude");
    QTest::newRow("Paris") << QStringList{"longitude_in_degreeField=2", "longitude_in_minutesField=20",
                                          "longitude_in_secondsField=0", "latitude_in_degreeField=48",
                                          "latitude_in_minutesField=50", "latitude_in_secondsField=0",
                                          "altitude_inField=0"}
                           << "WGS84 2° 19' 56.494''" << "WGS84 48° 49' 56.647''" << "57.0 m";
    // West and south: sign and magnitude, never the floor of a negative angle.
    QTest::newRow("Rio") << QStringList{"longitude_in_degreeField=-43", "longitude_in_minutesField=-12",
                                        "longitude_in_secondsField=-34", "latitude_in_degreeField=-22",
                                        "latitude_in_minutesField=-54", "latitude_in_secondsField=-30",
                                        "altitude_inField=5"}
                         << "WGS84 -43° 12' 37.987''" << "WGS84 -22° 54' 31.353''" << "306.0 m";
    // Less than one degree west, so the degrees are zero and the sign must survive on "-0". An
    // integer zero could not hold it, and the result would land east of Greenwich.
    QTest::newRow("just west of Greenwich") << QStringList{"longitude_in_degreeField=-0", "longitude_in_minutesField=-30",
                                                           "longitude_in_secondsField=-15.5", "latitude_in_degreeField=51",
                                                           "latitude_in_minutesField=28", "latitude_in_secondsField=38",
                                                           "altitude_inField=45"}
                                            << "WGS84 -0° 30' 19.471''" << "WGS84 51° 28' 34.820''" << "100.6 m";
    // Typed as the window shows a west longitude: the sign on the degrees alone.
    QTest::newRow("west, sign on the degrees only") << QStringList{"longitude_in_degreeField=-4", "longitude_in_minutesField=29",
                                                                   "longitude_in_secondsField=13.2", "latitude_in_degreeField=48",
                                                                   "latitude_in_minutesField=23", "latitude_in_secondsField=24.5",
                                                                   "altitude_inField=57"}
                                                    << "WGS84 -4° 29' 17.172''" << "WGS84 48° 23' 20.846''" << "122.9 m";
    // Here the "-0" is the sole sign of the whole angle: 30' and 15.5'' add up to 0.504306
    // degrees, which must be taken as negative. The results equal those of the row where each part
    // carries the sign.
    QTest::newRow("-0 degrees, unsigned minutes") << QStringList{"longitude_in_degreeField=-0", "longitude_in_minutesField=30",
                                                                 "longitude_in_secondsField=15.5", "latitude_in_degreeField=51",
                                                                 "latitude_in_minutesField=28", "latitude_in_secondsField=38",
                                                                 "altitude_inField=45"}
                                                  << "WGS84 -0° 30' 19.471''" << "WGS84 51° 28' 34.820''" << "100.6 m";
    // The same place as "west, sign on the degrees only", with commas for points and the sign on
    // each part. Equal results show that neither way of typing changes the position.
    QTest::newRow("decimal commas") << QStringList{"longitude_in_degreeField=-4", "longitude_in_minutesField=-29",
                                                   "longitude_in_secondsField=-13,2", "latitude_in_degreeField=48",
                                                   "latitude_in_minutesField=23", "latitude_in_secondsField=24,5",
                                                   "altitude_inField=57"}
                                    << "WGS84 -4° 29' 17.172''" << "WGS84 48° 23' 20.846''" << "122.9 m";
}

void TestGpsController::precise()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, altitude);
    // Nothing is converted while typing in these tests; the results are read after the button is
    // pressed.
    GpsController controller("Gps");
    typeInto(controller.window(), inputs);
    QVERIFY(press(controller.window(), "convertGPS"));
    QCOMPARE(text(controller.window(), "longitude_outField"), longitude);
    QCOMPARE(text(controller.window(), "latitude_outField"), latitude);
    QCOMPARE(text(controller.window(), "altitude_outField"), altitude);
}

// The first conversion replaces the whole report; the second never touches it.
void TestGpsController::report()
{
    GpsController controller("Gps");
    QWidget *w = controller.window();
    auto *report = w->findChild<QTextEdit *>("gpsDataField");
    typeInto(w, {"longitude_in_degreeField=2", "longitude_in_minutesField=20", "latitude_in_degreeField=48",
                 "latitude_in_minutesField=50", "altitude_inField=0"});
    QVERIFY(press(w, "convertGPS"));
    // Pressed twice on purpose: a report that was added to instead of replaced would have more
    // than the 36 lines expected below.
    QVERIFY(press(w, "convertGPS"));
    const QString first = report->toPlainText();
    const QStringList lines = first.split('\n');
    QCOMPARE(lines.size(), 36);
    QCOMPARE(lines[0], QStringLiteral("----- ED50 -----"));
    QCOMPARE(lines[1], QStringLiteral("  latitude : 48 ° 50 ' 0.000 ''"));
    QCOMPARE(lines[3], QStringLiteral("  altitude : 0.00 m"));
    QCOMPARE(lines[5], QStringLiteral("  lat (deg.) : 48.8333333333"));
    QCOMPARE(lines[21], QStringLiteral("----- WGS84 -----"));
    // Just the leading digits are compared; the remaining decimals are left open.
    QVERIFY(lines[22].startsWith(QStringLiteral("  x : 4203036.19204")));
    QCOMPARE(lines[32], QStringLiteral("  altitude : 56.96 m"));
    QCOMPARE(lines[34], QStringLiteral("  lat (deg.) : 48.8324019805"));
    // The same longitude as the Paris row of precise_data(): 0.3323594237 x 60 gives 19' and
    // 0.94157 x 60 gives 56.494''.
    QCOMPARE(lines[35], QStringLiteral("  lng (deg.) : 2.3323594237"));

    // Headings red, values blue; labels are ordinary text, drawn in the view's own text colour.
    const QTextBlock block = report->document()->findBlockByNumber(1);
    // Collects one colour per run of equal formatting in the latitude line. A run with no colour
    // of its own is recorded as an invalid QColor, which differs from an explicit black.
    QList<QColor> colours;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        colours << (format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor());
    }
    // Two runs: the label without a colour, then the value in blue. A label with a fixed colour,
    // even black, would fail here and would not follow the theme.
    QCOMPARE(colours, (QList<QColor>{QColor(), QColor(0, 0, 255)}));
    QCOMPARE(report->document()->firstBlock().begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));

    // Typed values and a press of the other button go through the second conversion; the text must
    // still equal the copy taken before.
    typeInto(w, {"longitude_inField=2.333333", "latitude_inField=48.833333"});
    QVERIFY(press(w, "convertGPS2"));
    QCOMPARE(report->toPlainText(), first);
}

// The labels of the report are readable under a dark theme and black under a light one.
void TestGpsController::reportLabelsFollowTheTheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark theme") << true;
    QTest::newRow("light theme") << false;
}

void TestGpsController::reportLabelsFollowTheTheme()
{
    QFETCH(bool, dark);
    GpsController controller("Gps");
    QWidget *w = controller.window();
    auto *report = w->findChild<QTextEdit *>("gpsDataField");
    // The palette is set on the report view alone and before the conversion, so the labels are
    // drawn in colours the test knows.
    QPalette palette = report->palette();
    palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(Qt::white));
    palette.setColor(QPalette::Text, dark ? QColor(230, 230, 230) : QColor(Qt::black));
    report->setPalette(palette);
    controller.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    typeInto(w, {"longitude_in_degreeField=2", "latitude_in_degreeField=48"});
    QVERIFY(press(w, "convertGPS"));
    // Scrolls to the top before cursorRect() is asked, because that rectangle is in viewport
    // coordinates and moves with scrolling. The grabbed image uses the same coordinates.
    report->verticalScrollBar()->setValue(0);

    // The second line starts with the label "  latitude : ": look at its first 40 pixels only.
    const QRect line = report->cursorRect(QTextCursor(report->document()->findBlockByNumber(1)));
    const QImage shot = report->viewport()->grab().toImage();
    // Starting values at the wrong ends: if no pixel were scanned, hi would stay 0 and lo 255, and
    // either theme would fail instead of passing by accident.
    int lo = 255, hi = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left() + 1; x < line.left() + 40 && x < shot.width(); ++x) {
            const int l = QColor(shot.pixel(x, y)).lightness();
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    // On the dark base of lightness 30, black labels would leave hi near 30, while text of 230
    // passes 150. On white, dark text must bring lo below 60. Both limits leave room for
    // antialiased strokes that do not reach the full text colour.
    if (dark)
        QVERIFY2(hi > 150, qPrintable(QString::number(hi)));
    else
        QVERIFY2(lo < 60, qPrintable(QString::number(lo)));
}

// Ten decimals show the last bit of the radii, so the squares must be taken before they are scaled.
void TestGpsController::reportLastDigits_data()
{
    QTest::addColumn<QString>("latitudeDegrees");
    QTest::addColumn<QString>("latitudeMinutes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    // The line numbers count from 0 in the whole report: 16 and 17 fall in the ED50 block, 30 in
    // the WGS84 block.
    QTest::newRow("ED50 radius at 40 42'") << "40" << "42" << 16 << "  n : 6387524.5317295268";
    QTest::newRow("ED50 x at 40 42'") << "40" << "42" << 17 << "  x : 4838586.5646294840";
    QTest::newRow("WGS84 radius at 33 50'") << "33" << "50" << 30 << "  n : 6384765.0907273730";
}

void TestGpsController::reportLastDigits()
{
    QFETCH(QString, latitudeDegrees);
    QFETCH(QString, latitudeMinutes);
    QFETCH(int, line);
    QFETCH(QString, expected);
    GpsController controller("Gps");
    QWidget *w = controller.window();
    typeInto(w, {"longitude_in_degreeField=2", "longitude_in_minutesField=20", "latitude_in_degreeField=" + latitudeDegrees,
                 "latitude_in_minutesField=" + latitudeMinutes, "altitude_inField=0"});
    QVERIFY(press(w, "convertGPS"));
    // value() gives an empty string when the report is too short, so a missing line fails the
    // comparison and does not read past the end of the list.
    QCOMPARE(w->findChild<QTextEdit *>("gpsDataField")->toPlainText().split('\n').value(line), expected);
}

void TestGpsController::simple_data()
{
    QTest::addColumn<int>("popupIndex");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("altitude");
    QTest::newRow("ED50 to WGS84") << 0 << "2.332048" << "48.832418" << "Altitude : 48.36 m";
    QTest::newRow("WGS84 to ED50") << 1 << "2.334618" << "48.834248" << "Altitude : -48.36 m";
    // An index of -1 clears the combo box's selection. The conversion must still choose a
    // direction, and the expected values equal those of index 0.
    QTest::newRow("no item selected: the first direction") << -1 << "2.332048" << "48.832418" << "Altitude : 48.36 m";
}

void TestGpsController::simple()
{
    QFETCH(int, popupIndex);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, altitude);
    GpsController controller("Gps");
    QWidget *w = controller.window();
    // Set before the button is pressed, so the conversion sees the direction under test.
    w->findChild<QComboBox *>("geodesiePopUp")->setCurrentIndex(popupIndex);
    typeInto(w, {"longitude_inField=2.333333", "latitude_inField=48.833333", "altitude_inField=0"});
    QVERIFY(press(w, "convertGPS2"));
    QCOMPARE(text(w, "longitude_outField"), longitude);
    QCOMPARE(text(w, "latitude_outField"), latitude);
    QCOMPARE(text(w, "altitude_outField"), altitude);
}

void TestGpsController::dmsText_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("expected");
    QTest::newRow("positive") << 2.332359423727 << "WGS84 2° 19' 56.494''";
    // The magnitude is split and the sign put in front: 0.4870008333 x 60 gives 29' and 0.22005 x
    // 60 gives 13.203''. Rounding the negative angle down would start from -5 degrees.
    QTest::newRow("negative: sign and magnitude") << -4.4870008333 << "WGS84 -4° 29' 13.203''";
    // The whole degrees are zero, so the minus sign has to come from the angle itself.
    QTest::newRow("between -1 and 0") << -0.5 << "WGS84 -0° 30' 0.000''";
    // The subtracted part is 0.0001 arc seconds, so the angle is 10° 29' 59.9999''. At three
    // decimals that rounds to 60.000 seconds, which must become one more minute and not be printed
    // as 60.
    QTest::newRow("seconds carry into the minutes") << 10.5 - 0.1 / 3600 / 1000 << "WGS84 10° 30' 0.000''";
    // The carry runs through both steps: 10° 59' 59.9999'' rounds up to 60 seconds, then to 60
    // minutes, then to 11 degrees, with the sign kept.
    QTest::newRow("minutes carry into the degrees") << -(11 - 0.1 / 3600 / 1000) << "WGS84 -11° 0' 0.000''";
}

void TestGpsController::dmsText()
{
    QFETCH(double, degrees);
    QFETCH(QString, expected);
    QCOMPARE(GpsController::wgs84DmsText(degrees), expected);
}

QTEST_MAIN(TestGpsController)
#include "tst_GpsController.moc"
