#pragma once
// The pieces of the rebreather's synthesis card that the register frame lays out: the cells of the last
// intervention with the day each reaches the end of its life, and one block per intervention.

#include "platform/AttributedText.h"
#include "registers/Rebreather.h"

#include <QList>

namespace RebreatherCard {
AttributedText cells(const Rebreather &last, qint64 cellLifeMonths);
AttributedText block(const Rebreather &service);
// Forty hyphens between two line breaks.
QString separator();
} // namespace RebreatherCard
