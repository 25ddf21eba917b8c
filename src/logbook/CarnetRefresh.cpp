// Logbook document: the window refresh and the derived dive figures.
#include "logbook/Carnet.h"

void Carnet::updateUI() {}
