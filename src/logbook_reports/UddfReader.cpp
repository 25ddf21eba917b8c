#include "logbook_reports/UddfReader.h"

#include "logbook_reports/ExchangeDive.h"
#include "logbook_reports/UdcfReader.h"
#include "logbook_reports/XmlDocument.h"
#include "platform/Numbers.h"

#include <libxml/tree.h>

#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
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

void readGases(const _xmlNode *defs, Gases &g)
{
    for (const _xmlNode *mix : X::children(defs, "mix")) {
        auto percent = [&](const char *name) {
            const double v = Numbers::doubleValue(lastText(mix, name));
            return v > 1 ? v : v * 100;
        };
        g.mixes.insert(X::attribute(mix, "id"), ImportedDive::Mix{percent("o2"), percent("he")});
    }
    g.onlyMix = g.mixes.size() == 1 ? g.mixes.constBegin().key() : QString();
}

struct Site {
    QString place, name;
};

void readSites(const _xmlNode *divesite, QHash<QString, Site> &sites)
{
    for (const _xmlNode *site : X::children(divesite, "site"))
        sites.insert(X::attribute(site, "id"),
                     Site{lastText(X::lastChild(site, "geography"), "location"), lastText(site, "name")});
}

// A buddy's name as the file spells it: first, middle and last names.
void readBuddies(const _xmlNode *diver, QHash<QString, QString> &buddies)
{
    for (const _xmlNode *buddy : X::children(diver, "buddy")) {
        const _xmlNode *personal = X::lastChild(buddy, "personal");
        QStringList parts;
        for (const char *name : {"firstname", "middlename", "lastname"}) {
            const QString part = lastText(personal, name);
            if (!part.isEmpty())
                parts.append(part);
        }
        buddies.insert(X::attribute(buddy, "id"), parts.join(QLatin1Char(' ')));
    }
}

// The logbook's own marks in a dive: processing instructions "lumare" whose content names them.
QString lumareMark(const _xmlNode *parent, const char *what)
{
    if (!parent)
        return {};
    const QByteArray prefix(what);
    for (const _xmlNode *n = parent->children; n; n = n->next) {
        if (n->type != XML_PI_NODE || !n->name || qstrcmp(reinterpret_cast<const char *>(n->name), "lumare") != 0)
            continue;
        const QByteArray content = QByteArray(reinterpret_cast<const char *>(n->content ? n->content : BAD_CAST "")).trimmed();
        if (content == prefix)
            return QStringLiteral("");
        if (content.startsWith(prefix + '=')) {
            QByteArray value = content.mid(prefix.size() + 1);
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return QString::fromUtf8(value);
        }
    }
    return {};
}

// "2014-04-02T10:00:00", seconds, fractions and a zone optional: the wall-clock date and time as written.
void readDateTime(const QString &text, ImportedDive &d)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(-?\\d{4,})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return;
    d.date = date;
    const QTime time = m.hasCaptured(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt()) : QTime(0, 0);
    if (time.isValid())
        d.time = time;
}

bool fitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()); }

struct Profile {
    QString firstSwitch;          // the mix the profile switches to first
    double lowestKelvin = std::numeric_limits<double>::infinity();
    std::optional<qint32> circuit;
    std::optional<double> setpointBar;
};

// The single text of an element when it is plain ASCII holding more than white space, as nearly every number
// of a dive file is: read in place, without a string. Null otherwise.
const char *asciiText(const _xmlNode *n)
{
    const _xmlNode *only = n && n->type == XML_ELEMENT_NODE ? n->children : nullptr;
    if (!only || only->next || only->type != XML_TEXT_NODE || !only->content)
        return nullptr;
    bool visible = false;
    for (const xmlChar *c = only->content; *c; ++c) {
        if (*c >= 0x80)
            return nullptr;
        visible = visible || !QChar(*c).isSpace();
    }
    return visible ? reinterpret_cast<const char *>(only->content) : nullptr;
}

