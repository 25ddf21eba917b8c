// Logbook document: dive list: columns, colours, sort, find.
#include "logbook/Carnet.h"

void Carnet::setupTableView() {}

void Carnet::displayColumnsInTableView() {}

void Carnet::reloadTable() {}
