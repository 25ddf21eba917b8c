// Logbook document: form to record, record to form, blank form, bound to the edit window's controls.
#include "logbook/Carnet.h"

#include "logbook/DivePopups.h"
#include "platform/Clock.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/PopUpButton.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/Switch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <optional>
#include <utility>
#include <vector>

namespace {

QString nth(const char *pattern, int n) { return QString::fromLatin1(pattern).arg(n); }

// Every text the form carries, by outlet name. One list serves both directions, so they cannot drift.
template <class Form, class F>
void forEachText(Form &f, F &&visit)
{
    visit(QStringLiteral("plongeeNoField"), f.plongeeNoField);
    visit(QStringLiteral("coeffField"), f.coeffField);
    visit(QStringLiteral("lieuField"), f.lieuField);
    visit(QStringLiteral("siteField"), f.siteField);
    visit(QStringLiteral("paysField"), f.paysField);
    visit(QStringLiteral("countryCodeField"), f.countryCodeField);
    visit(QStringLiteral("gpsField"), f.gpsField);
    visit(QStringLiteral("palanqueeField"), f.palanqueeField);
    visit(QStringLiteral("epavesField"), f.epavesField);
    visit(QStringLiteral("structureField"), f.structureField);
    visit(QStringLiteral("bateauField"), f.bateauField);
    visit(QStringLiteral("tempEauField"), f.tempEauField);
    visit(QStringLiteral("tempAirField"), f.tempAirField);
    visit(QStringLiteral("surfaceField"), f.surfaceField);
    visit(QStringLiteral("profondeurField"), f.profondeurField);
    visit(QStringLiteral("tempsField"), f.tempsField);
    visit(QStringLiteral("altitudeField"), f.altitudeField);
    visit(QStringLiteral("pAtmField"), f.pAtmField);
    visit(QStringLiteral("deco_TTS_Field"), f.deco_TTS_Field);
    for (int i = 0; i < 6; ++i) {
        visit(nth("decoO2_Level_%1_Field", i + 1), f.decoO2_Level_Field[i]);
        visit(nth("decoHe_Level_%1_Field", i + 1), f.decoHe_Level_Field[i]);
        visit(nth("depthDeco_Level_%1_Field", i + 1), f.depthDeco_Level_Field[i]);
        visit(nth("timeDeco_Level_%1_Field", i + 1), f.timeDeco_Level_Field[i]);
    }
    visit(QStringLiteral("decoSoftNameField"), f.decoSoftNameField);
    visit(QStringLiteral("decoAlgoTypeField"), f.decoAlgoTypeField);
    visit(QStringLiteral("decoConservatismField"), f.decoConservatismField);
    visit(QStringLiteral("highGFField"), f.highGFField);
    visit(QStringLiteral("lowGFField"), f.lowGFField);
    visit(QStringLiteral("runtimeField"), f.runtimeField);
    visit(QStringLiteral("flowField"), f.flowField);
    visit(QStringLiteral("sodaTypeField"), f.sodaTypeField);
    for (int i = 0; i < 3; ++i) {
        visit(nth("bailout_%1_VolumeField", i + 1), f.bailout_VolumeField[i]);
        visit(nth("bailout_%1_DepartField", i + 1), f.bailout_DepartField[i]);
        visit(nth("bailout_%1_FinField", i + 1), f.bailout_FinField[i]);
        visit(nth("bailout_%1_O2Field", i + 1), f.bailout_O2Field[i]);
        visit(nth("bailout_%1_HeField", i + 1), f.bailout_HeField[i]);
    }
    visit(QStringLiteral("volumeBlocField"), f.volumeBlocField);
    visit(QStringLiteral("pressionBlocField"), f.pressionBlocField);
    visit(QStringLiteral("departField"), f.departField);
    visit(QStringLiteral("finField"), f.finField);
    visit(QStringLiteral("o2MixField"), f.o2MixField);
    visit(QStringLiteral("heMixField"), f.heMixField);
    visit(QStringLiteral("n2MixField"), f.n2MixField);
    visit(QStringLiteral("volumeBloc_2Field"), f.volumeBloc_2Field);
    visit(QStringLiteral("pressionBloc_2Field"), f.pressionBloc_2Field);
    visit(QStringLiteral("depart_2Field"), f.depart_2Field);
    visit(QStringLiteral("fin_2Field"), f.fin_2Field);
    visit(QStringLiteral("o2Mix_2Field"), f.o2Mix_2Field);
    visit(QStringLiteral("heMix_2Field"), f.heMix_2Field);
    visit(QStringLiteral("n2Mix_2Field"), f.n2Mix_2Field);
    visit(QStringLiteral("fabricantField"), f.fabricantField);
    visit(QStringLiteral("ordinateurField"), f.ordinateurField);
    visit(QStringLiteral("serieField"), f.serieField);
    for (int i = 0; i < 12; ++i)
        visit(nth("equip_%1Field", i + 1), f.equip_Field[i]);
    visit(QStringLiteral("lestageField"), f.lestageField);
    visit(QStringLiteral("notesField"), f.notesField);
}

template <class Form, class F>
void forEachPopup(Form &f, F &&visit)
{
    visit(QStringLiteral("pmBmPopUp"), f.pmBmPopUp);
    visit(QStringLiteral("gpsSystemPopUp"), f.gpsSystemPopUp);
    visit(QStringLiteral("meteoPopUp"), f.meteoPopUp);
    visit(QStringLiteral("ventSecteurPopUp"), f.ventSecteurPopUp);
    visit(QStringLiteral("ventForcePopUp"), f.ventForcePopUp);
    visit(QStringLiteral("visibilitePopUp"), f.visibilitePopUp);
    visit(QStringLiteral("courantPopUp"), f.courantPopUp);
    visit(QStringLiteral("typePlongeePopUp"), f.typePlongeePopUp);
    visit(QStringLiteral("decoPopUp"), f.decoPopUp);
    visit(QStringLiteral("rebreatherPopUp"), f.rebreatherPopUp);
    visit(QStringLiteral("ppO2MixPopUp"), f.ppO2MixPopUp);
    visit(QStringLiteral("lowSetpointPopUp"), f.lowSetpointPopUp);
    visit(QStringLiteral("gazPopUp"), f.gazPopUp);
    visit(QStringLiteral("alliagePopUp"), f.alliagePopUp);
    visit(QStringLiteral("alliage_2PopUp"), f.alliage_2PopUp);
    visit(QStringLiteral("combinaisonPopUp"), f.combinaisonPopUp);
    visit(QStringLiteral("samplingRatePopUp"), f.samplingRatePopUp);
    visit(QStringLiteral("configurationPopUp"), f.configurationPopUp);
    visit(QStringLiteral("inoubliablePopUp"), f.inoubliablePopUp);
}

QString readText(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return {};
}

void writeText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        t->setPlainText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
}

