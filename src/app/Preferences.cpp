// The preferences window: panes, controls bound to their keys, Save, Reset and the refresh actions.
#include "app/Preferences.h"

#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/WindowFrames.h"
#include "platform/widgets/ColorWell.h"
#include "platform/widgets/PopUpButton.h"
#include "settings/NotificationNames.h"
#include "settings/PreferenceDefaults.h"
#include "settings/PreferenceKeys.h"

#include "ui_Preferences.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace P = PreferenceKeys;

// What an open logbook must redraw after a control changed its key.
enum class Refresh { None, TableView, Columns, Interface, Profile, Deco, Rebreather };

// Ties a control, found by its object name, to a key and to what must run after a change. The
// signal handlers keep references to these entries, so the table must live as long as the window;
// static storage gives it that.
struct PreferenceBinding {
    const char *outlet;
    QLatin1String key;
    // Also decides who loads the control: Deco and Rebreather entries are skipped by
    // loadBoundControls and left to updateUI.
    Refresh refresh;
    bool number;   // a field with a number formatter: stores a number, or an empty text when empty
};

namespace {

// Every control bound to a key. The order of writing is the order of the preference table, not this one.
const PreferenceBinding kBindings[] = {
    {"volumeBlocField", P::tankVolume, Refresh::None, true},
    {"pressionBlocField", P::tankPressure, Refresh::None, true},
    {"defaultWeightField", P::defaultWeight, Refresh::Deco, true},
    {"usUnitsSwitch", P::usUnits, Refresh::Interface, false},
    {"displayUnitsSwitch", P::displayUnits, Refresh::TableView, false},
    {"tableColorSwitch", P::depthTimeInColor, Refresh::TableView, false},
    {"profondeurWell", P::depthColor, Refresh::TableView, false},
    {"dureeWell", P::timeColor, Refresh::TableView, false},
    {"itemColorSwitch", P::colorItem, Refresh::TableView, false},
    {"textInColorField", P::colouredText, Refresh::TableView, false},
    {"themeInColorPopUp", P::colouredTheme, Refresh::TableView, false},
    {"lowTemperatureSwitch", P::lowTemperatureInColor, Refresh::TableView, false},
    {"tempValueField", P::lowTemperatureValue, Refresh::TableView, false},
    {"lowTemperatureWell", P::lowTemperatureColor, Refresh::TableView, false},
    {"mixInColorSwitch", P::mixInColor, Refresh::TableView, false},
    {"foreignInColorSwitch", P::foreignInColor, Refresh::TableView, false},
    {"foreignWell", P::foreignColor, Refresh::TableView, false},
    {"countryCodeField", P::countryCode, Refresh::TableView, false},
    {"numeroColumnSwitch", P::columnNumero, Refresh::Columns, false},
    {"dateColumnSwitch", P::columnDate, Refresh::Columns, false},
    {"lieuColumnSwitch", P::columnLieu, Refresh::Columns, false},
    {"siteColumnSwitch", P::columnSite, Refresh::Columns, false},
    {"heureColumnSwitch", P::columnHeure, Refresh::Columns, false},
    {"profondeurColumnSwitch", P::columnProfondeur, Refresh::Columns, false},
    {"tempsColumnSwitch", P::columnTemps, Refresh::Columns, false},
    {"temperatureColumnSwitch", P::columnTempEau, Refresh::Columns, false},
    {"decoColumnSwitch", P::columnDeco, Refresh::Columns, false},
    {"coeffColumnSwitch", P::columnCoeff, Refresh::Columns, false},
    {"visibiliteColumnSwitch", P::columnVisibilite, Refresh::Columns, false},
    {"inoubliableColumnSwitch", P::columnInoubliable, Refresh::Columns, false},
    {"gazColumnSwitch", P::columnGaz, Refresh::Columns, false},
    {"scaphColumnSwitch", P::columnScaph, Refresh::Columns, false},
    {"plotColorWell", P::plotColor, Refresh::Profile, false},
    {"backgroundColorWell", P::backgroundColor, Refresh::Profile, false},
    {"alphaBackgroundField", P::alphaBackgroundColor, Refresh::Profile, true},
    {"fillSwitch", P::fillPlot, Refresh::Profile, false},
    {"fillColorWell", P::fillColor, Refresh::Profile, false},
    {"alphaFillField", P::alphaFillColor, Refresh::Profile, true},
    {"gradientYesSwitch", P::gradientYes, Refresh::Profile, false},
    {"gradientLinesColorWell", P::gradientLinesColor, Refresh::Profile, false},
    {"xMinorTicksSwitch", P::xMinorTicks, Refresh::Profile, false},
    {"yMinorTicksSwitch", P::yMinorTicks, Refresh::Profile, false},
    {"dashedLinesSwitch", P::dashedLines, Refresh::Profile, false},
    {"ppO2Switch", P::ppO2Line, Refresh::Profile, false},
    {"stopIntervalField", P::stopInterval, Refresh::Deco, true},
    {"lowGFField", P::lowGF, Refresh::Deco, true},
    {"highGFField", P::highGF, Refresh::Deco, true},
    {"sodaLimeField", P::sodaLime, Refresh::Rebreather, true},
    {"cellLifeField", P::cellLife, Refresh::Rebreather, true},
    // Keys that the lists and new dives read and that no save writes: the control itself does.
    {"nocturnesSwitch", P::nocturnesInColor, Refresh::TableView, false},
    {"fabricantField", P::fabricant, Refresh::None, false},
    {"ordinateurField", P::ordinateur, Refresh::None, false},
    {"serieField", P::serie, Refresh::None, false},
};

// Null when no control is bound to the key; the loops over windowKeys() skip such an entry.
const PreferenceBinding *bindingForKey(QLatin1String key)
{
    for (const PreferenceBinding &b : kBindings)
        if (b.key == key)
            return &b;
    return nullptr;
}

// Compares the whole object name, case included. Null for a widget that has no entry, which is how
// unbound line edits are passed over.
const PreferenceBinding *bindingForOutlet(QAnyStringView outlet)
{
    for (const PreferenceBinding &b : kBindings)
        if (QAnyStringView::equal(outlet, QLatin1String(b.outlet)))
            return &b;
    return nullptr;
}

// The six fields are written only by Save, Reset and their own actions, and reloaded by updateUI.
bool reloadedByWindow(const PreferenceBinding &b)
{
    // Matches defaultWeightField, stopIntervalField, lowGFField, highGFField, sodaLimeField and
    // cellLifeField. updateUI lists the same six by name, so a new Deco or Rebreather entry must
    // be added there too, or nothing would load it.
    return b.refresh == Refresh::Deco || b.refresh == Refresh::Rebreather;
}

// A switch's dependents are enabled only when it is plainly on: the mixed state counts as off.
bool isOn(const QCheckBox *box) { return box && box->checkState() == Qt::Checked; }

// Controls that mean something only while their switch is on.
struct Dependents {
    // Outlet of the checkbox that governs the controls below.
    const char *switchOutlet;
    // An unused slot is null, and updateUI skips it.
    const char *controls[2];
};
// Applied by updateUI from the state of the checkbox: with fillSwitch off, fillColorWell and
// alphaFillField are both disabled.
const Dependents kDependents[] = {
    {"tableColorSwitch", {"profondeurWell", "dureeWell"}},
    {"itemColorSwitch", {"textInColorField", "themeInColorPopUp"}},
    {"lowTemperatureSwitch", {"tempValueField", "lowTemperatureWell"}},
    {"fillSwitch", {"fillColorWell", "alphaFillField"}},
    {"gradientYesSwitch", {"gradientLinesColorWell", nullptr}},
};

// A number as a number formatter hands it on: an integer when it is whole, else a decimal.
QVariant typedNumber(const QString &text)
{
    // An empty field is stored as an empty text rather than 0, so numberText shows it empty again
    // at the next load.
    if (text.trimmed().isEmpty())
        return QStringLiteral("");
    // The bound of 9.0e15 lies just under 2^53 (about 9.007e15), so a whole double that passes
    // converts to qint64 exactly. The finite test comes first because converting an infinity or
    // NaN to an integer is undefined. A value of 12.0 is stored as the integer 12, while 12.5
    // stays a double.
    const double value = Numbers::typedDoubleValue(text);
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return qint64(value);
    // Reached by fractions, very large values and non-finite ones.
    return value;
}

// The way back from typedNumber: the stored type picks the format, so the integer 12 shows as "12"
// with no decimals. A key with no value gives an invalid QVariant, whose toString() is empty, and
// the field is then blank.
QString numberText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return Numbers::description(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

} // namespace

Preferences::Preferences(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(windowFileName());
    setWindowTitle(Strings::localized("Preferences", "Main", "error !"));
    awakeFromNib();
}

Preferences::~Preferences()
{
    // The toolbar outlives this part of the object while the window's children go.
    if (_toolbar)
        _toolbar->setDelegate(nullptr);
}

// Searches the window's whole widget tree. Null when the name is missing or belongs to a widget of
// another class, so callers test the result.
template <typename T> T *Preferences::control(const char *name) const
{
    return findChild<T *>(QLatin1String(name));
}

QWidget *Preferences::outlet(const QString &name) const { return findChild<QWidget *>(name); }

// Panes count from 1 while the array counts from 0: pane 6 is _viewSize[5]. Any other number gives
// an invalid QSize.
QSize Preferences::paneSize(int pane) const
{
    return pane >= 1 && pane <= 6 ? _viewSize[pane - 1] : QSize();
}

// Builds the whole window once, from the constructor. The order matters: the pages must be in the
// window before controls can be found by name, colour wells get their reset colour before the
// stored one is loaded, and updateUI comes last because it reads the switches just loaded.
void Preferences::awakeFromNib()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(4);

