// Any bytes opened as a budget forecast: refused or read whole, never a crash, a hang or a partial register.
#include "RegisterRoundTrip.h"
#include "registers/BudgetLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return readAndWriteBack<Budget>(data, size);
}
