// Properties that tell the WM what a window is: titles, icons, class, Motif
// hints, EWMH type and state, size hints, WM hints, and the client messages that change
// state once a window is mapped.
#pragma once

#include "platform/x11/xlib.h"


#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/x11/atoms.h"

namespace vesk::x11 {

// Motif function bits; ALL (1) would invert the meaning of the others, so it is never used.
inline constexpr long kMotifResize = 2, kMotifMove = 4, kMotifMinimize = 8, kMotifMaximize = 16,
                      kMotifClose = 32;

class WindowProperties {
public:
    WindowProperties(Display* d, ::Window root, const Atoms& a) : m_display(d), m_root(root), m_atoms(a) {}

    // WM_CLASS {name, Name}, WM_CLIENT_MACHINE, WM_CLIENT_LEADER, _NET_WM_PID and the
    // protocols WM_DELETE_WINDOW, _NET_WM_PING and WM_TAKE_FOCUS: the same on every managed window.
    void set_identity(::Window w, const std::string& res_name, ::Window leader) const;
    // _NET_WM_NAME and _NET_WM_ICON_NAME as UTF-8, WM_NAME and WM_ICON_NAME as STRING or COMPOUND_TEXT.
    void set_title(::Window w, std::string_view utf8) const;
    // _NET_WM_ICON: width, height, then the ARGB values, one C long each (Xlib's format 32).
    void set_icon(::Window w, std::span<const IconImage> images) const;
    void set_motif(::Window w, long functions, long decorations) const;
    void set_type(::Window w, std::initializer_list<Atom> types) const;
    // WM_NORMAL_HINTS: the asked position (USPosition), the gravity that places it, and
    // min = max when fixed. NorthWest puts a frame's outer corner at the position;
    // Static puts the window itself there, whatever frame the WM draws around it.
    void set_size_hints(::Window w, Point pos, Size size, bool fixed, int gravity = NorthWestGravity) const;
    // _NET_WM_STATE written directly: while the window is withdrawn, or beside the WM's own states.
    void write_state(::Window w, const std::vector<Atom>& states) const;
    // _NET_WM_STATE change for a mapped window (action: 0 remove, 1 add).
    void send_state(::Window w, long action, Atom first, Atom second) const;
    // The WM's _NET_WM_STATE of a mapped window; empty when it has none.
    std::vector<Atom> read_state(::Window w) const;
    // WM_STATE's state (NormalState, IconicState, WithdrawnState); -1 when the window has none.
    long read_wm_state(::Window w) const;
    // The current desktop's _NET_WORKAREA: the screen less the panels; none without a WM that tells it.
    std::optional<Rect> work_area() const;
    // _NET_ACTIVE_WINDOW from an application (source 1).
    void send_activate(::Window w, Time time) const;
    void send_request_frame_extents(::Window w) const;
    void set_transient_for(::Window w, ::Window owner) const;
    // WM_HINTS: whether the window takes the X focus itself, its initial state
    // (NormalState, IconicState) and its window group.
    void set_wm_hints(::Window w, bool input, int initial_state, ::Window group) const;
    // WM_WINDOW_ROLE.
    void set_role(::Window w, const std::string& role) const;
    // Asks a manager that takes per-window options from the root (_ICEWM_WINOPTHINT) to
    // leave the window whose role is given out of its window switcher and window list.
    // The option is taken, and used up, by the next window with that role that the
    // manager takes under management, so it is asked before each map. Appended, as
    // the manager's own tool does, so that another client's options written in the
    // same moment are not lost.
    void ask_skip_switcher(const std::string& role) const;

private:
    void send_to_root(::Window w, Atom type, long l0, long l1, long l2, long l3) const;

    Display* m_display;
    ::Window m_root;
    const Atoms& m_atoms;
};

}  // namespace vesk::x11
