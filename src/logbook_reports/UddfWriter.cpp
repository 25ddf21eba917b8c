/*
 * Turns dive records into one UDDF document in two passes over the same list. The first pass gives
 * each distinct site, buddy and gas mix a numbered id and stores, per dive, the ids it refers to.
 * The second writes the shared definitions, then the dives, which point at those definitions by id
 * alone. The numbers follow first use, so a definition's id can be rebuilt from its position in
 * its list. What the standard elements do not carry, such as a missing date or a tank's role, goes
 * into "lumare" processing instructions beside them.
 */
#include "logbook_reports/UddfWriter.h"

#include "logbook_reports/ExchangeConstants.h"
#include "logbook_reports/ExchangeDive.h"
#include "logbook_reports/UdcfWriter.h"
#include "logbook_reports/XmlWriter.h"

#include <QHash>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace {

// Added to Celsius temperatures: 20 becomes 293.15.
constexpr double kKelvin = 273.15;
constexpr double kPascalPerBar = 100000;

// xs:float's own spellings; the shortest text that reads back as the same value.
template <typename T>
QByteArray number(T v)
{
    // std::to_chars would spell these nan and inf, which xs:float does not accept.
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "INF" : "-INF";
    // The shortest form of a double takes at most 24 characters, so the result code needs no
    // check. Large round values come out in exponent form: 20000000 is written 2e+07, which
    // xs:float allows.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, r.ptr - buf);
}

// A fixed count of decimals hides binary rounding noise in sums and quotients. A value too long
// for the buffer, such as 1e300, makes to_chars report an error and falls back to the shortest
// form.
QByteArray fixed(double v, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? QByteArray(buf, r.ptr - buf) : number(v);
}

// Values stored as floats are written with a float's digits: 18.3 widened to double would print as
// 18.299999237060547. A scaled value is no longer the stored one and goes out as a double. The
// index must lie inside the array; callers check it.
void sample(XmlWriter &x, const char *name, const NumberArray &a, qsizetype i, double scale = 1)
{
    if (a.typeAt(i) == 'f' && scale == 1)
        x.shortest(name, float(a.at(i)));
    else
        x.shortest(name, a.at(i) * scale);
}

QString dateTime(const Plongee &d)
{
    // The schema wants a date: a dive stored without one gets the platform's reference day, and a mark that
    // the logbook's reader honours.
    const QDate day = d.date.isValid() ? d.date.toLocalTime().date() : QDate(2001, 1, 1);
    // Date and time of day are separate fields, each brought to local time by itself. Seconds are
    // dropped, so 14:35:20 is written as 14:35:00, and a missing time becomes midnight.
    const QTime time = d.heure.isValid() ? d.heure.toLocalTime().time() : QTime(0, 0);
    return QDateTime(day, QTime(time.hour(), time.minute())).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Mixes by identity, numbered in the order the dives first use them.
class MixTable {
public:
    QString idFor(const ExchangeDive::Mix &m)
    {
        // The name is part of the identity: two mixes with equal fractions but different names get
        // two ids.
        const QString key = m.name + QLatin1Char('|') + QString::number(m.o2) + QLatin1Char('/') + QString::number(m.he);
        auto it = _ids.constFind(key);
        if (it != _ids.constEnd())
            return *it;
        // The id is the position in the list plus one, taken before the append. The gas
        // definitions rebuild it from the index, so entries must not be removed or reordered.
        const QString id = QStringLiteral("mix%1").arg(_mixes.size() + 1);
        _ids.insert(key, id);
        _mixes.append(m);
        return id;
    }
    const QList<ExchangeDive::Mix> &mixes() const { return _mixes; }

private:
    QHash<QString, QString> _ids;
    QList<ExchangeDive::Mix> _mixes;
};

// The buddies' free text as names: split at commas, semicolons, slashes and line breaks.
struct Buddies {
    QStringList names;
    QString joinedBy;   // the one separator between them, when it is the same everywhere
};

Buddies splitBuddies(const QString &text)
{
    // The spaces around a separator belong to the match, so that joinedBy can restore the text
    // exactly: "A ; B" gives the names A and B, joined by " ; ".
    static const QRegularExpression separator(QStringLiteral("\\s*[,;/\\n]\\s*"));
    Buddies b;
    qsizetype from = 0;
    bool same = true;
    QRegularExpressionMatchIterator it = separator.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        b.names.append(text.mid(from, m.capturedStart() - from).trimmed());
        if (b.joinedBy.isNull())
            b.joinedBy = m.captured();
        else
            same = same && b.joinedBy == m.captured();
        from = m.capturedEnd();
    }
    // The text after the last separator, or the whole text when there is none. A trailing
    // separator leaves an empty name here, which sends the text down the one-name path below.
    b.names.append(text.mid(from).trimmed());
    // A text that would not come back as typed from its names is written as one name.
    if (!same || b.names.contains(QString()) || b.joinedBy.contains(QLatin1Char('"'))
        || b.names.join(b.joinedBy) != text) {
        b.names = QStringList{text};
        b.joinedBy.clear();
    }
    return b;
}

