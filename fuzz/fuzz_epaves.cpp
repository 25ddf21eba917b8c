// Any bytes opened as a wreck directory: refused or read whole, never a crash, a hang or a partial directory.
#include "directories/EpavesLayout.h"
#include "platform/archive/Archiver.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReadResult<QList<Epaves>> read = unarchiveObjectWithData<Epaves>(bytes);
    if (read.value) {
        // What was read writes back and reads again to the same bytes (NaN floats never equal themselves).
        const QByteArray written = archivedDataWithRootObject(*read.value);
        const ReadResult<QList<Epaves>> again = unarchiveObjectWithData<Epaves>(written);
        if (!again.value || archivedDataWithRootObject(*again.value) != written)
            __builtin_trap();
    }
    return 0;
}
