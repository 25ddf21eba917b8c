// Budget forecast: the lines of one entry on the synthesis card.
#include "registers/PreviBudget.h"

#include "platform/Strings.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <limits>

namespace {

class Block {
public:
    void label(const char *key) { _text.append(Strings::localized(key, "Budget", "error !"), _black); }
    // A record's value; an absent text shows as nothing.
    void value(const QString &v) { _text.append(v.isNull() ? QString(u""_qs) : v, _blue); }
    void number(const char *format, qint32 n) { value(TextFormat::format(QString::fromLatin1(format), {n})); }
    void line(const char *key, const QString &v)
    {
        label(key);
        value(v);
    }
    AttributedText &text() { return _text; }

private:
    AttributedText _text;
    const TextAttributes _black = TextAttributes::colored(NamedColor::Black);
    const TextAttributes _blue = TextAttributes::colored(NamedColor::Blue);
};

// A rating outside 0 to 5 prints no word.
QString cardWord(qint32 rating, QString (*wordOf)(int))
{
    return rating >= 0 && rating <= 5 ? wordOf(rating) : QString(u""_qs);
}

} // namespace

qint32 PreviBudget::wholeAmount(float amount)
{
    if (std::isnan(amount))
        return 0;
    const double whole = std::trunc(double(amount));
    if (whole >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (whole <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(whole);
}

AttributedText PreviBudget::budgetBlock(const Budget &e)
{
    Block b;
    b.line("Prestation", e.prestation);
    b.label("Price per unit");
    b.number("%d", wholeAmount(e.prixUnitaire_0));
    b.label("Quantity");
    b.number("%d", e.quantite_0);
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
        b.number(" %d", wholeAmount(s.price));
        b.label("Quantity");
        b.number("%d", s.quantity);
    }
    const struct {
        qint32 units;
        float price;
    } cards[] = {{e.unitesCarte_1, e.prixCarte_1},
                 {e.unitesCarte_2, e.prixCarte_2},
                 {e.unitesCarte_3, e.prixCarte_3},
                 {e.unitesCarte_4, e.prixCarte_4}};
    for (const auto &c : cards) {
        b.label("Card");
        b.number("%d", c.units);
        b.label("Units at");
        b.number("%d", wholeAmount(c.price));
        b.label("Money");
    }
    b.line("Entreprise", e.entreprise);
    b.line("Cotation", cardWord(e.qualitePrix, valueWord));
    b.line("Delay", cardWord(e.delai, delayWord));
    b.line("Remarks", e.notes);
    return std::move(b.text());
}
