// Structure directory: the form's field table and the form states of the refresh.
#include "directories/AdressesStruct.h"

#include "platform/Strings.h"

#include <QLabel>
#include <QMainWindow>
#include <QSlider>

#include <vector>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

// A new structure is of the kind at index 1 (commercial); the popup's tags are its indexes.
QVariant secondKind() { return 1; }
// A starting value for a text control, hence the string "0" and not the number.
QVariant zeroText() { return QStringLiteral("0"); }

} // namespace

// Each row ties a control of the edit window to a property of the record by name, so renaming
// either one means changing its row. Rows for numeric properties shown in text controls also carry
// a pair of converters, typedInt or typedFloat with numberText.
std::span<const FormField> AdressesStruct::structureFormFields()
{
    // Filled once, on the first call. The span handed out refers to this vector, which therefore
    // has to be static and stay unchanged afterwards.
    static const std::vector<FormField> table = [] {
        std::vector<FormField> t = {
            {"nomField", K::Text, "nom"},
            {"typePopUp", K::Popup, "type", nullptr, nullptr, secondKind},
            {"affiliationField", K::Text, "affiliation"},
            {"gerantField", K::Text, "gerant"},
            {"adresseField", K::Text, "adresse"},
            // A number: "01200" is stored as 1200.
            {"codePostalField", K::Text, "codePostal", typedInt, numberText},
            {"villeField", K::Text, "ville"},
            {"paysField", K::Text, "pays"},
            {"telephoneField", K::Text, "telephone"},
            {"portableField", K::Text, "portable"},
            {"faxField", K::Text, "fax"},
            {"emailField", K::Text, "email"},
            {"urlField", K::Text, "url"},
            {"cotationSlider", K::Slider, "cotation"},
            {"miseAJourField", K::Date, "miseAJour"},
            {"plongee_1Field", K::Text, "plongee_1"},
            {"plongee_2Field", K::Text, "plongee_2"},
            {"plongee_3Field", K::Text, "plongee_3"},
            {"plongee_4Field", K::Text, "plongee_4"},
            {"plongee_5Field", K::Text, "plongee_5"},
            {"baptemeField", K::Text, "bapteme", typedFloat, numberText},
            {"prix_1Field", K::Text, "prix_1", typedFloat, numberText},
            {"prix_2Field", K::Text, "prix_2", typedFloat, numberText},
            {"prix_3Field", K::Text, "prix_3", typedFloat, numberText},
            {"prix_4Field", K::Text, "prix_4", typedFloat, numberText},
            {"prix_5Field", K::Text, "prix_5", typedFloat, numberText},
            {"formation_1Field", K::Text, "formation_1"},
            {"formation_2Field", K::Text, "formation_2"},
            {"formation_3Field", K::Text, "formation_3"},
            {"formation_4Field", K::Text, "formation_4"},
            {"formation_5Field", K::Text, "formation_5"},
            {"formation_6Field", K::Text, "formation_6"},
            {"prixForm_1Field", K::Text, "prixForm_1", typedFloat, numberText},
            {"prixForm_2Field", K::Text, "prixForm_2", typedFloat, numberText},
            {"prixForm_3Field", K::Text, "prixForm_3", typedFloat, numberText},
            {"prixForm_4Field", K::Text, "prixForm_4", typedFloat, numberText},
            {"prixForm_5Field", K::Text, "prixForm_5", typedFloat, numberText},
            {"prixForm_6Field", K::Text, "prixForm_6", typedFloat, numberText},
        };
        // The hours are appended in a loop because WeeklyHours owns their control and property
        // names; the firm form takes its rows from the same function.
        for (const FormField &hour : WeeklyHours::formFields(WeeklyHours::Blanks::Dashes))
            t.push_back(hour);
        // The last entry is the starting value, in the same place as secondKind in the kind's row:
        // a new structure shows "0" dives.
        t.push_back({"nbPlongeesField", K::Text, "nbPlongees", typedInt, numberText, zeroText});
        t.push_back({"remarquesField", K::Text, "remarques"});
        return t;
    }();
    return table;
}

void AdressesStruct::connectForm()
{
    setUpRatingSlider("cotationSlider");
    connectDateReset("resetDateButton", "miseAJourField");
}

// Turns the slider's position into a word: 0 is "N/A", 1 to 4 pick from the array, and any other
// value, 5 included, gives "Very good".
QString AdressesStruct::ratingWord(int value)
{
    // Handled before the lookup, so "N/A" is returned as it stands and is not localized.
    if (value == 0)
        return QStringLiteral("N/A");
    const char *const words[] = {"Very bad", "Bad", "Medium", "Good"};
    // The array starts at rating 1, hence the shift: 3 reads words[2], "Medium". The range test
    // comes first and keeps the index within 0 to 3.
    const char *key = value >= 1 && value <= 4 ? words[value - 1] : "Very good";
    return Strings::localized(key, "Budget", "\r\rerror ! ");
}

void AdressesStruct::refreshForm()
{
    auto *slider = control<QSlider>("cotationSlider");
    // Without an edit window there is no label to look for; the pointer stays null and the test
    // below skips the update.
    auto *info = editWindow() ? editWindow()->findChild<QLabel *>(QStringLiteral("cotationSliderInfoField")) : nullptr;
    if (slider && info)
        info->setText(ratingWord(slider->value()));
}
