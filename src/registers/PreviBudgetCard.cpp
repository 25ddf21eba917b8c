// Budget forecast: the lines of one entry on the synthesis card.
#include "registers/PreviBudget.h"

#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "recordkit/CardBlock.h"

namespace {

// A rating outside 0 to 5 prints no word.
QString cardWord(qint32 rating, QString (*wordOf)(int))
{
    // The range check has to come first, because the word functions give their top word to any
    // rating they don't know: without it a stored 9 would print as the best one.
    return rating >= 0 && rating <= 5 ? wordOf(rating) : QString(u""_qs);
}

// Adds a number without a label of its own; callers put the label or line before it.
void number(CardBlock &b, const char *format, qint32 n) { b.value(TextFormat::format(QString::fromLatin1(format), {n})); }

} // namespace

// For example 12.9 gives 12 and -3.7 gives -3, so card amounts can be lower than what the form
// shows.
qint32 PreviBudget::wholeAmount(float amount) { return Numbers::saturated<qint32>(amount); }

AttributedText PreviBudget::budgetBlock(const Budget &e)
{
    CardBlock b("Budget");
    b.line("Prestation", e.prestation);
    b.label("Price per unit");
    number(b, "%d", wholeAmount(e.prixUnitaire_0));
    b.label("Quantity");
    number(b, "%d", e.quantite_0);
    // The text member is a reference into the entry, which outlives this array, so no string is
    // copied.
    const struct {
        const QString &text;
        float price;
        qint32 quantity;
    } supplements[] = {{e.supplement_1, e.prixUnitaire_1, e.quantite_1},
                       {e.supplement_2, e.prixUnitaire_2, e.quantite_2},
                       {e.supplement_3, e.prixUnitaire_3, e.quantite_3},
                       {e.supplement_4, e.prixUnitaire_4, e.quantite_4}};
    for (const auto &s : supplements) {
        b.line("Supplement", s.text);
        // The leading space in the format sets the price apart from the supplement's text added
        // just before.
        number(b, " %d", wholeAmount(s.price));
        b.label("Quantity");
        number(b, "%d", s.quantity);
    }
    const struct {
        qint32 units;
        float price;
    } cards[] = {{e.unitesCarte_1, e.prixCarte_1},
                 {e.unitesCarte_2, e.prixCarte_2},
                 {e.unitesCarte_3, e.prixCarte_3},
                 {e.unitesCarte_4, e.prixCarte_4}};
    // Each card adds its units and then its price between fixed labels; 10 units at 45.5 give the
    // numbers 10 and 45.
    for (const auto &c : cards) {
        b.label("Card");
        number(b, "%d", c.units);
        b.label("Units at");
        number(b, "%d", wholeAmount(c.price));
        b.label("Money");
    }
    b.line("Entreprise", e.entreprise);
    b.line("Cotation", cardWord(e.qualitePrix, valueWord));
    b.line("Delay", cardWord(e.delai, delayWord));
    b.line("Remarks", e.notes);
    return b.take();
}
