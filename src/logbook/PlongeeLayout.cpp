// The one table of Plongee's archived items, and key access built on it.
#include "logbook/PlongeeLayout.h"

namespace PlongeeLayout {
namespace {

using namespace RecordLayout;
using P = Plongee;

// Version 27 writes the items whose range holds 27; older files are read by the same table.
// Files older than 24 are read as the layout before 24: no version below it is told apart.
const Field<P> kFields[] = {
    samples("profilProfondeur", &P::profilProfondeur),
    samples("ASC_Flag", &P::ASC_Flag),
    samples("SLOW_Flag", &P::SLOW_Flag),
    samples("SURF_Flag", &P::SURF_Flag),
    samples("CEIL_Flag", &P::CEIL_Flag),
    samples("GAZ_Flag", &P::GAZ_Flag),
    samples("PRESS_Data", &P::PRESS_Data),
    i("noPlongee", &P::noPlongee),
    i("coeff", &P::coeff),
    i("pmBm", &P::pmBm),
    d("date", &P::date),
    s("lieu", &P::lieu),
    s("site", &P::site),
    s("pays", &P::pays),
    s("countryCode", &P::countryCode),
    s("gps", &P::gps),
    i("gpsSystem", &P::gpsSystem),
    s("partenaires", &P::partenaires),
    s("epaves", &P::epaves),
    s("structure", &P::structure),
    s("bateau", &P::bateau),
    s("surface", &P::surface),
    d("heure", &P::heure),
    f("profondeur", &P::profondeur),
    i("temps", &P::temps),
    i("altitude", &P::altitude),
    i("pAtm", &P::pAtm, 26),
    i("deco", &P::deco),
    i("deco_TTS", &P::deco_TTS, 24),
    // The old stop switches come in this odd order: 3, 2, 1, 4, 5, then 6.
    i("deco_Level_3_sw", &P::deco_Level_3_sw, 0, 26),
    i("deco_Level_2_sw", &P::deco_Level_2_sw, 0, 26),
    i("deco_Level_1_sw", &P::deco_Level_1_sw, 0, 26),
    i("deco_Level_4_sw", &P::deco_Level_4_sw, 0, 26),
    i("deco_Level_5_sw", &P::deco_Level_5_sw, 0, 26),
    i("deco_Level_6_sw", &P::deco_Level_6_sw, 25, 26),
    i("decoO2_Level_1", &P::decoO2_Level_1),
    i("decoO2_Level_2", &P::decoO2_Level_2),
    i("decoO2_Level_3", &P::decoO2_Level_3),
    i("decoO2_Level_4", &P::decoO2_Level_4),
    i("decoO2_Level_5", &P::decoO2_Level_5),
    i("decoO2_Level_6", &P::decoO2_Level_6, 25),
    i("decoHe_Level_1", &P::decoHe_Level_1),
    i("decoHe_Level_2", &P::decoHe_Level_2),
    i("decoHe_Level_3", &P::decoHe_Level_3),
    i("decoHe_Level_4", &P::decoHe_Level_4),
    i("decoHe_Level_5", &P::decoHe_Level_5),
    i("decoHe_Level_6", &P::decoHe_Level_6, 25),
    bits("decoDepth_Level_1", &P::decoDepth_Level_1),
    bits("decoDepth_Level_2", &P::decoDepth_Level_2),
    bits("decoDepth_Level_3", &P::decoDepth_Level_3),
    bits("decoDepth_Level_4", &P::decoDepth_Level_4),
    bits("decoDepth_Level_5", &P::decoDepth_Level_5),
    bits("decoDepth_Level_6", &P::decoDepth_Level_6, 25),
    i("decoTime_Level_1", &P::decoTime_Level_1),
    i("decoTime_Level_2", &P::decoTime_Level_2),
    i("decoTime_Level_3", &P::decoTime_Level_3),
    i("decoTime_Level_4", &P::decoTime_Level_4),
    i("decoTime_Level_5", &P::decoTime_Level_5),
    i("decoTime_Level_6", &P::decoTime_Level_6, 25),
    i("volPony1", &P::volPony1, 0, 26),
    i("volPony2", &P::volPony2, 0, 26),
    i("volPony3", &P::volPony3, 0, 26),
    i("pressDepartPony1", &P::pressDepartPony1, 0, 26),
    i("pressDepartPony2", &P::pressDepartPony2, 0, 26),
    i("pressDepartPony3", &P::pressDepartPony3, 0, 26),
    i("pressFinPony1", &P::pressFinPony1, 0, 26),
    i("pressFinPony2", &P::pressFinPony2, 0, 26),
    i("pressFinPony3", &P::pressFinPony3, 0, 26),
    i("volBailout1", &P::volBailout1),
    i("volBailout2", &P::volBailout2),
    i("volBailout3", &P::volBailout3, 27),
    i("pressDepartBailout1", &P::pressDepartBailout1),
    i("pressDepartBailout2", &P::pressDepartBailout2),
    i("pressDepartBailout3", &P::pressDepartBailout3, 27),
    i("pressFinBailout1", &P::pressFinBailout1),
    i("pressFinBailout2", &P::pressFinBailout2),
    i("pressFinBailout3", &P::pressFinBailout3, 27),
    i("O2Bailout1", &P::O2Bailout1),
    i("O2Bailout2", &P::O2Bailout2),
    i("O2Bailout3", &P::O2Bailout3, 27),
    i("HeBailout1", &P::HeBailout1),
    i("HeBailout2", &P::HeBailout2),
    i("HeBailout3", &P::HeBailout3, 27),
    i("alliageBloc", &P::alliageBloc),
    i("volumeBloc", &P::volumeBloc),
    i("pressionBloc", &P::pressionBloc),
    i("pressionDepart", &P::pressionDepart),
    i("pressionFin", &P::pressionFin),
    i("gaz", &P::gaz),
    f("flow", &P::flow),
    s("sodaType", &P::sodaType, 27),
    i("o2Mix", &P::o2Mix),
    i("heMix", &P::heMix),
    i("alliageBloc_2", &P::alliageBloc_2),
    i("volumeBloc_2", &P::volumeBloc_2),
    i("pressionBloc_2", &P::pressionBloc_2),
    i("pressionDepart_2", &P::pressionDepart_2),
    i("pressionFin_2", &P::pressionFin_2),
    i("gaz_2", &P::gaz_2),
    i("o2Mix_2", &P::o2Mix_2),
    i("heMix_2", &P::heMix_2),
    i("ppO2", &P::ppO2),
    i("lowSetpoint", &P::lowSetpoint, 25),
    s("decoSoftName", &P::decoSoftName),
    s("decoAlgoType", &P::decoAlgoType),
    s("decoConservatism", &P::decoConservatism),
    i("highGF", &P::highGF, 25),
    i("lowGF", &P::lowGF, 25),
    s("runtime", &P::runtime),
    i("meteo", &P::meteo),
    i("ventSecteur", &P::ventSecteur),
    i("ventForce", &P::ventForce),
    i("visibilite", &P::visibilite),
    i("courant", &P::courant),
    i("typePlongee", &P::typePlongee),
    i("nocturne", &P::nocturne),
    i("tempEau", &P::tempEau),
    i("tempAir", &P::tempAir),
    i("inoubliable", &P::inoubliable),
    i("combinaison", &P::combinaison),
    s("fabricant", &P::fabricant),
    s("ordinateur", &P::ordinateur),
    s("serie", &P::serie),
    i("samplingRate", &P::samplingRate),
    s("equip_1", &P::equip_1),
    s("equip_2", &P::equip_2),
    s("equip_3", &P::equip_3),
    s("equip_4", &P::equip_4),
    s("equip_5", &P::equip_5),
    s("equip_6", &P::equip_6),
    s("equip_7", &P::equip_7),
    s("equip_8", &P::equip_8),
    s("equip_9", &P::equip_9),
    s("equip_10", &P::equip_10),
    s("equip_11", &P::equip_11),
    s("equip_12", &P::equip_12),
    i("rebreather", &P::rebreather),
    f("lestage", &P::lestage),
    i("configuration", &P::configuration),
    s("notes", &P::notes),
    i("difficulte", &P::difficulte),
};

// Files of version 26 and older kept pony tanks where the later ones keep bail-outs.
void afterRead(Plongee &dive, qint32 version)
{
    // The test is on the version the record was stored in. Pony items end at 26, so a version 27
    // record has none to fold. The third bail-out starts at 27, so in an older file its volume and
    // pressures can come only from the third pony.
    if (version <= 26)
        foldPonies(dive);
}

// Ties the table to the step that has to follow a read, so whoever is given the layout gets both.
const Layout<P> kLayout{.fields = kFields, .afterRead = afterRead};

} // namespace

// The record's ArchivedClass takes this function itself as a template argument, so its name and
// signature are part of the archive code too.
const Layout<Plongee> &layout()
{
    return kLayout;
}

// Walks the table from the start and returns a pointer into it, which stays valid for the whole
// run and is not the caller's to delete. Items that only older versions carry are found as well,
// so a result does not mean that version 27 writes the field: "volPony1" is found, yet its range
// ends at 26.
const Field<Plongee> *field(QAnyStringView name)
{
    // The comparison is exact, including case: "ASC_Flag" is found and "asc_flag" is not. Viewing
    // the table's plain char name as Latin-1 avoids making a QString for each entry.
    for (const Field<P> &f : kFields)
        if (QAnyStringView::equal(name, QLatin1StringView(f.name)))
            return &f;
    return nullptr;
}

const KeyValue<Plongee> &keyValue()
{
    // Built from the archive table on the first call and then reused. A field added to kFields is
    // thereby passed on to key access, with no second list to keep in step.
    static const KeyValue<Plongee> table = keyValueOf(kLayout.fields);
    return table;
}

QVariant value(const Plongee &dive, QAnyStringView name)
{
    // The lookup gets a QString, so each call makes one from the view.
    return keyValue().value(dive, name.toString());
}

bool setValue(Plongee &dive, QAnyStringView name, const QVariant &v)
{
    // Only the key access runs here, not the step that follows a read: setting "volPony1" does not
    // call foldPonies, so volBailout1 keeps its value. The result of the lookup is handed back
    // unchanged.
    return keyValue().setValue(dive, name.toString(), v);
}

// Copies volumes and pressures only; the oxygen and helium percentages of the bail-outs stay as
// they were read. The pony fields are not cleared, and a second call gives the same result because
// the sources have not changed.
void foldPonies(Plongee &d)
{
    // The bail-out is taken by reference, so the assignment lands in the dive itself.
    const auto fold = [](qint32 pony, qint32 &bailout) {
        // Zero or less counts as no value and leaves the bail-out alone. A pony volume of 10 over
        // a bail-out of 7 gives 10, while a pony volume of 0 leaves 7.
        if (pony >= 1)
            bailout = pony;
    };
    // Tanks are paired by number, and each value is judged by itself. A pony with volume 10 and
    // end pressure 0 replaces the volume of its bail-out but not the end pressure.
    fold(d.volPony1, d.volBailout1);
    fold(d.volPony2, d.volBailout2);
    fold(d.volPony3, d.volBailout3);
    // Start and end pressures follow the same rule, in separate calls, so a start pressure is
    // never copied into an end pressure.
    fold(d.pressDepartPony1, d.pressDepartBailout1);
    fold(d.pressDepartPony2, d.pressDepartBailout2);
    fold(d.pressDepartPony3, d.pressDepartBailout3);
    fold(d.pressFinPony1, d.pressFinBailout1);
    fold(d.pressFinPony2, d.pressFinBailout2);
    fold(d.pressFinPony3, d.pressFinBailout3);
}

} // namespace PlongeeLayout
