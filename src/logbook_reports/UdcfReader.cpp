/*
 * Reads dives from a UDCF file as an XML stream, holding one DIVE element at a time as a tree.
 * read() supplies a visitor that tells readStream() which elements to enter or skip; each DIVE
 * goes through readDive(), which converts it to metric values, and then to the caller's sink. The
 * unit flag is set when UNITS passes by, so it applies to the dives that come after it. Dives
 * reach the sink before the rest of the file has been checked, so a sink may already hold some
 * when an error is returned; readAll() clears its list in that case.
 */
#include "logbook_reports/UdcfReader.h"

#include "logbook_reports/ExchangeDive.h"
#include "logbook_reports/XmlDocument.h"
#include "platform/Numbers.h"

#include <QBuffer>

#include <cmath>

namespace {

using X = XmlDocument;

// These factors lead from the file's units to the metres and bar the form uses; the pascal figure
// is a divisor.
constexpr double kMetresPerFoot = 0.3048;
constexpr double kBarPerPsi = 0.0689475729;
constexpr double kPascalPerBar = 100000;

// A missing element gives a null string. Callers test for it, and ImportedDiveForm::apply() later
// keeps the form's own value for it.
QString lastText(const _xmlNode *parent, const char *name)
{
    const _xmlNode *n = X::lastChild(parent, name);
    return n ? X::text(n).trimmed() : QString();
}

// A date of the file's three numbers, none when one is missing or they make no day.
std::optional<QDate> dateOf(const QString &y, const QString &m, const QString &d)
{
    if (y.isEmpty() || m.isEmpty() || d.isEmpty())
        return std::nullopt;
    // QDate rejects impossible days, so 30 February gives no date instead of a shifted one.
    const QDate date(Numbers::intValue(y), Numbers::intValue(m), Numbers::intValue(d));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Rounds to the nearest whole number: 72 °F is 22.2 °C and becomes "22".
QString wholeText(double v) { return QString::number(Numbers::saturated<qint32>(std::round(v))); }

// A pressure above 1000 cannot be bar: the file gives pascal. Imperial files give psi, up to a few
// thousand; a hundred thousand and more is pascal there too.
QString pressureText(const QString &text, bool imperial)
{
    if (text.isNull())
        return text;
    // In a metric file 20000000 is taken as pascal and becomes "200", while exactly 1000 still
    // counts as bar. In an imperial file 3000 is psi and becomes "207".
    const double v = Numbers::doubleValue(text);
    if (v > (imperial ? 100000 : 1000))
        return wholeText(v / kPascalPerBar);
    if (imperial)
        return wholeText(v * kBarPerPsi);
    // A metric value in bar keeps the file's own text, decimals included.
    return text;
}

} // namespace

namespace UdcfReader {

// The samples are read before the dive time, because the fallback for a missing time counts them.
ImportedDive readDive(const _xmlNode *dive, bool imperial)
{
    ImportedDive d;
    d.place = lastText(dive, "PLACE");
    if (const _xmlNode *date = X::lastChild(dive, "DATE"))
        d.date = dateOf(lastText(date, "YEAR"), lastText(date, "MONTH"), lastText(date, "DAY"));
    if (const _xmlNode *time = X::lastChild(dive, "TIME")) {
        const QString h = lastText(time, "HOUR"), m = lastText(time, "MINUTE");
        // Both parts are required and must form a real time; 24:10 leaves the dive without a start
        // time.
        if (!h.isEmpty() && !m.isEmpty() && QTime(Numbers::intValue(h), Numbers::intValue(m)).isValid())
            d.time = QTime(Numbers::intValue(h), Numbers::intValue(m));
    }

    const QString temperature = lastText(dive, "TEMPERATURE");
    if (!temperature.isNull())
        d.waterTemperature = imperial ? wholeText((Numbers::doubleValue(temperature) - 32) * 5 / 9) : temperature;
    const QString altitude = lastText(dive, "ALTITUDE");
    if (!altitude.isNull())
        d.altitude = imperial ? wholeText(Numbers::doubleValue(altitude) * kMetresPerFoot) : altitude;
    // Only this word is carried over; ImportedDive has no place for a finite interval.
    d.surfaceIntervalInfinity = lastText(dive, "SURFACEINTERVAL") == QLatin1String("infinity");

    auto metres = [imperial](const QString &text) { return Numbers::doubleValue(text) * (imperial ? kMetresPerFoot : 1); };
    // Converting a double beyond the float range is undefined in C++, so each depth is checked
    // first. NaN and infinity fail as well.
    auto fits = [](double v) { return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()); };
    double deepest = 0;
    // Tells a dive with no usable depth, whose depth field stays null, from one whose greatest
    // depth really is 0.
    bool anyDepth = false;
    const QString maxDepth = lastText(dive, "MAXDEPTH");
    if (!maxDepth.isNull()) {
        const double v = metres(maxDepth);
        if (fits(v)) {
            deepest = v;
            anyDepth = true;
        } else {
            ++d.valuesLeftOut;
        }
    }
    // Declared outside the block because the dive time fallback below needs it too.
    double delta = 0;
    if (const _xmlNode *samples = X::firstChild(dive, "SAMPLES")) {
        const QString deltaText = lastText(samples, "DELTA");
        delta = Numbers::doubleValue(deltaText);
        std::vector<ExchangeDive::Waypoint> points;
        // An ALARM belongs to the D before it. When that depth was left out, its alarms are
        // dropped as well, otherwise they would land on the sample before.
        bool lastKept = false;
        for (const _xmlNode *n : X::elements(samples)) {
            if (X::isNamed(n, "D")) {
                const double v = metres(X::text(n));
                lastKept = fits(v);
                if (!lastKept) {
                    ++d.valuesLeftOut;
                    continue;
                }
                ExchangeDive::Waypoint p;
                p.depth = float(v);
                // With a DELTA of 20 the first three kept samples stand at 0, 20 and 40 seconds. A
                // zero, negative or infinite interval sets no time.
                if (delta > 0 && std::isfinite(delta))
                    p.time = double(points.size()) * delta;
                points.push_back(p);
                deepest = std::max(deepest, double(p.depth));
                anyDepth = true;
            } else if (X::isNamed(n, "ALARM") && !points.empty() && lastKept) {
                // Several alarms after one depth add up in the same mask.
                points.back().alarms |= ExchangeDive::alarmBit(X::text(n));
            }
        }
        ExchangeDive::placeSamples(std::move(points), d);
        // When no samples were placed, the stated interval can still set the sampling popup.
        if (d.depths.empty() && !deltaText.isNull())
            d.samplingRate = ExchangeDive::samplingIndexOf(delta);
    }
    // The larger of the stated greatest depth and the deepest sample: a dive without samples keeps the
    // stated one, and the two surface samples that frame an exported profile do not make it 0 m.
    if (anyDepth)
        d.depth = QString::number(Numbers::saturated<qint32>(deepest));
    // The dive time is the file's own; without one, the time the samples span.
    const QString diveTime = lastText(dive, "DIVETIME");
    // Between n samples lie n - 1 intervals: 181 samples 20 seconds apart span 3600 seconds, so 60
    // minutes. A single sample spans nothing and gives no time.
    if (!diveTime.isNull())
        d.diveTimeMinutes = Numbers::intValue(diveTime);
    else if (d.depths.size() >= 2 && delta > 0)
        d.diveTimeMinutes = Numbers::saturated<qint32>(std::round(double(d.depths.size() - 1) * delta / 60));

