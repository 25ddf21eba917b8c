#pragma once
// Budget entries and personal documents for the register tests: records whose every field holds its own value,
// archives under any class version built from the layout tables, and the name of the first field where two
// records differ.

#include "registers/Budget.h"
#include "registers/DiversDocs.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace BudgetDocsFixtures {

Budget distinctBudget(int seed);
// The one layout, under the class version given.
QByteArray budgetsAtVersion(const QList<Budget> &entries, int version);

DiversDocs distinctDoc(int seed);   // its copy a 2 x 2 PNG written out byte by byte
QByteArray docsAtVersion(const QList<DiversDocs> &docs, int version);
QByteArray smallPng();

// "" when equal; otherwise the first differing property and both values (absent and empty texts differ).
QString firstDifference(const Budget &actual, const Budget &expected);
QString firstDifference(const DiversDocs &actual, const DiversDocs &expected);

// tests/fixtures/registers/<name>
QString fixturePath(const QString &name);
// The file's bytes; when LUMARE_WRITE_FIXTURES is set, bytes are written there first.
QByteArray fixture(const QString &name, const QByteArray &bytes);

} // namespace BudgetDocsFixtures
