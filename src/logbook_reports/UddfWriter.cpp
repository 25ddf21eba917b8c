#include "logbook_reports/UddfWriter.h"

#include "logbook_reports/ExchangeConstants.h"
#include "logbook_reports/ExchangeDive.h"
#include "logbook_reports/UdcfWriter.h"
#include "logbook_reports/XmlWriter.h"

#include <QHash>

#include <charconv>
#include <cmath>

namespace {

constexpr double kKelvin = 273.15;
constexpr double kPascalPerBar = 100000;

// xs:float's own spellings; the shortest text that reads back as the same value.
template <typename T>
QByteArray number(T v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "INF" : "-INF";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, r.ptr - buf);
}

QByteArray fixed(double v, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? QByteArray(buf, r.ptr - buf) : number(v);
}

void sample(XmlWriter &x, const char *name, const NumberArray &a, qsizetype i)
{
    if (a.typeAt(i) == 'f')
        x.shortest(name, float(a.at(i)));
    else
        x.shortest(name, a.at(i));
}

QString dateTime(const Plongee &d)
{
    // The schema wants a date; a dive stored without one gets the platform's reference day.
    const QDate day = d.date.isValid() ? d.date.toLocalTime().date() : QDate(2001, 1, 1);
    const QTime time = d.heure.isValid() ? d.heure.toLocalTime().time() : QTime(0, 0);
    return QDateTime(day, QTime(time.hour(), time.minute())).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Mixes by identity, numbered in the order the dives first use them.
class MixTable {
public:
    QString idFor(const ExchangeDive::Mix &m)
    {
        const QString key = m.name + QLatin1Char('|') + QString::number(m.o2) + QLatin1Char('/') + QString::number(m.he);
        auto it = _ids.constFind(key);
        if (it != _ids.constEnd())
            return *it;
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

struct DiveIds {
    QString site;              // empty: no place
    QString bottomMix;
    QString bailoutMix[3];     // empty: none
};

void writeSamples(XmlWriter &x, const Plongee &d, const DiveIds &ids)
{
    if (!d.profilProfondeur || d.profilProfondeur->isEmpty())
        return;
    const NumberArray &depth = *d.profilProfondeur;
    const double interval = ExchangeDive::samplingSeconds(d.samplingRate);
    auto flag = [](const std::optional<NumberArray> &a, qsizetype i) { return a && i < a->size() && a->integerAt(i) == 1; };
    // The gas breathed: the bottom gas from the start; a gas mark names the next (1 bottom, 2 to 4 a bail-out).
    QString current;
    x.start("samples");
    for (qsizetype i = 0; i < depth.size(); ++i) {
        QString gas = i == 0 ? ids.bottomMix : current;
        if (d.GAZ_Flag && i < d.GAZ_Flag->size()) {
            const qint64 mark = d.GAZ_Flag->integerAt(i);
            if (mark == 1)
                gas = ids.bottomMix;
            else if (mark >= 2 && mark <= 4 && !ids.bailoutMix[mark - 2].isEmpty())
                gas = ids.bailoutMix[mark - 2];
        }
        x.start("waypoint");
        if (flag(d.ASC_Flag, i))
            x.plain("alarm", "deco");
        if (flag(d.SLOW_Flag, i))
            x.plain("alarm", "ascent");
        if (flag(d.SURF_Flag, i))
            x.plain("alarm", "surface");
        if (flag(d.CEIL_Flag, i))
            x.plain("alarm", "error");
        sample(x, "depth", depth, i);
        x.shortest("divetime", double(i) * interval);
        if (gas != current)
            x.empty("switchmix", {{"ref", gas}});
        current = gas;
        x.end();
    }
    x.end();
}

void writeDive(XmlWriter &x, const Plongee &d, int index, const DiveIds &ids)
{
    x.start("dive", {{"id", QStringLiteral("dive%1").arg(index + 1)}});
    x.start("informationbeforedive");
    if (!ids.site.isEmpty())
        x.empty("link", {{"ref", ids.site}});
    if (d.noPlongee >= 1)
        x.plain("divenumber", QByteArray::number(d.noPlongee));
    x.element("datetime", dateTime(d));
    if (d.tempAir != -50)
        x.plain("airtemperature", fixed(d.tempAir + kKelvin, 2));
    x.start("surfaceintervalbeforedive");
    x.empty("infinity");
    x.end();
    x.plain("altitude", QByteArray::number(d.altitude));
    x.end();
    writeSamples(x, d, ids);
    x.start("tankdata");
    x.empty("link", {{"ref", ids.bottomMix}});
    x.plain("tankvolume", number(d.volumeBloc / 1000.0));
    x.plain("tankpressurebegin", number(d.pressionDepart * kPascalPerBar));
    x.plain("tankpressureend", number(d.pressionFin * kPascalPerBar));
    x.end();
    x.start("informationafterdive");
    if (d.tempEau != -50)
        x.plain("lowesttemperature", fixed(d.tempEau + kKelvin, 2));
    x.plain("greatestdepth", number(d.profondeur));
    x.plain("diveduration", QByteArray::number(qint64(d.temps) * 60));
    if (!d.notes.isEmpty()) {
        x.start("notes");
        x.element("para", d.notes);
        x.end();
    }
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
    QHash<QString, QString> siteIds;
    QList<QString> sites;
    QList<DiveIds> ids;
    ids.reserve(dives.size());
    for (const Plongee &d : dives) {
        DiveIds id;
        const QString name = ExchangeDive::placeAndSite(d);
        if (!name.isEmpty()) {
            auto it = siteIds.constFind(name);
            if (it == siteIds.constEnd()) {
                it = siteIds.insert(name, QStringLiteral("site%1").arg(sites.size() + 1));
                sites.append(name);
            }
            id.site = *it;
        }
        id.bottomMix = mixes.idFor(ExchangeDive::bottomMix(d));
        // Only a bail-out the profile switches to is a gas of the dive.
        for (int b = 1; b <= 3; ++b) {
            const std::optional<ExchangeDive::Mix> m = ExchangeDive::bailoutMix(d, b);
            bool used = false;
            if (m && d.GAZ_Flag && d.profilProfondeur)
                for (qsizetype i = 0; i < d.GAZ_Flag->size() && i < d.profilProfondeur->size() && !used; ++i)
                    used = d.GAZ_Flag->integerAt(i) == b + 1;
            if (used)
                id.bailoutMix[b - 1] = mixes.idFor(*m);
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
    if (!sites.isEmpty()) {
        x.start("divesite");
        for (qsizetype i = 0; i < sites.size(); ++i) {
            x.start("site", {{"id", QStringLiteral("site%1").arg(i + 1)}});
            x.element("name", sites[i]);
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
            x.plain("n2", fixed((100 - m.o2 - m.he) / 100.0, 3));
            x.plain("he", fixed(m.he / 100.0, 3));
            x.end();
        }
        x.end();
        x.start("profiledata");
        x.start("repetitiongroup", {{"id", QStringLiteral("group1")}});
        for (qsizetype i = 0; i < dives.size(); ++i) {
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
