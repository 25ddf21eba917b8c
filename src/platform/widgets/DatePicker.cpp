#include "platform/widgets/DatePicker.h"

namespace {
// The earliest value stands for "no date"; real dates start the day after.
const QDate kBlankDay(1000, 1, 1);
} // namespace

DatePicker::DatePicker(Elements elements, QWidget *parent) : QDateTimeEdit(parent), _elements(elements)
{
    setTimeSpec(Qt::LocalTime);
    setMinimumDateTime(QDateTime(kBlankDay, QTime(0, 0), Qt::LocalTime));
    switch (elements) {
    case Elements::Date:
        setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        setSpecialValueText(QStringLiteral("--/--/----"));
        setCalendarPopup(true);
        break;
    case Elements::Time:
        setDisplayFormat(QStringLiteral("HH:mm"));
        setSpecialValueText(QStringLiteral("--:--"));
        break;
    case Elements::DateAndTime:
        setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        setSpecialValueText(QStringLiteral("--/--/---- --:--"));
        setCalendarPopup(true);
        break;
    }
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { emit dateValueChanged(dateValue()); });
    setBlank();
}

QDateTime DatePicker::blankSentinel() const { return minimumDateTime(); }

bool DatePicker::isBlank() const { return dateTime() == blankSentinel(); }

QDateTime DatePicker::dateValue() const
{
    if (isBlank())
        return {};
    return dateTime().toUTC();
}

void DatePicker::setDateValue(const QDateTime &instant)
{
    if (!instant.isValid() || instant.toLocalTime() <= blankSentinel()) {
        setDateTime(blankSentinel());
        return;
    }
    // A time picker keeps the instant's day, so that reading it back gives the same instant.
    setDateTime(instant.toLocalTime());
}
