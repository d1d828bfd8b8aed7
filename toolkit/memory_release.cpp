#include "toolkit/memory_release.h"

#include "platform/process.h"

namespace vesk {

void release_freed_memory(std::size_t freed) {
    if (freed < kLargeRelease) return;
    return_freed_memory();
}

}  // namespace vesk
