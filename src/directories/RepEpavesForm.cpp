// Wreck directory: the form's field table with its corrections, and the form states of the refresh.
#include "directories/RepEpaves.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Switch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

// A depth typed as "-" or as a negative number is "not given", stored as -1; an empty field stores 0.
QVariant depthFromText(const QVariant &shown)
{
    const QString text = shown.toString();
    // The dash is compared before any parsing because it is a marker, not a number. Only the exact
    // text matches.
    if (text == u"-")
        return -1.0f;
    const float depth = Numbers::typedFloatValue(text);
    // Every negative depth collapses to the one marker: "-12" is stored as -1, while "12.5" stays
    // 12.5.
    return depth < 0 ? -1.0f : depth;
}

// The way back from depthFromText, so that a depth not given survives a round trip: "-12" is
// stored as -1 and shown as "-", which is stored as -1 again.
QVariant depthText(const QVariant &stored)
{
    const float depth = stored.toFloat();
    // Truncating makes the whole range from -1 down to just above -2 show as a dash. -0.5
    // truncates to zero and -2 stays -2, so both are shown as numbers.
    return std::trunc(depth) == -1 ? QStringLiteral("-") : Numbers::description(depth);
}

// Blank values are texts because the rows that use them are text fields, and functions because the
// field table holds pointers to them.
QVariant minusOne() { return QStringLiteral("-1"); }
QVariant zeroText() { return QStringLiteral("0"); }
// A mask, not a date: the two rows that use it, dateConstruction and dateNaufrage, are free texts
// in the record.
QVariant blankDate() { return QStringLiteral("--/--/----"); }
// Being a function, it looks the text up when called, not while the static table is being built.
QVariant gpsTemplate() { return Strings::localized("GPS template", "Carnet", "error !"); }

// In the order of the blank form; the record is built from the same rows.
const FormField kFields[] = {
    {"nomEpaveField", K::Text, "nom"},
    {"typeEpaveField", K::Text, "type"},
    {"immatriculationEpaveField", K::Text, "immatriculation"},
    {"longueurEpaveField", K::Text, "longueur", typedFloat, numberText, minusOne},
    {"largeurEpaveField", K::Text, "largeur", typedFloat, numberText, minusOne},
    {"jaugeField", K::Text, "jauge", typedInt, numberText},
    {"materiauPopUp", K::Popup, "materiau"},
    {"propulsionPopUp", K::Popup, "propulsion"},
    {"typeMachineField", K::Text, "typeMachine"},
    {"puissanceField", K::Text, "puissance"},
    {"puissancePopUp", K::Popup, "puissancePopUp"},
    {"pointHautEpaveField", K::Text, "pointHaut", depthFromText, depthText, nullptr, false, nullptr, true},
    {"pointBasEpaveField", K::Text, "pointBas", depthFromText, depthText, nullptr, false, nullptr, true},
    {"natureFondField", K::Text, "natureFond"},
    {"orientationSwitch", K::Switch, "orientationSwitch"},
    // The slider mirrors the orientation; the record takes it from the field.
    {"orientationSlider", K::Slider, "orientation", nullptr, nullptr, nullptr, true},
    {"orientationEpaveField", K::Text, "orientation", typedInt, numberText, zeroText},
    {"inclinaisonEpavePopUp", K::Popup, "inclinaison"},
    {"nomsPrecedentsField", K::Text, "nomsPrecedents"},
    {"nationaliteEpaveField", K::Text, "nationalite"},
    {"armateurField", K::Text, "armateur"},
    {"dateConstructionEpaveField", K::Text, "dateConstruction", nullptr, nullptr, blankDate},
    {"lieuConstructionEpaveField", K::Text, "lieuConstruction"},
    {"portsField", K::Text, "ports"},
    {"capitaineField", K::Text, "capitaine"},
    {"equipageField", K::Text, "equipage"},
    {"chargementField", K::Text, "chargement"},
    {"provenanceField", K::Text, "provenance"},
    {"destinationField", K::Text, "destination"},
    {"dateNaufrageEpaveField", K::Text, "dateNaufrage", nullptr, nullptr, blankDate},
    {"causeNaufrageEpaveField", K::Text, "causeNaufrage"},
    {"miseAJourField", K::Date, "miseAJour"},
    {"lieuEpaveField", K::Text, "lieu"},
    {"siteEpaveField", K::Text, "site"},
    {"paysEpaveField", K::Text, "pays"},
    {"gpsEpaveField", K::Text, "gps", nullptr, nullptr, gpsTemplate},
    {"gpsSystemPopUp", K::Popup, "gpsSystem"},
    {"accesPopUp", K::Popup, "acces"},
    {"accesSwitch", K::Switch, "accesBord"},
    {"localisationPopUp", K::Popup, "localisation"},
    {"interetSlider", K::Slider, "interet"},
    {"techniciteSlider", K::Slider, "technicite"},
    {"relevement_1Field", K::Text, "relevement1"},
    {"relevement_2Field", K::Text, "relevement2"},
    {"relevement_3Field", K::Text, "relevement3"},
    {"aVisiterSwitch", K::Switch, "aVisiter"},
    {"dateVisiteField", K::Date, "dateVisite"},
    {"photoEpaveView", K::Image, "photo"},
    {"notesEpaveField", K::Text, "notes"},
};

} // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const FormField> RepEpaves::wreckFormFields()
{
    return kFields;
}