// Numbers::doubleValue of the element's text.
double numberIn(const _xmlNode *n)
{
    if (const char *ascii = asciiText(n))
        return Numbers::doubleValue(QLatin1String(ascii));
    return Numbers::doubleValue(X::text(n));
}

// The number of an element that may be absent or empty: given unless the element's trimmed text is null.
struct GivenNumber {
    bool given = false;
    double value = 0;
};

GivenNumber givenNumberIn(const _xmlNode *n)
{
    if (const char *ascii = asciiText(n))
        return {true, Numbers::doubleValue(QLatin1String(ascii))};
    const QString text = n ? X::text(n).trimmed() : QString();
    return {!text.isNull(), Numbers::doubleValue(text)};
}

// The children of a waypoint that the profile reads, found in one pass over them: the last depth, time and
// temperature, the first mix switch, dive mode and setpoint, every alarm and tank pressure in their order.
struct WaypointChildren {
    const _xmlNode *depth = nullptr, *divetime = nullptr, *temperature = nullptr;
    const _xmlNode *switchmix = nullptr, *divemode = nullptr, *setpo2 = nullptr;
    QVarLengthArray<const _xmlNode *, 4> alarms, pressures;

    explicit WaypointChildren(const _xmlNode *wp)
    {
        for (const _xmlNode *n = wp->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || !n->name)
                continue;
            switch (n->name[0] | 0x20) {   // the names' first letters, in either case
            case 'd':
                if (X::isNamed(n, "depth"))
                    depth = n;
                else if (X::isNamed(n, "divetime"))
                    divetime = n;
                else if (!divemode && X::isNamed(n, "divemode"))
                    divemode = n;
                break;
            case 't':
                if (X::isNamed(n, "temperature"))
                    temperature = n;
                else if (X::isNamed(n, "tankpressure"))
                    pressures.append(n);
                break;
            case 's':
                if (!switchmix && X::isNamed(n, "switchmix"))
                    switchmix = n;
                else if (!setpo2 && X::isNamed(n, "setpo2"))
                    setpo2 = n;
                break;
            case 'a':
                if (X::isNamed(n, "alarm"))
                    alarms.append(n);
                break;
            default:
                break;
            }
        }
    }
};

// What a waypoint gives, read while the stream holds it: the dive's profile is put together once the whole
// dive is read, and only one waypoint at a time is ever held as XML.
struct RawWaypoint {
    double metres = 0;
    GivenNumber time;
    quint8 alarms = 0;
    float pressure = std::numeric_limits<float>::quiet_NaN();   // the first tank pressure that fits, in bar
    int unfitPressures = 0;
    bool switches = false, hasMode = false, hasSetpoint = false;
    QString switchRef, modeType;
    double setpointBar = 0;
    GivenNumber kelvin;
};

// Depth from the waypoint's own depth child (older files without one give it as the waypoint's text).
RawWaypoint readWaypoint(const _xmlNode *wp)
{
    const WaypointChildren c(wp);
    RawWaypoint w;
    w.metres = numberIn(c.depth ? c.depth : wp);
    w.time = givenNumberIn(c.divetime);
    for (const _xmlNode *alarm : c.alarms)
        w.alarms |= ExchangeDive::alarmBit(X::text(alarm));
    for (const _xmlNode *pressure : c.pressures) {
        // The first tank's: one without a reference, or the first one given.
        const double bar = numberIn(pressure) / kPascalPerBar;
        if (!fitsFloat(bar))
            ++w.unfitPressures;
        else if (std::isnan(w.pressure))
            w.pressure = float(bar);
    }
    if (c.switchmix) {
        w.switches = true;
        w.switchRef = X::attribute(c.switchmix, "ref");
    }
    if (c.divemode) {
        w.hasMode = true;
        w.modeType = X::attribute(c.divemode, "type").trimmed().toLower();
    }
    if (c.setpo2) {
        w.hasSetpoint = true;
        w.setpointBar = numberIn(c.setpo2) / kPascalPerBar;
    }
    w.kelvin = givenNumberIn(c.temperature);
    return w;
}