// A popup or radio group shows the entry with the DiveForm's code; a code without an entry shows none. What
// the loaded dive held is kept by the control itself while none is chosen, and handed back as its kept code.
void writePopup(QWidget *w, int tag, std::optional<int> kept)
{
    if (auto *p = qobject_cast<PopUpButton *>(w)) {
        if (tag >= 0 && p->indexOfItemWithTag(tag) >= 0)
            p->selectItemWithTag(tag);
        else if (kept)
            p->selectItemWithTag(*kept);
        else
            p->selectItemAtIndex(-1);
    } else if (auto *r = qobject_cast<RadioGroup *>(w)) {
        if (tag >= 0 && r->indexOfCellWithTag(tag) >= 0)
            r->selectCellWithTag(tag);
        else if (kept)
            r->selectCellWithTag(*kept);
        else
            r->selectCellAtIndex(-1);
    }
}

// The entry shown (kNoSelection for none) and, while none is shown, the code kept from the load.
std::pair<int, std::optional<int>> readPopup(const QWidget *w)
{
    if (auto *p = qobject_cast<const PopUpButton *>(w))
        return {p->indexOfSelectedItem() < 0 ? DiveForm::kNoSelection : p->selectedTag(), p->keptTag()};
    if (auto *r = qobject_cast<const RadioGroup *>(w))
        return {r->indexOfSelectedCell() < 0 ? DiveForm::kNoSelection : r->selectedTag(), r->keptTag()};
    return {DiveForm::kNoSelection, std::nullopt};
}

