// The Win32 backend: the program's windows on a Windows desktop.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace vesk {

// Registers the window classes and creates the application window. Returns null,
// with a one-line reason in error, when the window system refuses.
std::unique_ptr<Backend> open_win32_backend(std::string& error);

}  // namespace vesk
