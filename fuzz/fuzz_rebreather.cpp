// Any bytes opened as a rebreather service log: refused or read whole, never a crash, a hang or a partial register.
#include "RegisterRoundTrip.h"
#include "registers/RebreatherLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return readAndWriteBack<Rebreather>(data, size);
}
