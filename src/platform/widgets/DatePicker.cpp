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
        _blankText = QStringLiteral("--/--/----");
        setCalendarPopup(true);
        break;
    case Elements::Time:
        setDisplayFormat(QStringLiteral("HH:mm"));
        _blankText = QStringLiteral("--:--");
        break;
    case Elements::DateAndTime:
        setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        _blankText = QStringLiteral("--/--/---- --:--");
        setCalendarPopup(true);
        break;
    }
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // The user stepping away from the blank value gives the picker a value.
        if (_blank && dateTime() != blankSentinel()) {
            _blank = false;
            setSpecialValueText(QString());
        }
        emit dateValueChanged(dateValue());
    });
    setBlank();
}

QDateTime DatePicker::blankSentinel() const { return minimumDateTime(); }

bool DatePicker::isBlank() const { return _blank; }

void DatePicker::setBlankText(const QString &text)
{
    _blankText = text;
    if (_blank)
        setSpecialValueText(text);
}

QDateTime DatePicker::dateValue() const
{
    if (isBlank())
        return {};
    return dateTime().toUTC();
}

void DatePicker::setDateValue(const QDateTime &instant)
{
    _blank = !instant.isValid();
    setSpecialValueText(_blank ? _blankText : QString());
    // A time picker keeps the instant's day, so that reading it back gives the same instant.
    setDateTime(_blank ? blankSentinel() : instant.toLocalTime());
}