    // The window file lays the six panes out side by side in one form; each becomes a page of its own.
    QWidget form;
    Ui::Preferences ui;
    // The form is a local that dies at the end of this method and takes with it whatever is still
    // its child. The six views survive because the stack adopts them below.
    ui.setupUi(&form);
    _panes = new QStackedWidget(central);
    // Stands in for the panes while goView resizes the window.
    blankView = new QWidget(_panes);
    _panes->addWidget(blankView);
    QWidget *views[6] = {ui.view_1, ui.view_2, ui.view_3, ui.view_4, ui.view_5, ui.view_6};
    for (int i = 0; i < 6; ++i) {
        _view[i] = views[i];
        if (QLayout *paneLayout = views[i]->layout())
            paneLayout->setContentsMargins(12, 10, 12, 4);
        // The size laid out in the window file, grown where a larger font needs more.
        _viewSize[i] = views[i]->size().expandedTo(views[i]->minimumSizeHint());
        // Makes the stack the parent of the view. The size is read before this, since a stack
        // gives its pages its own geometry.
        _panes->addWidget(views[i]);
    }
    layout->addWidget(_panes, 1);

    _buttons = new QWidget(central);
    auto *row = new QHBoxLayout(_buttons);
    row->setContentsMargins(12, 0, 12, 0);
    auto *reset = new QPushButton(Strings::localized("Reset", "Main", "error !"), _buttons);
    reset->setObjectName(QStringLiteral("resetButton"));
    // The name of the slot to call. connectControls reads this property, so it must be set before
    // that runs.
    reset->setProperty("action", QByteArrayLiteral("resetPreferences"));
    auto *save = new QPushButton(Strings::localized("Save", "Main", "error !"), _buttons);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setProperty("action", QByteArrayLiteral("savePrefs"));
    save->setDefault(true);
    row->addWidget(reset);
    row->addStretch(1);
    row->addWidget(save);
    layout->addWidget(_buttons);
    setCentralWidget(central);