// The form's dates are local times, as the pickers show them.
QDateTime readDate(const QWidget *w)
{
    auto *d = qobject_cast<const DatePicker *>(w);
    return d ? d->dateValue().toLocalTime() : QDateTime();
}

void writeDate(QWidget *w, const QDateTime &value)
{
    if (auto *d = qobject_cast<DatePicker *>(w))
        d->setDateValue(value);
}

} // namespace

QWidget *Carnet::formControl(const QString &outlet) const
{
    return _formControls.value(outlet);
}

void Carnet::setupForm()
{
    if (!editWindow)
        return;
    _formControls.clear();
    for (QWidget *w : editWindow->findChildren<QWidget *>())
        if (!w->objectName().isEmpty())
            _formControls.insert(w->objectName(), w);

    for (const QString &outlet : DivePopups::outlets()) {
        auto *p = qobject_cast<PopUpButton *>(formControl(outlet));
        if (!p)
            continue;
        p->clear();
        for (const PopupEntry &e : DivePopups::entries(outlet))
            p->addItemWithTag(DivePopups::title(e), e.tag);
    }
    for (const char *name : {"dateField", "heureField"})
        writeDate(formControl(QString::fromLatin1(name)), Clock::now());

    // Controls whose change the derived figures follow at once.
    auto refreshOn = [this](const char *name) {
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
    if (auto *s = qobject_cast<QSlider *>(formControl(QStringLiteral("difficulte"))))
        connect(s, &QSlider::valueChanged, this, [this] { updateSlider(); });
    const std::pair<const char *, void (Carnet::*)()> presets[] = {
        {"razAirButton", &Carnet::razAir}, {"razNitroxButton", &Carnet::razNitrox},
        {"razHelioxButton", &Carnet::razHeliox}};
    for (const auto &[name, action] : presets)
        if (auto *b = qobject_cast<QAbstractButton *>(formControl(QString::fromLatin1(name))))
            connect(b, &QAbstractButton::clicked, this, action);
}

DiveForm Carnet::formState() const
{
    DiveForm f;
    if (!editWindow) {
        f = _detachedForm;
    } else {
        forEachText(f, [this](const QString &name, QString &v) { v = readText(formControl(name)); });
        forEachPopup(f, [this, &f](const QString &name, int &v) {
            const auto [shown, kept] = readPopup(formControl(name));
            v = shown;
            // Only a popup still showing no selection hands its loaded code back; a chosen entry wins.
            if (kept)
                f.keptCodes.insert(name, *kept);
        });
        f.dateField = readDate(formControl(QStringLiteral("dateField")));
        f.heureField = readDate(formControl(QStringLiteral("heureField")));
        if (auto *s = qobject_cast<Switch *>(formControl(QStringLiteral("nocturneSwitch"))))
            f.nocturneSwitch = s->state() != 0;
        if (auto *s = qobject_cast<QSlider *>(formControl(QStringLiteral("difficulte"))))
            f.difficulte = s->value();
    }
    f.samples.profilProfondeur = _plgProfilProfondeur;
    f.samples.ASC_Flag = _plgASC_Flag;
    f.samples.SLOW_Flag = _plgSLOW_Flag;
    f.samples.SURF_Flag = _plgSURF_Flag;
    f.samples.CEIL_Flag = _plgCEIL_Flag;
    f.samples.GAZ_Flag = _plgGAZ_Flag;
    f.samples.PRESS_Data = _plgPRESS_Data;
    return f;
}

void Carnet::setFormState(const DiveForm &f)
{
    _plgProfilProfondeur = f.samples.profilProfondeur;
    _plgASC_Flag = f.samples.ASC_Flag;
    _plgSLOW_Flag = f.samples.SLOW_Flag;
    _plgSURF_Flag = f.samples.SURF_Flag;
    _plgCEIL_Flag = f.samples.CEIL_Flag;
    _plgGAZ_Flag = f.samples.GAZ_Flag;
    _plgPRESS_Data = f.samples.PRESS_Data;
    if (!editWindow) {
        _detachedForm = f;
        _detachedForm.samples = DiveSamples();
        return;
    }
    // Writing the controls is no user action: nothing may refresh half-way through.
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(_formControls.size());
    for (QWidget *w : std::as_const(_formControls))
        blockers.emplace_back(w);
    DiveForm copy = f;
    forEachText(copy, [this](const QString &name, QString &v) { writeText(formControl(name), v); });
    forEachPopup(copy, [this, &f](const QString &name, int &v) {
        const auto kept = f.keptCodes.constFind(name);
        writePopup(formControl(name), v, kept == f.keptCodes.cend() ? std::nullopt : std::optional<int>(*kept));
    });
    writeDate(formControl(QStringLiteral("dateField")), f.dateField);
    writeDate(formControl(QStringLiteral("heureField")), f.heureField);
    if (auto *s = qobject_cast<Switch *>(formControl(QStringLiteral("nocturneSwitch"))))
        s->setState(f.nocturneSwitch ? 1 : 0);
    if (auto *s = qobject_cast<QSlider *>(formControl(QStringLiteral("difficulte"))))
        s->setValue(f.difficulte);
}

void Carnet::blankFields()
{
    DiveForm previous;
    previous.samplingRatePopUp = formState().samplingRatePopUp;
    setFormState(DiveFormLogic::blankForm(NewDiveDefaults::fromPreferences(), Clock::now(),
                                          Strings::localized("GPS template", "Carnet", "error !"), previous));
    // The form still stands for the dive it was loaded from: an update writes the fresh form into it. Only
    // an add tells the two apart, and keeps the erased form as a new dive.
    _formErased = true;
    updateSlider();
    if (auto *e = qobject_cast<QLineEdit *>(formControl(QStringLiteral("plongeeNoField")))) {
        e->setFocus();
        e->selectAll();
    }
}

Plongee Carnet::addDiveToList()
{
    DiveForm f = formState();
    Plongee dive = DiveFormLogic::formToRecord(f);
    setFormState(f);
    updateSlider();
    return dive;
}

void Carnet::editFields()
{
    if (_currentIndex < 0 || _currentIndex >= _carnet.size())
        return;
    setFormState(DiveFormLogic::recordToForm(_carnet[_currentIndex]));
    _formErased = false;
    loadProfilView();
    if (auto *hook = refreshHooks().setDataForStatGraphes)
        hook(*this);
    updateSlider();
    updateProfilInfo();
    if (auto *hook = refreshHooks().fillSynthesisWindow)
        hook(*this);
}

void Carnet::setFormDiveNumber(qint32 number)
{
    if (editWindow)
        writeText(formControl(QStringLiteral("plongeeNoField")), QString::number(number));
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

void Carnet::razAir()
{
    endGasTyping(formControl(QStringLiteral("surfaceField")));
    DiveForm f = formState();
    DiveFormLogic::razAir(f);
    setFormState(f);
    updateUI();
}

void Carnet::razNitrox()
{
    endGasTyping(formControl(QStringLiteral("surfaceField")));
    DiveForm f = formState();
    DiveFormLogic::razNitrox(f);
    setFormState(f);
    updateUI();
}

void Carnet::razHeliox()
{
    endGasTyping(formControl(QStringLiteral("surfaceField")));
    DiveForm f = formState();
    DiveFormLogic::razHeliox(f);
    setFormState(f);
    updateUI();
}
