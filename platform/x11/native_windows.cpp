// The program's own windows. Frameless: a normal managed top-level without
// decorations, Close as its only function and a fixed size. Sizeable: a framed
// managed window placed so that its frame's outer corner lands where asked.
// Popup: override-redirect, never focused. All managed ones are transient for
// the application window and kept off the task bar and pager.

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/x11/x11_backend_impl.h"

namespace vesk::x11 {

namespace {
// A main window's WM_WINDOW_ROLE names the window itself, so that options a manager
// takes by role (ask_skip_switcher) reach this window and no other program's.
std::string main_window_role(::Window xid) {
    char role[32];
    std::snprintf(role, sizeof role, "main-%lx", static_cast<unsigned long>(xid));
    return role;
}
}  // namespace

NativeWindow* X11Backend::find_x(::Window xid) {
    return m_windows.find_if([xid](const NativeWindow& w) { return w.xid == xid; });
}

Point X11Backend::outer_position(const NativeWindow& w, Rect surface) const {
    if (!has_frame(w.kind)) return surface.top_left();
    const FrameExtents e = frame_extents(WindowKind::Sizeable);
    return {surface.x - e.left, surface.y - e.top};
}

// The frameless window stays where and as the program put it. A WM, a pager or
// another client may move, resize or maximise it (not every WM honours the missing
// Move and Resize functions, nor min = max size while maximised): what the program
// did not ask for is undone at once and not reported. The exception is the WM's
// rule for the work area: a window kept clear of a panel stays where the WM put it.
// A WM that answers the undo with the same geometry again, or with a new one each
// time for long, keeps its way rather than a fight: the program follows its
// position and keeps its own size. Returns true when the report is dropped.
bool X11Backend::hold_geometry(NativeWindow& w, Rect& reported) {
    if (reported == w.rect ||
        (reported.size() == w.rect.size() && reported.top_left() == placed_in_work_area(w.rect))) {
        w.undo_tries = 0;
        w.undos_in_row = 0;
        w.displaced = false;
        return false;
    }
    if ((reported == w.undone && w.undo_tries >= kUndoTries) || w.undos_in_row >= kUndosInRow) {
        reported = {reported.x, reported.y, w.rect.width, w.rect.height};
        w.undos_in_row = 0;
        w.displaced = false;
        return false;
    }
    w.displaced = true;
    // While another client's grab lasts (a WM dragging the window), the undo waits for its end.
    if (m_foreign_grab) return true;
    ++w.undos_in_row;
    w.undo_tries = reported == w.undone ? w.undo_tries + 1 : 1;
    w.undone = reported;
    // A maximised or full-screen frame keeps the WM's size until the state goes.
    if (reported.size() != w.rect.size()) drop_large_states(w.xid);
    XMoveResizeWindow(m_display, w.xid, w.rect.x, w.rect.y, static_cast<unsigned>(std::max(1, w.rect.width)),
                      static_cast<unsigned>(std::max(1, w.rect.height)));
    return true;
}

// A WM that moves a window with the pointer (or the keyboard) grabbed may ignore
// requests until the move ends and report nothing then: once its grab is over, the
// last unasked place is undone again.
void X11Backend::hold_after_foreign_grab() {
    if (!m_foreign_grab) return;
    m_foreign_grab = false;
    for (auto& w : m_windows)
        if (w->displaced && w->viewable)
            XMoveResizeWindow(m_display, w->xid, w->rect.x, w->rect.y, static_cast<unsigned>(std::max(1, w->rect.width)),
                              static_cast<unsigned>(std::max(1, w->rect.height)));
}

// Where a WM that keeps windows inside the work area puts a window asked for at r.
Point X11Backend::placed_in_work_area(Rect r) const {
    if (!m_wm_running) return r.top_left();
    const std::optional<Rect> area = m_props->work_area();
    if (!area) return r.top_left();
    return {std::max(area->x, std::min(r.x, area->right() - r.width)),
            std::max(area->y, std::min(r.y, area->bottom() - r.height))};
}

FrameExtents X11Backend::frame_extents(WindowKind kind) const {
    if (!has_frame(kind) || !m_wm_running) return {};
    return m_sizeable_extents;
}

WindowId X11Backend::create_window(const WindowSpec& request) {
    if (!alive()) return 0;
    auto w = std::make_unique<NativeWindow>();
    w->id = m_windows.new_id();
    w->kind = request.kind;
    w->owner = request.owner;
    w->rect = request.rect;
    w->fixed_size = request.fixed_size || request.kind == WindowKind::Frameless;

    XSetWindowAttributes a{};
    a.background_pixmap = kNone;  // the server never clears to a background before our pixels
    a.bit_gravity = NorthWestGravity;
    a.event_mask = kWindowEvents | m_im_events;
    unsigned long mask = CWBackPixmap | CWBitGravity | CWEventMask;
    if (m_start_finished) {
        a.cursor = m_cursors->get(CursorShape::Arrow);
        mask |= CWCursor;
    }
    if (request.kind == WindowKind::Popup) {
        a.override_redirect = True;
        a.save_under = True;
        mask |= CWOverrideRedirect | CWSaveUnder;
    }
    const Point pos = outer_position(*w, request.rect);
    w->xid = XCreateWindow(m_display, m_root, pos.x, pos.y, static_cast<unsigned>(std::max(1, request.rect.width)),
                           static_cast<unsigned>(std::max(1, request.rect.height)), 0, CopyFromParent, InputOutput,
                           CopyFromParent, mask, &a);
    m_props->set_identity(w->xid, m_exe_name, m_app);
    m_props->set_title(w->xid, request.title);

    switch (request.kind) {
    case WindowKind::Frameless:
        m_props->set_motif(w->xid, kMotifClose, 0);
        m_props->set_type(w->xid, {m_atoms.net_wm_window_type_normal});
        // Static gravity: the program's place is the window's own, so a WM that frames
        // it against its hints keeps the frame around that place, and an undone move
        // puts it back exactly where it was (not the frame's corner there, which would
        // move it by the frame's border each time).
        m_props->set_size_hints(w->xid, pos, request.rect.size(), true, StaticGravity);
        if (m_main_transient) m_props->set_transient_for(w->xid, m_app);
        // The ICCCM "no input" model: the application window keeps the X focus.
        m_props->set_wm_hints(w->xid, false, NormalState, m_app);
        break;
    case WindowKind::Sizeable:
    case WindowKind::Dialog:  // framed alike here: the manager draws the frame and its buttons
        m_props->set_type(w->xid, {m_atoms.net_wm_window_type_normal});
        m_props->set_size_hints(w->xid, pos, request.rect.size(), w->fixed_size);
        m_props->set_transient_for(w->xid, m_app);
        m_props->set_wm_hints(w->xid, true, NormalState, m_app);
        if (m_wm_running && !m_extents_known) m_props->send_request_frame_extents(w->xid);
        break;
    case WindowKind::Popup: {
        m_props->set_type(w->xid, {m_atoms.net_wm_window_type_dropdown_menu});
        const NativeWindow* owner = find(request.owner);
        m_props->set_transient_for(w->xid, owner ? owner->xid : m_app);
        m_props->set_wm_hints(w->xid, false, NormalState, m_app);
        break;
    }
    }
    if (w->is_managed()) write_state(*w);
    return m_windows.add(std::move(w), request.main).id;
}

void X11Backend::destroy_window(WindowId id) {
    NativeWindow* w = find(id);
    if (!w) return;
    if (m_core.grab() == id) release_grab();
    // A destroyed window hears nothing more, not even that it lost the focus.
    if (m_focus_reported == id) m_focus_reported = 0;
    if (w->visible) hide_window(id);
    if (m_active == id) m_active = 0;
    if (alive()) XDestroyWindow(m_display, w->xid);
    m_windows.remove(id);
    m_core.forget(id);
}

void X11Backend::write_state(NativeWindow& w) {
    std::vector<Atom> states = {m_atoms.net_wm_state_skip_taskbar, m_atoms.net_wm_state_skip_pager};
    if (w.maximized) {
        states.push_back(m_atoms.net_wm_state_maximized_vert);
        states.push_back(m_atoms.net_wm_state_maximized_horz);
    }
    m_props->write_state(w.xid, states);
}

void X11Backend::map_native(NativeWindow& w) {
    // WMs delete _NET_WM_STATE when a window is withdrawn: write it again before every map.
    if (w.is_managed()) write_state(w);
    // The main window stays out of the manager's window switcher as it stays off the
    // task bar: only the application window stands for the program there.
    if (w.id == main_window() && m_wm_takes_window_options) {
        m_props->set_role(w.xid, main_window_role(w.xid));
        m_props->ask_skip_switcher(main_window_role(w.xid));
    }
    XMapRaised(m_display, w.xid);
    w.mapped = true;
}

void X11Backend::unmap_native(NativeWindow& w) {
    if (w.is_managed()) XWithdrawWindow(m_display, w.xid, m_screen);
    else XUnmapWindow(m_display, w.xid);
    w.mapped = false;
    w.seen_normal = false;
    w.state_requests = 0;
    w.focus_on_map = false;
}

void X11Backend::show_window(WindowId id, bool activate) {
    NativeWindow* w = find(id);
    if (!w || !alive()) return;
    w->visible = true;
    if (w->is_managed() && !m_app_mapped) show_application(false);
    if (m_core.app_minimized()) return;  // mapped when the program is restored
    if (!w->mapped) map_native(*w);
    else XRaiseWindow(m_display, w->xid);
    if (activate && w->is_managed()) activate_window(id);
}

void X11Backend::hide_window(WindowId id) {
    NativeWindow* w = find(id);
    if (!w) return;
    w->visible = false;
    if (m_core.grab() == id) release_grab();
    if (!alive()) return;
    if (w->mapped && m_x_focus == w->xid && m_app_viewable) {
        // Hand the X focus back to the application window at once, so that the main
        // window does not seem to lose and regain the activation meanwhile.
        XSetInputFocus(m_display, m_app, RevertToParent, CurrentTime);
        m_x_focus = m_app;
        m_keyboard->focus_in(m_app);
    }
    if (w->mapped) unmap_native(*w);
    if (m_active == id) m_active = 0;
    if (m_focus_reported == id) report_focus(m_x_focus != kNone ? key_target() : 0);
    // The task-bar entry goes with the last visible window.
    if (w->is_managed() && m_app_mapped && !any_managed_visible()) {
        XWithdrawWindow(m_display, m_app, m_screen);
        m_app_mapped = false;
        m_core.set_app_minimized(false);
    }
}

void X11Backend::activate_window(WindowId id) {
    NativeWindow* w = find(id);
    if (!w || !w->is_managed() || !alive()) return;
    set_active(id);
    if (m_core.app_minimized()) return;
    if (m_wm_running) {
        m_props->send_activate(has_frame(w->kind) ? w->xid : m_app, m_last_time);
    } else if (w->viewable && (has_frame(w->kind) || m_app_viewable)) {
        take_focus_for(*w, CurrentTime);
    } else {
        w->focus_on_map = true;
    }
}

void X11Backend::bell() {
    if (alive()) XBell(m_display, 0);
}

void X11Backend::minimize_window(WindowId id) {
    NativeWindow* w = find(id);
    if (!w || !alive()) return;
    // The main window has no task-bar entry of its own: minimising it minimises the program.
    if (w->kind == WindowKind::Frameless || id == main_window()) minimize_application();
    else if (w->mapped) XIconifyWindow(m_display, w->xid, m_screen);
}

void X11Backend::set_maximized(WindowId id, bool maximized) {
    NativeWindow* w = find(id);
    if (!w || !w->is_managed() || !alive() || w->maximized == maximized) return;
    w->maximized = maximized;
    // The property only while withdrawn; a mapped window's state is the WM's to change.
    if (!w->mapped || !m_wm_running) {
        write_state(*w);
        return;
    }
    if (w->kind == WindowKind::Frameless) {
        // A WM will not maximise by request a window that has neither the MAXIMIZE
        // function nor a variable size, but it takes the state from the property when
        // it manages the window. Not yet managed (the map request still pending), the
        // property is read when it is; managed, the window is withdrawn and mapped again
        // once the unmap has been seen, as the WM must have let go of it before a new
        // map is a new start. The frameless window holds no focus: only a repaint.
        if (!w->viewable) {
            write_state(*w);
            return;
        }
        unmap_native(*w);
        w->remap_when_unmapped = true;
        return;
    }
    m_props->send_state(w->xid, maximized ? 1 : 0, m_atoms.net_wm_state_maximized_vert,
                        m_atoms.net_wm_state_maximized_horz);
}

void X11Backend::set_window_title(WindowId id, std::string_view title) {
    if (NativeWindow* w = find(id); w && alive()) m_props->set_title(w->xid, title);
}

void X11Backend::set_window_icon(WindowId id, std::span<const IconImage> images) {
    if (NativeWindow* w = find(id); w && alive()) m_props->set_icon(w->xid, images);
}

void X11Backend::set_window_rect(WindowId id, Rect rect, bool fixed_size) {
    NativeWindow* w = find(id);
    if (!w || !alive()) return;
    if (rect.size() != w->rect.size()) w->shown = {};  // the next present brings the new pixels
    w->rect = rect;
    w->fixed_size = fixed_size || w->kind == WindowKind::Frameless;
    const Point pos = outer_position(*w, rect);
    if (w->is_managed())
        m_props->set_size_hints(w->xid, pos, rect.size(), w->fixed_size,
                                w->kind == WindowKind::Frameless ? StaticGravity : NorthWestGravity);
    XMoveResizeWindow(m_display, w->xid, pos.x, pos.y, static_cast<unsigned>(std::max(1, rect.width)),
                      static_cast<unsigned>(std::max(1, rect.height)));
}

// A framed window placed before the WM's frame size was known is placed again.
void X11Backend::probe_frame_extents() {
    if (!m_wm_running || m_extents_known || m_extents_probe != kNone) return;
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    m_extents_probe = XCreateWindow(m_display, m_root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                                    CWEventMask, &a);
    m_props->set_type(m_extents_probe, {m_atoms.net_wm_window_type_normal});
    m_props->send_request_frame_extents(m_extents_probe);
}

void X11Backend::read_frame_extents(::Window xid) {
    NativeWindow* w = find_x(xid);
    const bool probe = xid == m_extents_probe && xid != kNone;
    if (!probe && (!w || !has_frame(w->kind))) return;
    Atom type = kNone;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, xid, m_atoms.net_frame_extents, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        const long* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        const FrameExtents known{static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                                 static_cast<int>(v[3])};
        const bool changed = known != m_sizeable_extents;
        m_sizeable_extents = known;
        m_extents_known = true;
        for (auto& other : m_windows)
            if (changed && has_frame(other->kind) && !other->mapped)
                set_window_rect(other->id, other->rect, other->fixed_size);
    }
    if (data) XFree(data);
    if (probe) {
        XDestroyWindow(m_display, m_extents_probe);
        m_extents_probe = kNone;
    }
}

