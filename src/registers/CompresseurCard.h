#pragma once
// The pieces of the compressor's synthesis card that the register frame lays out: below the title, the make
// and model of the first service and their own separator; then one block per service.

#include "platform/AttributedText.h"
#include "registers/Compresseur.h"

#include <QList>

namespace CompresseurCard {
// The make and model of the first service (of no service: empty), then 30 hyphens.
AttributedText head(const QList<Compresseur> &services);
// Service number n (from 1) with its operations and analyses.
AttributedText block(const Compresseur &service, int n);
// A heading underlined over every character but the last; an empty text adds nothing.
void appendHeading(AttributedText &text, const QString &heading);
} // namespace CompresseurCard
