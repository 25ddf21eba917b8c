#pragma once
// Dives for the logbook tests: records whose every field holds its own value, archives of any stored
// version built from the layout table, and the name of the first field where two dives differ.

#include "logbook/Plongee.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace PlongeeFixtures {

// Every field of every kind distinct from every other field and from the same field of another seed;
// the pony and stop-switch fields included, so old layouts show where each value went.
Plongee distinctDive(int seed);

// The archive of dives as a file of the given stored version would hold it (class "Plongee" recorded with
// that version, only the items that version carries).
QByteArray archiveAtVersion(const QList<Plongee> &dives, int version);

// What reading a file of that version gives back for a dive that was written from `written`.
Plongee expectedAfterReading(const Plongee &written, int version);

// "" when equal; otherwise the first differing property and both values, for test output.
QString firstDifference(const Plongee &actual, const Plongee &expected);

// tests/fixtures/logbook/plongee-v<version>.carnet
QString fixturePath(int version);

} // namespace PlongeeFixtures
