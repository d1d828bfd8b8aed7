/*
 * Maps the launcher's show command to a start state, keeping the system call apart from the
 * mapping, which depends on its two arguments alone.
 */
#include "platform/win32/startup_show.h"

#include "platform/win32/win32.h"

namespace vesk::win32 {

StartupShow startup_show_from(std::uint32_t flags, std::uint16_t show) {
    // Without this flag wShowWindow carries no request, so its value is ignored.
    if (!(flags & STARTF_USESHOWWINDOW)) return StartupShow::Default;
    switch (show) {  // the three minimising commands alike: see the header
    case SW_SHOWMAXIMIZED: return StartupShow::Maximized;
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: return StartupShow::MinimizedNoActivate;
    default: return StartupShow::Default;
    }
}

StartupShow read_startup_show() {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    return startup_show_from(info.dwFlags, info.wShowWindow);
}

}  // namespace vesk::win32
