#pragma once
// The GPS datum converter: the precise ED50 to WGS84 conversion with its report, and the simple
// one in decimal degrees in either direction. Both write the same three result fields.

#include "calculators/CalculatorWindow.h"

class QComboBox;
class QLineEdit;
class QTextEdit;

class GpsController : public CalculatorWindow {
    Q_OBJECT
public:
    explicit GpsController(const QString &windowFileName, QObject *parent = nullptr);

    void convertCoordonatesWithLng_in_degrees(double lngDegrees, double lngMinutes, double lngSeconds,
                                              double latDegrees, double latMinutes, double latSeconds,
                                              double altitude);
    void convertLongitude(double longitude, double latitude, double altitude);

    // "WGS84 -4° 29' 13.203''": sign and magnitude, so that a reader never takes the floor for the angle.
    static QString wgs84DmsText(double degrees);

public slots:
    void convertGPS();
    void convertGPS2();

private:
    QLineEdit *_longitude_in_degreeField;
    QLineEdit *_longitude_in_minutesField;
    QLineEdit *_longitude_in_secondsField;
    QLineEdit *_latitude_in_degreeField;
    QLineEdit *_latitude_in_minutesField;
    QLineEdit *_latitude_in_secondsField;
    QLineEdit *_longitude_inField;
    QLineEdit *_latitude_inField;
    QLineEdit *_altitude_inField;
    QComboBox *_geodesiePopUp;
    QLineEdit *_longitude_outField;
    QLineEdit *_latitude_outField;
    QLineEdit *_altitude_outField;
    QTextEdit *_gpsDataField;
};
