// Giving freed memory back to the system. The C library keeps the memory of freed
// blocks for later use; after a large text has gone (a long line emptied, its undo
// record replaced) that would leave the program at its largest size for good, so
// the edit boxes ask for it to be returned then.
#pragma once

#include <cstddef>

namespace vesk {

// At least this much has just been freed: return what the C library can to the
// system. Smaller releases are left to the library.
inline constexpr std::size_t kLargeRelease = std::size_t{1} << 20;
void release_freed_memory(std::size_t freed);

}  // namespace vesk
