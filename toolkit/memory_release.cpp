/*
 * Returns freed heap memory to the system on glibc, after releases of one mebibyte or more.
 */
#include "toolkit/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vesk {

void release_freed_memory(std::size_t freed) {
    if (freed < kLargeRelease) return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace vesk
