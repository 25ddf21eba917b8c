#pragma once
// A form's mapping to its record, driven by one table: each row names a control (its objectName), the
// kind of control, the record key it edits and, where the value is not taken as it stands, the named
// corrections on the way into the record and back into the form. The same table lists the controls,
// blanks the form, builds a record and loads one, whatever the record class: records are reached by key.

#include "platform/KeyValue.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

class QWidget;

enum class FormControlKind {
    Text,     // QLineEdit, the platform ComboBox, QPlainTextEdit, QLabel: a QString
    Popup,    // PopUpButton or RadioGroup: the chosen tag; a code with no item is kept as loaded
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
};

// Corrections every form may point at: typed numbers read with the decimal comma.
namespace FormCorrections {
QVariant typedFloat(const QVariant &shown);     // "28,5" -> 28.5f; not a number -> 0
QVariant typedInt(const QVariant &shown);
QVariant numberText(const QVariant &stored);    // a number in its plain text: 45 -> "45", 0.5f -> "0.5"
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

    // Every control to its blank, in table order: text "", popups their first item, switches off, sliders 0,
    // dates now, no image; a row's own blank wins.
    void blank();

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

private:
    std::span<const FormField> _fields;
    QHash<QString, QWidget *> _controls;
    QStringList _missing;
};
