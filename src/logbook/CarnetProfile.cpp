// Logbook document: the profile view's data, the profile window and the profile data editor.
#include "logbook/Carnet.h"

#include "logbook/DiveFigures.h"
#include "logbook/GraphProfileWindow.h"
#include "logbook/Profil.h"
#include "logbook/ProfilDataText.h"
#include "logbook/ProfilWindowController.h"
#include "platform/Alert.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/WindowFrames.h"

#include "ui_ProfilData.h"
#include "ui_ProfilWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <optional>

namespace {

// The editor's columns, in the order every step walks them.
struct EditorColumn {
    const char *text;
    const char *count;
    const char *erase;
    int precision;          // 1: depth and pressure, "%.1f"; 0: marks, as the numbers print
    const char *nameKey;    // how a refusal names the array
};

constexpr std::array<EditorColumn, 7> kColumns{{
    {"importProfondeurField", "countProfondeurField", "eraseProfondeurSwitch", 1, "Depth samples"},
    {"importASC_Field", "countASC_Field", "eraseASC_Switch", 0, nullptr},
    {"importSLOW_Field", "countSLOW_Field", "eraseSLOW_Switch", 0, nullptr},
    {"importCEIL_Field", "countCEIL_Field", "eraseCEIL_Switch", 0, nullptr},
    {"importSURF_Field", "countSURF_Field", "eraseSURF_Switch", 0, nullptr},
    {"importGAZ_Field", "countGAZ_Field", "eraseGAZ_Switch", 0, nullptr},
    {"importPRESS_Field", "countPRESS_Field", "erasePRESS_Switch", 1, "Tank pressures"},
}};

template <class W>
W *child(QWidget *window, const char *name)
{
    return window ? window->findChild<W *>(QLatin1String(name)) : nullptr;
}

QString word(const char *key) { return Strings::localized(key, "Carnet", "error !"); }

} // namespace

NumberArray &Carnet::workingSampleArray(int column)
{
    NumberArray *arrays[] = {&_samples.profilProfondeur, &_samples.ASC_Flag,  &_samples.SLOW_Flag,
                             &_samples.CEIL_Flag,        &_samples.SURF_Flag, &_samples.GAZ_Flag,
                             &_samples.PRESS_Data};
    return *arrays[column];
}

Profil *Carnet::profilViewWidget() const
{
    return profilView;
}

void Carnet::setupProfilWindows()
{
    auto *window = new GraphProfileWindow;
    Ui::ProfilWindow ui;
    ui.setupUi(window);
    profilWindow = window;
    profilView = ui.profilView;
    profilLocationField = ui.profilLocationField;
    _profilController = new ProfilWindowController(window, ui.profilView, ui.depthTimeField, this);
    if (editWindow)
        _profilController->setSamplingRatePopUp(editWindow->findChild<QComboBox *>(QStringLiteral("samplingRatePopUp")));
    connect(ui.pageLayoutButton, &QPushButton::clicked, _profilController, &ProfilWindowController::runPageLayout);
    connect(ui.printButton, &QPushButton::clicked, _profilController, &ProfilWindowController::print);
    addWindow(window, WindowRole::Auxiliary);

    auto *data = new QWidget;
    Ui::ProfilData dataUi;
    dataUi.setupUi(data);
    editProfilWindow = data;
    connect(dataUi.importProfilButton, &QPushButton::clicked, this, [this] { importProfil(); });
    connect(dataUi.eraseAllSwitch, &QCheckBox::clicked, this, [this](bool on) {
        // Turned off again, it takes the emptied columns back: an import then must not wipe every array.
        if (on)
            selectAllSwitches();
        else
            updateProfilInfo();
    });
    addWindow(data, WindowRole::Auxiliary);
}

void Carnet::profilArraysDefaultContent()
{
    for (int column = 0; column < int(kColumns.size()); ++column) {
        NumberArray &a = workingSampleArray(column);
        if (!a.isEmpty())
            continue;
        if (kColumns[size_t(column)].precision == 1)
            a.append(0.0, 'd');
        else
            a.appendInteger(0, 'i');
    }
}

