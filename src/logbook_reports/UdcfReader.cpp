/*
 * Turns a UDCF document into ImportedDive records. read parses the bytes, settles the unit system
 * once from the root's UNITS and passes each DIVE of the last REPGROUP to readDive. Imperial
 * depths, altitudes, temperatures and pressures are converted while reading. UddfReader borrows
 * readDive and importErrorOf.
 */
#include "logbook_reports/UdcfReader.h"

#include "logbook_reports/ExchangeDive.h"
#include "logbook_reports/XmlDocument.h"
#include "platform/Numbers.h"

#include <cmath>

namespace {

using X = XmlDocument;

constexpr double kMetresPerFoot = 0.3048;
constexpr double kBarPerPsi = 0.0689475729;
constexpr double kPascalPerBar = 100000;

// Gives a null string when the element is missing; callers test isNull to leave a field at its
// default. Of repeated elements the last one counts.
QString lastText(const _xmlNode *parent, const char *name)
{
    const _xmlNode *n = X::lastChild(parent, name);
    return n ? X::text(n).trimmed() : QString();
}

int lastInt(const _xmlNode *parent, const char *name) { return Numbers::intValue(lastText(parent, name)); }

QString wholeText(double v) { return QString::number(Numbers::saturated<qint32>(std::round(v))); }

// A pressure above 1000 cannot be bar: the file gives pascal. Imperial files give psi, up to a few
// thousand; a hundred thousand and more is pascal there too.
QString pressureText(const QString &text, bool imperial)
{
    if (text.isNull())
        return text;
    const double v = Numbers::doubleValue(text);
    // Metric 20000000 becomes 200 and a metric 200 is returned as written; an imperial 3000 is psi
    // and becomes 206.8, stored as 207.
    if (v > (imperial ? 100000 : 1000))
        return wholeText(v / kPascalPerBar);
    if (imperial)
        return wholeText(v * kBarPerPsi);
    return text;
}

} // namespace