// Wires the edit window's controls to the record and to refreshForm. Each control is looked up by
// name and skipped when not found, so a name changed in the window file loses its behaviour
// without an error.
void RepEpaves::connectForm()
{
    if (auto *slider = control<QSlider>("orientationSlider"))
        connect(slider, &QSlider::valueChanged, this, [this] { getOrientationSliderValue(); });
    // Both switches change which other controls can be used or seen, so a toggle has to run the
    // whole refresh.
    for (const char *name : {"orientationSwitch", "aVisiterSwitch"})
        if (auto *s = control<Switch>(name))
            connect(s, &QAbstractButton::toggled, this, [this] { refreshForm(); });
    setUpRatingSlider("interetSlider");
    setUpRatingSlider("techniciteSlider");
    // editingFinished comes on Enter or loss of focus, so the slider catches up once the entry is
    // complete and does not jump at each key.
    if (auto *field = control<QLineEdit>("orientationEpaveField"))
        connect(field, &QLineEdit::editingFinished, this, [this] { refreshForm(); });
    connectDateReset("resetDateButton", "miseAJourField");
    if (editWindow()) {
        if (auto *b = editWindow()->findChild<QAbstractButton *>(QStringLiteral("photoButton")))
            connect(b, &QAbstractButton::clicked, this, [this] {
                // The view is looked up at the click, not captured when connecting, so no pointer
                // to it is held in between.
                if (auto *view = control<ImageView>("photoEpaveView"))
                    view->chooseFile();
            });
    }
}

// Carries a slider move into the record by way of the text field, since the slider's own row is
// only a mirror. Moving to 135 writes "135" in the field, then updates the record.
void RepEpaves::getOrientationSliderValue()
{
    auto *slider = control<QSlider>("orientationSlider");
    auto *field = control<QLineEdit>("orientationEpaveField");
    if (!slider || !field)
        return;
    field->setText(QString::number(slider->value()));
    // Must come after setText, or the record would take the previous orientation. The explicit
    // call is needed because setText does not emit editingFinished.
    updateRecord();
}

// Brings the dependent controls in line with the current form values. It reads the controls, not
// the record, and may be run repeatedly.
void RepEpaves::refreshForm()
{
    auto *orientationOn = control<Switch>("orientationSwitch");
    auto *slider = control<QSlider>("orientationSlider");
    auto *field = control<QLineEdit>("orientationEpaveField");
    // The three orientation controls are handled together or not at all; the later parts of the
    // refresh run either way.
    if (orientationOn && slider && field) {
        slider->setEnabled(orientationOn->isChecked());
        field->setEnabled(orientationOn->isChecked());
        // The slider follows the field; this is no move of the user's, so it writes nothing.
        const QSignalBlocker quiet(slider);
        // Unblocked, valueChanged would run getOrientationSliderValue and rewrite the field and
        // the record. As a slider clamps to its range, one ending at 360 would then turn a typed
        // 400 into 360. The blocker lasts to the end of this block.
        slider->setValue(Numbers::typedIntValue(field->text()));
    }
    // The visit date is hidden while aVisiterSwitch is on. Hiding does not clear it, so it shows
    // again when the switch goes off.
    if (auto *visit = control<DatePicker>("dateVisiteField"))
        if (auto *toVisit = control<Switch>("aVisiterSwitch"))
            visit->setHidden(toVisit->isChecked());
    // Pairs each rating slider with the label that shows its value: 0 reads "?", as not rated, and
    // 3 reads "3".
    const std::pair<const char *, const char *> infos[] = {{"interetSlider", "interetSliderInfoField"},
                                                           {"techniciteSlider", "techniciteSliderInfoField"}};
    for (const auto &[sliderName, infoName] : infos)
        if (auto *s = control<QSlider>(sliderName))
            if (auto *info = editWindow() ? editWindow()->findChild<QLabel *>(QLatin1String(infoName)) : nullptr)
                info->setText(s->value() == 0 ? QStringLiteral("?") : QString::number(s->value()));
}
