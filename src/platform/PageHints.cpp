// Large pages asked for where the system offers them.
#include "platform/PageHints.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace PageHints {

void preferLargePages(const void *data, size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr size_t kLargePage = size_t(2) << 20;
    if (bytes < 2 * kLargePage)
        return;
    // Only the whole large pages inside the block: the hint never reaches memory the block does not own.
    const quintptr begin = (quintptr(data) + kLargePage - 1) & ~quintptr(kLargePage - 1);
    const quintptr end = (quintptr(data) + bytes) & ~quintptr(kLargePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace PageHints
