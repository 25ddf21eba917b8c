#include "platform/widgets/DatePicker.h"

#include "platform/Clock.h"
#include "platform/Dates.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimeZone>

#include <algorithm>

namespace {
// The earliest value stands for "no date"; real dates start the day after.
const QDate kBlankDay(1000, 1, 1);

// A click only places the cursor, and a section that is already full refuses the digits typed at the
// cursor; selecting the clicked section makes them replace it, and the field moves on to the next
// section by itself once one is full.
class SectionTyping : public QObject {
public:
    SectionTyping(DatePicker *edit, QLineEdit *line) : QObject(edit), _edit(edit), _line(line)
    {
        edit->installEventFilter(this);
        line->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _line && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The line edit places the cursor first; a drag that selected text keeps its selection.
            _line->event(event);
            if (!_line->hasSelectedText() && !_edit->isBlank())
                _edit->setSelectedSection(_edit->currentSection());
            return true;
        }
        if (watched == _edit && event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed.size() == 1 && typed[0].isDigit() && _edit->isBlank())
                leaveBlank();
        }
        return false;
    }

private:
    void leaveBlank()
    {
        const bool showsDate = _edit->displayedSections() & QDateTimeEdit::DateSections_Mask;
        // A field that shows only a time keeps its day: its range holds that day alone. Its midnight is
        // then the blank value itself, so the picker is told, not left to notice a change.
        const QDate day = showsDate ? Clock::now().date() : _edit->date();
        _edit->setDateValue(QDateTime(day, QTime(0, 0), Qt::LocalTime));
        _edit->setSelectedSection(_edit->sectionAt(0));
    }

    DatePicker *_edit;
    QLineEdit *_line;
};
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
    if (auto *line = findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        new SectionTyping(this, line);
}

QDateTime DatePicker::blankSentinel() const { return minimumDateTime(); }

bool DatePicker::isBlank() const { return _blank; }

// An empty blank text shows nothing: the field's own special text needs at least a space.
static QString specialText(const QString &blankText)
{
    return blankText.isEmpty() ? QStringLiteral(" ") : blankText;
}

void DatePicker::setBlankText(const QString &text)
{
    _blankText = text;
    if (_blank)
        setSpecialValueText(specialText(text));
}

QDateTime DatePicker::dateValue() const
{
    if (isBlank())
        return {};
    return dateTime().toUTC();
}

QDateTime DatePicker::keptAsShown(const QDateTime &instant) const
{
    if (!instant.isValid())
        return {};
    // In the kept system zone: the C library would look at the zone file at each step, for every record.
    const QDateTime local = Dates::toSystemZone(instant);
    // The picker rebuilds the local date and time it is given, so an hour that comes twice a year is read as
    // the picker reads it.
    QDateTime shown(local.date(), local.time(), local.timeZone());
    if (!shown.isValid() || shown.timeSpec() != Qt::TimeZone)
        shown = QDateTime(local.date(), local.time(), Qt::LocalTime);
    // A time alone keeps its day; a date is held within the picker's range, which is looked at only near its ends.
    const bool showsDate = displayedSections() & QDateTimeEdit::DateSections_Mask;
    if (showsDate && (shown.date() <= minimumDate() || shown.date() >= maximumDate()))
        shown = std::clamp(shown, minimumDateTime(), maximumDateTime());
    return shown.toUTC();
}

void DatePicker::setDateValue(const QDateTime &instant)
{
    _blank = !instant.isValid();
    setSpecialValueText(_blank ? specialText(_blankText) : QString());
    // A time picker keeps the instant's day, so that reading it back gives the same instant.
    setDateTime(_blank ? blankSentinel() : instant.toLocalTime());
}