    if (auto *theme = control<PopUpButton>("themeInColorPopUp")) {
        // The dive list reads the tag: 0 the place, 1 the site, any other the visibility.
        for (int i = 0; i < theme->count(); ++i)
            theme->setItemTag(i, i);
    }
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        const PreferenceBinding *b = bindingForOutlet(field->objectName());
        // Every part of the pattern is optional, so an empty field or an unfinished "12," is
        // accepted while typing, with a comma or a point, but "1e3" is not. tempValueField has
        // number set to false: it gets no validator here and is stored as text.
        if (b && b->number)
            field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*([.,]\\d*)?")), field));
    }

    // A colour never stored shows as the reset colour rather than black, which Save would then write.
    for (const PreferenceEntry &entry : PreferenceDefaults::windowKeys())
        if (const PreferenceBinding *b = bindingForKey(entry.key))
            if (auto *well = qobject_cast<ColorWell *>(outlet(QLatin1String(b->outlet))))
                well->setColor(entry.reset.value<QColor>());

    setupToolbarPrefs();
    // Connecting before loading does no harm, because loadControl blocks the signals of the
    // control it fills.
    connectControls();
    loadBoundControls();
    _panes->setCurrentWidget(_view[0]);
    _currentPane = 1;
    resizeWindowToSize(_viewSize[0]);
    updateUI();
}

