// The edit form: form to record, record to form, blank form, bound to the edit window's controls.
#include "logbook/CarnetForm.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetList.h"
#include "logbook/CarnetProfile.h"

#include "logbook/DivePopups.h"
#include "platform/Clock.h"
#include "platform/EditPages.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/Switch.h"

#include "ui_CarnetEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <utility>
#include <vector>

// Moves a dive between the logbook and the edit window's controls. Loading turns a record into a
// DiveForm and writes it to the controls through setFormState; saving reads it back with formState
// and builds a record from it. The working samples travel inside the DiveForm but live in
// _samples, and _detachedForm takes the place of the controls while no window is bound. Signals of
// the list drive loading, opening, deleting and reordering, so carnet.list() must be ready when
// the constructor runs. setupEditWindow binds the controls and windowsReady then does the first
// refresh.
CarnetForm::CarnetForm(Carnet &carnet) : QObject(&carnet), _carnet(carnet), _profile(new CarnetProfile(carnet, *this))
{
    const CarnetList &list = carnet.list();
    connect(&list, &CarnetList::diveChosen, this, [this] { showChosenDive(); });
    connect(&list, &CarnetList::openRequested, this, [this] { openEditWindow(); });
    connect(&list, &CarnetList::deleteRequested, this, [this] { deleteDive(); });
    connect(&list, &CarnetList::divesReordered, this, [this](const std::vector<int> &newRow) { followReorder(newRow); });
    // By now followReorder has run, since sortDives emits divesReordered first: _currentIndex is
    // already the dive's new row.
    connect(&list, &CarnetList::reorderEnded, this, [this] { _carnet.list().keepRowShown(_currentIndex); });
}

CarnetForm::~CarnetForm() = default;

// A const view, so indexing it never detaches the shared QList into a copy.
const QList<Plongee> &CarnetForm::dives() const
{
    return _carnet.carnet();
}

// newRow is indexed by old row. If A B C becomes C A B, newRow is {1, 2, 0}: a form on row 2 (C)
// moves to row 0. An index of -1 stays as it is, and the sign is tested before the cast to size_t.
void CarnetForm::followReorder(const std::vector<int> &newRow)
{
    // The form still holds the dive it was loaded from: it follows that dive to its new row, so that the next
    // update writes into the same record.
    if (_currentIndex >= 0 && size_t(_currentIndex) < newRow.size())
        _currentIndex = newRow[size_t(_currentIndex)];
}

void CarnetForm::setupEditWindow(QMainWindow *window, Ui::CarnetEdit &ui)
{
    // Set before setupForm, which returns at once without a window and would leave _form null.
    editWindow = window;
    _editPages = new EditPages(editWindow, ui.editPages,
                               {ui.view_1, ui.view_2, ui.view_3, ui.view_4, ui.view_5, ui.view_6}, this);
    setupDiveNavigation();
    _combos.setupComboBoxes(editWindow);
    setupForm();
}

void CarnetForm::windowsReady()
{
    // The edit toolbar takes its height from the window, not from page 1.
    if (_editPages)
        _editPages->resizeToPage(1);
    updateUI();
}

QWidget *CarnetForm::formControl(const QString &outlet) const
{
    return _formControls.value(outlet);
}

void CarnetForm::setupForm()
{
    if (!editWindow)
        return;
    _formControls.clear();
    // Controls are found by object name, so renaming one in the layout unhooks it here without an
    // error. If two share a name, the later one found replaces the earlier.
    for (QWidget *w : editWindow->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            _formControls.insert(w->objectName(), w);
    _form = std::make_unique<FormBinding>(editWindow, DiveFormLogic::formFields());

    for (const QString &outlet : DivePopups::outlets()) {
        auto *p = qobject_cast<PopUpButton *>(formControl(outlet));
        if (!p)
            continue;
        // Entries already in the pop-up go first, so that it ends up with those of DivePopups
        // alone, each with its tag.
        p->clear();
        for (const PopupEntry &e : DivePopups::entries(outlet))
            p->addItemWithTag(DivePopups::title(e), e.tag);
    }
    for (const char *name : {"dateField", "heureField"})
        if (auto *d = qobject_cast<DatePicker *>(formControl(QString::fromLatin1(name))))
            d->setDateValue(Clock::now());

    // Controls whose change the derived figures follow at once.
    auto refreshOn = [this](const char *name) {
        // A combo box reports only a choice made by the user; a line edit reports on Return or
        // when it loses focus, not at each key. A name with no control, or a control of another
        // kind, is skipped.
        QWidget *w = formControl(QString::fromLatin1(name));
        if (auto *c = qobject_cast<QComboBox *>(w))
            connect(c, &QComboBox::activated, this, [this] { updateUI(); });
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::editingFinished, this, [this] { updateUI(); });
    };
    for (const char *name : {"gazPopUp", "ppO2MixPopUp", "samplingRatePopUp", "o2MixField", "heMixField",
                             "o2Mix_2Field", "heMix_2Field", "profondeurField", "tempsField", "plongeeNoField",
                             "departField", "finField", "volumeBlocField", "depart_2Field", "fin_2Field",
                             "volumeBloc_2Field", "bailout_1_VolumeField", "bailout_1_DepartField",
                             "bailout_1_FinField", "bailout_2_VolumeField", "bailout_2_DepartField",
                             "bailout_2_FinField", "bailout_3_VolumeField", "bailout_3_DepartField",
                             "bailout_3_FinField"})
        refreshOn(name);
    if (auto *group = qobject_cast<RadioGroup *>(formControl(QStringLiteral("rebreatherPopUp"))))
        connect(group, &RadioGroup::cellChosen, this, [this] { updateUI(); });
    // Unlike the signals above, valueChanged also fires when code moves the slider. setFormState
    // blocks it, which is why its callers run updateSlider or updateUI themselves.
    if (auto *s = qobject_cast<QSlider *>(formControl(QStringLiteral("difficulte"))))
        connect(s, &QSlider::valueChanged, this, [this] { updateSlider(); });
    const std::pair<const char *, void (CarnetForm::*)()> presets[] = {
        {"razAirButton", &CarnetForm::razAir}, {"razNitroxButton", &CarnetForm::razNitrox},
        {"razHelioxButton", &CarnetForm::razHeliox}};
    for (const auto &[name, action] : presets)
        if (auto *b = qobject_cast<QAbstractButton *>(formControl(QString::fromLatin1(name))))
            connect(b, &QAbstractButton::clicked, this, action);
}

