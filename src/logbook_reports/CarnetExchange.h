#pragma once
// The logbook's export save types, which the application offers in the save panel; CarnetReports writes them.

#include <QList>
#include <QString>

struct SaveType;

namespace CarnetExchange {

// The export type names, in the order the save panel offers them, with their file extensions.
QList<SaveType> exportSaveTypes();

} // namespace CarnetExchange
