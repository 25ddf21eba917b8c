/*
 * Turns one inventory item into the text block printed for it on the synthesis card. The block is
 * built top to bottom in a CardBlock, so the order of the calls is the order on the card. The
 * item's own flags decide which sections appear, and small helpers turn dates, capacities and
 * state codes into text. Nothing is kept between calls and the item is only read.
 */
#include "registers/MaterielCard.h"

#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "recordkit/CardBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MaterielCard {
namespace {

// The state code is the index, so the order must follow the codes stored in equipState: 2 gives
// "Reforme", 6 gives "Replace".
const char *const kStateWords[] = {"En service", "A reparer", "Reforme", "Gift", "Sold", "Lost", "Replace"};

QString day(const QDateTime &date) { return Dates::format(date, QStringLiteral("dd/MM/yyyy")); }

// Toward zero, saturating: a damaged file's capacity never overflows the conversion.
QString wholeNumber(float v)
{
    return QString::number(Numbers::saturated<qint32>(v));
}

} // namespace

QString stateWord(qint32 code, const QString &fallback)
{
    // The upper bound is the last index of kStateWords; a new state needs both changed together.
    if (code < 0 || code > 6)
        return {};
    return Strings::localized(QLatin1String(kStateWords[code]), QStringLiteral("Materiel"), fallback);
}

AttributedText block(const Materiel &m)
{
    CardBlock b("Materiel");
    b.line("Card No", m.matosNo);
    b.line("Equipment type", m.typeMatos);
    b.line("Trade mark", m.marqueMatos);
    b.line("Serial No", m.serieMatos);
    b.line("Purchase date", day(m.dateAchat));
    b.line("Purchase location", m.lieuAchatMatos);
    b.line("Quantity", QString::number(m.quantiteMatos));
    b.line("Price", m.prixMatos);
    // A value other than 0 or 1 still prints the label, with an empty text.
    b.line("Facture", m.factureMatos == 1   ? Strings::localized("Yes", "Main", "error !")
                      : m.factureMatos == 0 ? Strings::localized("No", "Main", "error !")
                                            : QString(u""_qs));
    // This flag governs more than the two dates: an item without periodic inspection also loses
    // its tank and visual-inspection lines, even when bloc or tiv is 1.
    if (m.noInspection == 0) {
        b.line("Last inspection", day(m.lastRevision));
        b.line("Next inspection", day(m.nextRevision));
        if (m.bloc == 1) {
            b.literal(QStringLiteral("\rbloc"));
            b.line("Capacity", wholeNumber(m.capaciteBloc));
            b.line("Service pressure", QString::number(m.pressionService));
            b.line("Test pressure", QString::number(m.pressionEpreuve));
            b.line("First test pressure", day(m.firstRequalificationDate));
            b.line("Last test pressure", day(m.lastRequalification));
            b.line("Next test pressure", day(m.nextRequalification));
        }
        // The visual-inspection pair follows its own switch, tank or not.
        if (m.tiv == 1) {
            b.line("TIV technician", m.nomTIV);
            b.line("TIV No", m.noTIV);
        }
    }
    b.line("Equipment state", stateWord(m.equipState, QStringLiteral("error !")));
    b.line("Remarks", m.notesMatos);
    return b.take();
}

} // namespace MaterielCard
