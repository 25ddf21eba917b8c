// Pages made ahead of their writes where the system offers it.
#include "platform/PageHints.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace PageHints {

void aboutToWrite(const void *data, size_t bytes)
{
#if defined(Q_OS_LINUX)
    // Not every C library names it yet; a kernel older than 5.14 refuses it, which changes nothing.
    constexpr int kPopulateWrite = 23;
    static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(data) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), size_t(end - begin), kPopulateWrite);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace PageHints
