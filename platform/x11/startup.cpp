#include "platform/x11/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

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
::Window window_property(Display* display, ::Window w, Atom property) {
    Atom type = kNone;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window result = kNone;
    if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        result = static_cast<::Window>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data) XFree(data);
    return result;
}
}  // namespace

bool window_manager_running(Display* display, ::Window root, const Atoms& atoms) {
    ::Window check = window_property(display, root, atoms.net_supporting_wm_check);
    if (check != kNone && window_property(display, check, atoms.net_supporting_wm_check) == check) return true;
    return XGetSelectionOwner(display, atoms.wm_s0) != kNone;
}

}  // namespace vesk::x11
