#pragma once
// The dive list's columns: what each cell shows, how it is coloured and how its column sorts, kept side by
// side so that the text, the colours and the order of a column cannot drift apart. No widget here.

#include "logbook/Plongee.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QAnyStringView>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

// The preferences the table reads, taken from the user's defaults each time the table is reloaded.
struct DiveTablePrefs {
    bool usUnits = false;
    bool displayUnits = true;
    bool foreignInColor = false;
    QString homeCountryCode;                 // null when never set
    std::optional<QColor> foreignColor;
    bool mixInColor = false;
    bool nocturnesInColor = false;
    qint64 colouredTheme = 0;                // 0 place, 1 site, any other the visibility column
    QString colouredText;
    bool colorItem = false;
    bool lowTemperatureInColor = false;
    qint32 lowTemperatureValue = 0;          // integer value of the typed text
    std::optional<QColor> lowTemperatureColor;
    bool depthTimeInColor = true;
    std::optional<QColor> depthColor;
    std::optional<QColor> timeColor;

    static DiveTablePrefs fromDefaults();
};

// How one cell is drawn. Every cell starts from the default-constructed value.
struct DiveCellAppearance {
    bool bold = false;
    std::optional<QColor> background;        // nullopt: no background drawn
    // nullopt: ordinary text, where the rules say black. It is drawn in the window's own text colour,
    // so that a dark theme stays readable, but black over a background a rule draws.
    std::optional<QColor> text;
    QColor textColour(const QColor &windowText) const;
    friend bool operator==(const DiveCellAppearance &, const DiveCellAppearance &) = default;
};

struct DiveColumn {
    const char *key;                         // property name = column identifier = sort key
    const char *titleKey;                    // the header's word in the string table "Carnet"
    QLatin1String visibilityKey;             // boolean preference that shows the column
    QString (*text)(const Plongee &, const DiveTablePrefs &);
    int (*compare)(const Plongee &, const Plongee &);   // typed: 9 m before 10 m, whatever the text
};

namespace DiveColumns {

// The fifteen columns in the order of the window layout.
std::span<const DiveColumn> all();
const DiveColumn *find(QAnyStringView key);
int indexOf(QAnyStringView key);

QString cellText(const Plongee &dive, const DiveColumn &column, const DiveTablePrefs &prefs);
// Named image of the memorable-dive mark; null for no mark.
QString markImage(qint32 inoubliable);
QString gasLabel(const Plongee &dive);
QString setpointLabel(qint32 ppO2);

// The six colour rules, in order, from the default appearance.
DiveCellAppearance cellAppearance(const Plongee &dive, QStringView columnKey, const DiveTablePrefs &prefs);

// Row order of the array sorted by the column; stable, so equal dives keep their relative order.
std::vector<int> sortedOrder(const QList<Plongee> &dives, const DiveColumn &column, bool ascending);

// The five text properties the find menu searches.
std::span<const char *const> findProperties();
// Rows whose property contains the text, ignoring case; an empty text or a dive without text never matches.
QList<int> findDives(const QList<Plongee> &dives, QStringView property, const QString &text);

// Direction to sort by after a click on a column header (true = ascending). The first click on a column
// sorts descending, clicking it again flips the order, and coming back to a column reuses its last direction.
bool clickSortDirection(QHash<QString, bool> &ascendingDirection, QString &idColonne, const QString &columnKey);

} // namespace DiveColumns

