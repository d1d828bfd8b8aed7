// The application window (the task-bar button) and the program's windows: the
// frameless main window, the framed windows with the system's frame, and popups
// that never take the activation. Every window is owned by the application
// window, so none has a task-bar button of its own.
#include <algorithm>
#include <cstdlib>

#include "platform/win32/win32_backend_impl.h"

namespace vesk::win32 {

namespace {

// Turns the backend's window requests into Win32 calls and keeps one NativeWindow record in
// m_windows for a window it makes. Rectangles are client areas in records and events; outer_rect
// adds the frame just before a call to the system, and on_window_pos_changed goes the other way
// and queues a Configure event. The visible and maximized flags hold what the program asked for,
// not what is on screen, so hiding everything for a minimise loses nothing and the restore can
// read them back. Icons kept in a record or in the backend are owned there and destroyed once
// replaced.
DWORD style_for(WindowKind kind) {
    switch (kind) {
    case WindowKind::Frameless: return WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    case WindowKind::Sizeable: return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    case WindowKind::Popup: return WS_POPUP;
    // A dialog frame (WS_CAPTION holds it) with the window menu: Close is its one button.
    case WindowKind::Dialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    }
    return WS_POPUP;
}

// Goes with style_for: outer_rect and create_window must use the same pair for a kind, or the
// computed frame would differ from the real one and the client area would come out the wrong size.
DWORD ex_style_for(WindowKind kind) {
    if (kind == WindowKind::Popup) return WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    // The modal frame: no icon in the caption.
    if (kind == WindowKind::Dialog) return WS_EX_DLGMODALFRAME;
    return 0;
}

RECT to_rect(Rect r) { return RECT{r.x, r.y, r.right(), r.bottom()}; }

}  // namespace

// Picks the usable image whose width is nearest to `size` and builds an icon from it; null if none
// is usable. On a tie the earlier image stays: for size 32, widths 16 and 48 are both 16 away, so
// whichever comes first in the list wins. The caller owns the icon and must destroy it.
HICON make_icon(std::span<const IconImage> images, int size) {
    const IconImage* best = nullptr;
    for (const IconImage& image : images) {
        // The sign tests come first because a negative size cast to size_t would be huge. The
        // length test keeps the copy below from reading past the end of argb.
        if (image.width <= 0 || image.height <= 0 ||
            image.argb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
            continue;
        if (!best || std::abs(image.width - size) < std::abs(best->width - size)) best = &image;
    }
    if (!best) return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = best->width;
    header.bV5Height = -best->height;  // top-down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // The masks describe a pixel as 0xAARRGGBB in one 32-bit value, which lets the argb words be
    // copied unchanged, alpha included.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    // The bitmap owns the memory that `bits` points to, so it goes with DeleteObject and is never
    // freed by itself.
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                     nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color || !bits) return nullptr;
    // Copies width times height pixels, not the whole vector, which may be longer than the bitmap.
    std::copy(best->argb.begin(), best->argb.begin() + best->width * best->height, static_cast<std::uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(best->width, best->height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of the bitmaps, so these are deleted whether or not
    // it succeeded.
    DeleteObject(color);
    if (mask) DeleteObject(mask);
    return icon;
}

NativeWindow* Win32Backend::find_hwnd(HWND hwnd) {
    return m_windows.find_if([hwnd](const NativeWindow& w) { return w.hwnd == hwnd; });
}

WindowId Win32Backend::main_window() const { return m_windows.main_window(); }

void Win32Backend::set_application_title(std::string_view title) {
    SetWindowTextW(m_app, to_wide(title).c_str());
}

// The two sizes are handled apart: where no icon could be made, the old one stays in use. The
// window is given the new icon before the old one is destroyed, so it never refers to a dead
// handle.
void Win32Backend::set_application_icon(std::span<const IconImage> images) {
    HICON big = make_icon(images, GetSystemMetrics(SM_CXICON));
    HICON small = make_icon(images, GetSystemMetrics(SM_CXSMICON));
    if (big) SendMessageW(m_app, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(m_app, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (big && m_app_big_icon) DestroyIcon(m_app_big_icon);
    if (small && m_app_small_icon) DestroyIcon(m_app_small_icon);
    if (big) m_app_big_icon = big;
    if (small) m_app_small_icon = small;
}

// Only the first call shows the window; a later one can do no more than minimise it. Until then
// m_app_shown keeps minimize_application and restore_application from doing anything.
void Win32Backend::show_application(bool minimized) {
    if (m_app_shown) {
        if (minimized) minimize_application();
        return;
    }
    m_app_shown = true;
    if (minimized) {
        // Set before ShowWindow, which sends messages before it returns. From here show_window
        // only records that a window is wanted, popups excepted, until the restore.
        m_core.set_app_minimized(true);
        ShowWindow(m_app, SW_SHOWMINNOACTIVE);
    } else {
        SetWindowPos(m_app, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void Win32Backend::minimize_application() {
    if (m_app_shown && !IsIconic(m_app)) ShowWindow(m_app, SW_MINIMIZE);
}

void Win32Backend::restore_application() {
    if (m_app_shown && IsIconic(m_app)) ShowWindow(m_app, SW_RESTORE);
}

// FALSE means no menu bar. The frameless and popup styles have no border or caption, so their
// rectangle comes back unchanged.
RECT Win32Backend::outer_rect(WindowKind kind, Rect client) const {
    RECT r = to_rect(client);
    AdjustWindowRectEx(&r, style_for(kind), FALSE, ex_style_for(kind));
    return r;
}

// Growing an empty rectangle at the origin leaves just the frame: a result of {-8, -31, 8, 8}
// gives extents of 8 left, 31 top, 8 right and 8 bottom.
FrameExtents Win32Backend::frame_extents(WindowKind kind) const {
    if (!has_frame(kind)) return {};
    RECT r = outer_rect(kind, {0, 0, 0, 0});
    return {-r.left, -r.top, r.right, r.bottom};
}

// Returns 0 if the system refuses the window, after taking the new record out again. No style here
// has WS_VISIBLE, so the window stays hidden until show_window.
WindowId Win32Backend::create_window(const WindowSpec& request) {
    auto w = std::make_unique<NativeWindow>();
    w->id = m_windows.new_id();
    w->kind = request.kind;
    w->rect = request.rect;
    w->fixed_size = request.fixed_size;
    // A popup whose owner is not found falls back to the application window. Windows keeps an
    // owned window above its owner and destroys it along with the owner.
    HWND owner = m_app;
    if (request.kind == WindowKind::Popup)
        if (NativeWindow* o = find(request.owner)) owner = o->hwnd;
    const RECT r = outer_rect(request.kind, request.rect);
    // The record moves into m_windows here, leaving `w` empty; the rest of the method works
    // through `raw`.
    NativeWindow* raw = &m_windows.add(std::move(w), request.main);
    raw->hwnd = CreateWindowExW(ex_style_for(request.kind), window_class_for(request.kind),
                                to_wide(request.title).c_str(), style_for(request.kind), r.left, r.top,
                                r.right - r.left, r.bottom - r.top, owner, nullptr, m_instance, nullptr);
    if (!raw->hwnd) {
        m_windows.remove(raw->id);
        return 0;
    }
    if (request.kind == WindowKind::Frameless) {
        // The frameless window's window menu holds Close only (Alt+F4 and the
        // task-bar button's menu act on the application window's).
        if (HMENU menu = GetSystemMenu(raw->hwnd, FALSE)) {
            // GetSystemMenu with FALSE gives this window its own copy of the menu, so the
            // deletions touch no other window.
            for (UINT cmd : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
                DeleteMenu(menu, cmd, MF_BYCOMMAND);
        }
    } else if (request.kind == WindowKind::Dialog) {
        // A message box's window menu: Move and Close.
        if (HMENU menu = GetSystemMenu(raw->hwnd, FALSE)) {
            for (UINT cmd : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(menu, cmd, MF_BYCOMMAND);
        }
    }
    return raw->id;
}

// The grab is released while the id can still be found. An unknown id is ignored.
void Win32Backend::destroy_window(WindowId id) {
    if (!find(id)) return;
    if (m_core.grab() == id) release_grab();
    // Taken out of the list before DestroyWindow, whose messages arrive during the call and then
    // no longer find the window. The local pointer keeps the record alive until its icons are
    // destroyed, after the window that used them.
    std::unique_ptr<NativeWindow> w = m_windows.remove(id);
    if (m_active == id) m_active = 0;
    m_core.forget(id);
    DestroyWindow(w->hwnd);
    if (w->big_icon) DestroyIcon(w->big_icon);
    if (w->small_icon) DestroyIcon(w->small_icon);
}

// Minimised, the program is its task-bar button only: its windows are hidden and
// come back, as they were, with the restore.
void Win32Backend::hide_all_for_minimize() {
    // The visible flag is left alone on purpose: show_all_after_restore reads it to tell which
    // windows to bring back.
    for (auto& w : m_windows)
        if (IsWindowVisible(w->hwnd)) ShowWindow(w->hwnd, SW_HIDE);
}

void Win32Backend::show_all_after_restore() {
    // Popups stay hidden after a restore. A window the program hid while minimised has visible
    // false and is passed over too.
    for (auto& w : m_windows)
        if (w->visible && w->kind != WindowKind::Popup && !IsWindowVisible(w->hwnd))
            ShowWindow(w->hwnd, w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
    hand_back_activation();
}

// The window that was active last (the main window if that one is gone) takes
// the activation and the keyboard focus, unless the program is minimised or
// one of its windows holds them already.
void Win32Backend::hand_back_activation() {
    if (m_core.app_minimized() || IsIconic(m_app)) return;
    NativeWindow* w = find(m_active);
    // A last active window that still exists but is hidden also gives way to the main window; if
    // that is hidden as well, nothing is activated.
    if (!w || !w->visible) w = find(main_window());
    if (!w || !w->visible || !IsWindowVisible(w->hwnd)) return;
    HWND focus = GetFocus();
    // Focus on the application window does not count as held, since that is the case in which it
    // must be passed on. The foreground test is needed because GetFocus speaks only for this
    // thread.
    if (focus && focus != m_app && find_hwnd(focus) && GetForegroundWindow() == focus) return;
    SetForegroundWindow(w->hwnd);
    SetActiveWindow(w->hwnd);
    SetFocus(w->hwnd);
}

void Win32Backend::show_window(WindowId id, bool activate) {
    NativeWindow* w = find(id);
    if (!w) return;
    // Recorded before the minimised test below, so that the restore knows to show this window.
    w->visible = true;
    if (m_core.app_minimized() && w->kind != WindowKind::Popup) return;  // shown with the restore
    if (w->kind == WindowKind::Popup) {
        // A popup ignores `activate`: it is raised among the topmost windows and the activation
        // stays where it was.
        SetWindowPos(w->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    if (w->maximized)
        ShowWindow(w->hwnd, activate ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
    else
        ShowWindow(w->hwnd, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (activate) SetForegroundWindow(w->hwnd);
}

// Clearing visible also keeps a later restore from bringing the window back.
void Win32Backend::hide_window(WindowId id) {
    if (NativeWindow* w = find(id)) {
        if (m_core.grab() == id) release_grab();
        w->visible = false;
        ShowWindow(w->hwnd, SW_HIDE);
    }
}

void Win32Backend::minimize_window(WindowId id) {
    if (find(id)) minimize_application();
}

// For a hidden window only the flag changes; show_window and show_all_after_restore apply it
// later.
void Win32Backend::set_maximized(WindowId id, bool maximized) {
    NativeWindow* w = find(id);
    if (!w || w->maximized == maximized) return;
    w->maximized = maximized;
    if (IsWindowVisible(w->hwnd)) ShowWindow(w->hwnd, maximized ? SW_MAXIMIZE : SW_RESTORE);
}

void Win32Backend::set_window_title(WindowId id, std::string_view title) {
    if (NativeWindow* w = find(id)) SetWindowTextW(w->hwnd, to_wide(title).c_str());
}

void Win32Backend::set_window_icon(WindowId id, std::span<const IconImage> images) {
    NativeWindow* w = find(id);
    if (!w || w->kind == WindowKind::Dialog) return;  // a message box shows no icon
    HICON big = make_icon(images, GetSystemMetrics(SM_CXICON));
    HICON small = make_icon(images, GetSystemMetrics(SM_CXSMICON));
    // Unlike the application's icons, a null result is sent too, so a list with no usable image
    // clears the window's icons.
    SendMessageW(w->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(w->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (w->big_icon) DestroyIcon(w->big_icon);
    if (w->small_icon) DestroyIcon(w->small_icon);
    w->big_icon = big;
    w->small_icon = small;
}

void Win32Backend::set_window_rect(WindowId id, Rect rect, bool fixed_size) {
    NativeWindow* w = find(id);
    if (!w) return;
    // Both fields are set before SetWindowPos, which sends its messages before returning.
    // on_window_pos_changed then finds the rectangle it expects and reports nothing, and
    // on_min_max_info sets its limits from the new size instead of the old one.
    w->fixed_size = fixed_size;
    w->rect = rect;
    const RECT r = outer_rect(w->kind, rect);
    SetWindowPos(w->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::activate_window(WindowId id) {
    NativeWindow* w = find(id);
    if (!w || w->kind == WindowKind::Popup) return;
    SetForegroundWindow(w->hwnd);
    SetActiveWindow(w->hwnd);
}

// Moves and sizes the window system made (the user dragging a frame, a
// maximise) are reported; those the program asked for match its own rectangle.
void Win32Backend::on_window_pos_changed(NativeWindow& w) {
    // A minimised window has no useful client area or position, and storing them would lose the
    // real rectangle.
    if (IsIconic(w.hwnd)) return;
    RECT client;
    GetClientRect(w.hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(w.hwnd, &origin);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. A 640 by
    // 480 client area at 108,131 on the screen gives {108, 131, 640, 480}.
    const Rect now{origin.x, origin.y, client.right, client.bottom};
    if (now == w.rect) return;
    w.rect = now;
    Event e = make(EventType::Configure, w.id);
    e.rect = now;
    push(std::move(e));
}

// A fixed-size window cannot be resized; a frameless one keeps its size and
// place when maximised (the state is the launcher's, the size the program's).
void Win32Backend::on_min_max_info(NativeWindow& w, MINMAXINFO& info) const {
    // MINMAXINFO counts whole windows, frame included, hence the outer rectangle.
    const RECT r = outer_rect(w.kind, w.rect);
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    if (w.kind == WindowKind::Frameless) {
        info.ptMaxSize = {width, height};
        info.ptMaxPosition = {r.left, r.top};
    }
    if (w.fixed_size) {
        // Equal lower and upper limits leave the user no size to drag to.
        info.ptMinTrackSize = {width, height};
        info.ptMaxTrackSize = {width, height};
        if (w.kind != WindowKind::Frameless) info.ptMaxSize = {width, height};
    }
}

// These metrics cover the primary monitor only.
Size Win32Backend::screen_size() const {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

namespace {
// Puts the primary monitor first and the others after it in the order they are met. Returning TRUE
// after a failed query skips that monitor and lets the enumeration go on.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& out = *reinterpret_cast<std::vector<Rect>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& m = info.rcMonitor;
    const Rect r = Rect::from_edges(m.left, m.top, m.right, m.bottom);
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        out.insert(out.begin(), r);
    else
        out.push_back(r);
    return TRUE;
}
}  // namespace

std::vector<Rect> Win32Backend::monitors() const {
    std::vector<Rect> out;
    // The callback runs before this call returns, so passing the address of a local is sound.
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&out));
    // Callers get at least one rectangle, even if no monitor could be read.
    if (out.empty()) out.push_back({0, 0, screen_size().width, screen_size().height});
    return out;
}

}  // namespace vesk::win32
