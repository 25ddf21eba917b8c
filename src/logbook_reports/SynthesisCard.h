#pragma once
// The logbook's synthesis card: one block of coloured, underlined text pieces per dive. Record texts are
// only ever pieces of plain text, never markup and never a format.

#include "logbook/Plongee.h"
#include "platform/AttributedText.h"

#include <QList>

namespace SynthesisCard {

struct Styles {
    TextAttributes heading;            // red; underlined from the sixth character
    TextAttributes headingStart;       // red, the first five characters
    TextAttributes value;              // blue
    static Styles standard();
};

// One dive's block: opening lines, General, Conditions, Parameters, Gas, Equipment, Notes and the
// separator that closes it. usUnits changes only the unit suffixes.
void appendDive(AttributedText &card, const Plongee &dive, bool usUnits, const Styles &styles);
AttributedText diveBlock(const Plongee &dive, bool usUnits);

// Every dive in array order, or one: an empty card for none.
AttributedText everyDive(const QList<Plongee> &dives, bool usUnits);
AttributedText oneDive(const QList<Plongee> &dives, int index, bool usUnits);

// The first tank's gas word on the card, empty for none.
QString tank1GasWord(const Plongee &dive);
QString tank2GasWord(qint32 o2, qint32 he);
QString stopGasText(qint32 rebreather, qint32 o2, qint32 he);

} // namespace SynthesisCard