// The waypoints of the dive's samples element: their depths, times, marks and tank-1 pressures, then onto
// the dive's samples.
void readWaypoints(const std::vector<RawWaypoint> &waypoints, ImportedDive &d, Profile *profile,
                   const QHash<QString, quint8> &gasMarks)
{
    std::vector<ExchangeDive::Waypoint> points;
    points.reserve(waypoints.size());
    double firstTime = 0, lastTime = 0;
    qsizetype timed = 0;
    bool bailedOut = false;
    for (const RawWaypoint &w : waypoints) {
        const double t = w.time.value;
        if (!fitsFloat(w.metres) || (w.time.given && !std::isfinite(t))) {
            ++d.valuesLeftOut;
            continue;
        }
        ExchangeDive::Waypoint p;
        p.depth = float(w.metres);
        p.alarms = w.alarms;
        if (w.time.given) {
            p.time = t;
            if (timed == 0)
                firstTime = t;
            lastTime = t;
            ++timed;
        }
        d.valuesLeftOut += w.unfitPressures;
        p.pressure = w.pressure;
        if (w.switches) {
            const QString &ref = w.switchRef;
            if (profile && profile->firstSwitch.isNull())
                profile->firstSwitch = ref;
            else
                p.gasMark = gasMarks.value(ref, profile && ref == profile->firstSwitch ? 1 : 0);
        }
        if (profile) {
            if (w.hasMode) {
                const QString &type = w.modeType;
                if (!profile->circuit) {
                    // UDDF does not tell the closed circuits apart: the electronic one, the usual kind.
                    if (type == u"closedcircuit")
                        profile->circuit = 3;
                    else if (type == u"semiclosedcircuit")
                        profile->circuit = 1;
                    else
                        profile->circuit = 0;
                } else if (type == u"opencircuit" && *profile->circuit != 0 && !bailedOut) {
                    bailedOut = true;   // the rebreather left for a bail-out gas, not a new circuit
                    if (!p.gasMark)
                        p.gasMark = 2;
                }
            }
            if (!profile->setpointBar && w.hasSetpoint)
                profile->setpointBar = w.setpointBar;
            if (w.kelvin.given)
                profile->lowestKelvin = std::min(profile->lowestKelvin, w.kelvin.value);
        }
        points.push_back(p);
    }
    if (timed >= 1)
        d.diveTimeMinutes = Numbers::saturated<qint32>(std::trunc(lastTime / 60));
    ExchangeDive::placeSamples(std::move(points), d, timed >= 2 ? (lastTime - firstTime) / double(timed - 1) : 0);
}

// The children of a dive that its readers look into (both layouts), and among them and their children those
// only looked into, never read as text: the white space between their elements is not kept.
constexpr const char *kReadDiveChildren[] = {"informationbeforedive", "informationafterdive", "tankdata", "date", "time",
                                             "airtemperature", "lowesttemperature", "greatestdepth", "notes"};
constexpr const char *kContainers[] = {"informationbeforedive", "informationafterdive", "tankdata", "date", "time",
                                       "notes", "surfaceintervalbeforedive", "equipmentused"};

template <size_t N>
bool namedAmong(const _xmlNode *n, const char *const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names), [&](const char *name) { return X::isNamed(n, name); });
}

