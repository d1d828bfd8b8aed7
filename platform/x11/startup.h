// What the backend sets up and reads once when it starts: the signal dispositions,
// the connection, the launcher's show command, the logical DPI, the executable's
// name for WM_CLASS, and whether a WM is running.
#pragma once

#include "platform/x11/xlib.h"

#include <X11/Xlib-xcb.h>

#include <string>

#include "platform/backend.h"
#include "platform/x11/atoms.h"

namespace vesk::x11 {

// Descriptors 0, 1 and 2 that the launcher left closed are opened on /dev/null,
// first thing, so that nothing the program opens later (the X connection) takes
// one of their numbers and receives what is written to stderr.
void hold_standard_descriptors();

// The process's signal dispositions, set first thing at start, before anything can
// block: SIGTERM, SIGHUP and SIGINT end the program with 0 at once until the event
// loop's own handlers replace these; SIGPIPE, SIGUSR1 and SIGUSR2 are ignored.
void set_startup_signals();

// The launcher passes the show state in VESK_SHOWCMD, a classic SW_* number
// (3 shows maximised, 7 minimised without activation) or the names "maximized"
// and "minimized". It is read once and removed from the environment, so that
// programs started later do not inherit it. Every other value is the default.
StartupShow take_startup_show();
StartupShow parse_show_command(const char* value);

// Xft.dpi, rounded; 96 when absent or outside 24..960. From the server's resource
// database when the server has one, else from the user's resource files as Xlib's
// XGetDefault reads them (~/.Xdefaults, then XENVIRONMENT or ~/.Xdefaults-HOST).
int read_logical_dpi(Display* display);

// The executable's file name without its folder.
std::string executable_name();

// A WM is running when the root's _NET_SUPPORTING_WM_CHECK names a window that
// names itself, or when someone owns the screen's WM_S<n> selection.
bool window_manager_running(Display* display, ::Window root, const Atoms& atoms);
// The same check in two halves: the questions go out with ask_window_manager, and
// window_manager_answer reads their answers later, so that the wait for them
// overlaps whatever the program sends meanwhile. Each question is answered once.
struct WindowManagerQuestion {
    xcb_get_property_cookie_t named;
    xcb_get_selection_owner_cookie_t owner;
};
WindowManagerQuestion ask_window_manager(Display* display, ::Window root, const Atoms& atoms);
// With name given, it receives the check window's _NET_WM_NAME (empty when none).
bool window_manager_answer(Display* display, const WindowManagerQuestion& question, const Atoms& atoms,
                           std::string* name = nullptr);

// XOpenDisplay with the server's refusal captured instead of printed: the X library
// writes the reason a server gives for refusing the connection straight to stderr,
// and the program's contract is one line of its own. On a refusal, reason holds the
// server's words on one line (empty when the server gave none).
// When the connection failed for want of a file descriptor, reason says so.
Display* open_display_quietly(std::string& reason);

// "no free file descriptor", with the limit on open files.
std::string descriptor_shortage();

}  // namespace vesk::x11
