// The Xlib backend: the program's windows on an X11 desktop.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace vesk {

// Opens the display named by DISPLAY. Returns null, with a one-line reason in
// error, when there is no display to open.
std::unique_ptr<Backend> open_x11_backend(std::string& error);

}  // namespace vesk
