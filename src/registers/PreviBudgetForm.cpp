// Budget forecast: the form's field table, the total, the prepaid cards' unit prices and the rating words.
#include "registers/PreviBudget.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "platform/widgets/Switch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSlider>

namespace {

using K = FormControlKind;
using namespace FormCorrections;

// An amount is read as a double and kept as the nearest 32-bit float.
QVariant typedAmount(const QVariant &shown) { return float(Numbers::typedDoubleValue(shown.toString())); }
// Numeric fields of a blank form start from this text, so they show a zero instead of nothing.
QVariant zeroText() { return QStringLiteral("0"); }

// Card controls are numbered from 1, so loops over them run from 1 to this value inclusive, unlike
// the price lines, which start at 0.
constexpr int kCards = 4;
// Sizes the array filled in refreshForm and also caps the sum in total, so the two stay in step.
constexpr int kTotalledLines = 5;   // price lines 0 to 4

} // namespace

// The same table serves the register's form handling and connectForm. Rows without a key, the four
// computed unit prices, have no place in the record, and connectForm uses the missing key to leave
// them out.
std::span<const FormField> PreviBudget::budgetFormFields()
{
    static const FormField table[] = {
        {"prestationField", K::Text, "prestation"},
        {"quantite_0Field", K::Text, "quantite_0", typedInt, numberText, zeroText},
        {"quantite_1Field", K::Text, "quantite_1", typedInt, numberText, zeroText},
        {"quantite_2Field", K::Text, "quantite_2", typedInt, numberText, zeroText},
        {"quantite_3Field", K::Text, "quantite_3", typedInt, numberText, zeroText},
        {"quantite_4Field", K::Text, "quantite_4", typedInt, numberText, zeroText},
        {"quantite_5Field", K::Text, "quantite_5", typedInt, numberText, zeroText},
        {"prixUnitaire_0Field", K::Text, "prixUnitaire_0", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixUnitaire_1Field", K::Text, "prixUnitaire_1", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixUnitaire_2Field", K::Text, "prixUnitaire_2", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixUnitaire_3Field", K::Text, "prixUnitaire_3", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixUnitaire_4Field", K::Text, "prixUnitaire_4", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixUnitaire_5Field", K::Text, "prixUnitaire_5", typedAmount, numberText, zeroText, false, nullptr, true},
        {"supplement_1Field", K::Text, "supplement_1"},
        {"supplement_2Field", K::Text, "supplement_2"},
        {"supplement_3Field", K::Text, "supplement_3"},
        {"supplement_4Field", K::Text, "supplement_4"},
        {"prixDegressifSwitch", K::Switch, "prixDegressif"},
        {"unitesCarte_1Field", K::Text, "unitesCarte_1", typedInt, numberText, zeroText},
        {"unitesCarte_2Field", K::Text, "unitesCarte_2", typedInt, numberText, zeroText},
        {"unitesCarte_3Field", K::Text, "unitesCarte_3", typedInt, numberText, zeroText},
        {"unitesCarte_4Field", K::Text, "unitesCarte_4", typedInt, numberText, zeroText},
        {"prixCarte_1Field", K::Text, "prixCarte_1", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixCarte_2Field", K::Text, "prixCarte_2", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixCarte_3Field", K::Text, "prixCarte_3", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prixCarte_4Field", K::Text, "prixCarte_4", typedAmount, numberText, zeroText, false, nullptr, true},
        {"prevDepenseSwitch", K::Switch, "prevDepense"},
        {"nomEtsField", K::Text, "entreprise"},
        {"qualitePrixSlider", K::Slider, "qualitePrix"},
        {"delaiSlider", K::Slider, "delai"},
        // A new entry is up to date now: the blank picker holds the current date, not a text.
        {"miseAJourField", K::Date, "miseAJour"},
        {"notesField", K::Text, "notes"},
        // Shown only: worked out at each refresh, never stored.
        {"calculPrixUnite_1Field", K::Text},
        {"calculPrixUnite_2Field", K::Text},
        {"calculPrixUnite_3Field", K::Text},
        {"calculPrixUnite_4Field", K::Text},
    };
    return table;
}

// Quantities are read as integers and prices as doubles, so the sum is not rounded to float on the
// way. Quantities 3 and 2 at 25.5 and 10 give 76.5 + 20 = 96.5.
double PreviBudget::total(std::span<const PriceLine> lines)
{
    double sum = 0;
    // Both bounds matter: a shorter span is summed as far as it goes, and entries past the fifth
    // are ignored.
    for (size_t i = 0; i < lines.size() && i < size_t(kTotalledLines); ++i)
        sum += double(Numbers::typedIntValue(lines[i].quantity)) * Numbers::typedDoubleValue(lines[i].unitPrice);
    return sum;
}

// Divides the card's price by its units and puts the result into a localized sentence: 10 units
// for 45 give 4.5.
QString PreviBudget::cardUnitPrice(const QString &units, const QString &price)
{
    const int count = Numbers::typedIntValue(units);
    // Zero or negative units leave before the division, and the empty text clears the figure on
    // the form.
    if (count < 1)
        return QString();
    // The price is a double, so the integer count is converted and the division keeps its
    // fraction.
    return TextFormat::format(Strings::localized("Discount price", "Budget", "\r\rerror ! "),
                              {Numbers::typedDoubleValue(price) / count});
}

// 0 means not rated and gives a fixed, untranslated text. 1 to 4 pick a word at rating - 1, so 3
// gives "Medium"; 5 and any other value, negative ones included, give "Very good". Callers with
// unchecked ratings must test the range themselves, as the card does.
QString PreviBudget::valueWord(int rating)
{
    if (rating == 0)
        return QStringLiteral("N/A");
    const char *const words[] = {"Very bad", "Bad", "Medium", "Good"};
    return Strings::localized(rating >= 1 && rating <= 4 ? words[rating - 1] : "Very good", "Budget", "\r\rerror ! ");
}

// Follows the same scheme as valueWord with its own words: 1 gives "Very inefficient", 4
// "Satisfying", and anything outside 0 to 4 "Very satisfying".
QString PreviBudget::delayWord(int rating)
{
    if (rating == 0)
        return QStringLiteral("N/A");
    const char *const words[] = {"Very inefficient", "Inefficient", "Medium", "Satisfying"};
    return Strings::localized(rating >= 1 && rating <= 4 ? words[rating - 1] : "Very satisfying", "Budget",
                              "\r\rerror ! ");
}

// Every connection made here ends in refreshForm, which recomputes all figures at once, so no
// handler needs to know which field changed.
void PreviBudget::connectForm()
{
    setUpRatingSlider("qualitePrixSlider");
    setUpRatingSlider("delaiSlider");
    if (auto *s = control<Switch>("prixDegressifSwitch"))
        connect(s, &QAbstractButton::toggled, this, [this] { refreshForm(); });
    // The figures follow what is typed once a field is left.
    for (const FormField &f : budgetFormFields())
        if (auto *line = control<QLineEdit>(f.control); line && f.key)
            connect(line, &QLineEdit::editingFinished, this, [this] { refreshForm(); });
    connectDateReset("resetDateButton", "miseAJourField");
}

// Reads the controls and not the record, so the figures include what has been typed but not yet
// saved. It writes only to display fields and enabled states.
void PreviBudget::refreshForm()
{
    // Without an edit window there is nothing to update, and the lookups below would go through a
    // null pointer.
    if (!editWindow())
        return;
    // A field that is not found reads as an empty text, so a missing control does not stop the
    // other figures.
    const auto text = [this](const QString &name) {
        auto *line = editWindow()->findChild<QLineEdit *>(name);
        return line ? line->text() : QString();
    };
    // Only state 1 offers the cards; any other state, or a missing switch, disables their fields.
    const bool cardsOffered = control<Switch>("prixDegressifSwitch") && control<Switch>("prixDegressifSwitch")->state() == 1;
    // Disabling keeps the typed text, and the unit prices below are still worked out from it.
    for (int i = 1; i <= kCards; ++i)
        for (const QString &name : {QStringLiteral("unitesCarte_%1Field"), QStringLiteral("prixCarte_%1Field")})
            if (auto *line = editWindow()->findChild<QLineEdit *>(name.arg(i)))
                line->setEnabled(cardsOffered);

    PriceLine lines[kTotalledLines];
    for (int i = 0; i < kTotalledLines; ++i)
        lines[i] = {text(QStringLiteral("quantite_%1Field").arg(i)), text(QStringLiteral("prixUnitaire_%1Field").arg(i))};
    // Setting the text from code does not emit editingFinished, so this cannot call refreshForm
    // again.
    if (auto *totalField = editWindow()->findChild<QLineEdit *>(QStringLiteral("totalField")))
        totalField->setText(Numbers::description(total(lines)));

    // A card with no units gets an empty text, which also wipes the price left from an earlier
    // refresh.
    for (int i = 1; i <= kCards; ++i)
        if (auto *unit = editWindow()->findChild<QLineEdit *>(QStringLiteral("calculPrixUnite_%1Field").arg(i)))
            unit->setText(cardUnitPrice(text(QStringLiteral("unitesCarte_%1Field").arg(i)),
                                        text(QStringLiteral("prixCarte_%1Field").arg(i))));

    // Writes the word for a slider's current position into its label, and does nothing unless both
    // are found. The word function is passed in because the two ratings differ only in their
    // vocabulary.
    const auto word = [this](const char *slider, const char *info, QString (*wordOf)(int)) {
        auto *s = control<QSlider>(slider);
        auto *label = editWindow()->findChild<QLabel *>(QLatin1String(info));
        if (s && label)
            label->setText(wordOf(s->value()));
    };
    word("qualitePrixSlider", "qualitePrixSliderInfoField", valueWord);
    word("delaiSlider", "delaiSliderInfoField", delayWord);
}
