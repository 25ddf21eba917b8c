#pragma once
// A week of opening hours as the firm and structure directories keep it: four free texts a day, Monday to
// Sunday (opening and closing of the first range, then of the second). The record's keys, the archive order,
// the form's 7 x 4 grid and its rows of the field table, and the card's day line all come from here.

#include "platform/AttributedText.h"
#include "platform/FormFields.h"

#include <QString>
#include <QWidget>

#include <array>
#include <span>

struct WeeklyHours {
    static constexpr int kDays = 7;
    static constexpr int kFieldsPerDay = 4;
    static constexpr int kCount = kDays * kFieldsPerDay;

    // Monday's four first, Sunday's last: the archive order.
    std::array<QString, kCount> hours;

    QString &at(int day, int field) { return hours[size_t(day * kFieldsPerDay + field)]; }
    const QString &at(int day, int field) const { return hours[size_t(day * kFieldsPerDay + field)]; }
    std::span<QString> texts() { return hours; }
    std::span<const QString> texts() const { return hours; }

    // "horaireLundi_1" ... "horaireDimanche_4", by index.
    static const char *key(int index);
    // "horaireLundi_1Field" ... "horaireDimanche_4Field", by index.
    static const char *control(int index);
    // The day's card label key, "Monday" ... "Sunday".
    static const char *dayKey(int day);

    // The 28 rows of the form's field table. Each directory gives the hours their own blank values.
    enum class Blanks {
        DashesClosedSunday,   // "-" Monday to Saturday, the localized "Closed" on Sunday
        Dashes,               // "-" in every field
    };
    static std::span<const FormField> formFields(Blanks blanks);

    // The card's line for one day: the four hours as values, joined by " - ", " / ", " - " as labels.
    static void appendDayLine(AttributedText &card, const WeeklyHours &week, int day, const TextAttributes &value,
                              const TextAttributes &joiner);

    friend bool operator==(const WeeklyHours &, const WeeklyHours &) = default;
};

// The form's grid: a row a day, four fields a row, named by WeeklyHours::control.
class WeeklyHoursGrid : public QWidget {
    Q_OBJECT
public:
    explicit WeeklyHoursGrid(QWidget *parent = nullptr);
};
