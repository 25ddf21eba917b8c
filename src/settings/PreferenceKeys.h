/*
 * Gives each stored preference one named constant, so that writers and readers of a setting share
 * the same string. The constants are views onto literals that last for the whole run. The first
 * group supplies the rows of PreferenceDefaults::windowKeys() and the last one listKeys(); the
 * group between them has neither registered default nor reset value there. A constant can be
 * renamed freely, but changing its text cuts it off from values already stored under the old one.
 */
#pragma once
// The user-defaults keys every subsystem reads and writes. Spaces and letter case are part of each key.
#include <QLatin1String>

namespace PreferenceKeys {

// Written together by the preferences window, in this order.
inline constexpr QLatin1String tankVolume{"tank volume"};
inline constexpr QLatin1String tankPressure{"tank pressure"};
inline constexpr QLatin1String defaultWeight{"default weight"};
// Nothing is registered for this key, though a reset sets it to false.
inline constexpr QLatin1String usUnits{"us units"};
inline constexpr QLatin1String displayUnits{"display units"};
inline constexpr QLatin1String depthTimeInColor{"depth time in color"};
inline constexpr QLatin1String depthColor{"depth color"};
inline constexpr QLatin1String timeColor{"time color"};
inline constexpr QLatin1String colorItem{"color item"};
inline constexpr QLatin1String colouredText{"coloured text"};
inline constexpr QLatin1String colouredTheme{"coloured theme"};
inline constexpr QLatin1String lowTemperatureInColor{"low temperature in color"};
// Handled as text, not as a number, so code that compares temperatures has to convert it first.
inline constexpr QLatin1String lowTemperatureValue{"low temperature value"};
inline constexpr QLatin1String lowTemperatureColor{"low temperature color"};
inline constexpr QLatin1String mixInColor{"mix in color"};
inline constexpr QLatin1String foreignInColor{"foreign in color"};
inline constexpr QLatin1String foreignColor{"foreign color"};
// A single code, reset to "FRA"; not the list key "countryCode", which differs only by the space
// and the capital.
inline constexpr QLatin1String countryCode{"country code"};
// From here to "column scaph" the keys are Booleans without a registered default; a reset turns
// them on except "column gaz" and "column scaph".
inline constexpr QLatin1String columnNumero{"column numero"};
inline constexpr QLatin1String columnDate{"column date"};
inline constexpr QLatin1String columnLieu{"column lieu"};
inline constexpr QLatin1String columnSite{"column site"};
inline constexpr QLatin1String columnHeure{"column heure"};
inline constexpr QLatin1String columnProfondeur{"column profondeur"};
inline constexpr QLatin1String columnTemps{"column temps"};
inline constexpr QLatin1String columnTempEau{"column temp eau"};
inline constexpr QLatin1String columnDeco{"column deco"};
inline constexpr QLatin1String columnCoeff{"column coeff"};
inline constexpr QLatin1String columnVisibilite{"column visibilite"};
inline constexpr QLatin1String columnInoubliable{"column inoubliable"};
inline constexpr QLatin1String columnGaz{"column gaz"};
inline constexpr QLatin1String columnScaph{"column scaph"};
inline constexpr QLatin1String plotColor{"plot color"};
inline constexpr QLatin1String backgroundColor{"background color"};
// Kept apart from the colour's own key. The registered default is the text "0.5" and the reset
// value the number 0.2, so a reader must cope with both types.
inline constexpr QLatin1String alphaBackgroundColor{"alpha background color"};
inline constexpr QLatin1String fillPlot{"fill plot"};
inline constexpr QLatin1String fillColor{"fill color"};
inline constexpr QLatin1String alphaFillColor{"alpha fill color"};
inline constexpr QLatin1String gradientYes{"gradient yes"};
inline constexpr QLatin1String gradientLinesColor{"gradient lines color"};
inline constexpr QLatin1String xMinorTicks{"x minor ticks"};
inline constexpr QLatin1String yMinorTicks{"y minor ticks"};
inline constexpr QLatin1String dashedLines{"dashed lines"};
inline constexpr QLatin1String ppO2Line{"ppO2 line"};
// Registered as the text "3" but reset to the number 3, so read it through a numeric conversion.
inline constexpr QLatin1String stopInterval{"stop interval"};
inline constexpr QLatin1String lowGF{"low GF"};
inline constexpr QLatin1String highGF{"high GF"};
inline constexpr QLatin1String sodaLime{"soda lime"};
// Counted in months and reset to 18. No default is registered, so a reader must allow for an
// absent value.
inline constexpr QLatin1String cellLife{"cell life"};

// Read by the system, written by none of its operations (except the first-run column write).
inline constexpr QLatin1String penseBete{"pense bete"};
// Like the rest of this group it has no row in windowKeys(), so PreferenceDefaults::entry()
// returns null for it.
inline constexpr QLatin1String nocturnesInColor{"nocturnes in color"};
// The singular is a key of its own; the reference list is the plural "fabricants". "ordinateur"
// and "ordinateurs" differ in the same way.
inline constexpr QLatin1String fabricant{"fabricant"};
inline constexpr QLatin1String ordinateur{"ordinateur"};
inline constexpr QLatin1String serie{"serie"};
// Spelled with an underscore where the other column keys have a space.
inline constexpr QLatin1String columnEpave{"column_epave"};
// The earlier-dives totals, written by the logbook statistics.
inline constexpr QLatin1String statisticsValues{"statistics values"};

// Keys of the seventeen reference lists.
inline constexpr QLatin1String lieux{"lieux"};
inline constexpr QLatin1String sites{"sites"};
inline constexpr QLatin1String pays{"pays"};
inline constexpr QLatin1String countryCodeList{"countryCode"};
inline constexpr QLatin1String partenaires{"partenaires"};
inline constexpr QLatin1String epaves{"epaves"};
inline constexpr QLatin1String structures{"structures"};
inline constexpr QLatin1String ordinateurs{"ordinateurs"};
// The one list key without a registered empty list, so its readers must handle an absent value.
inline constexpr QLatin1String sacDePlongee{"sac de plongee"};
inline constexpr QLatin1String typeEpave{"type epave"};
inline constexpr QLatin1String causeNaufrage{"cause naufrage"};
inline constexpr QLatin1String typeMateriel{"type materiel"};
inline constexpr QLatin1String fabricants{"fabricants"};
// Written as one word with a capital, unlike "type epave" or "cause naufrage".
inline constexpr QLatin1String tankMakers{"tankMakers"};
inline constexpr QLatin1String magasins{"magasins"};
inline constexpr QLatin1String prestations{"prestations"};
// A list key added here also needs a place in listKeys(), from which it gets its registered empty
// list.
inline constexpr QLatin1String activite{"activite"};

} // namespace PreferenceKeys
