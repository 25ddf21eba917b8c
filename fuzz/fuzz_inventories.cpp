// Any bytes opened as an equipment inventory (first byte even) or a consumables inventory (odd): refused or
// read whole, never a crash, a hang or a partial inventory.
#include "platform/archive/Archiver.h"
#include "registers/ConsommablesLayout.h"
#include "registers/MaterielLayout.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename R>
void readAndWriteBack(QByteArrayView bytes)
{
    const ReadResult<QList<R>> read = unarchiveObjectWithData<R>(bytes);
    if (!read.value)
        return;
    // What was read writes back and reads again to the same bytes (NaN floats never equal themselves).
    const QByteArray written = archivedDataWithRootObject(*read.value);
    const ReadResult<QList<R>> again = unarchiveObjectWithData<R>(written);
    if (!again.value || archivedDataWithRootObject(*again.value) != written)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0)
        readAndWriteBack<Materiel>(bytes);
    else
        readAndWriteBack<Consommables>(bytes);
    return 0;
}