bool isBlank(const xmlChar *text)
{
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

xmlNodePtr copyOf(const _xmlNode *n)
{
    auto *node = const_cast<xmlNodePtr>(n);
    if (!namedAmong(n, kContainers))
        return xmlCopyNode(node, 1);
    xmlNodePtr copy = xmlCopyNode(node, 2);   // with its attributes, without its children
    for (const _xmlNode *child = n->children; copy && child; child = child->next) {
        if (child->type == XML_TEXT_NODE && isBlank(child->content))
            continue;
        if (xmlNodePtr c = child->type == XML_ELEMENT_NODE ? copyOf(child) : xmlCopyNode(const_cast<xmlNodePtr>(child), 1))
            xmlAddChild(copy, c);
    }
    return copy;
}

// A dive and the waypoints of its last samples element. Either the dive expanded whole, or, read as a stream,
// a copy of the children its readers look into and the waypoints read one at a time.
struct DiveParts {
    const _xmlNode *dive = nullptr;
    xmlNodePtr owned = nullptr;
    std::vector<RawWaypoint> waypoints;
    bool waypointsGiven = false;   // the last samples element holds a waypoint element

    DiveParts() : owned(xmlNewNode(nullptr, BAD_CAST "dive")) { dive = owned; }
    explicit DiveParts(const _xmlNode *expanded) : dive(expanded)
    {
        const _xmlNode *samples = X::lastChild(expanded, "samples");
        for (const _xmlNode *n = samples ? samples->children : nullptr; n; n = n->next)
            if (X::isNamed(n, "waypoint"))
                addWaypoint(n);
    }
    DiveParts(const DiveParts &) = delete;
    DiveParts &operator=(const DiveParts &) = delete;
    ~DiveParts() { xmlFreeNode(owned); }

    static bool keeps(const XmlStream &x)
    {
        return std::any_of(std::begin(kReadDiveChildren), std::end(kReadDiveChildren),
                           [&](const char *name) { return x.isNamed(name); });
    }
    void keep(const _xmlNode *child)
    {
        if (xmlNodePtr copy = copyOf(child))
            xmlAddChild(owned, copy);
    }
    void startSamples()
    {
        waypoints.clear();
        waypointsGiven = false;
    }
    void addWaypoint(const _xmlNode *wp)
    {
        waypointsGiven = true;
        waypoints.push_back(readWaypoint(wp));
    }
};

QString bar(const QString &pascal)
{
    return pascal.isNull() ? pascal
                           : QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(pascal) / kPascalPerBar)));
}

ImportedDive::Tank readTank(const _xmlNode *tank, const Gases &gases)
{
    ImportedDive::Tank t;
    const QString volume = lastText(tank, "tankvolume");
    if (!volume.isNull())   // cubic metres
        t.volume = QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(volume) * 1000)));
    t.pressureStart = bar(lastText(tank, "tankpressurebegin"));
    t.pressureEnd = bar(lastText(tank, "tankpressureend"));
    for (const _xmlNode *link : X::children(tank, "link"))
        if (!t.mix && gases.mixes.contains(X::attribute(link, "ref")))
            t.mix = gases.mixes.value(X::attribute(link, "ref"));
    return t;
}

bool linksTo(const _xmlNode *tank, const QString &mixId)
{
    for (const _xmlNode *link : X::children(tank, "link"))
        if (X::attribute(link, "ref") == mixId)
            return true;
    return false;
}

struct Directory {
    Gases gases;
    QHash<QString, Site> sites;
    QHash<QString, QString> buddies;
};

QString leadText(const _xmlNode *info, ImportedDive &d)
{
    const QString kg = lastText(X::lastChild(info, "equipmentused"), "leadquantity");
    if (kg.isNull())
        return kg;
    const double v = Numbers::doubleValue(kg);
    if (!fitsFloat(v)) {
        ++d.valuesLeftOut;
        return {};
    }
    return Numbers::description(float(v));
}

// A dive element that gives no date, no profile, no depth and no duration is no dive: some programs write
// the surface interval before the first dive of a group as one.
bool holdsDiveData(const DiveParts &parts)
{
    const _xmlNode *dive = parts.dive;
    const _xmlNode *before = X::lastChild(dive, "informationbeforedive");
    const _xmlNode *after = X::lastChild(dive, "informationafterdive");
    return X::lastChild(before, "datetime") || parts.waypointsGiven
           || X::lastChild(after, "greatestdepth") || X::lastChild(after, "diveduration");
}

