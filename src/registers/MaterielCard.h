#pragma once
// The equipment item's block of the synthesis card, and the words of the states of use.

#include "platform/AttributedText.h"
#include "registers/Materiel.h"

namespace MaterielCard {
// The word of a state code 0 to 6 from the table "Materiel"; an empty text for any other code.
QString stateWord(qint32 code, const QString &fallback);
AttributedText block(const Materiel &item);
} // namespace MaterielCard