void Preferences::connectControls()
{
    // The lambdas hold b by reference. It refers to an entry of the static table, not to a loop
    // copy, so it stays valid after the loop.
    for (const PreferenceBinding &b : kBindings) {
        QWidget *w = outlet(QLatin1String(b.outlet));
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // clicked comes from the user, not from setChecked, so loading or resetting a switch
            // does not write its key or post anything.
            connect(box, &QCheckBox::clicked, this, [this, &b, box] { controlChanged(b, box); });
        } else if (auto *well = qobject_cast<ColorWell *>(w)) {
            connect(well, &ColorWell::colorChosen, this, [this, &b, well] { controlChanged(b, well); });
        } else if (auto *popup = qobject_cast<PopUpButton *>(w)) {
            connect(popup, &PopUpButton::itemChosen, this, [this, &b, popup] { controlChanged(b, popup); });
        } else if (auto *field = qobject_cast<QLineEdit *>(w)) {
            if (reloadedByWindow(b)) {
                // textEdited is not emitted by setText, so a reload never marks its own value as
                // pending.
                connect(field, &QLineEdit::textEdited, this, [this, field] { _pendingEdits.insert(field); });
                // Goes to runRefresh and not controlChanged, because the Deco and Rebreather
                // actions write their fields themselves, after posting.
                connect(field, &QLineEdit::returnPressed, this, [this, &b, field] { runRefresh(b, field); });
            } else {
                // editingFinished also comes when the focus merely leaves the field. The modified
                // flag tells a real edit from that, and controlChanged clears it, so Return
                // followed by a loss of focus writes and posts once.
                connect(field, &QLineEdit::editingFinished, this, [this, &b, field] {
                    if (field->isModified())
                        controlChanged(b, field);
                });
            }
        }
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        // Any button carrying this property is wired, whether made above or read from the form;
        // the others are left alone.
        const QByteArray action = button->property("action").toByteArray();
        if (action.isEmpty())
            continue;
        // The slot is looked up by name when the button is clicked, so the compiler does not check
        // it. It must be a slot or invokable method of this class taking one QObject pointer; with
        // a wrong name the click does nothing but log a warning.
        connect(button, &QAbstractButton::clicked, this, [this, action, button] {
            QMetaObject::invokeMethod(this, action.constData(), Q_ARG(QObject *, button));
        });
    }
}

