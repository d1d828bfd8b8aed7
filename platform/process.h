// What the program asks of the system about its own process, outside any window:
// the file it was started from, and giving freed memory back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

// The path of the running executable, in UTF-8 with '/' between the folders, or
// fallback when the system does not tell it.
std::string executable_path(std::string_view fallback);

// Returns to the system what the C library keeps of freed blocks, where the
// library can do so; elsewhere nothing happens.
void return_freed_memory();

// Gives the whole pages inside the n bytes at p back to the system, for memory about
// to be freed: their contents read as zeros from then on. Where the system cannot,
// nothing happens.
void discard_pages(void* p, std::size_t n);

}  // namespace vesk
