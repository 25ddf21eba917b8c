#pragma once
// Readers of preference values that need more than the plain kind readers of the defaults store.
#include <QLatin1String>

namespace PreferenceReaders {

// An opacity ("alpha background color", "alpha fill color"): the stored number clamped to 0…1,
// and 0 for a value that is no number at all, so a hand-edited store cannot break a drawing.
double opacity(QLatin1String key);

} // namespace PreferenceReaders
