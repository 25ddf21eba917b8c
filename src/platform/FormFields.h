#pragma once
// A form's mapping to its record, driven by one table: each row names a control (its objectName), the
// kind of control, the record key it edits and, where the value is not taken as it stands, the named
// corrections on the way into the record and back into the form. The same table lists the controls,
// blanks the form, builds a record and loads one, whatever the record class: records are reached by key.
// A form may also keep what its controls show in a plain struct of its own, one member per control reached
// by the control's name, so that its logic runs without a window: the same rows then carry the controls
// into the struct and back (FormBinding::read, write) and the struct into the record and back (FormValues).

#include "platform/KeyValue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>
#include <vector>

class QWidget;

// Each row's field in a form's struct (by the control's name) or in a record (by the row's key), looked up once
// for many records: a record's hundred fields by name cost more than the copying itself. Null where the
// struct or record has none.
template <typename T>
using FormRows = std::vector<const typename KeyValue<T>::Field *>;

enum class FormControlKind {
    Text,     // QLineEdit, the platform ComboBox, QPlainTextEdit, QLabel: a QString
    Popup,    // PopUpButton or RadioGroup: the chosen tag; a code with no item is kept as loaded; no value
              // (an invalid QVariant) shows no item
    Switch,   // Switch (check box): 0 or 1
    Slider,   // QSlider: its integer value
    Date,     // DatePicker: a QDateTime, invalid when blank
    Image,    // ImageView: the encoded image bytes, null for none
};

struct FormField {
    const char *control;
    FormControlKind kind;
    const char *key = nullptr;                          // record property; null for a control of the form alone
    QVariant (*toRecord)(const QVariant &shown) = nullptr;   // null: the shown value as it stands
    QVariant (*toForm)(const QVariant &stored) = nullptr;    // null: the stored value as it stands
    QVariant (*blank)() = nullptr;                      // null: the kind's own blank (below)
    bool loadOnly = false;                              // shows the field, but the record is built from another
    // A typing slip put right in the form itself before the record takes the value, so that the form shows
    // what was stored (a negative depth shows 0); null: the value as typed. Applied by FormValues::correct.
    QVariant (*correct)(const QVariant &shown) = nullptr;
    // The field holds a number its reader takes apart from the two typed readers below (they are seen alone):
    // typing refuses what no number holds.
    bool number = false;
};

// Corrections every form may point at: typed numbers read with the decimal comma.
namespace FormCorrections {
QVariant typedFloat(const QVariant &shown);     // "28,5" -> 28.5f; not a number -> 0
QVariant typedInt(const QVariant &shown);
QVariant numberText(const QVariant &stored);    // a number in its plain text: 45 -> "45", 0.5f -> "0.5"
QVariant presentText(const QVariant &shown);    // a control hands its text over as a string, never as "no text"
} // namespace FormCorrections

class FormBinding {
public:
    // The controls are found under root by name once; a name with no control is kept in missingControls().
    FormBinding(QWidget *root, std::span<const FormField> fields);

    std::span<const FormField> fields() const { return _fields; }
    QStringList missingControls() const { return _missing; }
    QWidget *control(const QString &name) const { return _controls.value(name); }

    QVariant shown(const FormField &field) const;
    void show(const FormField &field, const QVariant &value);
    QVariant shown(const QString &control) const;
    void show(const QString &control, const QVariant &value);

    // What the control would hand back after showing value, worked out from its settings (range, length, the
    // kind of text it holds) without showing it, so that many records pass through the controls' steps
    // without the cost of filling them.
    QVariant keptAsShown(const FormField &field, const QVariant &value) const;
    QVariant keptAsShown(size_t row, const QVariant &value) const;

    // Every control to its blank, in table order: text "", popups their first item, switches off, sliders 0,
    // dates now, no image; a row's own blank wins.
    void blank();

    // What every control shows now is the form as it was taken (a record loaded and refreshed, a form blanked):
    // until a control shows something else, writing the form back would only rewrite its record with the
    // corrections the form applies, and is left undone. touched() is true while nothing was noted.
    void noteShown();
    bool touched() const;
    // The number fields (the rows reading with FormCorrections::typedInt or typedFloat, and the rows marked
    // number) refuse a typed text this does not hold: digits, signs, spaces and the not-given marks "-" and
    // "--:--"; for decimals also the point and comma, exponents and the words "inf", "infinity" and "nan" a
    // stored value shows.
    static bool holdsNumberText(const QString &text, bool decimals);

    template <typename R>
    R toRecord(const KeyValue<R> &keys) const
    {
        R record{};
        for (const FormField &f : _fields) {
            if (!f.key || f.loadOnly)
                continue;
            const QVariant v = shown(f);
            keys.setValue(record, QString::fromLatin1(f.key), f.toRecord ? f.toRecord(v) : v);
        }
        return record;
    }