void X11Backend::present(WindowId id, const PixelView& pixels, Rect dirty) {
    NativeWindow* w = find(id);
    if (!w || !alive()) return;
    const Rect whole{0, 0, w->rect.width, w->rect.height};
    const Rect drawn = dirty.intersected({0, 0, pixels.width, pixels.height});
    const unsigned long first = NextRequest(m_display);
    m_presenter->present(w->xid, pixels, dirty, w->segment.get());
    w->shown = pixels;
    // The program's first frame goes to the server whole at once: the main window
    // paints it when it is shown, and without a flush its last bytes would wait in
    // the output buffer while the rest of the window set is built.
    if (!m_presented) XFlush(m_display);
    m_presented = true;
    // Exposures the server reports from before this frame are painted over by it.
    if (NextRequest(m_display) != first && !whole.is_empty() && drawn.intersected(whole) == whole)
        w->whole_frame_serial = first;
}

// Windows the user works in (not the pop-ups, which come and go with each menu and
// would pay the segment's round trips every time) get a segment of their own once
// the first frame is out and the input method has been opened: the open's large
// blocks are then taken before the freed buffer makes the C library keep such
// blocks in its heap, where their pages would stay.
std::span<std::uint32_t> X11Backend::shared_pixels(WindowId id, Size size) {
    NativeWindow* w = find(id);
    if (!w || !alive() || !m_im_opened || !w->is_managed() || size.width <= 0 || size.height <= 0) return {};
    if (w->segment && w->segment->width() == size.width && w->segment->height() == size.height)
        return w->segment->pixels();
    if (w->segment) {
        if (w->segment->holds(w->shown)) w->shown = {};
        w->segment.reset();
    }
    w->segment = m_presenter->window_segment(size.width, size.height);
    return w->segment ? w->segment->pixels() : std::span<std::uint32_t>{};
}

void X11Backend::begin_paint(WindowId id) {
    if (NativeWindow* w = find(id); w && w->segment && alive()) w->segment->wait_until_read();
}

void X11Backend::set_cursor(WindowId id, CursorShape shape) {
    NativeWindow* w = find(id);
    if (!w || !alive() || w->cursor == shape) return;
    w->cursor = shape;
    if (m_start_finished) XDefineCursor(m_display, w->xid, m_cursors->get(shape));
}

}  // namespace vesk::x11
