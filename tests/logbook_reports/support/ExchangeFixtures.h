#pragma once
// Small logbooks for the export and import tests.

#include "logbook/Plongee.h"

#include <QList>

namespace ExchangeFixtures {

NumberArray doubles(std::initializer_list<double> values);
NumberArray integers(std::initializer_list<qint64> values);

// Three dives whose texts carry a separator, a quote, a line break, a tab and accents (all of them in
// Mac OS Roman), with the coded conditions at the ends of their lists and a temperature not given.
QList<Plongee> awkwardLogbook();

// Dives that start and end at the surface, one of each gas class (Air, Nitrox, Trimix, Heliox, Helitrox,
// Heliair), with notes, temperatures and alarms: what a round trip must bring back.
QList<Plongee> surfaceToSurfaceLogbook();

// Dives that fill every field UDDF carries: a trimix dive with a second tank, two bail-outs and pressures,
// a closed circuit with a setpoint and a bail-out switch, a semi-closed circuit, a dive without date, time
// or samples; buddies, place and site with accents and the five XML specials.
QList<Plongee> everyExchangedField();

} // namespace ExchangeFixtures
