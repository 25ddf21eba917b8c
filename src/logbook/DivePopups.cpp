/*
 * Serves the coded choices of the dive form from one fixed table: an outlet name leads to a list
 * of entries, each pairing a stored code with its text. Both searches by tag go through entries(),
 * which turns an unknown name into an empty list, so they need no check of their own. They compare
 * the tag and not the position, because some lists are shown in an order that differs from their
 * codes. Text becomes a title only when title() is asked for it.
 */
#include "logbook/DivePopups.h"

#include "platform/Strings.h"

#include <QHash>

namespace {

using L = QList<PopupEntry>;

// Shown by rising pressure, while the codes run two ways: 1 to 5 climb from 1,2 to 1,6 bar, and 6
// to 10 go down from 1,1 to 0,7 bar. Code 7 (1,0 bar) is thus at index 4. Renumbering the tags
// would change what stored dives mean.
const L kSetpoints = {{0, "...", true},      {10, "0,7 bar", true}, {9, "0,8 bar", true}, {8, "0,9 bar", true},
                      {7, "1,0 bar", true},  {6, "1,1 bar", true},  {1, "1,2 bar", true}, {2, "1,3 bar", true},
                      {3, "1,4 bar", true},  {4, "1,5 bar", true},  {5, "1,6 bar", true}};
// One list for both tank outlets, so a code reads alike for either tank.
const L kAlloys = {{0, "Steel", false}, {1, "Aluminum", false}, {2, "Carbon", false}};

const QHash<QString, L> &table()
{
    // Built on the first call and constant afterwards, so references into it stay valid. It copies
    // kSetpoints and kAlloys, so that call has to come after they are initialized.
    static const QHash<QString, L> t = {
        {"pmBmPopUp", {{0, "...", true}, {1, "High tide", false}, {2, "Low tide", false}}},
        // Loaded by position: each tag is its position.
        {"gpsSystemPopUp", {{0, "...", true}, {1, "WGS84", true}, {2, "ED50", true}}},
        {"meteoPopUp",
         {{0, "Clear", false}, {1, "Cloudy", false}, {2, "Foggy", false}, {3, "Rainy", false}, {4, "Hail", false},
          {5, "Snowy", false}, {6, "Thundery", false}, {7, "N/A", true}}},
        {"ventSecteurPopUp",
         {{0, "N/A", true}, {1, "N", true}, {2, "N-E", true}, {3, "E", true}, {4, "S-E", true}, {5, "S", true},
          {6, "S-W", true}, {7, "W", true}, {8, "N-W", true}}},
        // Code 1 is calm; force f on the Beaufort scale is code f + 1.
        {"ventForcePopUp",
         {{0, "NA", false}, {1, "No wind", false}, {2, "1", true}, {3, "2", true}, {4, "3", true}, {5, "4", true},
          {6, "5", true}, {7, "6", true}, {8, "7", true}, {9, "8", true}, {10, "9", true}, {11, "10", true},
          {12, "11", true}, {13, "12", true}}},
        {"visibilitePopUp",
         {{0, "Excellent", false}, {1, "Very good", false}, {2, "Good", false}, {3, "Medium", false},
          {4, "Bad", false}, {5, "Very bad", false}, {6, "Execrable", false}, {7, "N/A", true},
          {8, "Exceptional", false}}},
        {"courantPopUp",
         {{0, "None", false}, {1, "Weak", false}, {2, "Moderate", false}, {3, "Strong", false},
          {4, "Very strong", false}, {5, "Violent", false}, {6, "N/A", true}}},
        {"typePlongeePopUp",
         {{0, "Wreck", false}, {1, "Recreational", false}, {2, "Night", false}, {3, "Photo dive", false},
          {4, "Tek", false}, {5, "Cave", false}, {6, "Movies", false}, {7, "Work", false}, {8, "Other", false},
          {9, "Drift", false}, {10, "Under ice", false}, {11, "Training", false}, {12, "Biology", false},
          {13, "Quarry", false}, {14, "Recuperation", false}}},
        {"decoPopUp",
         {{0, "Deco computer", false}, {1, "Deco air tables", false}, {2, "Deco nitrox tables", false},
          {3, "Run time", true}}},
        {"rebreatherPopUp",
         {{0, "OC", true}, {1, "SCR", true}, {2, "mCCR", true}, {3, "eCCR", true}, {4, "hCCR", true}}},
        {"ppO2MixPopUp", kSetpoints},
        {"lowSetpointPopUp", kSetpoints},
        {"gazPopUp",
         {{0, "Air", true}, {1, "Nitrox", true}, {2, "Trimix", true}, {3, "Heliox", true}, {4, "Helitrox", true},
          {5, "Heliair", true}}},
        {"alliagePopUp", kAlloys},
        {"alliage_2PopUp", kAlloys},
        {"combinaisonPopUp",
         {{0, "Wet suit", false}, {1, "Dry suit", false}, {2, "Shorty", true}, {3, "No suit", false},
          {4, "Semi-dry suit", false}, {5, "T-shirt", true}, {6, "Tropical suit", false}}},
        // In order of size; the tag is the record's interval index.
        {"samplingRatePopUp",
         {{6, "1 s", true}, {8, "2 s", true}, {10, "2.5 s", true}, {9, "3 s", true}, {5, "4 s", true},
          {7, "5 s", true}, {0, "10 s", true}, {1, "20 s", true}, {2, "30 s", true}, {3, "60 s", true},
          {4, "120 s", true}}},
        {"configurationPopUp", {{0, "No Tek", false}, {1, "Tek", false}}},
        {"inoubliablePopUp",
         {{0, "-", true}, {1, "Mark heart", false}, {2, "Mark dot", false}, {3, "Mark cross", false},
          {4, "Mark skull", false}}},
    };
    return t;
}

} // namespace