DiveForm CarnetForm::formState() const
{
    DiveForm f;
    if (!editWindow || !_form)
        f = _detachedForm;
    else
        _form->read(f, DiveFormLogic::formMembers());
    // Set for both branches: the samples in _detachedForm are kept empty, so _samples is the one
    // place that holds them.
    f.samples = _samples;
    return f;
}

void CarnetForm::setFormState(const DiveForm &f)
{
    _samples = f.samples;
    if (!editWindow || !_form) {
        _detachedForm = f;
        _detachedForm.samples = DiveSamples();
        return;
    }
    // Writing the controls is no user action: nothing may refresh half-way through.
    std::vector<QSignalBlocker> blockers;
    // The blockers last until the function returns, so signals come back only after the whole form
    // is written. Otherwise a half-written form could be read by updateUI.
    blockers.reserve(_formControls.size());
    for (QWidget *w : std::as_const(_formControls))
        blockers.emplace_back(w);
    _form->write(f, DiveFormLogic::formMembers());
}

void CarnetForm::blankFields()
{
    DiveForm previous;
    // Read before setFormState overwrites the controls. The sampling rate is the one value of the
    // old form handed to blankForm; the rest of previous keeps its defaults.
    previous.samplingRatePopUp = formState().samplingRatePopUp;
    setFormState(DiveFormLogic::blankForm(NewDiveDefaults::fromPreferences(), Clock::now(),
                                          Strings::localized("GPS template", "Carnet", "error !"), previous));
    // The form still stands for the dive it was loaded from: an update writes the fresh form into it. Only
    // an add tells the two apart, and keeps the erased form as a new dive.
    _formErased = true;
    updateSlider();
    if (auto *e = qobject_cast<QLineEdit *>(formControl(QStringLiteral("plongeeNoField")))) {
        // Taking the focus can make another field emit editingFinished and run updateUI, so the
        // form is noted as loaded only after this.
        e->setFocus();
        e->selectAll();
    }
    // What is typed from here on is told from the blank form itself.
    noteFormAsLoaded();
}

// Adds nothing to the list itself: the caller gets the record and stores it. formToRecord may
// correct the form it is given, so f is written back to show the values that went into the record.
Plongee CarnetForm::addDiveToList()
{
    DiveForm f = formState();
    Plongee dive = DiveFormLogic::formToRecord(f);
    setFormState(f);
    updateSlider();
    return dive;
}

void CarnetForm::editFields()
{
    // With no dive loaded, or an index past the end, the form keeps what it shows.
    if (_currentIndex < 0 || _currentIndex >= dives().size())
        return;
    // Comes before the profile calls, because it also replaces the working samples.
    setFormState(DiveFormLogic::recordToForm(dives()[_currentIndex]));
    _formErased = false;
    _profile->loadProfilView();
    if (CarnetReportsPart *reports = _carnet.reportsPart())
        reports->refreshChart();
    updateSlider();
    _profile->updateProfilInfo();
    if (CarnetReportsPart *reports = _carnet.reportsPart())
        reports->refreshCardIfShown();
}

// Touches the number alone, leaving other typing in place, and works with or without a window.
void CarnetForm::setFormDiveNumber(qint32 number)
{
    if (editWindow && _form)
        _form->show(QStringLiteral("plongeeNoField"), QString::number(number));
    else
        _detachedForm.plongeeNoField = QString::number(number);
}

namespace {

// The presets end any typing in the gas fields first, as leaving the field would.
void endGasTyping(QWidget *surface)
{
    if (auto *e = qobject_cast<QLineEdit *>(surface)) {
        e->setFocus();
        e->selectAll();
    }
}

} // namespace

// Reads the whole form, changes it and writes it back. The focus moves first, so that a gas field
// still being typed in has finished before formState reads it. The write is silent, hence the
// explicit updateUI.
void CarnetForm::razAir()
{
    endGasTyping(formControl(QStringLiteral("surfaceField")));
    DiveForm f = formState();
    DiveFormLogic::razAir(f);
    setFormState(f);
    updateUI();
}

void CarnetForm::razNitrox()
{
    endGasTyping(formControl(QStringLiteral("surfaceField")));
    DiveForm f = formState();
    DiveFormLogic::razNitrox(f);
    setFormState(f);
    updateUI();
}

void CarnetForm::razHeliox()
{
    endGasTyping(formControl(QStringLiteral("surfaceField")));
    DiveForm f = formState();
    DiveFormLogic::razHeliox(f);
    setFormState(f);
    updateUI();
}