// A bound control writes its key before its action posts: the observers read the store.
void Preferences::controlChanged(const PreferenceBinding &b, QObject *sender)
{
    writeControl(b);
    if (auto *field = qobject_cast<QLineEdit *>(sender))
        field->setModified(false);
    runRefresh(b, sender);
    // Needed for the None and Columns kinds, whose paths do not call updateUI themselves.
    updateUI();
}

// Maps the kind of an entry to its action and passes the control on as the notification's sender.
void Preferences::runRefresh(const PreferenceBinding &b, QObject *sender)
{
    switch (b.refresh) {
    case Refresh::None:
        break;
    case Refresh::TableView:
        updateTableViewNotification(sender);
        break;
    case Refresh::Columns:
        updateColumnsTableViewNotification(sender);
        break;
    case Refresh::Interface:
        // The sender goes no further than this call: updateInterface ignores it and posts its
        // notifications with a null one.
        updateInterface(sender);
        break;
    case Refresh::Profile:
        updateProfileNotification(sender);
        break;
    case Refresh::Deco:
        updateDecoNotification(sender);
        break;
    case Refresh::Rebreather:
        updateRebreatherNotification(sender);
        break;
    }
}

// Stores what the control shows now, without posting a notification. If the outlet is missing, all
// the casts fail and the key is left alone.
void Preferences::writeControl(const PreferenceBinding &b)
{
    Defaults &d = Defaults::standard();
    QWidget *w = outlet(QLatin1String(b.outlet));
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        // A box in the mixed state is stored as false, in line with how its dependents are
        // treated.
        d.setBool(b.key, isOn(box));
    } else if (auto *well = qobject_cast<ColorWell *>(w)) {
        d.setColor(b.key, well->color());
    } else if (auto *popup = qobject_cast<PopUpButton *>(w)) {
        d.setInteger(b.key, popup->selectedTag());
    } else if (auto *field = qobject_cast<QLineEdit *>(w)) {
        // Typing 12 stores the integer 12 for volumeBlocField but the text "12" for serieField,
        // whose entry is not a number.
        d.setObject(b.key, b.number ? typedNumber(field->text()) : QVariant(field->text()));
        // The store now holds what was typed, so updateUI may reload this field again.
        _pendingEdits.remove(field);
    }
}

void Preferences::loadControl(const PreferenceBinding &b)
{
    const Defaults &d = Defaults::standard();
    QWidget *w = outlet(QLatin1String(b.outlet));
    // Keeps a load from looking like a change made by the user. QSignalBlocker accepts a null
    // pointer, so a missing outlet is harmless.
    const QSignalBlocker blocker(w);
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        box->setChecked(d.boolForKey(b.key));
    } else if (auto *well = qobject_cast<ColorWell *>(w)) {
        // No colour stored: the well keeps what it shows.
        const QColor c = d.colorForKey(b.key);
        if (c.isValid())
            well->setColor(c);
    } else if (auto *popup = qobject_cast<PopUpButton *>(w)) {
        popup->selectItemWithTag(int(d.integerForKey(b.key)));
    } else if (auto *field = qobject_cast<QLineEdit *>(w)) {
        field->setText(b.number ? numberText(d.objectForKey(b.key)) : d.stringForKey(b.key));
        field->setModified(false);
        // A text longer than the field then shows its beginning, not its end.
        field->setCursorPosition(0);
    }
}

// What the window file's bindings do: every control but the six fields shows its stored value.
void Preferences::loadBoundControls()
{
    for (const PreferenceBinding &b : kBindings)
        if (!reloadedByWindow(b))
            loadControl(b);
}

// Closing the window ends the editing of a field, which then writes its key as a binding would.
void Preferences::commitBoundFields()
{
    // controlChanged writes the key, clears the modified flag and posts the refresh, so a field
    // left untouched posts nothing when the window hides.
    for (const PreferenceBinding &b : kBindings) {
        auto *field = qobject_cast<QLineEdit *>(outlet(QLatin1String(b.outlet)));
        if (field && !reloadedByWindow(b) && field->isModified())
            controlChanged(b, field);
    }
}

