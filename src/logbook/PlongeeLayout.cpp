// The one table of Plongee's archived items, and key access built on it.
#include "logbook/PlongeeLayout.h"

#include <limits>

namespace PlongeeLayout {
namespace {

constexpr qint32 kAny = std::numeric_limits<qint32>::max();

constexpr Field samples(const char *n, std::optional<NumberArray> Plongee::*m)
{
    return {n, Kind::Samples, 0, kAny, m};
}
constexpr Field str(const char *n, QString Plongee::*m, qint32 from = 0)
{
    return {n, Kind::String, from, kAny, nullptr, m};
}
constexpr Field date(const char *n, QDateTime Plongee::*m)
{
    return {n, Kind::Date, 0, kAny, nullptr, nullptr, m};
}
constexpr Field i(const char *n, qint32 Plongee::*m, qint32 from = 0, qint32 to = kAny)
{
    return {n, Kind::Int, from, to, nullptr, nullptr, nullptr, m};
}
constexpr Field f(const char *n, float Plongee::*m)
{
    return {n, Kind::Float, 0, kAny, nullptr, nullptr, nullptr, nullptr, m};
}
constexpr Field bits(const char *n, float Plongee::*m, qint32 from = 0)
{
    return {n, Kind::FloatBits, from, kAny, nullptr, nullptr, nullptr, nullptr, m};
}

// Version 27 writes the items whose range holds 27; older files are read by the same table.
// Files older than 24 are read as the layout before 24: no version below it is told apart.
const Field kFields[] = {
    samples("profilProfondeur", &Plongee::profilProfondeur),
    samples("ASC_Flag", &Plongee::ASC_Flag),
    samples("SLOW_Flag", &Plongee::SLOW_Flag),
    samples("SURF_Flag", &Plongee::SURF_Flag),
    samples("CEIL_Flag", &Plongee::CEIL_Flag),
    samples("GAZ_Flag", &Plongee::GAZ_Flag),
    samples("PRESS_Data", &Plongee::PRESS_Data),
    i("noPlongee", &Plongee::noPlongee),
    i("coeff", &Plongee::coeff),
    i("pmBm", &Plongee::pmBm),
    date("date", &Plongee::date),
    str("lieu", &Plongee::lieu),
    str("site", &Plongee::site),
    str("pays", &Plongee::pays),
    str("countryCode", &Plongee::countryCode),
    str("gps", &Plongee::gps),
    i("gpsSystem", &Plongee::gpsSystem),
    str("partenaires", &Plongee::partenaires),
    str("epaves", &Plongee::epaves),
    str("structure", &Plongee::structure),
    str("bateau", &Plongee::bateau),
    str("surface", &Plongee::surface),
    date("heure", &Plongee::heure),
    f("profondeur", &Plongee::profondeur),
    i("temps", &Plongee::temps),
    i("altitude", &Plongee::altitude),
    i("pAtm", &Plongee::pAtm, 26),
    i("deco", &Plongee::deco),
    i("deco_TTS", &Plongee::deco_TTS, 24),
    // The old stop switches come in this odd order: 3, 2, 1, 4, 5, then 6.
    i("deco_Level_3_sw", &Plongee::deco_Level_3_sw, 0, 26),
    i("deco_Level_2_sw", &Plongee::deco_Level_2_sw, 0, 26),
    i("deco_Level_1_sw", &Plongee::deco_Level_1_sw, 0, 26),
    i("deco_Level_4_sw", &Plongee::deco_Level_4_sw, 0, 26),
    i("deco_Level_5_sw", &Plongee::deco_Level_5_sw, 0, 26),
    i("deco_Level_6_sw", &Plongee::deco_Level_6_sw, 25, 26),
    i("decoO2_Level_1", &Plongee::decoO2_Level_1),
    i("decoO2_Level_2", &Plongee::decoO2_Level_2),
    i("decoO2_Level_3", &Plongee::decoO2_Level_3),
    i("decoO2_Level_4", &Plongee::decoO2_Level_4),
    i("decoO2_Level_5", &Plongee::decoO2_Level_5),
    i("decoO2_Level_6", &Plongee::decoO2_Level_6, 25),
    i("decoHe_Level_1", &Plongee::decoHe_Level_1),
    i("decoHe_Level_2", &Plongee::decoHe_Level_2),
    i("decoHe_Level_3", &Plongee::decoHe_Level_3),
    i("decoHe_Level_4", &Plongee::decoHe_Level_4),
    i("decoHe_Level_5", &Plongee::decoHe_Level_5),
    i("decoHe_Level_6", &Plongee::decoHe_Level_6, 25),
    bits("decoDepth_Level_1", &Plongee::decoDepth_Level_1),
    bits("decoDepth_Level_2", &Plongee::decoDepth_Level_2),
    bits("decoDepth_Level_3", &Plongee::decoDepth_Level_3),
    bits("decoDepth_Level_4", &Plongee::decoDepth_Level_4),
    bits("decoDepth_Level_5", &Plongee::decoDepth_Level_5),
    bits("decoDepth_Level_6", &Plongee::decoDepth_Level_6, 25),
    i("decoTime_Level_1", &Plongee::decoTime_Level_1),
    i("decoTime_Level_2", &Plongee::decoTime_Level_2),
    i("decoTime_Level_3", &Plongee::decoTime_Level_3),
    i("decoTime_Level_4", &Plongee::decoTime_Level_4),
    i("decoTime_Level_5", &Plongee::decoTime_Level_5),
    i("decoTime_Level_6", &Plongee::decoTime_Level_6, 25),
    i("volPony1", &Plongee::volPony1, 0, 26),
    i("volPony2", &Plongee::volPony2, 0, 26),
    i("volPony3", &Plongee::volPony3, 0, 26),
    i("pressDepartPony1", &Plongee::pressDepartPony1, 0, 26),
    i("pressDepartPony2", &Plongee::pressDepartPony2, 0, 26),
    i("pressDepartPony3", &Plongee::pressDepartPony3, 0, 26),
    i("pressFinPony1", &Plongee::pressFinPony1, 0, 26),
    i("pressFinPony2", &Plongee::pressFinPony2, 0, 26),
    i("pressFinPony3", &Plongee::pressFinPony3, 0, 26),
    i("volBailout1", &Plongee::volBailout1),
    i("volBailout2", &Plongee::volBailout2),
    i("volBailout3", &Plongee::volBailout3, 27),
    i("pressDepartBailout1", &Plongee::pressDepartBailout1),
    i("pressDepartBailout2", &Plongee::pressDepartBailout2),
    i("pressDepartBailout3", &Plongee::pressDepartBailout3, 27),
    i("pressFinBailout1", &Plongee::pressFinBailout1),
    i("pressFinBailout2", &Plongee::pressFinBailout2),
    i("pressFinBailout3", &Plongee::pressFinBailout3, 27),
    i("O2Bailout1", &Plongee::O2Bailout1),
    i("O2Bailout2", &Plongee::O2Bailout2),
    i("O2Bailout3", &Plongee::O2Bailout3, 27),
    i("HeBailout1", &Plongee::HeBailout1),
    i("HeBailout2", &Plongee::HeBailout2),
    i("HeBailout3", &Plongee::HeBailout3, 27),
    i("alliageBloc", &Plongee::alliageBloc),
    i("volumeBloc", &Plongee::volumeBloc),
    i("pressionBloc", &Plongee::pressionBloc),
    i("pressionDepart", &Plongee::pressionDepart),
    i("pressionFin", &Plongee::pressionFin),
    i("gaz", &Plongee::gaz),
    f("flow", &Plongee::flow),
    str("sodaType", &Plongee::sodaType, 27),
    i("o2Mix", &Plongee::o2Mix),
    i("heMix", &Plongee::heMix),
    i("alliageBloc_2", &Plongee::alliageBloc_2),
    i("volumeBloc_2", &Plongee::volumeBloc_2),
    i("pressionBloc_2", &Plongee::pressionBloc_2),
    i("pressionDepart_2", &Plongee::pressionDepart_2),
    i("pressionFin_2", &Plongee::pressionFin_2),
    i("gaz_2", &Plongee::gaz_2),
    i("o2Mix_2", &Plongee::o2Mix_2),
    i("heMix_2", &Plongee::heMix_2),
    i("ppO2", &Plongee::ppO2),
    i("lowSetpoint", &Plongee::lowSetpoint, 25),
    str("decoSoftName", &Plongee::decoSoftName),
    str("decoAlgoType", &Plongee::decoAlgoType),
    str("decoConservatism", &Plongee::decoConservatism),
    i("highGF", &Plongee::highGF, 25),
    i("lowGF", &Plongee::lowGF, 25),
    str("runtime", &Plongee::runtime),
    i("meteo", &Plongee::meteo),
    i("ventSecteur", &Plongee::ventSecteur),
    i("ventForce", &Plongee::ventForce),
    i("visibilite", &Plongee::visibilite),
    i("courant", &Plongee::courant),
    i("typePlongee", &Plongee::typePlongee),
    i("nocturne", &Plongee::nocturne),
    i("tempEau", &Plongee::tempEau),
    i("tempAir", &Plongee::tempAir),
    i("inoubliable", &Plongee::inoubliable),
    i("combinaison", &Plongee::combinaison),
    str("fabricant", &Plongee::fabricant),
    str("ordinateur", &Plongee::ordinateur),
    str("serie", &Plongee::serie),
    i("samplingRate", &Plongee::samplingRate),
    str("equip_1", &Plongee::equip_1),
    str("equip_2", &Plongee::equip_2),
    str("equip_3", &Plongee::equip_3),
    str("equip_4", &Plongee::equip_4),
    str("equip_5", &Plongee::equip_5),
    str("equip_6", &Plongee::equip_6),
    str("equip_7", &Plongee::equip_7),
    str("equip_8", &Plongee::equip_8),
    str("equip_9", &Plongee::equip_9),
    str("equip_10", &Plongee::equip_10),
    str("equip_11", &Plongee::equip_11),
    str("equip_12", &Plongee::equip_12),
    i("rebreather", &Plongee::rebreather),
    f("lestage", &Plongee::lestage),
    i("configuration", &Plongee::configuration),
    str("notes", &Plongee::notes),
    i("difficulte", &Plongee::difficulte),
};

} // namespace

std::span<const Field> fields()
{
    return kFields;
}

const Field *field(QAnyStringView name)
{
    for (const Field &f : kFields)
        if (QAnyStringView::equal(name, QLatin1StringView(f.name)))
            return &f;
    return nullptr;
}

const KeyValue<Plongee> &keyValue()
{
    static const KeyValue<Plongee> table = [] {
        KeyValue<Plongee> kv;
        for (const Field &f : kFields) {
            const QString key = QString::fromLatin1(f.name);
            switch (f.kind) {
            case Kind::Samples: {
                const auto member = f.samples;
                kv.add(
                    key, ValueKind::Object,
                    [member](const Plongee &d) { return QVariant::fromValue((d.*member).value_or(NumberArray())); },
                    [member](Plongee &d, const QVariant &v) {
                        // As the record's setter: no array given stores an empty one.
                        if (!v.isValid() || v.isNull()) {
                            d.*member = NumberArray();
                            return true;
                        }
                        if (!v.canConvert<NumberArray>())
                            return false;
                        d.*member = v.value<NumberArray>();
                        return true;
                    });
                break;
            }
            case Kind::String: kv.add(key, f.string); break;
            case Kind::Date: kv.add(key, f.date); break;
            case Kind::Int: kv.add(key, f.integer); break;
            case Kind::Float:
            case Kind::FloatBits: kv.add(key, f.real); break;
            }
        }
        return kv;
    }();
    return table;
}

QVariant value(const Plongee &dive, QAnyStringView name)
{
    return keyValue().value(dive, name.toString());
}

bool setValue(Plongee &dive, QAnyStringView name, const QVariant &v)
{
    return keyValue().setValue(dive, name.toString(), v);
}

void foldPonies(Plongee &d)
{
    const auto fold = [](qint32 pony, qint32 &bailout) {
        if (pony >= 1)
            bailout = pony;
    };
    fold(d.volPony1, d.volBailout1);
    fold(d.volPony2, d.volBailout2);
    fold(d.volPony3, d.volBailout3);
    fold(d.pressDepartPony1, d.pressDepartBailout1);
    fold(d.pressDepartPony2, d.pressDepartBailout2);
    fold(d.pressDepartPony3, d.pressDepartBailout3);
    fold(d.pressFinPony1, d.pressFinBailout1);
    fold(d.pressFinPony2, d.pressFinBailout2);
    fold(d.pressFinPony3, d.pressFinBailout3);
}

} // namespace PlongeeLayout
