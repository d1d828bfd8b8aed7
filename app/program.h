// The program from start to end on a given backend: the application object, the
// initialise step, the window set, the start-up show command, the event loop and
// shutdown. Returns the process's exit code: 0 after a normal end, 1 when building
// the windows failed.
#pragma once

#include <functional>
#include <string>

#include "app/window_set.h"
#include "platform/backend.h"

namespace vesk {

int run_program(Backend& backend, const std::string& exe_path);

// The same with another builder in place of the seven windows (the tests give one
// that fails).
using WindowSetBuilder = std::function<Status(TApplication&, WindowSet&)>;
int run_program(Backend& backend, const std::string& exe_path, const WindowSetBuilder& build);

}  // namespace vesk
