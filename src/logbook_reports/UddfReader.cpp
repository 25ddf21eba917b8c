/*
 * Turns a UDDF document into ImportedDive records, accepting three layouts. read first collects
 * gas mixes and sites into tables keyed by id, because dives point to them through ref attributes.
 * Each dive under profiledata then goes to readCurrentDive or readOlderDive, depending on whether
 * it has informationbeforedive, and both pass their samples to readWaypoints. Only if that yields
 * no dive does read look for UDCF elements and use UdcfReader::readDive. Kelvin, pascal, cubic
 * metres and seconds become Celsius, bar, litres and minutes on the way.
 */
#include "logbook_reports/UddfReader.h"

#include "logbook_reports/ExchangeDive.h"
#include "logbook_reports/UdcfReader.h"
#include "logbook_reports/XmlDocument.h"
#include "platform/Numbers.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

using X = XmlDocument;

constexpr double kKelvin = 273.15;
constexpr double kPascalPerBar = 100000;

// Null stands for a missing element, and callers rely on that to keep defaults or try another
// source. The last of repeated elements counts.
QString lastText(const _xmlNode *parent, const char *name)
{
    const _xmlNode *n = X::lastChild(parent, name);
    return n ? X::text(n).trimmed() : QString();
}

// 283.15 gives 10. Null passes through, so a missing temperature is not mistaken for a real one.
QString celsius(const QString &kelvin)
{
    if (kelvin.isNull())
        return kelvin;
    return QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(kelvin) - kKelvin)));
}

// onlyMix stays null when the file defines no mix or several, so the last resort in
// readCurrentDive applies only when there is no choice to make.
struct Gases {
    QHash<QString, ImportedDive::Mix> mixes;   // by id
    QString onlyMix;                           // the id when the file defines exactly one
};

Gases readGases(const _xmlNode *root)
{
    Gases g;
    for (const _xmlNode *defs : X::children(root, "gasdefinitions")) {
        for (const _xmlNode *mix : X::children(defs, "mix")) {
            auto percent = [&](const char *name) {
                // Same rule as in the UDCF reader: 0.21 becomes 21, while 21 is already a
                // percentage.
                const double v = Numbers::doubleValue(lastText(mix, name));
                return v > 1 ? v : v * 100;
            };
            // A repeated id replaces the earlier mix, so the size test below counts distinct ids.
            g.mixes.insert(X::attribute(mix, "id"), ImportedDive::Mix{percent("o2"), percent("he")});
        }
    }
    if (g.mixes.size() == 1)
        g.onlyMix = g.mixes.constBegin().key();
    return g;
}

// Maps each site's id to its name, for the link elements of the dives to look up.
QHash<QString, QString> readSites(const _xmlNode *root)
{
    QHash<QString, QString> sites;
    for (const _xmlNode *divesite : X::children(root, "divesite"))
        for (const _xmlNode *site : X::children(divesite, "site"))
            sites.insert(X::attribute(site, "id"), lastText(site, "name"));
    return sites;
}

// "2014-04-02T10:00:00", seconds, fractions and a zone optional: the wall-clock date and time as written.
void readDateTime(const QString &text, ImportedDive &d)
{
    // Anchored only at the start, so whatever follows the minutes is ignored:
    // "2014-04-02T10:00:00+02:00" reads as 10:00, with no shift for the zone. Static, so the
    // pattern is built once.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(-?\\d{4,})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?"));
    // Text that doesn't match leaves the record's date and time untouched.
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return;
    d.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A date without a time of day becomes midnight. Seconds are matched but not stored.
    d.time = m.hasCaptured(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt()) : QTime(0, 0);
}

