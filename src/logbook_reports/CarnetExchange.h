#pragma once
// What the logbook's exchange half plugs into the logbook: the writer of the export save types and
// the two import items of the toolbars.

#include <QList>
#include <QString>

class Carnet;
struct SaveType;

namespace CarnetExchange {

// The export type names, in the order the save panel offers them, with their file extensions.
QList<SaveType> exportSaveTypes();

// Once at start-up: the logbook's save types other than its own are written here.
void installExportWriter();
// For each logbook made: its import toolbar items.
void attach(Carnet &carnet);

} // namespace CarnetExchange
