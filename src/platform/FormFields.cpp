#include "platform/FormFields.h"

#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/Switch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QValidator>

#include <algorithm>
#include <iterator>

namespace FormCorrections {

QVariant typedFloat(const QVariant &shown) { return Numbers::typedFloatValue(shown.toString()); }

QVariant typedInt(const QVariant &shown) { return Numbers::typedIntValue(shown.toString()); }

// A float is not widened to double first, because 0.1f as a double is 0.10000000149011612 and its
// text would no longer be what was stored.
QVariant numberText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::Float)
        return Numbers::description(stored.toFloat());
    if (stored.typeId() == QMetaType::Double)
        return Numbers::description(stored.toDouble());
    // Every other type goes through toLongLong(), so an invalid value comes out as "0", not as
    // empty text.
    return QString::number(stored.toLongLong());
}

// Qt tells a null string from an empty one, and KeyValueCoding::compareValues sorts null before
// "". Building the result from a non-null empty literal gives a string that is empty but counts as
// present.
QVariant presentText(const QVariant &shown)
{
    const QString text = shown.toString();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace FormCorrections

namespace {

// Refuses the text of a number field once it holds a character no number holds: a word typed there would
// be stored as 0 while the field still shows it.
class NumberTextValidator final : public QValidator {
public:
    NumberTextValidator(bool decimals, QObject *parent) : QValidator(parent), _decimals(decimals) {}
    State validate(QString &input, int &) const override
    {
        return FormBinding::holdsNumberText(input, _decimals) ? Acceptable : Invalid;
    }

private:
    bool _decimals;
};

bool readsNumber(const FormField &f)
{
    return f.kind == FormControlKind::Text
           && (f.number || f.toRecord == &FormCorrections::typedInt || f.toRecord == &FormCorrections::typedFloat);
}

// A whole number's reader stops at a point or a letter: "1.5" would be stored 1.
bool readsDecimals(const FormField &f) { return f.toRecord != &FormCorrections::typedInt; }

} // namespace

bool FormBinding::holdsNumberText(const QString &text, bool decimals)
{
    static const QString whole = QStringLiteral("0123456789+-: ");
    static const QString decimal = QStringLiteral("0123456789+-: .,eE");
    // Words a decimal field shows for a stored value; they stay editable, whole.
    static const QString words[] = {QStringLiteral("inf"), QStringLiteral("infinity"), QStringLiteral("nan")};
    const QString &figures = decimals ? decimal : whole;
    for (qsizetype i = 0; i < text.size();) {
        if (figures.contains(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isLetter() && !figures.contains(text[end]))
            ++end;
        if (!decimals || end == i)
            return false;
        const QString run = text.mid(i, end - i).toLower();
        if (std::none_of(std::begin(words), std::end(words), [&](const QString &w) { return w == run; }))
            return false;
        i = end;
    }
    return true;
}

FormBinding::FormBinding(QWidget *root, std::span<const FormField> fields) : _fields(fields)
{
    _rowControls.reserve(fields.size());
    for (const FormField &f : fields) {
        const QString name = QString::fromLatin1(f.control);
        QWidget *w = root ? root->findChild<QWidget *>(name) : nullptr;
        if (w)
            _controls.insert(name, w);
        else
            _missing.append(name);
        _rowControls.push_back(w);
        if (!w || !readsNumber(f))
            continue;
        QLineEdit *edit = qobject_cast<QLineEdit *>(w);
        if (auto *c = qobject_cast<QComboBox *>(w))
            edit = c->lineEdit();
        if (edit && !edit->validator())
            edit->setValidator(new NumberTextValidator(readsDecimals(f), edit));
    }
}

void FormBinding::noteShown()
{
    _noted.clear();
    _noted.reserve(qsizetype(_fields.size()));
    for (const FormField &f : _fields)
        _noted.append(shown(f));
    _hasNoted = true;
}

bool FormBinding::touched() const
{
    if (!_hasNoted)
        return true;
    qsizetype i = 0;
    for (const FormField &f : _fields)
        if (shown(f) != _noted.value(i++))
            return true;
    return false;
}

// The first row with this control name decides the kind; an unknown name gives an invalid
// QVariant.
QVariant FormBinding::shown(const QString &control) const
{
    for (const FormField &f : _fields)
        if (QLatin1StringView(f.control) == control)
            return shown(f);
    return {};
}

// Unlike the lookup above, this does not stop at the first match: if several rows name the same
// control, each writes it in table order and the last one stands.
void FormBinding::show(const QString &control, const QVariant &value)
{
    for (const FormField &f : _fields)
        if (QLatin1StringView(f.control) == control)
            show(f, value);
}

QVariant FormBinding::shown(const FormField &f) const
{
    // The lookup gives null for a missing control, and qobject_cast passes null through, so an
    // absent widget and one of the wrong class both end at the kind's fallback.
    QWidget *w = control(QString::fromLatin1(f.control));
    switch (f.kind) {
    // The platform ComboBox is tried before QComboBox, so a widget that matches both is read
    // through its own stringValue().
    case FormControlKind::Text:
        // A control hands its text over as a string, never as "no text".
        if (auto *c = qobject_cast<ComboBox *>(w))
            return c->stringValue().isNull() ? QLatin1String("") : c->stringValue();
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->currentText().isNull() ? QLatin1String("") : c->currentText();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text().isNull() ? QLatin1String("") : e->text();
        if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            return t->toPlainText();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text().isNull() ? QLatin1String("") : l->text();
        return QString(QLatin1String(""));
    case FormControlKind::Popup:
        if (auto *p = qobject_cast<PopUpButton *>(w))
            return p->selectedTag();
        if (auto *r = qobject_cast<RadioGroup *>(w))
            return r->selectedTag();
        // This fallback looks the same as a chosen tag 0; missingControls() tells whether the
        // control was found at all.
        return 0;
    case FormControlKind::Switch:
        if (auto *s = qobject_cast<Switch *>(w))
            return s->state();
        return 0;
    case FormControlKind::Slider:
        if (auto *s = qobject_cast<QSlider *>(w))
            return s->value();
        return 0;
    case FormControlKind::Date:
        if (auto *d = qobject_cast<DatePicker *>(w))
            return d->dateValue();
        return QDateTime();
    case FormControlKind::Image:
        if (auto *i = qobject_cast<ImageView *>(w))
            return i->imageData();
        return QByteArray();
    }
    return {};
}

// The blocker silences signals sent by the widget itself until this method returns, so code that
// depends on a change signal has to be refreshed by the caller after a load.
void FormBinding::show(const FormField &f, const QVariant &value)
{
    QWidget *w = control(QString::fromLatin1(f.control));
    if (!w)
        return;
    // Writing a control is no user action: nothing may answer half-way through a load.
    const QSignalBlocker quiet(w);
    switch (f.kind) {
    case FormControlKind::Text:
        // The class order mirrors the one in shown, so text is written through the same interface
        // it is read from.
        if (auto *c = qobject_cast<ComboBox *>(w))
            c->setStringValue(value.toString());
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->setEditText(value.toString());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(value.toString());
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            t->setPlainText(value.toString());
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(value.toString());
        break;
    case FormControlKind::Popup:
        // Validity is tested before toInt(), which would turn "no value" into 0 and could select a
        // real item with tag 0. Index -1 stands for no selection.
        if (auto *p = qobject_cast<PopUpButton *>(w)) {
            if (value.isValid())
                p->selectItemWithTag(value.toInt());
            else
                p->selectItemAtIndex(-1);
        } else if (auto *r = qobject_cast<RadioGroup *>(w)) {
            if (value.isValid())
                r->selectCellWithTag(value.toInt());
            else
                r->selectCellAtIndex(-1);
        }
        break;
    case FormControlKind::Switch:
        if (auto *s = qobject_cast<Switch *>(w))
            s->setState(value.toInt());
        break;
    case FormControlKind::Slider:
        // QSlider clamps to its own range: 150 written to a slider of 0 to 100 is read back as
        // 100, and that is what a record built from the form would get.
        if (auto *s = qobject_cast<QSlider *>(w))
            s->setValue(value.toInt());
        break;
    case FormControlKind::Date:
        // An invalid value converts to an invalid QDateTime, which is the blank date.
        if (auto *d = qobject_cast<DatePicker *>(w))
            d->setDateValue(value.toDateTime());
        break;
    case FormControlKind::Image:
        if (auto *i = qobject_cast<ImageView *>(w))
            i->setImageData(value.toByteArray());
        break;
    }
}

namespace {

// What a plain-text view gives back of a text: its document breaks paragraphs at "\r\n", "\r", "\n", the
// paragraph separator and the frame marks, and reads the separators and line separators back as "\n" and
// no-break spaces as spaces.
QString plainTextKept(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            kept.append(u'\n');
            break;
        case 0xfdd0:   // beginning of a frame
        case 0xfdd1:   // end of a frame
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            kept.append(u'\n');
            break;
        case QChar::Nbsp:
            kept.append(u' ');
            break;
        default:
            kept.append(text[i]);
        }
    }
    return kept;
}

QString lineKept(const QLineEdit *e, const QString &text)
{
    const QString kept = text.left(e->maxLength());
    return kept.isNull() ? QString(QLatin1String("")) : kept;
}

} // namespace

