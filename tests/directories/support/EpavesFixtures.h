#pragma once
// Wrecks for the directory tests: records whose every field holds its own value, archives of any stored
// version built from the layout table, and the name of the first field where two wrecks differ.

#include "directories/Epaves.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace EpavesFixtures {

// A 2 x 2 PNG (red, blue / green, white), its bytes written out so fixtures never depend on an encoder.
QByteArray smallPng();

Epaves distinctWreck(int seed);
// The archive of wrecks as a file of the given class version (0 to 6) would hold it.
QByteArray archiveAtVersion(const QList<Epaves> &wrecks, int version);
// What reading a file of that version gives back for a wreck written from `written`.
Epaves expectedAfterReading(const Epaves &written, int version);
// "" when equal; otherwise the first differing property and both values.
QString firstDifference(const Epaves &actual, const Epaves &expected);
// tests/fixtures/directories/epaves-v<version>.epaves
QString fixturePath(int version);

} // namespace EpavesFixtures
