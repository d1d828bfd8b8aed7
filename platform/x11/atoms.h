// The atoms the backend speaks, interned in one round trip when the display opens.
#pragma once

#include "platform/x11/xlib.h"


namespace vesk::x11 {

struct Atoms {
    // ICCCM
    Atom wm_protocols, wm_delete_window, wm_take_focus, wm_state, wm_change_state, wm_client_leader, wm_s0;
    // EWMH
    Atom net_wm_ping, net_wm_pid, net_wm_name, net_wm_icon_name, net_wm_icon;
    Atom net_wm_state, net_wm_state_skip_taskbar, net_wm_state_skip_pager;
    Atom net_wm_state_maximized_vert, net_wm_state_maximized_horz, net_wm_state_fullscreen;
    Atom net_wm_window_type, net_wm_window_type_normal, net_wm_window_type_dropdown_menu;
    Atom net_wm_window_type_popup_menu, net_wm_window_type_combo;
    Atom net_active_window, net_supporting_wm_check, net_frame_extents, net_request_frame_extents;
    Atom net_workarea, net_current_desktop;
    Atom motif_wm_hints;
    // Selections
    Atom clipboard, targets, text, timestamp, incr, utf8_string, selection_property;
    // Window titles
    Atom compound_text, wm_locale_name;
    // The window's role, and the root property through which one manager takes
    // options for a window before it manages it
    Atom wm_window_role, window_options_hint;
};

// Fills every member; wm_s0 is the manager selection of the given screen (WM_S<n>).
void intern_atoms(Display* display, int screen, Atoms& atoms);

}  // namespace vesk::x11
