#pragma once
// A dive as an exchange file gives it, before it reaches the edit form: only what the file holds, each
// value absent when the file has none, so that the form keeps its new-dive value there.

#include "logbook/DiveForm.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

struct ImportedDive {
    enum Alarm : quint8 { Deco = 1, Ascent = 2, Surface = 4, Ceiling = 8 };

    QString place;                        // null: not in the file
    QString site;
    QString buddies;
    // None: the file gives no date, or one that is no date; the dive then has none either.
    std::optional<QDate> date;
    std::optional<QTime> time;            // none: the dive has no start time
    QString waterTemperature;             // °C as text for the form
    QString airTemperature;
    QString altitude;
    bool surfaceIntervalInfinity = false;
    QString depth;                        // metres, as the depth field takes it
    std::optional<qint64> diveTimeMinutes;
    QString notes;
    QString lead;                         // kilograms
    std::optional<qint32> samplingRate;   // index into the eleven intervals
    std::vector<float> depths;            // metres; empty: the dive has no samples
    std::vector<quint8> alarms;           // one Alarm mask per depth sample
    std::vector<quint8> gasMarks;         // per depth sample, the profile's gas marks; empty: none
    std::vector<float> pressures;         // bar per depth sample; empty: the file gives none
    struct Mix {
        double o2Percent = 0, hePercent = 0;
    };
    std::optional<Mix> mix;               // tank 1's; the diluent on a closed circuit
    QString tankVolume, pressureStart, pressureEnd;   // litres, bar
    std::optional<qint32> circuit;        // the circuit code; none: open circuit as the form has it
    std::optional<qint32> setpoint;       // the setpoint code
    struct Tank {
        std::optional<Mix> mix;
        QString volume, pressureStart, pressureEnd;
    };
    std::optional<Tank> tank2;
    std::optional<Tank> bailouts[3];
    // Numbers the logbook cannot hold (a depth beyond a float's range), left out of the dive.
    int valuesLeftOut = 0;
};

struct ImportError {
    enum class Kind { None, Unreadable, NotWellFormed, DocumentType, NoDive, Cancelled };
    Kind kind = Kind::None;
    int line = 0;
    QString reason;
    explicit operator bool() const { return kind != Kind::None; }
};

struct ImportResult {
    QList<ImportedDive> dives;
    ImportError error;   // set only when there is no dive
};

// Where a reader hands each dive as soon as it has read it; false stops the reading.
using DiveSink = std::function<bool(ImportedDive &&)>;
// How far the reading has gone through the file, in bytes; false cancels it.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

namespace ImportedDiveForm {

// Puts the file's values into a form that has just been blanked; everything the file does not give keeps
// the form's new-dive value (the conditions popups among them). The dates are in `zone`, the system's.
void apply(const ImportedDive &dive, DiveForm &form);

// The gas popup's code for shares in percent, rounded to a millionth: Air, Nitrox, Trimix, Heliox, or
// none when the shares fit no class.
std::optional<int> gasClass(double o2Percent, double hePercent);

} // namespace ImportedDiveForm
