#pragma once
// A date, time or date-and-time picker over an absolute instant, shown in the local time zone.
// An invalid QDateTime is its blank state: the field shows the blank text and reads back invalid
// until the user or the owner sets a value.

#include <QDateTimeEdit>

class DatePicker : public QDateTimeEdit {
    Q_OBJECT
    // What a blank picker shows; a window file may give its own, and an empty one shows nothing.
    Q_PROPERTY(QString blankText READ blankText WRITE setBlankText)
public:
    enum class Elements { Date, Time, DateAndTime };
    explicit DatePicker(Elements elements = Elements::Date, QWidget *parent = nullptr);
    // As a window file makes it: a date picker.
    explicit DatePicker(QWidget *parent) : DatePicker(Elements::Date, parent) {}

    Elements elements() const { return _elements; }
    // The window file's format ("dd/MM/yyyy", "HH:mm"); the default follows the elements.
    void setFormat(const QString &format) { setDisplayFormat(format); }

    QDateTime dateValue() const;             // in UTC; invalid when blank
    void setDateValue(const QDateTime &instant);
    // What dateValue() would give after setDateValue(instant), worked out without setting it: the local
    // time the picker would hold, within its range (a time alone keeps its day).
    QDateTime keptAsShown(const QDateTime &instant) const;
    bool isBlank() const;
    void setBlank() { setDateValue(QDateTime()); }
    QString blankText() const { return _blankText; }
    void setBlankText(const QString &text);

    // Digits typed after a click replace the section clicked (day, month, year, hour, minute), as
    // they do after Tab; a blank field takes a value from the first digit (today, midnight; a time
    // alone keeps its day), so that digits typed into it fill it from its first section.

signals:
    void dateValueChanged(const QDateTime &instant);

private:
    QDateTime blankSentinel() const;
    Elements _elements;
    // Blank is a state of its own: a time picker's range spans its value's day, so a real midnight is its minimum.
    bool _blank = true;
    QString _blankText;
};