ImportedDive readCurrentDive(const DiveParts &parts, const Directory &dir)
{
    const _xmlNode *dive = parts.dive;
    ImportedDive d;
    const _xmlNode *before = X::lastChild(dive, "informationbeforedive");
    const _xmlNode *after = X::lastChild(dive, "informationafterdive");
    readDateTime(lastText(before, "datetime"), d);
    if (!lumareMark(before, "no-date").isNull())
        d.date.reset();
    if (!lumareMark(before, "no-time").isNull())
        d.time.reset();
    d.airTemperature = celsius(lastText(before, "airtemperature"));
    QStringList buddies;
    bool placed = false;
    for (const _xmlNode *link : X::children(before, "link")) {
        const QString ref = X::attribute(link, "ref");
        const auto site = dir.sites.constFind(ref);
        if (site != dir.sites.constEnd() && !placed) {
            placed = true;
            d.site = site->name;
            if (!site->place.isNull())
                d.place = site->place;
        }
        const auto buddy = dir.buddies.constFind(ref);
        if (buddy != dir.buddies.constEnd())
            buddies.append(*buddy);
    }
    if (!buddies.isEmpty()) {
        const QString separator = lumareMark(before, "buddies-joined-by");
        d.buddies = buddies.join(separator.isEmpty() ? QStringLiteral(", ") : separator);
    }
    const QString altitude = lastText(before, "altitude");
    if (!altitude.isNull())
        d.altitude = QString::number(Numbers::saturated<qint32>(std::round(Numbers::doubleValue(altitude))));
    if (const _xmlNode *interval = X::lastChild(before, "surfaceintervalbeforedive"))
        d.surfaceIntervalInfinity = X::firstChild(interval, "infinity") != nullptr;
    // Where 3.2.0 puts the lead, and where later versions do.
    d.lead = leadText(after, d);
    if (d.lead.isNull())
        d.lead = leadText(before, d);

    // The bail-out gases of the logbook's own files are marked; a switch to one is a gas mark 2 to 4.
    const QList<const _xmlNode *> tanks = X::children(dive, "tankdata");
    QHash<QString, quint8> gasMarks;
    const _xmlNode *markedTank[5] = {};   // tank 1, tank 2, bail-outs 1 to 3, by the logbook's marks
    static const char *const kRoles[5] = {"tank1", "tank2", "bailout1", "bailout2", "bailout3"};
    for (const _xmlNode *t : tanks)
        for (int r = 0; r < 5; ++r)
            if (!markedTank[r] && !lumareMark(t, kRoles[r]).isNull())
                markedTank[r] = t;
    for (int b = 0; b < 3; ++b)
        if (markedTank[b + 2])
            for (const _xmlNode *link : X::children(markedTank[b + 2], "link"))
                gasMarks.insert(X::attribute(link, "ref"), quint8(b + 2));

    Profile profile;
    readWaypoints(parts.waypoints, d, &profile, gasMarks);
    if (profile.circuit && *profile.circuit != 0)
        d.circuit = profile.circuit;
    if (profile.setpointBar)
        d.setpoint = ExchangeDive::nearestSetpoint(*profile.setpointBar);

    const QString greatest = lastText(after, "greatestdepth");
    if (!greatest.isNull()) {
        if (fitsFloat(Numbers::doubleValue(greatest)))
            d.depth = greatest;
        else
            ++d.valuesLeftOut;
    }
    const QString duration = lastText(after, "diveduration");
    if (!duration.isNull())
        d.diveTimeMinutes = Numbers::saturated<qint32>(std::trunc(Numbers::doubleValue(duration) / 60));
    const QString lowestText = lastText(after, "lowesttemperature");
    if (!lowestText.isNull())
        d.waterTemperature = celsius(lowestText);
    else if (std::isfinite(profile.lowestKelvin))
        d.waterTemperature = celsius(QString::number(profile.lowestKelvin, 'g', 17));
    if (const _xmlNode *notes = X::lastChild(after, "notes")) {
        QStringList paras;
        for (const _xmlNode *para : X::children(notes, "para"))
            paras.append(X::text(para));
        if (!paras.isEmpty())
            d.notes = paras.join(QLatin1Char('\n'));
    }

    // The gas: the first one the profile switches to (a closed circuit's diluent), else the first tank's,
    // else the only one defined.
    const Gases &gases = dir.gases;
    QString mixId = profile.firstSwitch;
    if (!gases.mixes.contains(mixId)) {
        mixId.clear();
        for (const _xmlNode *tank : tanks)
            for (const _xmlNode *link : X::children(tank, "link"))
                if (mixId.isEmpty() && gases.mixes.contains(X::attribute(link, "ref")))
                    mixId = X::attribute(link, "ref");
    }
    if (mixId.isEmpty())
        mixId = gases.onlyMix;
    if (gases.mixes.contains(mixId))
        d.mix = gases.mixes.value(mixId);

    const bool closed = d.circuit && ExchangeDive::isClosedCircuit(*d.circuit);
    const _xmlNode *gasTank = nullptr;   // the tank of the gas breathed: tank 1, or a closed circuit's diluent
    for (const _xmlNode *t : tanks)
        if (!gasTank && linksTo(t, mixId))
            gasTank = t;
    if (markedTank[0] || markedTank[1]) {
        if (markedTank[0]) {
            const ImportedDive::Tank t = readTank(markedTank[0], gases);
            d.tankVolume = t.volume;
            d.pressureStart = t.pressureStart;
            d.pressureEnd = t.pressureEnd;
        }
        if (markedTank[1])
            d.tank2 = readTank(markedTank[1], gases);
    } else if (closed) {
        // A closed circuit's diluent is its second tank; an oxygen tank, its first.
        if (gasTank)
            d.tank2 = readTank(gasTank, gases);
        for (const _xmlNode *t : tanks) {
            const ImportedDive::Tank tank = readTank(t, gases);
            if (t != gasTank && tank.mix && tank.mix->o2Percent >= 99.5) {
                d.tankVolume = tank.volume;
                d.pressureStart = tank.pressureStart;
                d.pressureEnd = tank.pressureEnd;
                break;
            }
        }
    } else {
        if (!gasTank && !tanks.isEmpty())
            gasTank = tanks.constFirst();
        if (gasTank) {
            const ImportedDive::Tank t = readTank(gasTank, gases);
            d.tankVolume = t.volume;
            d.pressureStart = t.pressureStart;
            d.pressureEnd = t.pressureEnd;
        }
    }
    if (markedTank[1] && d.tank2 && closed && d.tank2->mix)
        d.mix = d.tank2->mix;
    for (int b = 0; b < 3; ++b)
        if (markedTank[b + 2])
            d.bailouts[b] = readTank(markedTank[b + 2], gases);
    return d;
}

