#pragma once
// Opens a logbook document on given dives for a test, the way a file would open it.

#include "logbook/Carnet.h"
#include "logbook/Plongee.h"

#include <QList>

#include <functional>
#include <memory>

namespace LogbookFixtures {

enum class Windows { Hidden, Shown };

// A logbook holding dives (a new, empty one for none), prepared by prepare before it reads them. When the dives
// do not load, the running test fails here; the document comes back empty so that the test ends without a crash.
std::unique_ptr<Carnet> openLogbook(const QList<Plongee> &dives, Windows windows = Windows::Shown,
                                    const std::function<void(Carnet &)> &prepare = {});

} // namespace LogbookFixtures
