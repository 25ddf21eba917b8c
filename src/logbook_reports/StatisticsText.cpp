/*
 * Lays out field texts that are already formatted as one coloured text. build calculates nothing:
 * it looks each text up by outlet name, the same names LogbookStatistics::fieldTexts fills in, and
 * puts it after a localized label. Four constant tables decide which rows appear and in what
 * order, and one lambda writes all four sections. The order of the append calls is the layout.
 */
#include "logbook_reports/StatisticsText.h"

#include "platform/Strings.h"
#include "platform/TextFormat.h"

namespace StatisticsText {

namespace {

// The field names are keys into the map given to build. A name the map lacks gives an empty text
// and no error, so a misspelt one shows only as a gap.
struct Row {
    const char *labelKey;
    const char *countField;
    const char *shareField;   // null: a figure row
};

// Night and tek stand among the dive types here although they are counted separately, so the
// shares of this section can add up to more than 100 %.
const Row kDiveTypes[] = {
    {"Statistics bio", "statBioField", "statP_BioField"},
    {"Statistics quarry", "statCarriereField", "statP_CarriereField"},
    {"Statistics drift", "statDerivanteField", "statP_DerivanteField"},
    {"Statistics wrecks", "statEpavesField", "statP_EpavesField"},
    {"Statistics recreational", "statExploField", "statP_ExploField"},
    {"Statistics training", "statFormationField", "statP_FormationField"},
    {"Statistics night", "statNocturneField", "statP_NocturneField"},
    {"Statistics photo", "statPhotoField", "statP_PhotoField"},
    {"Statistics recuperation", "statRecupField", "statP_RecupField"},
    {"Statistics ice", "statGlaceField", "statP_GlaceField"},
    {"Statistics cave", "statSpeleoField", "statP_SpeleoField"},
    {"Statistics tek", "statTekField", "statP_TekField"},
    {"Statistics work", "statTravailField", "statP_TravailField"},
    {"Statistics video", "statVideoField", "statP_VideoField"},
    {"Statistics other", "statAutreField", "statP_AutreField"},
};
const Row kGases[] = {
    {"Statistics air", "statAirField", "statP_AirField"},
    {"Statistics nitrox", "statNitroxField", "statP_NitroxField"},
    {"Statistics trimix", "statTrimixField", "statP_TrimixField"},
    {"Statistics heliox", "statHelioxField", "statP_HelioxField"},
};
const Row kDepths[] = {
    {"Statistics prof_1", "statProf_1Field", "statP_Prof_1Field"},
    {"Statistics prof_2", "statProf_2Field", "statP_Prof_2Field"},
    {"Statistics prof_3", "statProf_3Field", "statP_Prof_3Field"},
    {"Statistics prof_4", "statProf_4Field", "statP_Prof_4Field"},
    {"Statistics prof_5", "statProf_5Field", "statP_Prof_5Field"},
    {"Statistics prof_6", "statProf_6Field", "statP_Prof_6Field"},
    {"Statistics prof_7", "statProf_7Field", "statP_Prof_7Field"},
};
// These texts carry their own unit, such as "18 m", and have no share of the total.
const Row kFigures[] = {
    {"Statistics prof max", "statProfMaxField", nullptr},
    {"Statistics temps max", "statTempsMaxField", nullptr},
    {"Statistics somme prof", "statProfTotalField", nullptr},
    {"Statistics somme temps", "statTempsTotalField", nullptr},
    {"Statistics prof moy", "statProfMoyField", nullptr},
    {"Statistics temps moy", "statTempsMoyField", nullptr},
    {"Statistics temp min", "statTempEauMinField", nullptr},
    {"Statistics temp max", "statTempEauMaxField", nullptr},
    {"Statistics temp moy", "statTempEauMoyField", nullptr},
};

// build puts no line break between one row and the next label, so the breaks have to come from the
// localized words.
QString word(const char *key) { return Strings::localized(key, "Carnet", "error !"); }

} // namespace

AttributedText build(const QHash<QString, QString> &fields, bool leftOut, const QString &filePath,
                     const QString &editionDate)
{
    const TextAttributes title{Colors::named(NamedColor::Red), true, std::nullopt};
    const TextAttributes frame = TextAttributes::colored(NamedColor::Green);
    const TextAttributes label = TextAttributes::colored(NamedColor::Black);
    const TextAttributes figure = TextAttributes::colored(NamedColor::Blue);
    const auto field = [&fields](const char *name) { return fields.value(QLatin1String(name)); };

    AttributedText t;
    t.append(word("Statistics header"), frame);
    t.append(TextFormat::format(QStringLiteral("\r\r%@"), {field("statStateField")}), figure);
    // Tells the reader that the totals cover this logbook alone; without the switch nothing is
    // written in its place.
    if (leftOut)
        t.append(word("Statistics no prev dives"), label);
    // rows is taken as a reference to the array itself, whatever its length, so the loop knows its
    // end and one lambda serves tables of different sizes.
    const auto section = [&](const char *key, const auto &rows) {
        t.append(word(key), title);
        for (const Row &row : rows) {
            t.append(word(row.labelKey), label);
            // A counted row becomes, for example, "12", two tabs and "(37.5 %)"; a figure row is
            // its field text alone.
            if (row.shareField)
                t.append(TextFormat::format(QStringLiteral("%@\t\t(%@)"), {field(row.countField), field(row.shareField)}),
                         figure);
            else
                t.append(field(row.countField), figure);
        }
    };
    section("Statistics dive type", kDiveTypes);
    section("Statistics gas", kGases);
    section("Statistics depth", kDepths);
    section("Statistics min max", kFigures);
    t.append(word("Statistics current"), label);
    // The path goes in as an argument, so a percent sign in a file name is not read as part of the
    // format.
    t.append(TextFormat::format(QStringLiteral("\rFile dir : %@"), {filePath}), frame);
    t.append(TextFormat::format(QStringLiteral("\r\rEdition date : %@"), {editionDate}), frame);
    return t;
}

} // namespace StatisticsText
