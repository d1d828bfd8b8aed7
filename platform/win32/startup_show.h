// The start-up show state from what the launcher put into STARTUPINFO.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace vesk::win32 {

// flags and show are STARTUPINFO's dwFlags and wShowWindow. Maximised, or
// minimised (a shortcut asks for SW_SHOWMINNOACTIVE, the command line's start /min
// for SW_SHOWMINIMIZED; both start as the task-bar button without activation);
// any other command, or none, is the normal start.
StartupShow startup_show_from(std::uint32_t flags, std::uint16_t show);

// Reads the process's own STARTUPINFO.
StartupShow read_startup_show();

}  // namespace vesk::win32