void Preferences::showEvent(QShowEvent *event)
{
    // Another window may have written a key since (a new logbook's first-run columns).
    loadBoundControls();
    // Must follow the load: the enabled state of the dependents is taken from the switches as they
    // now stand.
    updateUI();
    // The menu bar comes after the window is made; the window's size must make room for it.
    resizeWindowToSize(_viewSize[_currentPane - 1]);
    QMainWindow::showEvent(event);
}

void Preferences::hideEvent(QHideEvent *event)
{
    // Puts typed values in the store before the window can be shown again, when showEvent reloads
    // these fields. The six fields are left out and keep their pending text.
    commitBoundFields();
    QMainWindow::hideEvent(event);
}

void Preferences::showWindow(QObject *)
{
    WindowFrames::makeKeyAndOrderFront(this);
}

// pane must be 1 to 6, as it indexes the arrays directly; the goView_1 to goView_6 slots pass
// constants.
void Preferences::goView(int pane)
{
    // With the blank page up during the resize, neither the old pane nor the new one is shown at
    // the other's size.
    _panes->setCurrentWidget(blankView);
    resizeWindowToSize(_viewSize[pane - 1]);
    _panes->setCurrentWidget(_view[pane - 1]);
    // Set before the toolbar is validated, so that validation reading the current pane gets the
    // new one.
    _currentPane = pane;
    if (_toolbar)
        _toolbar->validateVisibleItems();
    updateUI();
}

void Preferences::resizeWindowToSize(const QSize &paneSize)
{
    const QPoint topLeft = pos();
    // The stack's fixed size drives everything else: the window's size hint is this pane plus the
    // button row, margins, toolbar and menu bar.
    _panes->setFixedSize(paneSize);
    // Layouts normally recompute later, from a posted event. Activating the inner one and then the
    // window's own makes sizeHint() below count the new pane size at once; otherwise it could
    // still describe the previous pane.
    centralWidget()->layout()->activate();
    if (QLayout *own = layout())
        own->activate();
    // The frame's top-left corner stays where it was, so the window grows and shrinks downwards.
    setFixedSize(sizeHint());
    move(topLeft);
}

// Safe to repeat: it writes no key and posts nothing, which lets the actions call it freely.
// Pending fields are skipped.
void Preferences::updateUI()
{
    const Defaults &d = Defaults::standard();
    auto reload = [&](const char *name) {
        auto *field = control<QLineEdit>(name);
        if (!field || _pendingEdits.contains(field))
            return;
        // The name passed in must have an entry in kBindings, since the result of the lookup is
        // used directly.
        field->setText(numberText(d.objectForKey(bindingForOutlet(QLatin1String(name))->key)));
        field->setModified(false);
        field->setCursorPosition(0);
    };
    reload("defaultWeightField");

    for (const Dependents &rule : kDependents) {
        // Read from the checkbox and not from the store, so after a reset or a load the dependents
        // follow what is on screen.
        const bool on = isOn(control<QCheckBox>(rule.switchOutlet));
        for (const char *name : rule.controls)
            if (name)
                if (QWidget *w = control<QWidget>(name))
                    w->setEnabled(on);
    }

    // This one does read the store. A change of the units switch must therefore be written before
    // updateUI runs, as controlChanged does.
    if (auto *unit = control<QLabel>("fahrTempField"))
        unit->setText(d.boolForKey(P::usUnits) ? Strings::localized("Degree Farenheit", "Carnet", "error !")
                                               : Strings::localized("Degree Celsius", "Carnet", "error !"));

    // Together with defaultWeightField above, these are the six fields that loadBoundControls
    // skips.
    for (const char *name : {"stopIntervalField", "lowGFField", "highGFField", "sodaLimeField", "cellLifeField"})
        reload(name);
}

