/*
 * Turns a fixed table of X atom names into the numeric ids the server assigns, and stores them in
 * the caller's Atoms. Each table row pairs a name with the member that receives its id, so the
 * requests and the replies are matched by row index alone. The ids hold only for the server behind
 * the given display.
 */
#include "platform/x11/atoms.h"

#include <X11/Xlib-xcb.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace vesk::x11 {

void intern_atoms(Display* display, int screen, Atoms& atoms) {
    // A new atom needs a member in Atoms and a row in the table; a member without a row keeps
    // whatever value it had before the call.
    struct Entry {
        const char* name;
        Atom Atoms::*member;
    };
    // Screen 0 gives "WM_S0" and screen 1 gives "WM_S1"; either lands in wm_s0. The string is a
    // named local because the table keeps only its c_str() pointer, which must stay valid until
    // the requests are made.
    const std::string manager = "WM_S" + std::to_string(screen);
    const Entry entries[] = {
        {"WM_PROTOCOLS", &Atoms::wm_protocols},
        {"WM_DELETE_WINDOW", &Atoms::wm_delete_window},
        {"WM_TAKE_FOCUS", &Atoms::wm_take_focus},
        {"WM_STATE", &Atoms::wm_state},
        {"WM_CHANGE_STATE", &Atoms::wm_change_state},
        {"WM_CLIENT_LEADER", &Atoms::wm_client_leader},
        {manager.c_str(), &Atoms::wm_s0},
        {"_NET_WM_PING", &Atoms::net_wm_ping},
        {"_NET_WM_PID", &Atoms::net_wm_pid},
        {"_NET_WM_NAME", &Atoms::net_wm_name},
        {"_NET_WM_ICON_NAME", &Atoms::net_wm_icon_name},
        {"_NET_WM_ICON", &Atoms::net_wm_icon},
        {"_NET_WM_STATE", &Atoms::net_wm_state},
        {"_NET_WM_STATE_SKIP_TASKBAR", &Atoms::net_wm_state_skip_taskbar},
        {"_NET_WM_STATE_SKIP_PAGER", &Atoms::net_wm_state_skip_pager},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &Atoms::net_wm_state_maximized_vert},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &Atoms::net_wm_state_maximized_horz},
        {"_NET_WM_STATE_FULLSCREEN", &Atoms::net_wm_state_fullscreen},
        {"_NET_WM_WINDOW_TYPE", &Atoms::net_wm_window_type},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &Atoms::net_wm_window_type_normal},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", &Atoms::net_wm_window_type_dropdown_menu},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &Atoms::net_wm_window_type_popup_menu},
        {"_NET_WM_WINDOW_TYPE_COMBO", &Atoms::net_wm_window_type_combo},
        {"_NET_ACTIVE_WINDOW", &Atoms::net_active_window},
        {"_NET_SUPPORTING_WM_CHECK", &Atoms::net_supporting_wm_check},
        {"_NET_FRAME_EXTENTS", &Atoms::net_frame_extents},
        {"_NET_REQUEST_FRAME_EXTENTS", &Atoms::net_request_frame_extents},
        {"_NET_WORKAREA", &Atoms::net_workarea},
        {"_NET_CURRENT_DESKTOP", &Atoms::net_current_desktop},
        {"_MOTIF_WM_HINTS", &Atoms::motif_wm_hints},
        {"CLIPBOARD", &Atoms::clipboard},
        {"TARGETS", &Atoms::targets},
        {"TEXT", &Atoms::text},
        {"TIMESTAMP", &Atoms::timestamp},
        {"INCR", &Atoms::incr},
        {"UTF8_STRING", &Atoms::utf8_string},
        {"VESK_SELECTION", &Atoms::selection_property},
        {"COMPOUND_TEXT", &Atoms::compound_text},
        {"WM_LOCALE_NAME", &Atoms::wm_locale_name},
        {"WM_WINDOW_ROLE", &Atoms::wm_window_role},
        {"_ICEWM_WINOPTHINT", &Atoms::window_options_hint},
    };
    // Every request goes out in one write and every answer is read from what one
    // read brings: through XCB, which reads an answer already received without
    // asking the socket again (Xlib's own batch reads the socket once per atom).
    constexpr int kCount = static_cast<int>(std::size(entries));
    // The connection belongs to the Display, so it is not disconnected here.
    xcb_connection_t* c = XGetXCBConnection(display);
    xcb_intern_atom_cookie_t cookies[kCount];
    // The 0 (only_if_exists) has the server create a name nobody has interned yet, rather than
    // answer None. The length leaves out the terminating zero.
    for (int i = 0; i < kCount; ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(entries[i].name)), entries[i].name);
    // A separate loop, since waiting for a reply right after each request would cost one round
    // trip per atom.
    for (int i = 0; i < kCount; ++i) {
        // With no place given for an error, a failed request and a lost connection both come back
        // as null.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        // A failure leaves kNone in that one member and the loop goes on; the caller gets no other
        // sign of it.
        atoms.*(entries[i].member) = reply ? reply->atom : kNone;
        // XCB hands over each reply as malloc'd memory; free accepts the null of a failed one.
        std::free(reply);
    }
}

}  // namespace vesk::x11
