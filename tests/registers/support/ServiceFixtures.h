#pragma once
// Compressor services and rebreather interventions for the service-log tests: records whose every field
// holds its own value, archives of any stored version built from the layout tables, and the name of the
// first field where two records differ.

#include "registers/Compresseur.h"
#include "registers/Rebreather.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ServiceFixtures {

Compresseur distinctService(int seed);
Rebreather distinctIntervention(int seed);

// The archive as a file of the given class version would hold it (compressor: any version, one layout;
// rebreather: 0 to 5).
QByteArray compressorArchiveAtVersion(const QList<Compresseur> &services, int version);
QByteArray rebreatherArchiveAtVersion(const QList<Rebreather> &services, int version);
// What reading a rebreather file of that version gives back for a record written from `written`.
Rebreather expectedAfterReading(const Rebreather &written, int version);

// "" when equal; otherwise the first differing property and both values.
QString firstDifference(const Compresseur &actual, const Compresseur &expected);
QString firstDifference(const Rebreather &actual, const Rebreather &expected);

// tests/fixtures/registers/<name>
QString fixturePath(const QString &name);

} // namespace ServiceFixtures
