#pragma once
// Dives and sample arrays for the form tests.

#include "logbook/Plongee.h"
#include "platform/archive/NumberArray.h"

#include <initializer_list>

namespace FormFixtures {

NumberArray doubles(std::initializer_list<double> values);
NumberArray ints(std::initializer_list<int> values);

// A dive that passes the build step unchanged: every value inside its range, every text present.
Plongee cleanDive();

} // namespace FormFixtures
