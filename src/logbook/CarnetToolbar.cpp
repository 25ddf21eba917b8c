// Logbook document: the list and edit toolbars.
#include "logbook/Carnet.h"

void Carnet::setupToolbarCarnet() {}

void Carnet::setupToolbarEdit() {}
