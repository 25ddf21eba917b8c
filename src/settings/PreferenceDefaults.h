#pragma once
// Kinds, registered defaults and reset values of the preference keys, and their one registration.
#include <QColor>
#include <QLatin1String>
#include <QList>
#include <QVariant>
#include <QVariantMap>

enum class PreferenceKind { Boolean, Number, Text, Colour, List };

struct PreferenceEntry {
    QLatin1String key;
    PreferenceKind kind;
    QVariant registered;   // invalid when no default is registered; a QColor for a colour
    QVariant reset;        // what the preferences window's reset puts into its control
};

class PreferenceDefaults {
public:
    // The keys the preferences window writes together, in the order it writes them.
    static const QList<PreferenceEntry> &windowKeys();
    static const PreferenceEntry *entry(QLatin1String key);
    static QVariant resetValue(QLatin1String key);

    // Keys of the seventeen reference lists, in load order, "activite" last.
    static const QList<QLatin1String> &listKeys();

    // The dictionary handed to the defaults store: colours archived, every list key but
    // "sac de plongee" an empty list.
    static QVariantMap registrationDictionary();
    // The one registration of defaults for this run; registered values are never written to the store.
    static void registerDefaults();
};
