// Any bytes opened as a firm or a structure directory: refused, or read whole and written back to bytes that
// read again to the same bytes. Every input goes to both readers.
#include "directories/EntreprisesLayout.h"
#include "directories/StructuresLayout.h"
#include "platform/archive/Archiver.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename R>
void roundTrip(QByteArrayView bytes)
{
    const ReadResult<QList<R>> read = unarchiveObjectWithData<R>(bytes);
    if (!read.value)
        return;
    // Compared as bytes: NaN prices are allowed and never equal themselves.
    const QByteArray written = archivedDataWithRootObject(*read.value);
    const ReadResult<QList<R>> again = unarchiveObjectWithData<R>(written);
    if (!again.value || archivedDataWithRootObject(*again.value) != written)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    roundTrip<Entreprises>(bytes);
    roundTrip<Structures>(bytes);
    return 0;
}
