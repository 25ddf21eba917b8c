// Any bytes opened as a personal documents file: refused or read whole, never a crash, a hang or a partial register.
#include "RegisterRoundTrip.h"
#include "registers/DiversDocsLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return readAndWriteBack<DiversDocs>(data, size);
}
