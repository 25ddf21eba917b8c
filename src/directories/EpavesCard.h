#pragma once
// The wreck's block of the synthesis card: labels, headings and values as coloured pieces.

#include "directories/Epaves.h"
#include "platform/AttributedText.h"

namespace EpavesCard {
AttributedText block(const Epaves &wreck);
} // namespace EpavesCard
