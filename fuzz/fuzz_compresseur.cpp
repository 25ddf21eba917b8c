// Any bytes opened as a compressor maintenance log: refused or read whole, never a crash, a hang or a partial register.
#include "RegisterRoundTrip.h"
#include "registers/CompresseurLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return readAndWriteBack<Compresseur>(data, size);
}