// The older layout: date and time blocks, temperatures and the greatest depth directly under the dive.
ImportedDive readOlderDive(const DiveParts &parts)
{
    const _xmlNode *dive = parts.dive;
    ImportedDive d;
    const _xmlNode *time = X::lastChild(dive, "time");
    if (const _xmlNode *date = X::lastChild(dive, "date")) {
        const QDate day(Numbers::intValue(lastText(date, "year")), Numbers::intValue(lastText(date, "month")),
                        Numbers::intValue(lastText(date, "day")));
        if (day.isValid())
            d.date = day;
    }
    if (time) {
        const QTime t(Numbers::intValue(lastText(time, "hour")), Numbers::intValue(lastText(time, "minute")));
        if (t.isValid())
            d.time = t;
    }
    d.airTemperature = celsius(lastText(dive, "airtemperature"));
    d.waterTemperature = celsius(lastText(dive, "lowesttemperature"));
    const QString greatest = lastText(dive, "greatestdepth");
    if (!greatest.isNull())
        d.depth = greatest;
    if (const _xmlNode *notes = X::lastChild(dive, "notes")) {
        const _xmlNode *text = X::lastChild(notes, "text");
        if (!text)
            text = X::lastChild(notes, "para");
        if (text)
            d.notes = X::text(text);
    }
    readWaypoints(parts.waypoints, d, nullptr, {});
    return d;
}

} // namespace