    // Only the first MIX and its first TANK are read; further mixes in the file do not reach the
    // dive.
    if (const _xmlNode *mix = X::firstChild(X::firstChild(dive, "GASES"), "MIX")) {
        // A share above 1 is already a percentage.
        auto percent = [&](const char *name) {
            // 0.32 and 32 both give 32 percent, and exactly 1 counts as the fraction, so as 100
            // percent. The noise of the multiplication is rounded away later, in ImportedDiveForm.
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

// An empty and an oversized file both count as unreadable. Kinds without a case of their own end
// up as not well formed.
ImportError importErrorOf(const XmlError &error)
{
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

// dives is a reference because the visitor raises the caller's counter while the loop runs; a copy
// would still be 0 at the end and report every file as having no dive.
ImportError readStream(QIODevice &in, const std::function<Visit(XmlStream &)> &visit, const ImportProgress &progress,
                       const char *noDive, const int &dives)
{
    XmlStream x(in);
    const qint64 total = in.size();
    int rootLine = 0;
    bool more = x.next();
    while (more) {
        const Visit v = visit(x);
        // A sink that returns false ends here, so stopping early is reported as cancelled even
        // though dives were delivered.
        if (v == Visit::Stop)
            return {ImportError::Kind::Cancelled, 0, {}};
        // Enter goes on to the next element, children included, and Skip passes over the whole
        // subtree. For the remaining answer the stream already stands on an element, which is
        // visited without moving on.
        more = v == Visit::Enter ? x.next() : v == Visit::Skip ? x.skip() : x.onElement();
        if (progress && !progress(x.bytesRead(), total))
            return {ImportError::Kind::Cancelled, 0, {}};
    }
    // Checked before the dive count, so a broken file is reported as broken and not as one without
    // dives.
    if (x.error())
        return importErrorOf(x.error());
    if (dives == 0)
        return {ImportError::Kind::NoDive, rootLine, QLatin1String(noDive)};
    return {};
}

ImportResult readAll(QByteArrayView bytes, ImportError (*read)(QIODevice &, const DiveSink &, const ImportProgress &))
{
    ImportResult result;
    // QBuffer reads from this array without owning it, so the copy must outlive the buffer.
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    result.error = read(buffer, [&](ImportedDive &&d) {
        result.dives.append(std::move(d));
        return true;
    }, {});
    // Drops the dives read before the error, which keeps the rule that a result has either dives
    // or an error.
    if (result.error)
        result.dives.clear();
    return result;
}

ImportError read(QIODevice &in, const DiveSink &sink, const ImportProgress &progress)
{
    bool imperial = false;
    int dives = 0;
    auto visit = [&](XmlStream &x) {
        const int depth = x.depth();
        // The root is entered whatever its name; a file of another kind then ends with the no-dive
        // error.
        if (depth == 0)
            return Visit::Enter;
        if (depth == 1 && x.isNamed("UNITS")) {
            // Anything but "imperial", in any letter case, means metric, as does a file without
            // UNITS.
            imperial = X::text(x.expand()).trimmed().compare(QLatin1String("imperial"), Qt::CaseInsensitive) == 0;
            return Visit::Skip;
        }
        if (depth == 1 && x.isNamed("REPGROUP"))
            return Visit::Enter;
        // Depth 2 is reached only through a REPGROUP, since the other elements at depth 1 are
        // skipped with their content.
        if (depth == 2 && x.isNamed("DIVE")) {
            const _xmlNode *dive = x.expand();
            if (!dive)
                return Visit::Skip;
            ++dives;
            return sink(readDive(dive, imperial)) ? Visit::Skip : Visit::Stop;
        }
        return Visit::Skip;
    };
    return readStream(in, visit, progress, "no REPGROUP with DIVE elements", dives);
}

// The parameter type of readAll() selects the streaming overload of read(), so this does not call
// itself.
ImportResult read(QByteArrayView bytes) { return readAll(bytes, &read); }

} // namespace UdcfReader