// The waypoints of a samples element: depth from each one's own depth child (older files without one give
// it as the waypoint's text), the dive time the samples span and the interval between them.
void readWaypoints(const _xmlNode *samples, ImportedDive &d, QString *firstSwitch, double *lowestKelvin)
{
    double firstTime = 0, lastTime = 0;
    qsizetype timed = 0;
    // Every waypoint adds one depth and one alarm mask, even without alarms, which keeps the two
    // lists aligned by index.
    for (const _xmlNode *wp : X::children(samples, "waypoint")) {
        const _xmlNode *depth = X::lastChild(wp, "depth");
        d.depths.push_back(Numbers::floatValue(depth ? X::text(depth) : X::text(wp)));
        quint8 mask = 0;
        for (const _xmlNode *alarm : X::children(wp, "alarm")) {
            const QString a = X::text(alarm).trimmed().toLower();
            if (a == u"deco")
                mask |= ImportedDive::Deco;
            else if (a == u"ascent")
                mask |= ImportedDive::Ascent;
            else if (a == u"surface")
                mask |= ImportedDive::Surface;
            else if (a == u"error")
                mask |= ImportedDive::Ceiling;
        }
        d.alarms.push_back(mask);
        const QString time = lastText(wp, "divetime");
        // Waypoints without a divetime still count as samples, but are left out of the timing
        // below.
        if (!time.isNull()) {
            const double t = Numbers::doubleValue(time);
            if (timed == 0)
                firstTime = t;
            lastTime = t;
            ++timed;
        }
        // Only the first switchmix is kept: once the caller's string is set, later switches are
        // skipped. Callers that don't want it pass null.
        if (firstSwitch && firstSwitch->isNull())
            if (const _xmlNode *sw = X::firstChild(wp, "switchmix"))
                *firstSwitch = X::attribute(sw, "ref");
        if (lowestKelvin) {
            const QString t = lastText(wp, "temperature");
            if (!t.isNull())
                *lowestKelvin = std::min(*lowestKelvin, Numbers::doubleValue(t));
        }
    }
    // Whole minutes, rounded down: a last time of 3599 seconds gives 59.
    if (timed >= 1)
        d.diveTimeMinutes = Numbers::saturated<qint32>(std::trunc(lastTime / 60));
    // The average interval between timed waypoints: times of 0, 20 and 40 give 40 / 2 = 20
    // seconds. Fewer than two would divide by zero.
    if (timed >= 2)
        d.samplingRate = ExchangeDive::nearestSamplingIndex((lastTime - firstTime) / double(timed - 1));
}

ImportedDive readCurrentDive(const _xmlNode *dive, const Gases &gases, const QHash<QString, QString> &sites)
{
    ImportedDive d;
    const _xmlNode *before = X::lastChild(dive, "informationbeforedive");
    const _xmlNode *after = X::lastChild(dive, "informationafterdive");
    readDateTime(lastText(before, "datetime"), d);
    d.airTemperature = celsius(lastText(before, "airtemperature"));
    // A link may refer to something other than a site, so the search goes on until a ref is found
    // in the table.
    for (const _xmlNode *link : X::children(before, "link")) {
        const auto site = sites.constFind(X::attribute(link, "ref"));
        if (site != sites.constEnd()) {
            d.place = *site;
            break;
        }
    }
    const QString altitude = lastText(before, "altitude");
    if (!altitude.isNull())
        d.altitude = QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(altitude))));
    // The flag depends only on the presence of an infinity child; a finite interval is not stored.
    if (const _xmlNode *interval = X::lastChild(before, "surfaceintervalbeforedive"))
        d.surfaceIntervalInfinity = X::firstChild(interval, "infinity") != nullptr;

    QString switchedTo;
    // Infinity means that no temperature has been seen; the isfinite test below depends on it.
    double lowest = std::numeric_limits<double>::infinity();
    // Must run before the informationafterdive values are read, because a stated duration is meant
    // to replace the one derived from the waypoints.
    readWaypoints(X::lastChild(dive, "samples"), d, &switchedTo, &lowest);

    const QString greatest = lastText(after, "greatestdepth");
    if (!greatest.isNull())
        d.depth = greatest;
    const QString duration = lastText(after, "diveduration");
    if (!duration.isNull())
        d.diveTimeMinutes = Numbers::saturated<qint32>(std::trunc(Numbers::doubleValue(duration) / 60));
    const QString lowestText = lastText(after, "lowesttemperature");
    // The stated lowest temperature wins over the minimum found in the waypoints.
    if (!lowestText.isNull())
        d.waterTemperature = celsius(lowestText);
    else if (std::isfinite(lowest))
        d.waterTemperature = celsius(QString::number(lowest, 'g', 17));
    // Each para becomes one line of the notes. Without any para the field keeps its default.
    if (const _xmlNode *notes = X::lastChild(after, "notes")) {
        QStringList paras;
        for (const _xmlNode *para : X::children(notes, "para"))
            paras.append(X::text(para));
        if (!paras.isEmpty())
            d.notes = paras.join(QLatin1Char('\n'));
    }

    // The gas: the first one the profile switches to, else the first tank's, else the only one defined.
    const QList<const _xmlNode *> tanks = X::children(dive, "tankdata");
    QString mixId = switchedTo;
    // A switch to an undefined mix counts as no switch. The tank search then starts from an empty
    // id, and its isEmpty test keeps the first link that names a known mix.
    if (!gases.mixes.contains(mixId)) {
        mixId.clear();
        for (const _xmlNode *tank : tanks)
            for (const _xmlNode *link : X::children(tank, "link"))
                if (mixId.isEmpty() && gases.mixes.contains(X::attribute(link, "ref")))
                    mixId = X::attribute(link, "ref");
    }
    if (mixId.isEmpty())
        mixId = gases.onlyMix;
    // If no step found a defined mix, d.mix keeps its default.
    if (gases.mixes.contains(mixId))
        d.mix = gases.mixes.value(mixId);

    // Volume and pressures should come from the tank that holds the chosen gas. The !tank test
    // keeps the first match although the loops run on; if no tank links to the mix, the first one
    // is used.
    const _xmlNode *tank = nullptr;
    for (const _xmlNode *t : tanks)
        for (const _xmlNode *link : X::children(t, "link"))
            if (!tank && X::attribute(link, "ref") == mixId)
                tank = t;
    if (!tank && !tanks.isEmpty())
        tank = tanks.constFirst();
    if (tank) {
        const QString volume = lastText(tank, "tankvolume");
        // 0.012 cubic metres gives 12 litres.
        if (!volume.isNull())   // cubic metres
            d.tankVolume = QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(volume) * 1000)));
        // 20000000 pascal gives 200 bar; a missing pressure stays null.
        auto bar = [](const QString &pascal) {
            return pascal.isNull() ? pascal
                                   : QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(pascal) / kPascalPerBar)));
        };
        d.pressureStart = bar(lastText(tank, "tankpressurebegin"));
        d.pressureEnd = bar(lastText(tank, "tankpressureend"));
    }
    return d;
}

