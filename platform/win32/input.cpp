// Keys, characters, the pointer, cursors and grabs. Key codes are the window
// system's virtual keys, which the program's key codes already are. A grab
// captures the pointer for a popup; the keys stay with the window that has the
// focus (the one that opened the popup), as the backend's key rule says.
#include "platform/win32/cursors.h"
#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

namespace {

bool any_button_down(WPARAM wp) { return (wp & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0; }

}  // namespace

Modifiers Win32Backend::modifiers() const {
    Modifiers m;
    m.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    m.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    m.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    return m;
}

// Keys arrive at the window with the focus, which a popup never takes; should one
// reach a popup all the same, they go to the active window (or the main window).
WindowId Win32Backend::key_target(WindowId received) const {
    if (const NativeWindow* w = find(received); w && w->kind != WindowKind::Popup) return received;
    if (const NativeWindow* w = find(m_active); w && w->visible && w->kind != WindowKind::Popup) return m_active;
    const WindowId main = main_window();
    if (const NativeWindow* w = find(main); w && w->visible) return main;
    return 0;
}

void Win32Backend::on_key(NativeWindow& w, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp == VK_PROCESSKEY || wp == 0 || wp > 0xFE) return;  // the input method's, not ours
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    Event e = make(down ? EventType::KeyDown : EventType::KeyUp, key_target(w.id));
    e.key = static_cast<Key>(wp);
    e.mods = modifiers();
    e.is_repeat = down && (lp & (1L << 30)) != 0;
    push(std::move(e));
}

void Win32Backend::on_char(NativeWindow& w, WPARAM wp) {
    std::string text = m_chars.feed(static_cast<wchar_t>(wp));
    if (text.empty()) return;
    // Enter, Tab, Backspace, Escape and the Ctrl+letter controls arrive as keys.
    const auto c = static_cast<unsigned char>(text[0]);
    if (text.size() == 1 && (c < 0x20 || c == 0x7F)) return;
    Event e = make(EventType::TextInput, key_target(w.id));
    e.mods = modifiers();
    e.text = std::move(text);
    push(std::move(e));
}

void Win32Backend::on_mouse(NativeWindow& w, UINT msg, WPARAM wp, LPARAM lp) {
    const Point pos{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    POINT screen{pos.x, pos.y};
    ClientToScreen(w.hwnd, &screen);
    EventType type = EventType::MouseMove;
    MouseButton button = MouseButton::None;
    int clicks = 1;
    switch (msg) {
    case WM_LBUTTONDBLCLK: clicks = 2; [[fallthrough]];
    case WM_LBUTTONDOWN: type = EventType::MouseDown; button = MouseButton::Left; break;
    case WM_MBUTTONDBLCLK: clicks = 2; [[fallthrough]];
    case WM_MBUTTONDOWN: type = EventType::MouseDown; button = MouseButton::Middle; break;
    case WM_RBUTTONDBLCLK: clicks = 2; [[fallthrough]];
    case WM_RBUTTONDOWN: type = EventType::MouseDown; button = MouseButton::Right; break;
    case WM_LBUTTONUP: type = EventType::MouseUp; button = MouseButton::Left; break;
    case WM_MBUTTONUP: type = EventType::MouseUp; button = MouseButton::Middle; break;
    case WM_RBUTTONUP: type = EventType::MouseUp; button = MouseButton::Right; break;
    default: break;
    }
    if (type == EventType::MouseMove && !w.tracking_leave && !m_core.grab()) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = w.hwnd;
        w.tracking_leave = TrackMouseEvent(&track) != FALSE;
    }
    // A press outside a grab keeps the pointer until the last button is up, so a
    // drag that leaves the window still reaches it.
    if (type == EventType::MouseDown && !m_core.grab() && !m_button_capture) {
        SetCapture(w.hwnd);
        m_button_capture = true;
    } else if (type == EventType::MouseUp && m_button_capture && !any_button_down(wp)) {
        m_button_capture = false;
        ReleaseCapture();
    }
    Event e = make(type, w.id);
    e.pos = pos;
    e.screen_pos = {screen.x, screen.y};
    e.button = button;
    e.clicks = clicks;
    e.mods = modifiers();
    push(std::move(e));
}

void Win32Backend::on_wheel(NativeWindow& w, WPARAM wp, LPARAM lp) {
    const int delta = GET_WHEEL_DELTA_WPARAM(wp);
    if (delta == 0) return;
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};  // screen coordinates
    NativeWindow* target = m_core.grab() ? find(m_core.grab()) : &w;
    if (!target) target = &w;
    const Point screen{p.x, p.y};
    ScreenToClient(target->hwnd, &p);
    Event e = make(EventType::MouseWheel, target->id);
    e.pos = {p.x, p.y};
    e.screen_pos = screen;
    e.clicks = delta > 0 ? 1 : -1;
    e.mods = modifiers();
    push(std::move(e));
}

bool Win32Backend::on_set_cursor(NativeWindow& w, LPARAM lp) {
    if (m_core.grab()) {
        SetCursor(cursor_for(m_grab_cursor));
        return true;
    }
    if (LOWORD(lp) != HTCLIENT) return false;  // the frame's own cursors
    SetCursor(cursor_for(w.cursor));
    return true;
}

void Win32Backend::set_cursor(WindowId id, CursorShape shape) {
    NativeWindow* w = find(id);
    if (!w || w->cursor == shape) return;
    w->cursor = shape;
    POINT p;
    if (!m_core.grab() && GetCursorPos(&p) && WindowFromPoint(p) == w->hwnd) SetCursor(cursor_for(shape));
}

bool Win32Backend::grab_pointer(WindowId id, CursorShape shape, std::uint32_t /*time*/) {
    NativeWindow* w = find(id);
    if (!w || !IsWindowVisible(w->hwnd)) return false;
    m_core.set_grab(id);
    m_grab_cursor = shape;
    m_button_capture = false;
    SetCapture(w->hwnd);
    SetCursor(cursor_for(shape));
    return true;
}

void Win32Backend::release_grab() {
    if (!m_core.grab()) return;
    m_core.set_grab(0);
    ReleaseCapture();  // WM_CAPTURECHANGED follows with no grab left to lose
}

void Win32Backend::on_capture_changed(HWND new_owner) {
    if (!m_core.grab()) {
        m_button_capture = false;
        return;
    }
    NativeWindow* g = find(m_core.grab());
    if (g && new_owner == g->hwnd) return;
    lose_grab();
}

// The grab ended without the program asking (the program was deactivated, or
// minimised): the grabbing window hears of it.
void Win32Backend::lose_grab() {
    if (!m_core.lose_grab(static_cast<std::uint32_t>(GetMessageTime()))) return;
    if (GetCapture()) ReleaseCapture();
}

}  // namespace vesk::win32