void Carnet::loadProfilView()
{
    profilArraysDefaultContent();
    const DiveForm form = formState();
    const Plongee &dive = _carnet[_currentIndex];
    if (profilView) {
        Profil &v = *profilView;
        v.setProfilData(_samples.profilProfondeur);
        v.setPalierFlag(_samples.ASC_Flag);
        v.setVitesseFlag(_samples.SLOW_Flag);
        v.setCeilingFlag(_samples.CEIL_Flag);
        v.setSurfaceFlag(_samples.SURF_Flag);
        v.setGazFlag(_samples.GAZ_Flag);
        v.setPressData(_samples.PRESS_Data);
        v.setFracO2(Numbers::typedIntValue(form.o2MixField));
        v.setPpO2(dive.ppO2);
        v.setPressDepart(dive.pressionDepart);
        v.setPressFin(dive.pressionFin);
        v.setSamplingRate(dive.samplingRate);
        v.setBailout_1_O2(dive.O2Bailout1);
        v.setBailout_1_He(dive.HeBailout1);
        v.setBailout_2_O2(dive.O2Bailout2);
        v.setBailout_2_He(dive.HeBailout2);
        v.setBailout_3_O2(dive.O2Bailout3);
        v.setBailout_3_He(dive.HeBailout3);
        v.update();
    }
    if (profilWindow)
        profilWindow->setWindowTitle(DiveFigures::profileTitle(form));
    if (profilLocationField)
        profilLocationField->setText(DiveFigures::profileLocationLine(form));
}

void Carnet::profilInfo()
{
    if (!editProfilWindow)
        return;
    WindowFrames::makeKeyAndOrderFront(editProfilWindow);
    updateProfilInfo();
}

QString Carnet::editProfil(const NumberArray &array, int precision)
{
    return ProfilDataText::editProfil(array, precision);
}

void Carnet::updateProfilInfo()
{
    QWidget *w = editProfilWindow;
    // A hidden window shows nothing; profilInfo() refreshes it when it opens. Renumbering passes every dive
    // through the form, and seven texts of thousands of lines for each would take minutes.
    if (!w || !w->isVisible())
        return;
    w->setWindowTitle(TextFormat::format(word("Dive number profile datas title"),
                                         {Numbers::typedIntValue(formState().plongeeNoField)}));
    if (auto *all = child<QCheckBox>(w, "eraseAllSwitch"))
        all->setChecked(false);
    for (int column = 0; column < int(kColumns.size()); ++column) {
        const EditorColumn &c = kColumns[size_t(column)];
        const NumberArray &a = workingSampleArray(column);
        // The blank dive's single zero shows as no data; any other single sample shows itself.
        const bool shown = ProfilDataText::showsText(a);
        if (auto *s = child<QCheckBox>(w, c.erase))
            s->setChecked(false);
        if (auto *t = child<QPlainTextEdit>(w, c.text))
            t->setPlainText(shown ? editProfil(a, c.precision) : QString());
        if (auto *l = child<QLabel>(w, c.count))
            l->setText(shown ? TextFormat::format(word("Datas"), {quint64(a.size())}) : word("No datas"));
    }
}

bool Carnet::importProfil()
{
    QWidget *w = editProfilWindow;
    if (!w)
        return false;
    // Every switched-on text is read first: a refused line leaves every array as it was.
    std::array<std::optional<NumberArray>, kColumns.size()> replacements;
    for (size_t column = 0; column < kColumns.size(); ++column) {
        const EditorColumn &c = kColumns[column];
        auto *s = child<QCheckBox>(w, c.erase);
        auto *t = child<QPlainTextEdit>(w, c.text);
        if (!s || !t || !s->isChecked())
            continue;
        if (c.precision == 0) {
            replacements[column] = ProfilDataText::readMarkLines(t->toPlainText());
            continue;
        }
        const ProfilDataText::DecimalLines read = ProfilDataText::readDecimalLines(t->toPlainText(), workingSampleArray(int(column)));
        if (!read.values) {
            Alert::run(TextFormat::format(word("Profile line not a number"), {word(c.nameKey), read.badLine}),
                       {}, {}, w);
            return false;
        }
        replacements[column] = read.values;
    }
    for (size_t column = 0; column < kColumns.size(); ++column)
        if (replacements[column])
            workingSampleArray(int(column)) = std::move(*replacements[column]);
    // The samples go into the dive the form stands for, as its Update writes there (a printout of the list
    // leaves no row selected, but the form still stands for its dive). An erased form is a new dive being
    // typed: its samples wait in the form for the add, and the dive the form was erased from keeps its own.
    if (_currentIndex >= 0 && _currentIndex < _carnet.size() && !_formErased) {
        updateDive();
        editFields();
        noteFormAsLoaded();
    }
    return true;
}

void Carnet::selectAllSwitches()
{
    QWidget *w = editProfilWindow;
    for (const EditorColumn &c : kColumns) {
        if (auto *t = child<QPlainTextEdit>(w, c.text))
            t->clear();
        if (auto *s = child<QCheckBox>(w, c.erase))
            s->setChecked(true);
    }
}
