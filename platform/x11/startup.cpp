#include "platform/x11/startup.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <strings.h>

#include <X11/Xlib-xcb.h>

#include "base/small_math.h"
#include "platform/x11/keyboard_extension.h"

namespace vesk::x11 {

namespace {
constexpr const char* kShowVariable = "VESK_SHOWCMD";

// Until the event loop's handlers are in place nothing is shown and nothing typed can
// be lost, so the end the session asks for can come at once, with the exit code of an
// ordinary end. Only async-signal-safe calls here.
extern "C" void end_at_once(int) { _exit(0); }
}  // namespace

void hold_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // open() takes the lowest free number, which is this one.
        const int held = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) close(held);
    }
}

void set_startup_signals() {
    struct sigaction end {};
    end.sa_handler = end_at_once;
    sigemptyset(&end.sa_mask);
    for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaction(s, &end, nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // A write to a socket or pipe whose other end has gone (the X server at log-off)
    // is an error that the write itself reports; it must not end the program.
    sigaction(SIGPIPE, &ignore, nullptr);
    // The program gives the user signals no meaning, and nothing on a desktop sends
    // them to a program that did not ask for them: one that arrives was meant for
    // another process (a stray kill -USR1 or a rotation script with a stale pid). Their
    // default, ending the program, would throw away what the user typed; the session
    // ends a program with SIGTERM or SIGHUP, which the program honours.
    sigaction(SIGUSR1, &ignore, nullptr);
    sigaction(SIGUSR2, &ignore, nullptr);
}

namespace {

// The captured text on one printable ASCII line (it comes from the server, which
// may be anyone's): control characters become spaces, runs of spaces shrink to one,
// other bytes become '?', and at most 200 bytes are kept.
std::string one_line(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += b < 0x7F ? c : '?';
        }
        if (out.size() >= 200) break;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

Display* open_display_quietly(std::string& reason) {
    reason.clear();
    const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int capture = saved >= 0 ? memfd_create("vesk-x-connect", MFD_CLOEXEC) : -1;
    if (capture < 0 || dup2(capture, STDERR_FILENO) < 0) {
        if (capture >= 0) close(capture);
        if (saved >= 0) close(saved);
        errno = 0;
        Display* display = open_display_without_keyboard_extension();
        if (!display && (errno == EMFILE || errno == ENFILE)) reason = descriptor_shortage();
        return display;
    }
    errno = 0;
    Display* display = open_display_without_keyboard_extension();
    const int open_errno = errno;
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    char buf[512];
    ssize_t n = 0;
    if (lseek(capture, 0, SEEK_SET) == 0)
        while (text.size() < 4096 && (n = read(capture, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(capture);
    if (display) {
        // Whatever else was said during a connection that worked goes where it was meant to.
        if (!text.empty()) {
            [[maybe_unused]] ssize_t w = write(STDERR_FILENO, text.data(), text.size());
        }
        return display;
    }
    reason = one_line(text);
    if (reason.empty() && (open_errno == EMFILE || open_errno == ENFILE)) reason = descriptor_shortage();
    return nullptr;
}

std::string descriptor_shortage() {
    rlimit limit{};
    std::string out = "no free file descriptor";
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        out += " (the limit is " + std::to_string(limit.rlim_cur) + " open files)";
    return out;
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

namespace {

// A resource's text as a DPI: rounded, and within 24..960; 0 when it is none.
int dpi_of(const char* text) {
    if (!text) return 0;
    char* end = nullptr;
    const double d = std::strtod(text, &end);
    if (end == text || !std::isfinite(d)) return 0;
    const long r = round_to_long(d);
    return r >= 24 && r <= 960 ? static_cast<int>(r) : 0;
}

bool is_fifo(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Whether Xlib can read the user's resource files without waiting: opening a named
// pipe there would wait for a writer, and the program would never start. Xlib reads
// ~/.Xdefaults only when the server has no resources.
bool resource_files_readable(bool server_has_resources) {
    const char* home = std::getenv("HOME");
    if (!home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "";
    }
    const std::string dir(home);
    if (!server_has_resources && is_fifo(dir + "/.Xdefaults")) return false;
    if (const char* env = std::getenv("XENVIRONMENT")) return !is_fifo(env);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return true;
    return !is_fifo(dir + "/.Xdefaults-" + host);
}

}  // namespace

int read_logical_dpi(Display* display) {
    constexpr int kDefault = 96;
    const char* resources = XResourceManagerString(display);
    if (!resource_files_readable(resources != nullptr)) {
        // Xlib opens the files at the first lookup of any library (the cursors make one):
        // the display's database becomes the server's resources alone, read now. It
        // stays held here for as long as the display may use it.
        static XrmDatabase held = nullptr;
        XrmInitialize();
        held = XrmGetStringDatabase(resources ? resources : "");
        if (held) XrmSetDatabase(display, held);
        if (!resources) return kDefault;
    } else if (!resources) {
        // No resources on the server: Xlib's own defaults, the user's ~/.Xdefaults and
        // the file XENVIRONMENT names (or ~/.Xdefaults-HOST), as every Xft client reads them.
        const int dpi = dpi_of(XGetDefault(display, "Xft", "dpi"));
        return dpi ? dpi : kDefault;
    }
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (!db) return kDefault;
    int dpi = 0;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const std::string text(value.addr, value.size);
        dpi = dpi_of(text.c_str());
    }
    XrmDestroyDatabase(db);
    return dpi ? dpi : kDefault;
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
    return window_manager_answer(display, ask_window_manager(display, root, atoms), atoms);
}

WindowManagerQuestion ask_window_manager(Display* display, ::Window root, const Atoms& atoms) {
    xcb_connection_t* c = XGetXCBConnection(display);
    return {ask_window_property(c, static_cast<xcb_window_t>(root), atoms.net_supporting_wm_check),
            xcb_get_selection_owner(c, static_cast<xcb_atom_t>(atoms.wm_s0))};
}

bool window_manager_answer(Display* display, const WindowManagerQuestion& question, const Atoms& atoms,
                           std::string* name) {
    xcb_connection_t* c = XGetXCBConnection(display);
    const xcb_window_t check = window_of(c, question.named);
    xcb_generic_error_t* error = nullptr;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, question.owner, &error);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(error);
    if (name) name->clear();
    if (check == XCB_NONE) return owned;
    // The check window's name goes out with the question about the check window
    // itself: the same round trip answers both.
    const xcb_get_property_cookie_t itself = ask_window_property(c, check, atoms.net_supporting_wm_check);
    xcb_get_property_cookie_t named{};
    if (name)
        named = xcb_get_property(c, 0, check, static_cast<xcb_atom_t>(atoms.net_wm_name),
                                 static_cast<xcb_atom_t>(atoms.utf8_string), 0, 16);
    const bool names_itself = window_of(c, itself) == check;
    if (name) {
        error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, named, &error);
        if (names_itself && reply && reply->format == 8)
            name->assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        std::free(error);
    }
    return names_itself || owned;
}

}  // namespace vesk::x11
