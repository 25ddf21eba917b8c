#pragma once
// The calculators' window files, by the names their openers use ("Nitrox Prof Max", "Gps", ...).

#include <QString>
#include <QStringList>

class QWidget;

namespace CalculatorWindowFiles {

// Builds the named window's controls into window; false when no window file has that name.
bool load(const QString &name, QWidget *window);

QStringList names();

} // namespace CalculatorWindowFiles
