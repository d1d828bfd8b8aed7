// The backend of the system the program was built for: the Xlib backend on POSIX
// systems, the Win32 backend on Windows. Each backend's library defines it, so the
// program's entry names no system.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace vesk {

// Opens the system's desktop. Returns null, with a one-line reason in error, when
// there is none to open.
std::unique_ptr<Backend> open_native_backend(std::string& error);

}  // namespace vesk