// Volume is in litres and the pressures in bar; writeDive converts them. The role is a pointer
// that is not copied, so it must be a string literal.
struct Tank {
    const char *role;
    QString mix;
    qint32 volume, start, end;
};

// What the first pass found out about one dive. The entry at an index belongs to the dive at the
// same index.
struct DiveIds {
    QString site;              // empty: no place
    QString bottomMix;         // the gas breathed: a closed circuit's diluent
    QString bailoutMix[3];     // empty: none
    QStringList buddies;
    QString buddiesJoinedBy;
    QList<Tank> tanks;
};

bool closedCircuit(const Plongee &d) { return ExchangeDive::isClosedCircuit(d.rebreather); }

const char *diveMode(const Plongee &d)
{
    // Tested first, so that only a rebreather not counted as closed circuit can be semi-closed.
    // Other values are written as open circuit.
    if (closedCircuit(d))
        return "closedcircuit";
    return d.rebreather == 1 ? "semiclosedcircuit" : "opencircuit";
}

void writeSamples(XmlWriter &x, const Plongee &d, const DiveIds &ids)
{
    if (!d.profilProfondeur || d.profilProfondeur->isEmpty())
        return;
    const NumberArray &depth = *d.profilProfondeur;
    // Each time is the index times this interval, not a running sum, so rounding errors do not
    // build up: at 20 seconds, sample 3 stands at 60.
    const double interval = ExchangeDive::samplingSeconds(d.samplingRate);
    // A flag array may be absent or shorter than the depth profile; samples beyond its end count
    // as unmarked.
    auto flag = [](const std::optional<NumberArray> &a, qsizetype i) { return a && i < a->size() && a->integerAt(i) == 1; };
    // Pressures only where the dive holds some: a dive typed without them has one zero.
    bool pressures = false;
    if (d.PRESS_Data)
        for (qsizetype i = 0; i < d.PRESS_Data->size() && !pressures; ++i)
            pressures = d.PRESS_Data->at(i) != 0;
    const std::optional<double> setpoint = closedCircuit(d) ? ExchangeDive::setpointBar(d.ppO2) : std::nullopt;
    // The gas breathed: the bottom gas from the start; a gas mark names the next (1 bottom, 2 to 4 a bail-out).
    QString current;
    bool bailedOut = false;
    x.start("samples");
    for (qsizetype i = 0; i < depth.size(); ++i) {
        // Before the first sample the current gas is null, so the comparison below always writes a
        // switchmix on the first waypoint, naming the starting gas.
        QString gas = i == 0 ? ids.bottomMix : current;
        bool toBailout = false;
        if (d.GAZ_Flag && i < d.GAZ_Flag->size()) {
            const qint64 mark = d.GAZ_Flag->integerAt(i);
            // Mark 2 is bail-out 1, at index 0. A mark for a bail-out the dive does not define is
            // ignored, since its reference would point at no mix.
            if (mark == 1)
                gas = ids.bottomMix;
            else if (mark >= 2 && mark <= 4 && !ids.bailoutMix[mark - 2].isEmpty()) {
                gas = ids.bailoutMix[mark - 2];
                toBailout = true;
            }
        }
        x.start("waypoint");
        for (const ExchangeDive::AlarmMark &m : ExchangeDive::kAlarmMarks)
            if (flag(d.*m.record, i))
                x.plain("alarm", m.word);
        sample(x, "depth", depth, i);
        x.shortest("divetime", double(i) * interval);
        if (i == 0 && setpoint)
            x.plain("setpo2", {{"setby", QStringLiteral("user")}}, number(*setpoint * kPascalPerBar));
        // Written only on a change: a mark repeating the gas already breathed adds nothing.
        if (gas != current)
            x.empty("switchmix", {{"ref", gas}});
        current = gas;
        // The pressure record may end before the depth profile; later waypoints then carry no
        // pressure.
        if (pressures && i < d.PRESS_Data->size())
            sample(x, "tankpressure", *d.PRESS_Data, i, kPascalPerBar);
        // A rebreather that switches to a bail-out gas leaves its circuit for the open one.
        if (i == 0 || (toBailout && d.rebreather != 0 && !bailedOut)) {
            // The flag keeps this to one change of mode per dive: a second bail-out gas writes
            // only its switchmix.
            x.empty("divemode", {{"type", QLatin1String(i == 0 ? diveMode(d) : "opencircuit")}});
            bailedOut = bailedOut || i != 0;
        }
        x.end();
    }
    x.end();
}

