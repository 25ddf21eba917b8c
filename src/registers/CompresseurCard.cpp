/*
 * Builds the compressor's card text from plain records, without changing them. Both builders fill
 * a local Block, whose labels, values and directly appended text run together in call order, and
 * hand the result over with take() as their last step. The order of the statements is therefore
 * the order on the card.
 */
#include "registers/CompresseurCard.h"

#include "platform/Dates.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "recordkit/CardBlock.h"

namespace CompresseurCard {
namespace {

class Block : public CardBlock {
public:
    Block() : CardBlock("Compresseur") {}
    // The operation words and analysis labels fall back with their own line breaks.
    void word(const char *key) { value(localized(key, "\r\rerror ! ")); }
    void analysisLabel(const char *key) { label(key, "\r\rerror ! "); }
    void unit(const QString &u) { literal(u); }
    void analysis(const char *key, float v, const QString &unitText)
    {
        // A negative reading drops the whole line, label included: -1 prints nothing, while 0 is a
        // real measurement and is printed.
        if (v < 0)
            return;
        analysisLabel(key);
        value(TextFormat::format(QStringLiteral("%@ "), {v}));
        unit(unitText);
    }
};

QString unitWord(const char *key) { return Strings::localized(key, "Compresseur", "\r\rerror ! "); }

// Only 0 and 1 are units of the form; any other code shows its value alone.
QString unitOf(qint32 code)
{
    switch (code) {
    case 0: return unitWord("ml/m3");
    case 1: return QStringLiteral("ppm");
    default: return {};
    }
}

} // namespace

void appendHeading(AttributedText &text, const QString &heading)
{
    if (heading.isEmpty())
        return;
    // With "error !", the six characters "error " are red and underlined and the final "!" is red
    // only. A single character gets no underline.
    text.append(heading.left(heading.size() - 1), TextAttributes::underlined(NamedColor::Red));
    text.append(heading.right(1), TextAttributes::colored(NamedColor::Red));
}

AttributedText head(const QList<Compresseur> &services)
{
    Block b;
    AttributedText &text = b.text();
    // value(0) gives a default record when the list is empty, so both labels still appear, with
    // nothing after them.
    const Compresseur first = services.value(0);
    b.label("Trade mark");
    b.value(first.marque);
    b.label("Model");
    b.value(first.modele);
    text.append(QStringLiteral("\r\r------------------------------\r"));
    return b.take();
}

AttributedText block(const Compresseur &c, int n)
{
    Block b;
    AttributedText &text = b.text();
    appendHeading(text, Strings::localized("Service", "Compresseur", "error !"));
    b.value(TextFormat::format(QStringLiteral("%d\r"), {n}));
    b.label("Date");
    b.value(Dates::format(c.date, QStringLiteral("dd/MM/yyyy")));
    b.label("Time");
    b.value(Dates::format(c.temps, QStringLiteral("HH 'h' mm 'min.'")));
    b.label("Sum time");
    b.value(c.cumulTemps);
    b.label("Operations");
    // Each operation flag counts as done only when it is exactly 1; any other stored number prints
    // nothing.
    if (c.vidange == 1)
        b.word(c.typeHuile == 0 ? "Vidange synthesis" : "Vidange mineral");
    if (c.filtreAir == 1)
        b.word(c.operationFiltre == 0 ? "Filter cleaning" : "Filter replacement");
    // The cartridge hides its fillings: with cartouche and charbon both 1, only the cartridge line
    // appears.
    if (c.cartouche == 1) {
        b.word("Cardridge");
    } else {
        if (c.charbon == 1)
            b.word("Charcoal");
        if (c.alumine == 1)
            b.word("Alumin");
        if (c.tamis == 1)
            b.word("Molecular mesh");
    }
    if (c.depoussierage == 1)
        b.word("Cleaning");
    if (c.controles == 1)
        b.word("Controls");
    if (c.soupapes == 1) {
        b.value(Strings::localized("Valves", "Compresseur", "error ! "));
        // Unlike the oil type, a code other than 0 or 1 adds no word, leaving "Valves" alone.
        if (c.intSoupape == 0)
            b.word("Verification");
        else if (c.intSoupape == 1)
            b.word("Retarage");
    }
    b.label("Analyzes");
    // Oil and water have fixed units; CO2 and CO take theirs from the record's own codes.
    b.analysis("Analyse huile", c.anHuile, unitWord("mg/m3"));
    b.analysis("Analyse CO2", c.anCO2, unitOf(c.anCO2Unit));
    b.analysis("Analyse CO", c.anCO, unitOf(c.anCOUnit));
    b.analysis("Analyse H2O", c.anH2O, unitWord("ml/m3"));
    b.label("Remarks");
    b.value(c.notes);
    return b.take();
}

} // namespace CompresseurCard
