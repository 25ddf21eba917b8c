// Firm directory: the form's field table and the form states of the refresh.
#include "directories/AdressesEts.h"

#include <QLabel>
#include <QMainWindow>
#include <QSlider>

#include <vector>

namespace {

using K = FormControlKind;

} // namespace

// The rows are built on the first call and kept for the program's life. The returned span only
// points into that vector, so a table local to the call would leave it dangling.
std::span<const FormField> AdressesEts::firmFormFields()
{
    static const std::vector<FormField> table = [] {
        std::vector<FormField> t = {
            {"nomField", K::Text, "entreprise"},
            {"adresseField", K::Text, "adresse"},
            {"codePostalField", K::Text, "codePostal"},
            {"villeField", K::Text, "ville"},
            {"paysField", K::Text, "pays"},
            {"telephoneField", K::Text, "telephone"},
            {"faxField", K::Text, "fax"},
            {"emailField", K::Text, "email"},
            {"urlField", K::Text, "url"},
            {"activiteField", K::Text, "activite"},
            {"cotationSlider", K::Slider, "cotation"},
            {"miseAJourField", K::Date, "miseAJour"},
        };
        // The hour rows come ready made from WeeklyHours and are placed between the update date
        // and the remarks. Firms ask for another blank rule than structures, which pass
        // Blanks::Dashes here.
        for (const FormField &hour : WeeklyHours::formFields(WeeklyHours::Blanks::DashesClosedSunday))
            t.push_back(hour);
        t.push_back({"remarquesField", K::Text, "remarques"});
        return t;
    }();
    return table;
}

void AdressesEts::connectForm()
{
    setUpRatingSlider("cotationSlider");
    connectDateReset("resetDateButton", "miseAJourField");
}

void AdressesEts::refreshForm()
{
    auto *slider = control<QSlider>("cotationSlider");
    // Null while there is no edit window; the label is then left alone. Otherwise 0 reads "?" and
    // a position of 3 reads "3".
    auto *info = editWindow() ? editWindow()->findChild<QLabel *>(QStringLiteral("cotationSliderInfoField")) : nullptr;
    if (slider && info)
        info->setText(slider->value() == 0 ? QStringLiteral("?") : QString::number(slider->value()));
}
