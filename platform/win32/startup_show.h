// The start-up show state from what the launcher put into STARTUPINFO.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace vesk::win32 {

// flags and show are STARTUPINFO's dwFlags and wShowWindow. SW_SHOWMAXIMIZED
// starts maximised. Every minimising command starts minimised, as the task-bar
// button without activation: a shortcut set to "Minimised" asks for
// SW_SHOWMINNOACTIVE, but the command line's start /min asks for SW_SHOWMINIMIZED
// and other launchers for SW_MINIMIZE, and a user who asks any of them for a
// minimised start expects one. Any other command, or none, is the normal start.
StartupShow startup_show_from(std::uint32_t flags, std::uint16_t show);

// Reads the process's own STARTUPINFO.
StartupShow read_startup_show();

}  // namespace vesk::win32