    template <typename R>
    void load(const R &record, const KeyValue<R> &keys)
    {
        for (const FormField &f : _fields) {
            if (!f.key)
                continue;
            const QVariant v = keys.value(record, QString::fromLatin1(f.key));
            show(f, f.toForm ? f.toForm(v) : v);
        }
    }

    // The controls into the form's own struct, and back: each row whose control names a member.
    template <typename V>
    void read(V &values, const KeyValue<V> &members) const
    {
        for (const FormField &f : _fields) {
            const QString name = QString::fromLatin1(f.control);
            if (members.contains(name))
                members.setValue(values, name, shown(f));
        }
    }

    template <typename V>
    void write(const V &values, const KeyValue<V> &members)
    {
        for (const FormField &f : _fields) {
            const QString name = QString::fromLatin1(f.control);
            if (members.contains(name))
                show(f, members.value(values, name));
        }
    }

    // The form's own struct as the controls would give it back once shown: write then read, without either.
    // members holds the struct's field of each row of this binding's table.
    template <typename V>
    void keepAsShown(V &values, const FormRows<V> &members) const
    {
        for (size_t row = 0; row < _fields.size() && row < members.size(); ++row)
            if (const auto *m = members[row]; m && m->get && m->set)
                m->set(values, keptAsShown(row, m->get(values)));
    }

private:
    QVariant keptBy(QWidget *control, const FormField &field, const QVariant &value) const;

    std::span<const FormField> _fields;
    std::vector<QWidget *> _rowControls;   // by row; null where the control is missing
    QHash<QString, QWidget *> _controls;
    QStringList _missing;
    QList<QVariant> _noted;   // by row, once noteShown ran
    bool _hasNoted = false;
};

// The form's own struct to its record and back, through the rows' corrections; members are reached by the
// control's name, record fields by the row's key.
namespace FormValues {

template <typename V>
FormRows<V> membersOf(std::span<const FormField> fields, const KeyValue<V> &members)
{
    FormRows<V> rows;
    rows.reserve(fields.size());
    for (const FormField &f : fields)
        rows.push_back(members.field(QString::fromLatin1(f.control)));
    return rows;
}

template <typename R>
FormRows<R> keysOf(std::span<const FormField> fields, const KeyValue<R> &keys)
{
    FormRows<R> rows;
    rows.reserve(fields.size());
    for (const FormField &f : fields)
        rows.push_back(f.key ? keys.field(QString::fromLatin1(f.key)) : nullptr);
    return rows;
}

// Every row's correction, written back into the struct.
template <typename V>
void correct(std::span<const FormField> fields, V &values, const FormRows<V> &members)
{
    for (size_t row = 0; row < fields.size(); ++row)
        if (const auto *m = members[row]; fields[row].correct && m && m->get && m->set)
            m->set(values, fields[row].correct(m->get(values)));
}

template <typename V>
void correct(std::span<const FormField> fields, V &values, const KeyValue<V> &members)
{
    correct(fields, values, membersOf(fields, members));
}

template <typename V, typename R>
void toRecord(std::span<const FormField> fields, const V &values, const FormRows<V> &members, R &record,
              const FormRows<R> &keys)
{
    for (size_t row = 0; row < fields.size(); ++row) {
        const FormField &f = fields[row];
        const auto *k = keys[row];
        if (!f.key || f.loadOnly || !k || !k->set)
            continue;
        const auto *m = members[row];
        const QVariant v = m && m->get ? m->get(values) : QVariant();
        k->set(record, f.toRecord ? f.toRecord(v) : v);
    }
}

template <typename V, typename R>
void toRecord(std::span<const FormField> fields, const V &values, const KeyValue<V> &members, R &record,
              const KeyValue<R> &keys)
{
    toRecord(fields, values, membersOf(fields, members), record, keysOf(fields, keys));
}

template <typename V, typename R>
void load(std::span<const FormField> fields, const R &record, const FormRows<R> &keys, V &values,
          const FormRows<V> &members)
{
    for (size_t row = 0; row < fields.size(); ++row) {
        const FormField &f = fields[row];
        if (!f.key)
            continue;
        const auto *k = keys[row];
        const auto *m = members[row];
        const QVariant v = k && k->get ? k->get(record) : QVariant();
        if (m && m->set)
            m->set(values, f.toForm ? f.toForm(v) : v);
    }
}

template <typename V, typename R>
void load(std::span<const FormField> fields, const R &record, const KeyValue<R> &keys, V &values,
          const KeyValue<V> &members)
{
    load(fields, record, keysOf(fields, keys), values, membersOf(fields, members));
}

} // namespace FormValues