namespace UdcfReader {

ImportedDive readDive(const _xmlNode *dive, bool imperial)
{
    ImportedDive d;
    d.place = lastText(dive, "PLACE");
    // QDate and QTime turn invalid on parts out of range, such as month 13; they don't roll over.
    if (const _xmlNode *date = X::lastChild(dive, "DATE"))
        d.date = QDate(lastInt(date, "YEAR"), lastInt(date, "MONTH"), lastInt(date, "DAY"));
    if (const _xmlNode *time = X::lastChild(dive, "TIME"))
        d.time = QTime(lastInt(time, "HOUR"), lastInt(time, "MINUTE"));

    const QString temperature = lastText(dive, "TEMPERATURE");
    // 50 °F gives (50 - 32) * 5 / 9 = 10. Metric text is kept as written, so its decimals survive,
    // while converted values are whole numbers.
    if (!temperature.isNull())
        d.waterTemperature = imperial ? wholeText((Numbers::doubleValue(temperature) - 32) * 5 / 9) : temperature;
    const QString altitude = lastText(dive, "ALTITUDE");
    if (!altitude.isNull())
        d.altitude = imperial ? wholeText(Numbers::doubleValue(altitude) * kMetresPerFoot) : altitude;
    d.surfaceIntervalInfinity = lastText(dive, "SURFACEINTERVAL") == QLatin1String("infinity");

    // Declared outside the samples block because the dive time below needs it; 0 disables that
    // calculation.
    double delta = 0;
    if (const _xmlNode *samples = X::firstChild(dive, "SAMPLES")) {
        const QString deltaText = lastText(samples, "DELTA");
        delta = Numbers::doubleValue(deltaText);
        if (!deltaText.isNull())
            d.samplingRate = ExchangeDive::samplingIndexOf(delta);
        float deepest = 0;
        // Document order matters here: an ALARM belongs to the D before it. depths and alarms grow
        // together, so one index serves both, and an ALARM ahead of the first D is dropped.
        for (const _xmlNode *n : X::elements(samples)) {
            if (X::isNamed(n, "D")) {
                double metres = Numbers::doubleValue(X::text(n));
                if (imperial)
                    metres *= kMetresPerFoot;
                d.depths.push_back(float(metres));
                d.alarms.push_back(0);
                deepest = std::max(deepest, float(metres));
            } else if (X::isNamed(n, "ALARM") && !d.alarms.empty()) {
                const QString alarm = X::text(n).trimmed().toLower();
                // A reference to the latest sample's mask, so several alarms after one depth
                // combine. Unknown words set nothing.
                quint8 &mask = d.alarms.back();
                if (alarm == u"deco")
                    mask |= ImportedDive::Deco;
                else if (alarm == u"ascent")
                    mask |= ImportedDive::Ascent;
                else if (alarm == u"surface")
                    mask |= ImportedDive::Surface;
                else if (alarm == u"error")
                    mask |= ImportedDive::Ceiling;
            }
        }
        if (!d.depths.empty())
            d.depth = QString::number(Numbers::saturated<qint32>(deepest));
    }
    // The dive time is the file's own; without one, the time the samples span.
    const QString diveTime = lastText(dive, "DIVETIME");
    // n samples span n - 1 intervals: 181 samples 20 seconds apart give 180 * 20 / 60 = 60
    // minutes.
    if (!diveTime.isNull())
        d.diveTimeMinutes = Numbers::intValue(diveTime);
    else if (d.depths.size() >= 2 && delta > 0)
        d.diveTimeMinutes = Numbers::saturated<qint32>(std::round(double(d.depths.size() - 1) * delta / 60));

    // Only the first MIX and its first TANK are read, as the record holds one gas and one tank.
    if (const _xmlNode *mix = X::firstChild(X::firstChild(dive, "GASES"), "MIX")) {
        // A share above 1 is already a percentage.
        auto percent = [&](const char *name) {
            // 0.32 becomes 32 and 32 stays 32; exactly 1 counts as a share and gives 100, a pure
            // gas.
            const double v = Numbers::doubleValue(lastText(mix, name));
            return v > 1 ? v : v * 100;
        };
        d.mix = ImportedDive::Mix{percent("O2"), percent("HE")};
        if (const _xmlNode *tank = X::firstChild(mix, "TANK")) {
            d.tankVolume = lastText(tank, "TANKVOLUME");
            d.pressureStart = pressureText(lastText(tank, "PSTART"), imperial);
            d.pressureEnd = pressureText(lastText(tank, "PEND"), imperial);
        }
    }
    return d;
}

ImportError importErrorOf(const XmlError &error)
{
    // There is no default label, so a compiler can warn when a new kind is not handled. None is
    // listed only for that completeness.
    switch (error.kind) {
    case XmlError::Kind::DocumentType:
        return {ImportError::Kind::DocumentType, error.line, error.reason};
    case XmlError::Kind::Empty:
    case XmlError::Kind::TooLarge:
        return {ImportError::Kind::Unreadable, error.line, error.reason};
    case XmlError::Kind::NotWellFormed:
    case XmlError::Kind::None:
        break;
    }
    return {ImportError::Kind::NotWellFormed, error.line, error.reason};
}

ImportResult read(QByteArrayView bytes)
{
    ImportResult result;
    const XmlDocument doc = XmlDocument::parse(bytes);
    if (doc.error()) {
        result.error = importErrorOf(doc.error());
        return result;
    }
    const _xmlNode *root = doc.root();
    // Any other UNITS value, or none, means metric.
    const bool imperial = lastText(root, "UNITS").compare(QLatin1String("imperial"), Qt::CaseInsensitive) == 0;
    const QList<const _xmlNode *> dives = X::children(X::lastChild(root, "REPGROUP"), "DIVE");
    for (const _xmlNode *dive : dives)
        result.dives.append(readDive(dive, imperial));
    // A well-formed file without dives is reported as an error, so callers can tell it from a
    // successful import.
    if (result.dives.isEmpty())
        result.error = {ImportError::Kind::NoDive, X::line(root), QStringLiteral("no REPGROUP with DIVE elements")};
    return result;
}

} // namespace UdcfReader