// Writes the named fields whether or not they were edited. A name without an entry is ignored.
void Preferences::writeFields(std::initializer_list<const char *> outlets)
{
    for (const char *name : outlets)
        if (const PreferenceBinding *b = bindingForOutlet(QLatin1String(name)))
            writeControl(*b);
}

void Preferences::savePrefs(QObject *)
{
    // Follows the order of windowKeys(). A key with no control is skipped, and a control whose key
    // is not in that list is not written here. No notification is posted from this method.
    for (const PreferenceEntry &entry : PreferenceDefaults::windowKeys())
        if (const PreferenceBinding *b = bindingForKey(entry.key))
            writeControl(*b);
    // The texts count as committed now; a flag left set would make a later loss of focus or hide
    // write and post again.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->setModified(false);
}

void Preferences::resetPreferences(QObject *)
{
    for (const PreferenceEntry &entry : PreferenceDefaults::windowKeys()) {
        const PreferenceBinding *b = bindingForKey(entry.key);
        QWidget *w = b ? outlet(QLatin1String(b->outlet)) : nullptr;
        // Blocks the control while it is being set, so the keys are written together by savePrefs
        // below and not one by one.
        const QSignalBlocker blocker(w);
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            box->setCheckState(entry.reset.toBool() ? Qt::Checked : Qt::Unchecked);
        } else if (auto *well = qobject_cast<ColorWell *>(w)) {
            well->setColor(entry.reset.value<QColor>());
        } else if (auto *popup = qobject_cast<PopUpButton *>(w)) {
            // Takes the first item whatever the entry's reset value is. The tags of
            // themeInColorPopUp equal its indexes, so savePrefs then stores 0 for it.
            popup->selectItemAtIndex(0);
        } else if (auto *field = qobject_cast<QLineEdit *>(w)) {
            field->setText(b->number ? numberText(entry.reset) : entry.reset.toString());
            field->setCursorPosition(0);
        }
    }
    // Typed values are dropped in favour of the reset ones now in the fields, so no field stays
    // shut out of later reloads.
    _pendingEdits.clear();
    // The save comes before the notifications because the observers read the store.
    savePrefs();
    updateTableViewNotification();
    updateInterface();
}

// Refreshes everything that depends on the units. The last two calls also write the six fields: a
// value typed in lowGFField but not yet saved is stored when the units switch is clicked.
void Preferences::updateInterface(QObject *)
{
    updateUI();
    updateTableViewNotification();
    updateProfileNotification();
    updateEditDiveNotification();
    updateDecoNotification();
    updateRebreatherNotification();
}

void Preferences::updateTableViewNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::updateTableView, sender);
    updateUI();
}

// Does not call updateUI, unlike the other notification actions; after a click on a column switch,
// controlChanged does it.
void Preferences::updateColumnsTableViewNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::updateColumnsTableView, sender);
}

void Preferences::updateEditDiveNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::updateEditDive, sender);
    updateUI();
}

void Preferences::updateProfileNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::profile, sender);
    updateUI();
}

// Posts before it writes: the observers of "updateDeco" do not read these keys, new dives do.
void Preferences::updateDecoNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::updateDeco, sender);
    // Writes all four fields whichever one was edited, so Return in lowGFField also stores a text
    // waiting in highGFField. It also ends their pending state, so updateUI then shows the stored
    // form: "30.0" is kept as the integer 30 and comes back as "30".
    writeFields({"stopIntervalField", "lowGFField", "highGFField", "defaultWeightField"});
    updateUI();
}

void Preferences::updateRebreatherNotification(QObject *sender)
{
    NotificationCenter::defaultCenter().post(NotificationNames::updateRebreather, sender);
    // As with the deco fields, both are written together and are no longer pending when updateUI
    // reloads them.
    writeFields({"sodaLimeField", "cellLifeField"});
    updateUI();
}
