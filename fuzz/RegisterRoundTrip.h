#pragma once
// What a register's fuzz target does with its bytes: refused, or read whole; what was read writes back to
// bytes that read again and write to the same bytes (NaN floats never equal themselves, so the records are
// not compared).
#include "platform/archive/Archiver.h"

#include <cstddef>
#include <cstdint>

template <typename R>
int readAndWriteBack(const uint8_t *data, size_t size)
{
    const ReadResult<QList<R>> read = unarchiveObjectWithData<R>(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!read.value)
        return 0;
    const QByteArray written = archivedDataWithRootObject(*read.value);
    const ReadResult<QList<R>> again = unarchiveObjectWithData<R>(written);
    if (!again.value || archivedDataWithRootObject(*again.value) != written)
        __builtin_trap();
    return 0;
}
