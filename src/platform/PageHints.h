#pragma once
// Hints to the system about how a block of memory will be used. Hints only: nothing read or written changes,
// and where the system takes no such hint they do nothing.

#include <cstddef>

namespace PageHints {

// The block is about to be written from one end to the other: its pages are made in one call rather than
// one page fault each. Only the whole pages inside the block are asked for.
void aboutToWrite(const void *data, size_t bytes);

} // namespace PageHints
