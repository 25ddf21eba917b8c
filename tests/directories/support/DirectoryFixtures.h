#pragma once
// Firms and structures for the directory tests: records whose every field holds its own value, archives of any
// stored version built from the layout tables, and the name of the first field where two records differ.

#include "directories/Entreprises.h"
#include "directories/Structures.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace DirectoryFixtures {

Entreprises distinctFirm(int seed);
Structures distinctStructure(int seed);

// The archive of firms as a file of the given class version (0 to 4) would hold it.
QByteArray firmsAtVersion(const QList<Entreprises> &firms, int version);
// What reading a file of that version gives back for a firm written from `written`.
Entreprises expectedAfterReading(const Entreprises &written, int version);
// The structures' one layout, under the class version given (files record 0).
QByteArray structuresAtVersion(const QList<Structures> &structures, int version);

// "" when equal; otherwise the first differing property and both values (absent and empty texts differ).
QString firstDifference(const Entreprises &actual, const Entreprises &expected);
QString firstDifference(const Structures &actual, const Structures &expected);

// tests/fixtures/directories/<name>
QString fixturePath(const QString &name);

} // namespace DirectoryFixtures