// The older layout: date and time blocks, temperatures and the greatest depth directly under the dive.
ImportedDive readOlderDive(const _xmlNode *dive)
{
    // Gas and tank fields keep their defaults in this layout, since nothing here reads them.
    ImportedDive d;
    const _xmlNode *time = X::lastChild(dive, "time");
    if (const _xmlNode *date = X::lastChild(dive, "date"))
        d.date = QDate(Numbers::intValue(lastText(date, "year")), Numbers::intValue(lastText(date, "month")),
                       Numbers::intValue(lastText(date, "day")));
    if (time)
        d.time = QTime(Numbers::intValue(lastText(time, "hour")), Numbers::intValue(lastText(time, "minute")));
    d.airTemperature = celsius(lastText(dive, "airtemperature"));
    d.waterTemperature = celsius(lastText(dive, "lowesttemperature"));
    const QString greatest = lastText(dive, "greatestdepth");
    if (!greatest.isNull())
        d.depth = greatest;
    if (const _xmlNode *notes = X::lastChild(dive, "notes")) {
        // A text child is preferred; para is tried only without one, and then just the last para
        // is used.
        const _xmlNode *text = X::lastChild(notes, "text");
        if (!text)
            text = X::lastChild(notes, "para");
        if (text)
            d.notes = X::text(text);
    }
    // The null pointers switch off the search for gas switches and temperatures. Dive time and
    // sampling rate come from the waypoints alone here.
    readWaypoints(X::lastChild(dive, "samples"), d, nullptr, nullptr);
    return d;
}

} // namespace

namespace UddfReader {

ImportResult read(QByteArrayView bytes)
{
    ImportResult result;
    const XmlDocument doc = XmlDocument::parse(bytes);
    if (doc.error()) {
        result.error = UdcfReader::importErrorOf(doc.error());
        return result;
    }
    const _xmlNode *root = doc.root();
    // Both tables are built before any dive is read, so it doesn't matter where the definitions
    // stand in the file.
    const Gases gases = readGases(root);
    const QHash<QString, QString> sites = readSites(root);
    for (const _xmlNode *profiledata : X::children(root, "profiledata"))
        for (const _xmlNode *group : X::children(profiledata, "repetitiongroup"))
            for (const _xmlNode *dive : X::children(group, "dive"))
                result.dives.append(X::firstChild(dive, "informationbeforedive") ? readCurrentDive(dive, gases, sites)
                                                                                 : readOlderDive(dive));
    // Reached only when profiledata gave nothing, so the two layouts are never mixed in one
    // result. Units are decided as in UdcfReader::read.
    if (result.dives.isEmpty()) {
        const bool imperial = lastText(root, "UNITS").compare(QLatin1String("imperial"), Qt::CaseInsensitive) == 0;
        for (const _xmlNode *dive : X::children(X::lastChild(root, "REPGROUP"), "DIVE"))
            result.dives.append(UdcfReader::readDive(dive, imperial));
    }
    // Tested after both attempts, so NoDive means that neither layout held a dive.
    if (result.dives.isEmpty())
        result.error = {ImportError::Kind::NoDive, X::line(root), QStringLiteral("no profiledata with dives")};
    return result;
}

} // namespace UddfReader
