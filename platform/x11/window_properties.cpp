/*
 * Tells the window manager about a window and reads back what the manager publishes, through X
 * properties and client messages. Setters replace properties on the window itself, while requests
 * such as a state change or an activation go through send_to_root, as events sent to the root
 * window. Format 32 data passes through change_longs and read_longs, which keep to Xlib's
 * convention of one C long per value. Writes are only queued for the server, but each read waits
 * for a round trip, so a read also sees the writes queued before it on the same connection.
 */
#include "platform/x11/window_properties.h"

#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstring>
#include <optional>

#include "platform/x11/clipboard.h"
#include "platform/x11/ctype_locale.h"

namespace vesk::x11 {

namespace {
// Xlib expects format 32 data as an array of long, even where a long has 64 bits, and sends the
// low 32 bits of each. An array of int passed here would be read with the wrong stride. A count of
// 0 leaves the property present but empty.
void change_longs(Display* d, ::Window w, Atom property, Atom type, const long* values, int count) {
    XChangeProperty(d, w, property, type, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(values),
                    count);
}
}  // namespace

void WindowProperties::set_identity(::Window w, const std::string& res_name, ::Window leader) const {
    std::string res_class = res_name;
    // The class is the name with its first letter in upper case: "vesk" gives "Vesk". The cast to
    // unsigned char matters because toupper is undefined for a negative char.
    if (!res_class.empty()) res_class[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(res_class[0])));
    XClassHint hint{const_cast<char*>(res_name.c_str()), const_cast<char*>(res_class.c_str())};
    XSetClassHint(m_display, w, &hint);
    char host[256] = {};
    // The last byte of host is never offered to gethostname, so a truncated name still ends in NUL
    // for strlen. The process id written below means something only together with this machine
    // name.
    if (gethostname(host, sizeof host - 1) == 0)
        XChangeProperty(m_display, w, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));

    // The id is widened into a long first because change_longs reads a whole long at the address
    // it is given.
    const long pid = static_cast<long>(getpid());
    change_longs(m_display, w, m_atoms.net_wm_pid, XA_CARDINAL, &pid, 1);
    const long leader_id = static_cast<long>(leader);
    change_longs(m_display, w, m_atoms.wm_client_leader, XA_WINDOW, &leader_id, 1);
    // WM_TAKE_FOCUS: a WM that focuses one of the program's windows asks the program
    // to take the focus, which it gives where it keeps it (the ICCCM's locally active
    // model for the windows that take input, globally active for the main window).
    Atom protocols[] = {m_atoms.wm_delete_window, m_atoms.net_wm_ping, m_atoms.wm_take_focus};
    // What XSetWMProtocols writes, without its own lookup of the WM_PROTOCOLS atom.
    change_longs(m_display, w, m_atoms.wm_protocols, XA_ATOM, reinterpret_cast<const long*>(protocols), 3);
}

