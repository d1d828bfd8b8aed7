// Keys, pointer, focus and grabs. The application window holds the X focus, so
// keys arrive there (or on a framed window that took the focus itself) and are
// reported for the window the toolkit considers active: the one last activated
// by the program or by a click.

#include <cstdlib>

#include "base/utf8.h"
#include "platform/x11/keyboard.h"
#include "platform/x11/x11_backend_impl.h"

namespace vesk::x11 {

namespace {
constexpr Time kDoubleClickTime = 500;  // ms between the two presses
constexpr int kDoubleClickDistance = 4;  // pixels either way

Modifiers modifiers_of(unsigned state) {
    return {(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
}
}  // namespace

WindowId X11Backend::key_target() const {
    if (const NativeWindow* w = find(m_active); w && w->visible && w->is_managed()) return w->id;
    const WindowId main = main_window();
    if (const NativeWindow* w = find(main); w && w->visible) return main;
    return 0;
}

// The key as the observer takes it: the keysym and characters of a plain lookup (no
// input method, no compose state, so nothing of the program's own lookup changes),
// and for a key with no printable character its keysym's name, as other toolkits give.
bool X11Backend::key_consumed(XKeyEvent& ev, bool press) {
    if (!m_key_observer) return false;
    NativeKey k;
    k.press = press;
    k.keycode = ev.keycode;
    k.state = ev.state;
    k.time = static_cast<std::uint32_t>(ev.time);
    XKeyEvent copy = ev;
    char latin1[32];
    KeySym keysym = NoSymbol;
    const int n = XLookupString(&copy, latin1, sizeof latin1, &keysym, nullptr);
    k.keysym = static_cast<std::uint32_t>(keysym);
    std::string text = utf8_for_keysym(keysym);
    if (text.empty() && n == 1) append_utf8(text, static_cast<unsigned char>(latin1[0]));
    const bool printable = !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f;
    if (printable) k.text = std::move(text);
    else if (const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr) k.text = name;
    return m_key_observer->observe_key(k);
}

void X11Backend::on_key(XKeyEvent& ev, bool press) {
    const WindowId target = key_target();
    if (!press) {
        KeyInput in;
        if (!m_keyboard->release(ev, in)) return;
        if (key_consumed(ev, false) || in.key == Key::None || !target) return;
        Event e = make(EventType::KeyUp, target);
        e.key = in.key;
        e.mods = in.mods;
        push(std::move(e));
        return;
    }
    if (key_consumed(ev, true)) return;
    KeyInput in = m_keyboard->press(ev);
    if (!target) return;
    // A key without a code is still reported: it ends "Alt alone" as any other key does.
    if (in.keyed) {
        Event e = make(EventType::KeyDown, target);
        e.key = in.key;
        e.mods = in.mods;
        e.is_repeat = in.is_repeat;
        push(std::move(e));
    }
    if (!in.text.empty()) {
        Event e = make(EventType::TextInput, target);
        e.text = std::move(in.text);
        push(std::move(e));
    }
    // A WM takes Alt+F4 with a passive grab, so it reaches us only when no WM runs or
    // while we hold an active grab (an open menu): close the menu, then ask to close.
    if (in.key == Key::F4 && in.mods.alt && !in.mods.ctrl && !in.is_repeat) {
        lose_grab();
        push(make(EventType::CloseRequest, target));
    }
}

void X11Backend::on_button(const XButtonEvent& ev, bool press) {
    NativeWindow* w = find_x(ev.window);
    if (!w) return;
    hold_after_foreign_grab();
    Event e = make(press ? EventType::MouseDown : EventType::MouseUp, w->id);
    e.pos = {ev.x, ev.y};
    e.screen_pos = {ev.x_root, ev.y_root};
    e.mods = modifiers_of(ev.state);
    if (ev.button == Button4 || ev.button == Button5) {
        if (!press) return;
        e.type = EventType::MouseWheel;
        e.clicks = ev.button == Button4 ? 1 : -1;
        push(std::move(e));
        return;
    }
    switch (ev.button) {
    case Button1: e.button = MouseButton::Left; break;
    case Button2: e.button = MouseButton::Middle; break;
    case Button3: e.button = MouseButton::Right; break;
    default: return;
    }
    if (press) {
        // A second press of the same button, soon and close by, is a double click;
        // a third starts over.
        Click& last = m_last_click;
        const bool is_double = !last.was_double && last.window == w->id && last.button == ev.button &&
                               ev.time - last.time <= kDoubleClickTime &&
                               std::abs(ev.x_root - last.pos.x) <= kDoubleClickDistance &&
                               std::abs(ev.y_root - last.pos.y) <= kDoubleClickDistance;
        e.clicks = is_double ? 2 : 1;
        last = {w->id, ev.button, ev.time, {ev.x_root, ev.y_root}, is_double};
        if (w->is_managed()) {
            set_active(w->id);
            take_focus_for(*w, ev.time);
        }
    }
    push(std::move(e));
}

void X11Backend::on_motion(const XMotionEvent& ev) {
    NativeWindow* w = find_x(ev.window);
    if (!w) return;
    hold_after_foreign_grab();
    Event e = make(EventType::MouseMove, w->id);
    e.pos = {ev.x, ev.y};
    e.screen_pos = {ev.x_root, ev.y_root};
    e.mods = modifiers_of(ev.state);
    // Moves queued back to back collapse into the latest.
    if (Event* last = m_core.last(); last && last->type == EventType::MouseMove && last->window == w->id)
        *last = std::move(e);
    else
        push(std::move(e));
}

// A grab that starts while we hold none is another client's (a window manager's
// Alt+drag): the pointer or keyboard is no longer ours, so a gesture under way (Alt
// pressed alone) is over. Reported to the window that takes the keys.
void X11Backend::report_foreign_grab() {
    if (m_core.grab()) return;
    if (const WindowId target = key_target()) push(make(EventType::InputGrabbed, target));
}

void X11Backend::on_crossing(const XCrossingEvent& ev) {
    // Crossings that end a grab we did not release mean the grab was broken.
    if (ev.mode == NotifyUngrab && m_core.grab()) lose_grab();
    if (ev.mode == NotifyGrab && find_x(ev.window)) report_foreign_grab();
    if (ev.type == LeaveNotify && ev.mode == NotifyGrab && !m_core.grab() && find_x(ev.window)) m_foreign_grab = true;
    else if (ev.type == EnterNotify) hold_after_foreign_grab();
    if (ev.type != LeaveNotify || ev.mode == NotifyGrab || ev.detail == NotifyInferior) return;
    if (NativeWindow* w = find_x(ev.window)) push(make(EventType::MouseLeave, w->id));
}

void X11Backend::on_focus(const XFocusChangeEvent& ev, bool in) {
    // Grabs (an open menu) move the focus only for their duration: not a deactivation.
    if (ev.mode == NotifyGrab || ev.mode == NotifyUngrab) {
        if (ev.mode == NotifyUngrab && m_core.grab() && in) lose_grab();
        if (ev.mode == NotifyGrab && !in) report_foreign_grab();
        if (ev.mode == NotifyGrab && !in && !m_core.grab() && ev.window == m_x_focus) m_foreign_grab = true;
        if (ev.mode == NotifyUngrab && in) hold_after_foreign_grab();
        return;
    }
    if (ev.detail == NotifyPointer || ev.detail == NotifyPointerRoot || ev.detail == NotifyDetailNone) return;
    if (in) {
        NativeWindow* w = ev.window == m_app ? nullptr : find_x(ev.window);
        if (ev.window != m_app && !w) return;
        m_x_focus = ev.window;
        m_keyboard->focus_in(ev.window);
        if (ev.window == m_app) show_iconic_windows();
        if (w) m_active = w->id;
        report_focus(key_target());
    } else if (m_x_focus == ev.window) {
        // Reported after the batch unless a FocusIn of ours follows (read_pending).
        m_x_focus = kNone;
        m_keyboard->focus_out();
    }
}

void X11Backend::report_focus(WindowId id) {
    if (id == m_focus_reported) return;
    if (m_focus_reported && find(m_focus_reported)) {
        Event e = make(EventType::FocusOut, m_focus_reported);
        e.focus_reason = FocusReason::Activation;
        push(std::move(e));
    }
    m_focus_reported = id;
    if (id) {
        Event e = make(EventType::FocusIn, id);
        e.focus_reason = FocusReason::Activation;
        push(std::move(e));
    }
}

void X11Backend::set_active(WindowId id) {
    m_active = id;
    if (m_x_focus != kNone) report_focus(key_target());
}

void X11Backend::take_focus_for(const NativeWindow& w, Time time) {
    // Frameless windows take no input: their keys go through the application window.
    const bool own_focus = has_frame(w.kind);
    const ::Window target = own_focus ? w.xid : m_app;
    if (target == m_x_focus) return;
    if (own_focus ? !w.viewable : !m_app_viewable) return;  // BadMatch before the map
    if (own_focus && m_wm_running) return;                   // the WM focuses framed windows on click
    XSetInputFocus(m_display, target, RevertToParent, time);
}

// The WM focuses one of the program's windows (its own focus switch, a restore,
// an activation of the main window from a window list or another client): the
// program becomes the active one, with the focus where it keeps it. A framed window
// takes it itself; for the main window and the application window it goes to the
// application window, and the window that was active stays so (its control that
// held the focus last gets it back), else the main window becomes active.
void X11Backend::on_take_focus(::Window xid, Time time) {
    NativeWindow* w = xid == m_app ? nullptr : find_x(xid);
    if (xid != m_app && (!w || !w->is_managed())) return;
    if (w && w->kind == WindowKind::Sizeable) {
        if (!w->viewable) return;
        set_active(w->id);
        XSetInputFocus(m_display, w->xid, RevertToParent, time);
        return;
    }
    if (!m_app_viewable || m_core.app_minimized()) return;
    const NativeWindow* active = find(m_active);
    if (!active || !active->visible) set_active(w ? w->id : main_window());
    XSetInputFocus(m_display, m_app, RevertToParent, time);
    if (m_x_focus != kNone || time == CurrentTime) return;
    // The focus was in another program. A manager that gives that program the focus
    // at the server's current time but stamps its request to us with the time of the
    // last event it saw (fluxbox) asks with a time older than its own focus change,
    // and the server ignores the set-focus made with it. The request is the manager's
    // newest decision: when the focus is still elsewhere, take it at the current time.
    ::Window focus = kNone;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus != m_app && !find_x(focus)) XSetInputFocus(m_display, m_app, RevertToParent, CurrentTime);
}

// The keyboard grab is held on a window of its own: an unmanaged, input-only 1 x 1
// window off the screen. With owner events the keys still arrive on the window with
// the X focus. A grab on the focus window itself would end with a FocusOut (mode
// Ungrab) on that window, which a WM may take for a deactivation while it ignores
// the FocusIn (mode Ungrab) that follows: the program would no longer be the
// active one, and the WM's Alt+F4 would close nothing.
::Window X11Backend::keyboard_grab_window() {
    if (m_key_grab_window != kNone) return m_key_grab_window;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    m_key_grab_window =
        XCreateWindow(m_display, m_root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect, &a);
    XMapWindow(m_display, m_key_grab_window);
    return m_key_grab_window;
}

bool X11Backend::grab_pointer(WindowId id, CursorShape shape, std::uint32_t time) {
    NativeWindow* w = find(id);
    if (!w || !alive()) return false;
    const Time t = time ? static_cast<Time>(time) : CurrentTime;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    if (XGrabPointer(m_display, w->xid, True, mask, GrabModeAsync, GrabModeAsync, kNone, m_cursors->get(shape), t) !=
        GrabSuccess)
        return false;
    if (XGrabKeyboard(m_display, keyboard_grab_window(), True, GrabModeAsync, GrabModeAsync, t) != GrabSuccess) {
        XUngrabPointer(m_display, t);
        return false;
    }
    m_core.set_grab(id);
    return true;
}

void X11Backend::release_grab() {
    if (!m_core.grab()) return;
    m_core.set_grab(0);
    ungrab_native();
}

void X11Backend::lose_grab() {
    if (m_core.lose_grab(static_cast<std::uint32_t>(m_last_time))) ungrab_native();
}

void X11Backend::ungrab_native() {
    if (!alive()) return;
    XUngrabPointer(m_display, CurrentTime);
    XUngrabKeyboard(m_display, CurrentTime);
    XFlush(m_display);
}

}  // namespace vesk::x11
