// A file read through a mapping, the pages read handed back, a page that fails read as zeros.
#include "platform/MappedFile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <limits>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mappings alive now, where the bus-error handler can find them without taking a lock.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<char *> begin{nullptr};
    std::atomic<qint64> size{0};
    std::atomic<bool> failed{false};
};
constexpr int kSlots = 8;
Slot gSlots[kSlots];
long gPageSize = 4096;
struct sigaction gPrevious = {};

// Handed back in steps this large: one call per step, and the reader's last pages stay at hand.
constexpr qint64 kReleaseStep = qint64(1) << 20;

void onBusError(int signal, siginfo_t *info, void *context)
{
    char *const at = static_cast<char *>(info->si_addr);
    for (Slot &slot : gSlots) {
        char *const begin = slot.begin.load(std::memory_order_acquire);
        if (!begin || at < begin || at >= begin + slot.size.load(std::memory_order_relaxed))
            continue;
        // A page of zeros where the file's page could not be had: the read goes on to its end, and the
        // reader, told by failed(), throws away what it made.
        void *page = reinterpret_cast<void *>(quintptr(at) & ~quintptr(gPageSize - 1));
        if (mmap(page, size_t(gPageSize), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            slot.failed.store(true, std::memory_order_relaxed);
            return;
        }
    }
    // Not one of ours: as it would have been without this handler.
    if ((gPrevious.sa_flags & SA_SIGINFO) && gPrevious.sa_sigaction) {
        gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    if (!(gPrevious.sa_flags & SA_SIGINFO) && gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(signal);
        return;
    }
    // The default action: once the handler is gone, the faulting access runs again and ends the program.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
}

void installGuard()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gPageSize = sysconf(_SC_PAGESIZE);
        struct sigaction action = {};
        action.sa_sigaction = &onBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &gPrevious);
    });
}

} // namespace

MappedFile::MappedFile(QFile &file)
{
    const qint64 size = file.size();
    if (size <= 0 || !file.isOpen() || file.handle() < 0 || quint64(size) > std::numeric_limits<size_t>::max())
        return;
    installGuard();
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (gSlots[i].taken.compare_exchange_strong(expected, true)) {
            _slot = i;
            break;
        }
    }
    if (_slot < 0)
        return;
    void *data = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
    if (data == MAP_FAILED) {
        gSlots[_slot].taken.store(false);
        _slot = -1;
        return;
    }
    madvise(data, size_t(size), MADV_SEQUENTIAL);
    _data = static_cast<char *>(data);
    _size = size;
    Slot &slot = gSlots[_slot];
    slot.failed.store(false, std::memory_order_relaxed);
    slot.size.store(size, std::memory_order_relaxed);
    slot.begin.store(_data, std::memory_order_release);
}

MappedFile::~MappedFile()
{
    if (_data)
        munmap(_data, size_t(_size));
    if (_slot >= 0) {
        Slot &slot = gSlots[_slot];
        slot.begin.store(nullptr, std::memory_order_release);
        slot.taken.store(false, std::memory_order_release);
    }
}

void MappedFile::readUpTo(qint64 offset)
{
    if (!_data)
        return;
    const qint64 upTo = std::min(offset, _size) & ~qint64(gPageSize - 1);
    if (upTo - _released < kReleaseStep)
        return;
    madvise(_data + _released, size_t(upTo - _released), MADV_DONTNEED);
    _released = upTo;
}

bool MappedFile::failed() const
{
    return _slot >= 0 && gSlots[_slot].failed.load(std::memory_order_relaxed);
}