void writeDive(XmlWriter &x, const Plongee &d, int index, const DiveIds &ids)
{
    // Numbered by position, because the dive number in the record may be missing or repeated while
    // an XML id must be unique.
    x.start("dive", {{"id", QStringLiteral("dive%1").arg(index + 1)}});
    x.start("informationbeforedive");
    if (!d.date.isValid())
        x.instruction("lumare", "no-date");
    if (!d.heure.isValid())
        x.instruction("lumare", "no-time");
    // A comma and one space is the default and goes unmentioned; another separator is recorded so
    // the text can be joined again as typed.
    if (ids.buddies.size() > 1 && ids.buddiesJoinedBy != QLatin1String(", "))
        x.instruction("lumare", "buddies-joined-by=\"" + ids.buddiesJoinedBy.toUtf8() + '"');
    if (!ids.site.isEmpty())
        x.empty("link", {{"ref", ids.site}});
    for (const QString &buddy : ids.buddies)
        x.empty("link", {{"ref", buddy}});
    if (d.noPlongee >= 1)
        x.plain("divenumber", QByteArray::number(d.noPlongee));
    x.element("datetime", dateTime(d));
    // -50 means that no temperature was recorded; converting it would write a false 223.15 K.
    if (d.tempAir != -50)
        x.plain("airtemperature", fixed(d.tempAir + kKelvin, 2));
    x.start("surfaceintervalbeforedive");
    x.empty("infinity");
    x.end();
    x.plain("altitude", QByteArray::number(d.altitude));
    if (d.rebreather >= 1 && d.rebreather <= 4)
        x.plain("apparatus", "rebreather");
    x.end();
    writeSamples(x, d, ids);
    for (const Tank &t : ids.tanks) {
        x.start("tankdata");
        // Two tanks may refer to the same mix, so the role is what tells them apart.
        x.instruction("lumare", t.role);
        x.empty("link", {{"ref", t.mix}});
        // Litres to cubic metres: 12 becomes 0.012. The decimal divisor matters, as integer
        // division would give 0.
        x.plain("tankvolume", number(t.volume / 1000.0));
        x.plain("tankpressurebegin", number(t.start * kPascalPerBar));
        x.plain("tankpressureend", number(t.end * kPascalPerBar));
        x.end();
    }
    x.start("informationafterdive");
    if (d.tempEau != -50)
        x.plain("lowesttemperature", fixed(d.tempEau + kKelvin, 2));
    x.plain("greatestdepth", number(d.profondeur));
    if (!d.notes.isEmpty()) {
        x.start("notes");
        x.element("para", d.notes);
        x.end();
    }
    // Minutes to seconds, widened before multiplying so that a large value cannot overflow 32
    // bits.
    x.plain("diveduration", QByteArray::number(qint64(d.temps) * 60));
    x.start("equipmentused");
    x.plain("leadquantity", number(d.lestage));
    x.end();
    x.end();
    x.end();
}

} // namespace

