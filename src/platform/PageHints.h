#pragma once
// Hints to the system about how a block of memory will be used. Hints only: nothing read or written changes.

#include <cstddef>

namespace PageHints {

// A large block about to be filled from one end to the other: the system may back it with large pages, so
// that filling it costs a few page faults rather than one per small page. Blocks under a few megabytes are
// left as they are.
void preferLargePages(const void *data, size_t bytes);

} // namespace PageHints
