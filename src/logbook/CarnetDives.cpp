// Logbook document: add, update, delete, renumber and the moves between dives.
#include "logbook/Carnet.h"

void Carnet::selectLastDive(int, bool) {}