void WindowProperties::set_title(::Window w, std::string_view utf8) const {
    // A string_view need not end in NUL, and the Xlib fallback below takes a C string, hence the
    // copy.
    const std::string title(utf8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
    const int n = static_cast<int>(title.size());
    XChangeProperty(m_display, w, m_atoms.net_wm_name, m_atoms.utf8_string, 8, PropModeReplace, bytes, n);
    XChangeProperty(m_display, w, m_atoms.net_wm_icon_name, m_atoms.utf8_string, 8, PropModeReplace, bytes, n);
    // WM_NAME and WM_ICON_NAME as the X library's standard conversion writes them: a
    // Latin-1 title as STRING, Cyrillic (with ASCII and Latin-1) as COMPOUND_TEXT.
    // Written here, with no locale loaded for a Latin-1 title (the main window's).
    const std::string latin1 = utf8_to_latin1(title);
    // Converting there and back shows whether Latin-1 can carry the whole title. "é" goes from the
    // bytes C3 A9 to E9 and back unchanged, whereas a title that loses a character on the way
    // differs and goes on to the compound text below.
    if (latin1_to_utf8(latin1) == title) {
        const auto* l = reinterpret_cast<const unsigned char*>(latin1.data());
        const int ln = static_cast<int>(latin1.size());
        XChangeProperty(m_display, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, l, ln);
        XChangeProperty(m_display, w, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace, l, ln);
        return;
    }
    // Text in another encoding names the locale it was written in, as the X library does.
    ensure_ctype_locale();
    const std::optional<std::string> ct = utf8_to_compound_text(title);
    if (!ct || m_atoms.compound_text == kNone || m_atoms.wm_locale_name == kNone) {
        // Other characters go in the extended segments the X library's conversion chooses.
        Xutf8SetWMProperties(m_display, w, title.c_str(), title.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
        return;
    }
    const auto* c = reinterpret_cast<const unsigned char*>(ct->data());
    const int cn = static_cast<int>(ct->size());
    XChangeProperty(m_display, w, XA_WM_NAME, m_atoms.compound_text, 8, PropModeReplace, c, cn);
    XChangeProperty(m_display, w, XA_WM_ICON_NAME, m_atoms.compound_text, 8, PropModeReplace, c, cn);
    // A null second argument only asks for the current locale and changes nothing.
    if (const char* locale = std::setlocale(LC_CTYPE, nullptr))
        XChangeProperty(m_display, w, m_atoms.wm_locale_name, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(locale), static_cast<int>(std::strlen(locale)));
}

void WindowProperties::set_icon(::Window w, std::span<const IconImage> images) const {
    std::vector<long> data;
    for (const IconImage& image : images) {
        const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        // The sign test comes before the size test because a negative side makes count
        // meaningless. An image with fewer pixels than its sides claim is left out, which keeps
        // the copy loop inside argb.
        if (image.width <= 0 || image.height <= 0 || image.argb.size() < count) continue;
        data.push_back(image.width);
        data.push_back(image.height);
        // Each pixel takes a long of its own after the two sides, so a 16x16 and a 32x32 image
        // together give 258 + 1026 = 1284 values.
        for (size_t i = 0; i < count; ++i) data.push_back(static_cast<long>(image.argb[i]));
    }
    // With no usable image the property is removed, so an icon set earlier does not linger.
    if (data.empty()) {
        XDeleteProperty(m_display, w, m_atoms.net_wm_icon);
        return;
    }
    change_longs(m_display, w, m_atoms.net_wm_icon, XA_CARDINAL, data.data(), static_cast<int>(data.size()));
}

void WindowProperties::set_motif(::Window w, long functions, long decorations) const {
    constexpr long kFunctionsFlag = 1, kDecorationsFlag = 2;
    // The flags, 1 | 2 = 3, say that the functions and decorations fields count. The last two
    // fields have no flag set and are ignored.
    const long hints[5] = {kFunctionsFlag | kDecorationsFlag, functions, decorations, 0, 0};
    change_longs(m_display, w, m_atoms.motif_wm_hints, m_atoms.motif_wm_hints, hints, 5);
}

// The order of the types matters: the window manager takes the first one it knows.
void WindowProperties::set_type(::Window w, std::initializer_list<Atom> types) const {
    std::vector<long> values(types.begin(), types.end());
    change_longs(m_display, w, m_atoms.net_wm_window_type, XA_ATOM, values.data(), static_cast<int>(values.size()));
}

void WindowProperties::set_size_hints(::Window w, Point pos, Size size, bool fixed, int gravity) const {
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | PWinGravity;
    hints.x = pos.x;
    hints.y = pos.y;
    hints.win_gravity = gravity;
    // Equal minimum and maximum sizes tell the window manager that the window cannot be resized.
    // Otherwise size is not used, and since each call replaces the whole hint, a later call
    // without fixed lifts the limits.
    if (fixed) {
        hints.flags |= PMinSize | PMaxSize;
        hints.min_width = hints.max_width = size.width;
        hints.min_height = hints.max_height = size.height;
    }
    XSetWMNormalHints(m_display, w, &hints);
}

// Writing the list directly suits a window not yet mapped. Once it is mapped the window manager
// owns this property, and changes are asked for with send_state.
void WindowProperties::write_state(::Window w, const std::vector<Atom>& states) const {
    std::vector<long> values(states.begin(), states.end());
    change_longs(m_display, w, m_atoms.net_wm_state, XA_ATOM, values.data(), static_cast<int>(values.size()));
}

void WindowProperties::send_state(::Window w, long action, Atom first, Atom second) const {
    // Action 0 removes, 1 adds and 2 toggles. Two states can change in one message, as the two
    // maximised directions do, and second is 0 when there is one. The final 1 marks the request as
    // coming from an ordinary application.
    send_to_root(w, m_atoms.net_wm_state, action, static_cast<long>(first), static_cast<long>(second), 1);
}

namespace {
// A whole property of format 32 as longs (Xlib's format 32); empty when missing or of another type.
std::vector<long> read_longs(Display* d, ::Window w, Atom property, Atom type, long max_count) {
    std::vector<long> values;
    Atom actual = kNone;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // max_count is in 32-bit units, and anything beyond it is cut off without notice. A property
    // of another type still returns Success, so the type and format are checked before the data is
    // used.
    if (XGetWindowProperty(d, w, property, 0, max_count, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        actual == type && format == 32) {
        const long* v = reinterpret_cast<const long*>(data);
        values.assign(v, v + count);
    }
    // Xlib may allocate data even when the checks above reject it, so it is freed on both paths.
    if (data) XFree(data);
    return values;
}
}  // namespace

std::vector<Atom> WindowProperties::read_state(::Window w) const {
    const std::vector<long> values = read_longs(m_display, w, m_atoms.net_wm_state, XA_ATOM, 64);
    return {values.begin(), values.end()};
}

long WindowProperties::read_wm_state(::Window w) const {
    const std::vector<long> values = read_longs(m_display, w, m_atoms.wm_state, m_atoms.wm_state, 2);
    // -1 stands for a missing property, since 0 is itself a valid state (withdrawn).
    return values.empty() ? -1 : values[0];
}

std::optional<Rect> WindowProperties::work_area() const {
    const std::vector<long> desktop = read_longs(m_display, m_root, m_atoms.net_current_desktop, XA_CARDINAL, 1);
    const std::vector<long> areas = read_longs(m_display, m_root, m_atoms.net_workarea, XA_CARDINAL, 4 * 64);
    // The work areas come as four longs per desktop: x, y, width and height. Desktop 2 uses values
    // 8 to 11 and so needs 12 of them; if the window manager published just one area, 12 > 4 and
    // the first is used instead.
    std::size_t index = desktop.empty() || desktop[0] < 0 ? 0 : static_cast<std::size_t>(desktop[0]);
    if (4 * index + 4 > areas.size()) index = 0;
    // This must precede the pointer arithmetic: index 0 still needs four values, and there are
    // none when no window manager publishes the property.
    if (areas.size() < 4) return std::nullopt;
    const long* a = areas.data() + 4 * index;
    const Rect area{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
    if (area.is_empty()) return std::nullopt;
    return area;
}

void WindowProperties::send_activate(::Window w, Time time) const {
    // The 1 again marks an ordinary application. The time lets the window manager compare the
    // request with the user's latest activity and refuse a stale one.
    send_to_root(w, m_atoms.net_active_window, 1, static_cast<long>(time), 0, 0);
}

void WindowProperties::send_request_frame_extents(::Window w) const {
    // The window manager answers by setting the frame extents property on w, so the result arrives
    // later as a property change.
    send_to_root(w, m_atoms.net_request_frame_extents, 0, 0, 0, 0);
}

void WindowProperties::set_transient_for(::Window w, ::Window owner) const {
    XSetTransientForHint(m_display, w, owner);
}

void WindowProperties::set_wm_hints(::Window w, bool input, int initial_state, ::Window group) const {
    XWMHints hints{};
    // The flags name the fields that count. The whole hint is replaced, so other hints set on the
    // window before, such as urgency, are dropped.
    hints.flags = InputHint | StateHint | WindowGroupHint;
    hints.input = input ? True : False;
    hints.initial_state = initial_state;
    hints.window_group = group;
    XSetWMHints(m_display, w, &hints);
}

void WindowProperties::send_to_root(::Window w, Atom type, long l0, long l1, long l2, long l3) const {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    // The event goes to the root, with w named inside it. This mask reaches the client that
    // redirects the root's children, which is the window manager; with none running, the request
    // normally has no effect.
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

void WindowProperties::set_role(::Window w, const std::string& role) const {
    XChangeProperty(m_display, w, m_atoms.wm_window_role, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(role.c_str()), static_cast<int>(role.size()));
}

void WindowProperties::ask_skip_switcher(const std::string& role) const {
    // Triples of NUL-ended strings: the window's key (here its role), an option, its value.
    std::string hint;
    for (const char* option : {"ignoreQuickSwitch", "ignoreWinList"}) {
        // The NUL is pushed separately because appending a C string stops before its terminator.
        // For the role "menu" the first triple takes 5 + 18 + 2 = 25 bytes and the second 5 + 14 +
        // 2 = 21.
        hint.append(role).push_back('\0');
        hint.append(option).push_back('\0');
        hint.append("1").push_back('\0');
    }
    // The property sits on the root and is shared with other clients, so the triples are appended;
    // replacing it would wipe out hints still waiting there.
    XChangeProperty(m_display, m_root, m_atoms.window_options_hint, m_atoms.window_options_hint, 8, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(hint.data()), static_cast<int>(hint.size()));
}

}  // namespace vesk::x11
