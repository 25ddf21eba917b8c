#pragma once
// Equipment items and consumables for the register tests: records whose every field holds its own value,
// archives of any stored version built from the layout tables, and the first field where two records differ.

#include "registers/Consommables.h"
#include "registers/Materiel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace InventoryFixtures {

// Every field its own value; the old texts are dates in the "dd/M/yyyy" of old files.
Materiel distinctItem(int seed);
QByteArray materielAtVersion(const QList<Materiel> &items, int version);
// What reading a file of that version gives back for an item written from `written`.
Materiel expectedAfterReading(const Materiel &written, int version);
QString firstDifference(const Materiel &actual, const Materiel &expected);

Consommables distinctConsumable(int seed);
QByteArray consommablesAtVersion(const QList<Consommables> &items, int version);
Consommables expectedAfterReading(const Consommables &written, int version);
QString firstDifference(const Consommables &actual, const Consommables &expected);

// tests/fixtures/registers/<name>
QString fixturePath(const QString &name);

} // namespace InventoryFixtures