QVariant FormBinding::keptAsShown(const FormField &f, const QVariant &value) const
{
    return keptBy(control(QString::fromLatin1(f.control)), f, value);
}

QVariant FormBinding::keptAsShown(size_t row, const QVariant &value) const
{
    return row < _fields.size() ? keptBy(_rowControls[row], _fields[row], value) : value;
}

QVariant FormBinding::keptBy(QWidget *w, const FormField &f, const QVariant &value) const
{
    if (!w)
        return value;
    switch (f.kind) {
    case FormControlKind::Text:
        if (auto *c = qobject_cast<QComboBox *>(w))
            return c->lineEdit() ? lineKept(c->lineEdit(), value.toString()) : value;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return lineKept(e, value.toString());
        if (qobject_cast<QPlainTextEdit *>(w))
            return plainTextKept(value.toString());
        if (qobject_cast<QLabel *>(w)) {
            const QString text = value.toString();
            return text.isNull() ? QString(QLatin1String("")) : text;
        }
        return value;
    case FormControlKind::Popup:
        // A code with no item is kept as loaded; no value shows no item and reads as 0.
        if (qobject_cast<PopUpButton *>(w) || qobject_cast<RadioGroup *>(w))
            return value.isValid() ? value.toInt() : 0;
        return value;
    case FormControlKind::Switch:
        if (qobject_cast<Switch *>(w))
            return value.toInt() != 0 ? 1 : 0;
        return value;
    case FormControlKind::Slider:
        if (auto *s = qobject_cast<QSlider *>(w))
            return std::clamp(value.toInt(), s->minimum(), s->maximum());
        return value;
    case FormControlKind::Date:
        if (auto *d = qobject_cast<DatePicker *>(w))
            return d->keptAsShown(value.toDateTime());
        return value;
    case FormControlKind::Image:
        return value;
    }
    return value;
}

void FormBinding::blank()
{
    for (const FormField &f : _fields) {
        // A row's own blank goes through show, so for a popup it is a tag, and an invalid QVariant
        // leaves no item selected, where the default below picks the first item.
        if (f.blank) {
            show(f, f.blank());
            continue;
        }
        switch (f.kind) {
        case FormControlKind::Text: show(f, QString(QLatin1String(""))); break;
        // The first item is chosen by position because its tag need not be 0: with tags 5, 6 and
        // 7, show(f, 0) would ask for a tag that no item has. Going around show means blocking the
        // signals here as well.
        case FormControlKind::Popup:
            if (auto *p = qobject_cast<PopUpButton *>(control(QString::fromLatin1(f.control)))) {
                const QSignalBlocker quiet(p);
                p->selectItemAtIndex(0);
            } else if (auto *r = qobject_cast<RadioGroup *>(control(QString::fromLatin1(f.control)))) {
                const QSignalBlocker quiet(r);
                r->selectCellAtIndex(0);
            }
            break;
        case FormControlKind::Switch:
        case FormControlKind::Slider: show(f, 0); break;
        case FormControlKind::Date: show(f, Clock::now()); break;
        case FormControlKind::Image: show(f, QByteArray()); break;
        }
    }
}