namespace UddfWriter {

QByteArray write(const QList<Plongee> &dives, const QDateTime &now,
                 const std::function<bool(qint64 done, qint64 total)> &progress)
{
    using namespace ExchangeConstants;
    // Sites and mixes first: they stand before the dives that refer to them.
    MixTable mixes;
    QHash<QString, QString> siteIds, buddyIds;
    QList<std::pair<QString, QString>> sites;   // place, site
    QStringList buddies;
    QList<DiveIds> ids;
    ids.reserve(dives.size());
    const ExchangeDive::Mix oxygen{QStringLiteral("Oxygen"), 100, 0};
    for (const Plongee &d : dives) {
        DiveIds id;
        if (!d.lieu.isEmpty() || !d.site.isEmpty()) {
            // The null character keeps the two parts apart: without it, "AB" with "C" and "A" with
            // "BC" would share a key.
            const QString key = d.lieu + QChar(0) + d.site;
            auto it = siteIds.constFind(key);
            if (it == siteIds.constEnd()) {
                it = siteIds.insert(key, QStringLiteral("site%1").arg(sites.size() + 1));
                sites.append({d.lieu, d.site});
            }
            id.site = *it;
        }
        if (!d.partenaires.trimmed().isEmpty()) {
            const Buddies b = splitBuddies(d.partenaires);
            for (const QString &name : b.names) {
                // Names match exactly, so a different capitalisation makes another buddy.
                auto it = buddyIds.constFind(name);
                if (it == buddyIds.constEnd()) {
                    it = buddyIds.insert(name, QStringLiteral("buddy%1").arg(buddies.size() + 1));
                    buddies.append(name);
                }
                id.buddies.append(*it);
            }
            id.buddiesJoinedBy = b.joinedBy;
        }
        // Asked for before the tanks, so the first dive's bottom gas is mix1.
        id.bottomMix = mixes.idFor(ExchangeDive::bottomMix(d));
        // A closed circuit's tank 1 is its oxygen and tank 2 its diluent.
        const bool closed = closedCircuit(d);
        id.tanks.append({"tank1", closed ? mixes.idFor(oxygen) : id.bottomMix, d.volumeBloc, d.pressionDepart, d.pressionFin});
        // For other dives the second tank appears only when one of these figures is set; a closed
        // circuit always gets both.
        if (closed || d.volumeBloc_2 || d.pressionDepart_2 || d.pressionFin_2 || d.o2Mix_2) {
            const ExchangeDive::Mix second{QString(), d.o2Mix_2, d.heMix_2};
            id.tanks.append({"tank2", closed ? id.bottomMix : mixes.idFor(ExchangeDive::namedMix(second)), d.volumeBloc_2,
                             d.pressionDepart_2, d.pressionFin_2});
        }
        const qint32 volumes[3] = {d.volBailout1, d.volBailout2, d.volBailout3};
        const qint32 starts[3] = {d.pressDepartBailout1, d.pressDepartBailout2, d.pressDepartBailout3};
        const qint32 ends[3] = {d.pressFinBailout1, d.pressFinBailout2, d.pressFinBailout3};
        static const char *const kRoles[3] = {"bailout1", "bailout2", "bailout3"};
        for (int b = 1; b <= 3; ++b) {
            const std::optional<ExchangeDive::Mix> m = ExchangeDive::bailoutMix(d, b);
            if (!m)
                continue;
            // The mix id and the tank are set together. A bail-out skipped above keeps an empty
            // id, which is how writeSamples knows to ignore its marks.
            id.bailoutMix[b - 1] = mixes.idFor(*m);
            id.tanks.append({kRoles[b - 1], id.bailoutMix[b - 1], volumes[b - 1], starts[b - 1], ends[b - 1]});
        }
        ids.append(id);
    }

    XmlWriter x;
    x.start("uddf", {{"xmlns", QLatin1String(kNamespace)}, {"version", QStringLiteral("3.2.0")}});
    UdcfWriter::writeGeneratorComments(x, now);
    x.start("generator");
    x.element("name", QStringLiteral("%1 %2").arg(QLatin1String(kApplicationName), QLatin1String(kVersionText)));
    x.element("type", "logbook");
    x.start("manufacturer", {{"id", QStringLiteral("manufacturer")}});
    x.element("name", kApplicationName);
    x.start("contact");
    x.element("email", kContactEmail);
    x.element("homepage", kHomePage);
    x.end();
    x.end();
    x.element("version", kVersionText);
    x.element("datetime", QDateTime(QDate(kReleaseYear, kReleaseMonth, kReleaseDay), QTime(0, 0))
                              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    x.end();
    if (!buddies.isEmpty()) {
        // The schema wants an owner before the buddies; the logbook does not know the diver's name.
        x.start("diver");
        x.start("owner", {{"id", QStringLiteral("owner")}});
        x.start("personal");
        x.element("firstname", "");
        x.element("lastname", "");
        x.end();
        x.end();
        for (qsizetype i = 0; i < buddies.size(); ++i) {
            // Must number exactly as the first pass did, or the links in the dives would point at
            // the wrong buddy.
            x.start("buddy", {{"id", QStringLiteral("buddy%1").arg(i + 1)}});
            x.start("personal");
            x.element("firstname", buddies[i]);
            x.element("lastname", "");
            x.end();
            x.end();
        }
        x.end();
    }
    if (!sites.isEmpty()) {
        x.start("divesite");
        for (qsizetype i = 0; i < sites.size(); ++i) {
            x.start("site", {{"id", QStringLiteral("site%1").arg(i + 1)}});
            // Written even when empty, for a dive that has a place but no site name.
            x.element("name", sites[i].second);
            if (!sites[i].first.isEmpty()) {
                x.start("geography");
                x.element("location", sites[i].first);
                x.end();
            }
            x.end();
        }
        x.end();
    }
    // The schema wants at least one mix and one dive in these blocks: an empty logbook writes neither.
    if (!dives.isEmpty()) {
        x.start("gasdefinitions");
        for (qsizetype i = 0; i < mixes.mixes().size(); ++i) {
            const ExchangeDive::Mix &m = mixes.mixes()[i];
            x.start("mix", {{"id", QStringLiteral("mix%1").arg(i + 1)}});
            x.element("name", m.name);
            x.plain("o2", fixed(m.o2 / 100.0, 3));
            // Nitrogen is the remainder, so the three fractions add up: 18 % oxygen and 45 %
            // helium give 0.180, 0.370 and 0.450.
            x.plain("n2", fixed((100 - m.o2 - m.he) / 100.0, 3));
            x.plain("he", fixed(m.he / 100.0, 3));
            x.end();
        }
        x.end();
        x.start("profiledata");
        x.start("repetitiongroup", {{"id", QStringLiteral("group1")}});
        for (qsizetype i = 0; i < dives.size(); ++i) {
            // Stopping leaves only this loop: the open elements are still closed below. The count
            // passed is of dives already written, so it never reaches the total.
            if (progress && !progress(i, dives.size()))
                break;
            writeDive(x, dives[i], int(i), ids[i]);
        }
        x.end();
        x.end();
    }
    return x.finish();
}

} // namespace UddfWriter