namespace UddfReader {

ImportError read(QIODevice &in, const DiveSink &sink, const ImportProgress &progress)
{
    Directory dir;
    bool imperial = false;
    int dives = 0;
    constexpr size_t kLongDive = 100;   // waypoints
    bool longDives = false;
    auto visit = [&](XmlStream &x) {
        using V = UdcfReader::Visit;
        const int depth = x.depth();
        if (depth == 0)
            return V::Enter;
        if (depth == 1) {
            if (x.isNamed("profiledata") || x.isNamed("REPGROUP"))
                return V::Enter;
            const bool gases = x.isNamed("gasdefinitions"), sites = x.isNamed("divesite"), diver = x.isNamed("diver"),
                       units = x.isNamed("UNITS");
            if (!gases && !sites && !diver && !units)
                return V::Skip;
            const _xmlNode *n = x.expand();
            if (n && gases)
                readGases(n, dir.gases);
            else if (n && sites)
                readSites(n, dir.sites);
            else if (n && diver)
                readBuddies(n, dir.buddies);
            else if (n)
                imperial = X::text(n).trimmed().compare(QLatin1String("imperial"), Qt::CaseInsensitive) == 0;
            return V::Skip;
        }
        if (depth == 2 && x.isNamed("repetitiongroup"))
            return V::Enter;
        const bool current = depth == 3 && x.isNamed("dive"), first = depth == 2 && x.isNamed("DIVE");
        if (!current && !first)
            return V::Skip;
        if (first) {
            const _xmlNode *dive = x.expand();
            if (!dive)
                return V::Skip;
            ++dives;
            return sink(UdcfReader::readDive(dive, imperial)) ? V::Skip : V::Stop;
        }
        auto take = [&](const DiveParts &parts, V onward) {
            longDives = longDives || parts.waypoints.size() >= kLongDive;
            const bool layout = X::firstChild(parts.dive, "informationbeforedive") != nullptr;
            if (layout && !holdsDiveData(parts))
                return onward;
            ++dives;
            return sink(layout ? readCurrentDive(parts, dir) : readOlderDive(parts)) ? onward : V::Stop;
        };
        // Once a file has shown a long dive, its dives are read child by child and their samples waypoint by
        // waypoint: a long profile expanded at once costs the parser more than the stream does, while a short
        // dive is read faster whole than through copies of its parts.
        if (!longDives) {
            const _xmlNode *dive = x.expand();
            if (!dive)
                return V::Skip;
            return take(DiveParts(dive), V::Skip);
        }
        DiveParts parts;
        const int diveDepth = depth;
        bool more = x.next();
        while (more && x.depth() > diveDepth) {
            if (x.depth() == diveDepth + 1 && x.isNamed("samples")) {
                parts.startSamples();
                more = x.next();
                continue;
            }
            // Deeper, only what a samples element holds: the children of the others are kept whole.
            const bool waypoint = x.depth() > diveDepth + 1;
            if (waypoint ? x.isNamed("waypoint") : DiveParts::keeps(x)) {
                const _xmlNode *n = x.expand();
                if (!n)
                    return V::Moved;
                if (waypoint)
                    parts.addWaypoint(n);
                else
                    parts.keep(n);
            }
            more = x.skip();
        }
        if (x.error())
            return V::Moved;
        return take(parts, V::Moved);
    };
    return UdcfReader::readStream(in, visit, progress, "no profiledata with dives", dives);
}

ImportResult read(QByteArrayView bytes) { return UdcfReader::readAll(bytes, &read); }

} // namespace UddfReader
