#pragma once
// Gives a test slot an empty defaults store (nothing registered, nothing stored), in the folder
// that LUMARE_DEFAULTS_DIR names, so no test sees another's values or the user's own.
// Declare one at the start of a slot, or call Defaults::resetForTesting() in init().

#include "platform/Clock.h"
#include "platform/Defaults.h"

class FreshDefaults {
public:
    FreshDefaults() { Defaults::resetForTesting(); }
    ~FreshDefaults()
    {
        Defaults::resetForTesting();
        Clock::setFixedNow({});
    }
    FreshDefaults(const FreshDefaults &) = delete;
    FreshDefaults &operator=(const FreshDefaults &) = delete;

    Defaults &defaults() { return Defaults::standard(); }
};
