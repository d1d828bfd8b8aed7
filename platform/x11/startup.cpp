#include "platform/x11/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <X11/Xlib-xcb.h>

namespace vesk::x11 {

namespace {
constexpr const char* kShowVariable = "VESK_SHOWCMD";
}

StartupShow parse_show_command(const char* value) {
    if (!value) return StartupShow::Default;
    if (std::strcmp(value, "3") == 0 || strcasecmp(value, "maximized") == 0)
        return StartupShow::Maximized;
    if (std::strcmp(value, "7") == 0 || strcasecmp(value, "minimized") == 0)
        return StartupShow::MinimizedNoActivate;
    return StartupShow::Default;
}

StartupShow take_startup_show() {
    StartupShow show = parse_show_command(std::getenv(kShowVariable));
    unsetenv(kShowVariable);
    return show;
}

int read_logical_dpi(Display* display) {
    constexpr int kDefault = 96;
    const char* resources = XResourceManagerString(display);
    if (!resources) return kDefault;
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (!db) return kDefault;
    int dpi = kDefault;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        std::string text(value.addr, value.size);
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        if (end != text.c_str() && std::isfinite(d)) {
            long r = std::lround(d);
            if (r >= 24 && r <= 960) dpi = static_cast<int>(r);
        }
    }
    XrmDestroyDatabase(db);
    return dpi;
}

std::string executable_name() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string full = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string(program_invocation_name);
    auto slash = full.rfind('/');
    std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
    return base.empty() ? std::string("vesk") : base;
}

namespace {
// The window a WINDOW property names, or none (also when the window is gone).
xcb_window_t window_of(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, &error);
    xcb_window_t result = XCB_NONE;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        result = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    std::free(error);
    return result;
}

xcb_get_property_cookie_t ask_window_property(xcb_connection_t* c, xcb_window_t w, Atom property) {
    return xcb_get_property(c, 0, w, static_cast<xcb_atom_t>(property), XCB_ATOM_WINDOW, 0, 1);
}
}  // namespace

// Both questions go out together, so that a desktop without a WM costs one round
// trip; the check window is asked about only when the root names one.
bool window_manager_running(Display* display, ::Window root, const Atoms& atoms) {
    xcb_connection_t* c = XGetXCBConnection(display);
    const xcb_get_property_cookie_t named = ask_window_property(c, static_cast<xcb_window_t>(root), atoms.net_supporting_wm_check);
    const xcb_get_selection_owner_cookie_t owner_cookie = xcb_get_selection_owner(c, static_cast<xcb_atom_t>(atoms.wm_s0));
    const xcb_window_t check = window_of(c, named);
    xcb_generic_error_t* error = nullptr;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, owner_cookie, &error);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(error);
    if (check != XCB_NONE && window_of(c, ask_window_property(c, check, atoms.net_supporting_wm_check)) == check)
        return true;
    return owned;
}

}  // namespace vesk::x11
