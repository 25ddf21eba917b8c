// The profile of the dive in the form: the view's data, the profile window and the profile data editor.
#include "logbook/CarnetProfile.h"

#include "logbook/Carnet.h"
#include "logbook/CarnetForm.h"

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

CarnetProfile::CarnetProfile(Carnet &carnet, CarnetForm &form) : QObject(&form), _carnet(carnet), _form(form) {}

NumberArray &CarnetProfile::workingSampleArray(int column)
{
    DiveSamples &samples = _form.samples();
    NumberArray *arrays[] = {&samples.profilProfondeur, &samples.ASC_Flag, &samples.SLOW_Flag, &samples.CEIL_Flag,
                             &samples.SURF_Flag,        &samples.GAZ_Flag, &samples.PRESS_Data};
    return *arrays[column];
}

Profil *CarnetProfile::profilViewWidget() const
{
    return profilView;
}

void CarnetProfile::setupProfilWindows(QMainWindow *editWindow)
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
    _carnet.addWindow(window, Document::WindowRole::Auxiliary);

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
    _carnet.addWindow(data, Document::WindowRole::Auxiliary);
}

void CarnetProfile::profilArraysDefaultContent()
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

void CarnetProfile::loadProfilView()
{
    profilArraysDefaultContent();
    const DiveForm form = _form.formState();
    const Plongee &dive = _carnet.carnet()[_form.currentIndex()];
    const DiveSamples &samples = _form.samples();
    if (profilView) {
        Profil &v = *profilView;
        v.setProfilData(samples.profilProfondeur);
        v.setPalierFlag(samples.ASC_Flag);
        v.setVitesseFlag(samples.SLOW_Flag);
        v.setCeilingFlag(samples.CEIL_Flag);
        v.setSurfaceFlag(samples.SURF_Flag);
        v.setGazFlag(samples.GAZ_Flag);
        v.setPressData(samples.PRESS_Data);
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

void CarnetProfile::profilInfo()
{
    if (!editProfilWindow)
        return;
    WindowFrames::makeKeyAndOrderFront(editProfilWindow);
    updateProfilInfo();
}

QString CarnetProfile::editProfil(const NumberArray &array, int precision)
{
    return ProfilDataText::editProfil(array, precision);
}

void CarnetProfile::updateProfilInfo()
{
    QWidget *w = editProfilWindow;
    // A hidden window shows nothing; profilInfo() refreshes it when it opens. Renumbering passes every dive
    // through the form, and seven texts of thousands of lines for each would take minutes.
    if (!w || !w->isVisible())
        return;
    w->setWindowTitle(TextFormat::format(word("Dive number profile datas title"),
                                         {Numbers::typedIntValue(_form.formState().plongeeNoField)}));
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

bool CarnetProfile::importProfil()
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
    const int index = _form.currentIndex();
    if (index >= 0 && index < _carnet.carnet().size() && !_form.isErased()) {
        _form.updateDive();
        _form.editFields();
        _form.noteFormAsLoaded();
    }
    return true;
}

void CarnetProfile::selectAllSwitches()
{
    QWidget *w = editProfilWindow;
    for (const EditorColumn &c : kColumns) {
        if (auto *t = child<QPlainTextEdit>(w, c.text))
            t->clear();
        if (auto *s = child<QCheckBox>(w, c.erase))
            s->setChecked(true);
    }
}

void CarnetProfile::displayProfilWindow()
{
    if (!profilWindow)
        return;
    WindowFrames::makeKeyAndOrderFront(profilWindow);
}
