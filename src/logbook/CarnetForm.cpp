// Logbook document: form to record, record to form, blank form.
#include "logbook/Carnet.h"

void Carnet::setupForm() {}
