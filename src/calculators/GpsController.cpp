/*
 * Takes positions typed in the window through one of two datum conversions and shows the result.
 * convertGPS reads degrees, minutes and seconds, runs the seven-parameter conversion and also
 * fills the coloured report. convertGPS2 reads decimal degrees, takes the direction from the popup
 * and runs the simple shift. Both read the same altitude field and write the same three result
 * fields, so these show whichever conversion ran last; the report changes only with the first.
 */
#include "calculators/GpsController.h"

#include "calculators/GpsDatum.h"
#include "calculators/GpsReport.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace {

// Labels are ordinary text: the report view's own text colour, so a dark theme keeps them readable.
std::optional<QColor> reportColour(GpsReportPiece::Colour colour)
{
    switch (colour) {
    case GpsReportPiece::Colour::Red:
        return QColor(255, 0, 0);
    case GpsReportPiece::Colour::Blue:
        return QColor(0, 0, 255);
    case GpsReportPiece::Colour::Black:
        // Black yields no colour, so the caller leaves the foreground unset and the view's own
        // colour applies.
        break;
    }
    return std::nullopt;
}

} // namespace

// The base constructor has loaded the window by the time these outlets are looked up. The pointers
// do not own the controls; the window does.
GpsController::GpsController(const QString &windowFileName, QObject *parent)
    : CalculatorWindow(windowFileName, parent),
      _longitude_in_degreeField(outlet<QLineEdit>("longitude_in_degreeField")),
      _longitude_in_minutesField(outlet<QLineEdit>("longitude_in_minutesField")),
      _longitude_in_secondsField(outlet<QLineEdit>("longitude_in_secondsField")),
      _latitude_in_degreeField(outlet<QLineEdit>("latitude_in_degreeField")),
      _latitude_in_minutesField(outlet<QLineEdit>("latitude_in_minutesField")),
      _latitude_in_secondsField(outlet<QLineEdit>("latitude_in_secondsField")),
      _longitude_inField(outlet<QLineEdit>("longitude_inField")),
      _latitude_inField(outlet<QLineEdit>("latitude_inField")),
      _altitude_inField(outlet<QLineEdit>("altitude_inField")),
      _geodesiePopUp(outlet<QComboBox>("geodesiePopUp")),
      _longitude_outField(outlet<QLineEdit>("longitude_outField")),
      _latitude_outField(outlet<QLineEdit>("latitude_outField")),
      _altitude_outField(outlet<QLineEdit>("altitude_outField")),
      _gpsDataField(outlet<QTextEdit>("gpsDataField"))
{
}

void GpsController::convertGPS()
{
    // Longitude goes before latitude here and in the calls below. All seven arguments are doubles,
    // so a swap would compile unnoticed.
    convertCoordonatesWithLng_in_degrees(doubleValue(_longitude_in_degreeField), doubleValue(_longitude_in_minutesField),
                                         doubleValue(_longitude_in_secondsField), doubleValue(_latitude_in_degreeField),
                                         doubleValue(_latitude_in_minutesField), doubleValue(_latitude_in_secondsField),
                                         doubleValue(_altitude_inField));
}

void GpsController::convertGPS2()
{
    convertLongitude(doubleValue(_longitude_inField), doubleValue(_latitude_inField), doubleValue(_altitude_inField));
}

QString GpsController::wgs84DmsText(double degrees)
{
    // The sign is printed apart from the degrees because a zero of degrees could not carry it:
    // -0.5 splits into negative, 0, 30 and 0, and gives "WGS84 -0° 30' 0.000''".
    const GpsDatum::Dms d = GpsDatum::toDms(degrees);
    return TextFormat::format(QStringLiteral("WGS84 %@%.0f° %.0f' %.3f''"),
                              {d.negative ? QStringLiteral("-") : QString(), d.degrees, d.minutes, d.seconds});
}

void GpsController::convertCoordonatesWithLng_in_degrees(double lngDegrees, double lngMinutes, double lngSeconds,
                                                         double latDegrees, double latMinutes, double latSeconds,
                                                         double altitude)
{
    const GpsDatum::HelmertSteps s =
        GpsDatum::ed50ToWgs84(lngDegrees, lngMinutes, lngSeconds, latDegrees, latMinutes, latSeconds, altitude);
    setStringValue(_longitude_outField, wgs84DmsText(s.longitude2Degrees));
    setStringValue(_latitude_outField, wgs84DmsText(s.latitude2Degrees));
    setStringValue(_altitude_outField, TextFormat::format(QStringLiteral("%.1f m"), {s.height2}));

    // The report view is optional; the result fields are already written at this point.
    if (!_gpsDataField)
        return;
    _gpsDataField->clear();
    // The cursor moves on past what it inserts, so the pieces line up in list order.
    QTextCursor cursor(_gpsDataField->document());
    for (const GpsReportPiece &piece :
         GpsReport::build(s, lngDegrees, lngMinutes, lngSeconds, latDegrees, latMinutes, latSeconds)) {
        // A new format for each piece keeps the blue of a value from running on into the next
        // label.
        QTextCharFormat format;
        if (const std::optional<QColor> colour = reportColour(piece.colour))
            format.setForeground(*colour);
        // A carriage return ends a line of the report; the text view breaks lines on paragraphs.
        QString text = piece.text;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(text, format);
    }
}

void GpsController::convertLongitude(double longitude, double latitude, double altitude)
{
    // -1 stands for a missing popup, the same value Qt returns when no item is selected.
    const int index = _geodesiePopUp ? _geodesiePopUp->currentIndex() : -1;
    // An item's own data, when set, overrides its position. Without data the position serves as
    // the tag, so the second item gives 1 and selects WGS84 to ED50.
    int tag = index;
    if (index >= 0) {
        const QVariant data = _geodesiePopUp->itemData(index);
        if (data.isValid())
            tag = data.toInt();
    }
    const GpsDatum::Direction direction = GpsDatum::directionForTag(tag, index >= 0);
    const GpsDatum::Position p = GpsDatum::shiftConvert(longitude, latitude, altitude, direction);
    // Six decimals of a degree resolve about 0.11 m along a meridian.
    setStringValue(_longitude_outField, TextFormat::format(QStringLiteral("%.6f"), {p.longitudeDegrees}));
    setStringValue(_latitude_outField, TextFormat::format(QStringLiteral("%.6f"), {p.latitudeDegrees}));
    setStringValue(_altitude_outField, TextFormat::format(QStringLiteral("Altitude : %.2f m"), {p.height}));
}
