/*
 * Holds the fixed names of a week's 28 hour fields and builds from them the form's field rows, the
 * edit grid and a day's line on the card. Everything rests on one flat index, day * 4 + field,
 * with Monday as day 0. The grid gives its line edits the same control names that the field rows
 * carry, which is what lets a row be matched to its edit.
 */
#include "directories/WeeklyHours.h"

#include "platform/Strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The order must follow the flat index: Wednesday's third text is 2 * 4 + 2 = 10,
// "horaireMercredi_3".
const char *const kKeys[WeeklyHours::kCount] = {
    "horaireLundi_1",    "horaireLundi_2",    "horaireLundi_3",    "horaireLundi_4",
    "horaireMardi_1",    "horaireMardi_2",    "horaireMardi_3",    "horaireMardi_4",
    "horaireMercredi_1", "horaireMercredi_2", "horaireMercredi_3", "horaireMercredi_4",
    "horaireJeudi_1",    "horaireJeudi_2",    "horaireJeudi_3",    "horaireJeudi_4",
    "horaireVendredi_1", "horaireVendredi_2", "horaireVendredi_3", "horaireVendredi_4",
    "horaireSamedi_1",   "horaireSamedi_2",   "horaireSamedi_3",   "horaireSamedi_4",
    "horaireDimanche_1", "horaireDimanche_2", "horaireDimanche_3", "horaireDimanche_4",
};

// Must stay parallel to kKeys, since rows() pairs the two entry by entry.
const char *const kControls[WeeklyHours::kCount] = {
    "horaireLundi_1Field",    "horaireLundi_2Field",    "horaireLundi_3Field",    "horaireLundi_4Field",
    "horaireMardi_1Field",    "horaireMardi_2Field",    "horaireMardi_3Field",    "horaireMardi_4Field",
    "horaireMercredi_1Field", "horaireMercredi_2Field", "horaireMercredi_3Field", "horaireMercredi_4Field",
    "horaireJeudi_1Field",    "horaireJeudi_2Field",    "horaireJeudi_3Field",    "horaireJeudi_4Field",
    "horaireVendredi_1Field", "horaireVendredi_2Field", "horaireVendredi_3Field", "horaireVendredi_4Field",
    "horaireSamedi_1Field",   "horaireSamedi_2Field",   "horaireSamedi_3Field",   "horaireSamedi_4Field",
    "horaireDimanche_1Field", "horaireDimanche_2Field", "horaireDimanche_3Field", "horaireDimanche_4Field",
};

const char *const kDayKeys[WeeklyHours::kDays] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};

// rows() stores these blank makers as functions, not their results, so building a table looks up
// no localized text.
QVariant dash() { return QStringLiteral("-"); }
QVariant closed() { return Strings::localized("Closed", "Main", "error !"); }

template <WeeklyHours::Blanks B>
const std::array<FormField, WeeklyHours::kCount> &rows()
{
    // Each value of B has its own static table, filled once, so the spans handed out by
    // formFields() stay valid.
    static const std::array<FormField, WeeklyHours::kCount> table = [] {
        std::array<FormField, WeeklyHours::kCount> t{};
        for (int i = 0; i < WeeklyHours::kCount; ++i) {
            // Integer division gives the day: indexes 24 to 27 yield 6, which is Sunday.
            const bool sunday = i / WeeklyHours::kFieldsPerDay == WeeklyHours::kDays - 1;
            t[size_t(i)] = {kControls[i], FormControlKind::Text, kKeys[i], nullptr, nullptr,
                            B == WeeklyHours::Blanks::DashesClosedSunday && sunday ? closed : dash};
        }
        return t;
    }();
    return table;
}

} // namespace

// An index out of range gives an empty string, not null; control() and dayKey() do the same.
const char *WeeklyHours::key(int index) { return index >= 0 && index < kCount ? kKeys[index] : ""; }

const char *WeeklyHours::control(int index) { return index >= 0 && index < kCount ? kControls[index] : ""; }

const char *WeeklyHours::dayKey(int day) { return day >= 0 && day < kDays ? kDayKeys[day] : ""; }

std::span<const FormField> WeeklyHours::formFields(Blanks blanks)
{
    if (blanks == Blanks::Dashes)
        return rows<Blanks::Dashes>();
    return rows<Blanks::DashesClosedSunday>();
}

// The day must be 0 to 6, because at() does not check its range.
void WeeklyHours::appendDayLine(AttributedText &card, const WeeklyHours &week, int day, const TextAttributes &value,
                                const TextAttributes &joiner)
{
    static const QString kJoiners[] = {QStringLiteral(" - "), QStringLiteral(" / "), QStringLiteral(" - ")};
    // The joiner goes before every field but the first, so four hours read like "9h - 12h / 14h -
    // 18h". Joiners are added even around blank hours, so an empty day still shows its separators.
    for (int field = 0; field < kFieldsPerDay; ++field) {
        if (field > 0)
            card.append(kJoiners[field - 1], joiner);
        // An hour that holds no text shows as nothing.
        const QString &hour = week.at(day, field);
        card.append(hour.isNull() ? QString(u""_qs) : hour, value);
    }
}

WeeklyHoursGrid::WeeklyHoursGrid(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const char *const headings[] = {"Hours opening", "Hours closing", "Hours opening", "Hours closing"};
    // Row 0 holds the headings and column 0 the day labels, hence the + 1 on each field and day
    // position.
    for (int field = 0; field < WeeklyHours::kFieldsPerDay; ++field)
        grid->addWidget(new QLabel(Strings::localized(headings[field], "Main", "error !"), this), 0, field + 1);
    for (int day = 0; day < WeeklyHours::kDays; ++day) {
        grid->addWidget(new QLabel(Strings::localized(QStringLiteral("Hours %1").arg(QLatin1String(kDayKeys[day])),
                                                      QStringLiteral("Main"), QStringLiteral("error !")),
                                   this),
                        day + 1, 0);
        for (int field = 0; field < WeeklyHours::kFieldsPerDay; ++field) {
            auto *edit = new QLineEdit(this);
            // The name uses the flat index, so Sunday's last edit takes entry 6 * 4 + 3 = 27.
            edit->setObjectName(QLatin1String(kControls[day * WeeklyHours::kFieldsPerDay + field]));
            edit->setMaximumWidth(90);
            grid->addWidget(edit, day + 1, field + 1);
        }
    }
    // The fields keep to their days; what room is left stays on the right.
    grid->setColumnStretch(WeeklyHours::kFieldsPerDay + 1, 1);
}
