/*
 * Turns Rebreather records into runs of coloured text: labels are looked up in the localized table
 * "Rebreather", values are formatted from the record, and each run is appended with its own
 * attributes. Member-pointer tables decide which fields are read, so their order is the order on
 * the card. Nothing is kept between calls; the caller picks the record and places the separator.
 */
#include "registers/RebreatherCard.h"

#include "platform/Dates.h"
#include "platform/Strings.h"
#include "platform/TextFormat.h"
#include "registers/CellLife.h"

namespace RebreatherCard {
namespace {

const QString kSeparator = QStringLiteral("\r----------------------------------------\r");

QString look(const char *key, const char *fallback = "error !") { return Strings::localized(key, "Rebreather", fallback); }

QString day(const QDateTime &date) { return Dates::format(date, QStringLiteral("dd/MM/yyyy")); }

} // namespace

QString separator() { return kSeparator; }

AttributedText cells(const Rebreather &last, qint64 months)
{
    const TextAttributes blue = TextAttributes::colored(NamedColor::Blue);
    const TextAttributes red = TextAttributes::colored(NamedColor::Red);
    AttributedText text;

    // The heading is red; from its sixth character on it is underlined too.
    const QString cells = look("Cells");
    // A translation of five characters or fewer goes out whole here and gets no second run; one of
    // 12 splits into 5 and 7.
    text.append(cells.left(5), red);
    if (cells.size() > 5)
        text.append(cells.mid(5), TextAttributes::underlined(NamedColor::Red));

    // Runs parallel to inService: index 0 is cell 1 in both, and the loop bound 5 must match both
    // lengths.
    const QString Rebreather::*const types[] = {&Rebreather::typeCell1, &Rebreather::typeCell2, &Rebreather::typeCell3,
                                                &Rebreather::typeCell4, &Rebreather::typeCell5};
    const QDateTime Rebreather::*const inService[] = {&Rebreather::cell1_in, &Rebreather::cell2_in,
                                                      &Rebreather::cell3_in, &Rebreather::cell4_in,
                                                      &Rebreather::cell5_in};
    for (int cell = 0; cell < 5; ++cell) {
        // Keys count from one, so index 0 looks up "Cell 1".
        const QByteArray key = "Cell " + QByteArray::number(cell + 1);
        text.append(TextFormat::format(look(key.constData()), {last.*(types[cell])}));
        // A cell of a file without in-service dates has no end of life: its date stays empty.
        text.append(day(CellLife::endOfLife(last.*(inService[cell]), months)), blue);
    }
    return text;
}

AttributedText block(const Rebreather &r)
{
    const TextAttributes black = TextAttributes::colored(NamedColor::Black);
    const TextAttributes blue = TextAttributes::colored(NamedColor::Blue);
    AttributedText text;
    struct Item {
        qint32 Rebreather::*field;
        const char *key;
    };
    // Two tables, because the cell replacement and MpO2 lines stand between battery and injector.
    const Item before[] = {{&Rebreather::sofnolime, "Sofnolime"},
                           {&Rebreather::disinfection, "Disinfection"},
                           {&Rebreather::battery, "Battery"}};
    const Item after[] = {{&Rebreather::injector, "Injector"},   {&Rebreather::valve, "Valve"},
                          {&Rebreather::oRing, "ORing"},         {&Rebreather::electronicHead, "Electronic head"},
                          {&Rebreather::scrubber, "Scrubber"}};
    text.append(look("Date"), black);
    text.append(day(r.date), blue);
    text.append(look("Rebreather history"), black);
    text.append(r.rebreatherTime, blue);
    text.append(look("Card soda time"), black);
    text.append(Dates::format(r.sofnoTime, QStringLiteral("HH:mm")), blue);
    text.append(QStringLiteral(" h"), black);
    // Only the value 1 prints a line. No break is added here, so it has to come from the looked-up
    // text, as the fallback's leading "\r\r" shows.
    for (const Item &item : before)
        if (r.*(item.field) == 1)
            text.append(look(item.key, "\r\rerror ! "), blue);
    // The switch decides, not the count: nbCells is left out while cells is not 1, whatever number
    // it holds.
    if (r.cells == 1)
        text.append(TextFormat::format(look("Cells replacement"), {qint64(r.nbCells)}), blue);
    if (r.mpO2 == 1) {
        text.append(look("MpO2", "\r\rerror ! "), blue);
        text.append(TextFormat::format(QStringLiteral(" : %@ bar"), {r.mpO2Value}), blue);
    }
    for (const Item &item : after)
        if (r.*(item.field) == 1)
            text.append(look(item.key, "\r\rerror ! "), blue);
    text.append(look("Remarks"), black);
    text.append(r.notes, blue);
    return text;
}

} // namespace RebreatherCard
