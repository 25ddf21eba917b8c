// Any bytes opened as a logbook: refused or read whole, never a crash, a hang or a partial logbook.
#include "logbook/PlongeeArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlongeeArchive::Result read = PlongeeArchive::unarchive(bytes);
    if (read.dives) {
        // What was read writes back and reads again to the same dives (compared as bytes: NaN depths are
        // allowed and never equal themselves).
        const QByteArray written = PlongeeArchive::archive(*read.dives);
        const PlongeeArchive::Result again = PlongeeArchive::unarchive(written);
        if (!again.dives || PlongeeArchive::archive(*again.dives) != written)
            __builtin_trap();
    }
    return 0;
}
