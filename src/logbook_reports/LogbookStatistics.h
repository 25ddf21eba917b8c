#pragma once
// The logbook statistics as a pure function of the dives, the stored earlier-dives totals and the
// statistics window's switch; and the texts of the statistics window's fields.

#include "logbook/Plongee.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

namespace LogbookStatistics {

// One counted class of dives: its key in the stored totals and its three fields.
struct CountKey {
    const char *key;
    const char *countField;    // statistics window
    const char *shareField;    // statistics window
    const char *editorField;   // earlier-dives editor
};
inline constexpr int kCountKeys = 29;
// In the order of the statistics window's table: dive types, night, tek, circuits, gases, depth bands.
const std::array<CountKey, kCountKeys> &countKeys();
int countIndex(const char *key);   // -1 for a key that is not a count

// The seven extremes and sums, with their fields.
struct FigureKey {
    const char *key;
    const char *field;         // statistics window
    const char *editorField;   // earlier-dives editor
};
const std::array<FigureKey, 7> &figureKeys();

// The 36 keys in the order the editor is filled in and in the order it stores them.
const QList<const char *> &editorReadOrder();
const QList<const char *> &editorStoreOrder();

enum class GasClass { Air, Nitrox, Trimix, Heliox };
// Every dive falls in exactly one class. A semi-closed dive on air counts as air and a closed-circuit
// dive on heliox as heliox, as the form's gas summary names them.
GasClass gasClass(qint32 gaz, qint32 rebreather);

// A stored total as an integer: text by its numeric prefix, numbers truncated and saturated, NaN 0.
qint64 integerValue(const QVariant &value);
// Whether a stored total holds a value at all (absent and empty text do not).
bool hasValue(const QVariantMap &stored, const char *key);

struct Result {
    std::array<qint64, kCountKeys> counts{};
    qint64 total = 0;           // dives, earlier ones included when added
    qint64 divisor = 1;         // total, never below 1
    qint64 profMax = 0, tempsMax = 0, sumProf = 0, sumTemps = 0;
    std::optional<qint64> tempMin, tempMax;   // none: no temperature known
    qint64 tempSum = 0, tempCount = 0;        // the logbook's own dives only
    qint64 count(const char *key) const;
    // A count's share of the total in percent, in single precision.
    float share(int index) const;
    float share(const char *key) const { return share(countIndex(key)); }
};

// leaveOutEarlier is the switch's state 1: the stored totals are not added.
Result compute(const QList<Plongee> &dives, const QVariantMap &stored, bool leaveOutEarlier);

// The text of every field of the statistics window (by outlet name), as the window shows it.
// Line breaks are "\r".
QHash<QString, QString> fieldTexts(const Result &result);

} // namespace LogbookStatistics