namespace DivePopups {

const QList<PopupEntry> &entries(const QString &outlet)
{
    // The function returns a reference, so the empty result has to outlive the call too.
    static const L none;
    auto it = table().constFind(outlet);
    return it == table().cend() ? none : *it;
}

const QList<QString> &outlets()
{
    // QHash keeps no dependable order, so the names are listed again in the order of the table. A
    // popup added there needs its name here too, or code that walks this list misses it.
    static const QList<QString> names = {
        "pmBmPopUp",        "gpsSystemPopUp",  "meteoPopUp",     "ventSecteurPopUp", "ventForcePopUp",
        "visibilitePopUp",  "courantPopUp",    "typePlongeePopUp", "decoPopUp",      "rebreatherPopUp",
        "ppO2MixPopUp",     "lowSetpointPopUp", "gazPopUp",      "alliagePopUp",     "alliage_2PopUp",
        "combinaisonPopUp", "samplingRatePopUp", "configurationPopUp", "inoubliablePopUp"};
    return names;
}

bool hasTag(const QString &outlet, int tag)
{
    // An unknown outlet runs no turn of the loop and gives false, as does a code without an entry:
    // decoPopUp holds 0 to 3, so 4 fails.
    for (const PopupEntry &e : entries(outlet))
        if (e.tag == tag)
            return true;
    return false;
}

QString title(const PopupEntry &entry)
{
    // Literal text such as "10 s" skips the string table and reads the same in every language.
    if (entry.literal)
        return QString::fromUtf8(entry.text);
    return Strings::localized(QString::fromUtf8(entry.text), QStringLiteral("Carnet"), QStringLiteral("error !"));
}

QString titleForTag(const QString &outlet, int tag)
{
    // For samplingRatePopUp, tag 0 gives "10 s", the seventh entry, and not the first one, "1 s",
    // whose tag is 6.
    for (const PopupEntry &e : entries(outlet))
        if (e.tag == tag)
            return title(e);
    // A null string, unlike the "error !" that title() asks for as the fallback of a key.
    return {};
}

} // namespace DivePopups
