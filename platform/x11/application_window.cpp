// The application window: a mapped 1 x 1 window at the screen centre, made
// invisible by an empty bounding shape, that carries the program's single
// task-bar entry, holds the X focus while the program is active (the other
// windows take no input themselves), and leads the window group. Its WM_STATE
// drives minimising and restoring all the program's windows together.

#include <cstdio>
#include <cstdlib>

#include "platform/x11/extensions.h"
#include "platform/x11/startup.h"
#include "platform/x11/x11_backend_impl.h"

namespace vesk::x11 {

namespace {
constexpr long kAppEvents = PropertyChangeMask | StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask;
}  // namespace

void X11Backend::create_application_window() {
    const Size screen = screen_size();
    const Point centre{screen.width / 2, screen.height / 2};
    XSetWindowAttributes a{};
    a.background_pixmap = kNone;
    // Property changes are selected once its own properties are written: their
    // notices would reach the socket before the start's last flush and cost a read.
    a.event_mask = kAppEvents & ~PropertyChangeMask;
    m_app = XCreateWindow(m_display, m_root, centre.x, centre.y, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixmap | CWEventMask, &a);
    m_props->set_identity(m_app, m_exe_name, m_app);
    m_props->set_title(m_app, m_exe_name);
    m_props->set_motif(m_app, kMotifMinimize | kMotifClose, 0);
    m_props->set_type(m_app, {m_atoms.net_wm_window_type_normal});
    m_props->set_size_hints(m_app, centre, {1, 1}, true);
    m_props->set_wm_hints(m_app, true, NormalState, m_app);
    XSelectInput(m_display, m_app, kAppEvents);
    // Its shape goes out through XCB with the program's other XCB requests, at the
    // end of the start (x11_backend.cpp): every change between the X library's
    // requests and XCB's costs a flush and a read of the socket.
}

// What the first frame does not need waits until the loop first goes idle: the
// first cursor loads a cursor theme, which costs more than the rest of the start.
void X11Backend::finish_start() {
    m_start_finished = true;
    if (!alive()) return;
    m_keyboard->start();
    for (auto& w : m_windows) XDefineCursor(m_display, w->xid, m_cursors->get(w->cursor));
    probe_frame_extents();
}

// Opening the input method parses the locale's compose table, which costs twice the
// whole start in time, so it waits until the first frame is up and the loop is idle.
// A key press that comes before that opens it on the spot, and is then filtered by it.
//
// Before that, the input method's server is asked without blocking whether it answers
// and how it is reached (ImServerCheck); until the answer comes, or its deadline
// passes, keys are looked up without an input method, so nothing typed meanwhile is
// lost. A server that does not answer in time or cannot be reached is not used.
// One that answered is then opened once in a throwaway process (ImTrialOpen), with a
// deadline, since it can still stop answering later in the handshake; only when that
// succeeds is it opened on the program's own connection.
void X11Backend::open_input_method() {
    if (!alive()) {
        m_im_opened = true;
        return;
    }
    if (!m_im_check) m_im_check = std::make_unique<ImServerCheck>(m_display, m_app, m_last_time);
    if (m_im_check->state() == ImServerCheck::State::Asking && m_im_check->remaining_ms() > 0) return;
    bool use_server = m_im_check->state() == ImServerCheck::State::Open;
    std::string why = m_im_check->reason();
    if (use_server && m_im_check->asked_server()) {
        if (!m_im_trial) m_im_trial = std::make_unique<ImTrialOpen>(DisplayString(m_display));
        const ImTrialOpen::State trial = m_im_trial->poll();
        if (trial == ImTrialOpen::State::Running) return;
        use_server = trial == ImTrialOpen::State::Succeeded;
        why = m_im_trial->reason();
        m_im_trial.reset();
    }
    m_im_opened = true;
    if (!use_server) {
        const char* modifiers = std::getenv("XMODIFIERS");
        std::fprintf(stderr, "vesk: the input method \"%s\" is not used: %s; typing goes on without it\n",
                     im_name_in_modifiers(modifiers ? modifiers : "").c_str(), why.c_str());
    }
    m_im_check.reset();
    m_im_events = m_keyboard->open(m_app, use_server);
    if (m_im_events & ~kAppEvents) XSelectInput(m_display, m_app, kAppEvents | m_im_events);
    if (m_x_focus != kNone) m_keyboard->focus_in(m_x_focus);  // the FocusIn came before the context
    if (m_im_events)
        for (auto& w : m_windows) XSelectInput(m_display, w->xid, kWindowEvents | m_im_events);
}

void X11Backend::set_application_title(std::string_view title) {
    if (alive()) m_props->set_title(m_app, title);
}

void X11Backend::set_application_icon(std::span<const IconImage> images) {
    if (alive()) m_props->set_icon(m_app, images);
}

void X11Backend::map_application(bool iconic) {
    m_props->set_wm_hints(m_app, true, iconic ? IconicState : NormalState, m_app);
    XMapWindow(m_display, m_app);
    m_app_mapped = true;
    m_core.set_app_minimized(iconic);
    m_focus_app_on_map = !iconic;
}

void X11Backend::show_application(bool minimized) {
    if (!alive()) return;
    // Without a WM an iconic window would simply never appear (whether one runs
    // was read once, when the backend started).
    const bool iconic = minimized && m_wm_running;
    if (m_app_mapped) {
        if (iconic) minimize_application();
        return;
    }
    map_application(iconic);
}

void X11Backend::minimize_application() {
    if (!alive() || !m_app_mapped || !m_wm_running) return;
    XIconifyWindow(m_display, m_app, m_screen);
}

void X11Backend::restore_application() {
    if (!alive() || !m_app_mapped) return;
    XMapWindow(m_display, m_app);  // iconic -> normal
    if (m_wm_running) m_props->send_activate(m_app, m_last_time);
}

void X11Backend::on_application_state(long state) {
    if (state != IconicState && state != NormalState) return;
    const bool iconic = state == IconicState;
    m_core.app_state(iconic, main_window(), static_cast<std::uint32_t>(m_last_time), [&] {
        if (iconic) withdraw_all_for_minimize();
        else remap_after_restore();
    });
}

// The application window stays 1 x 1 whatever is asked of it: a WM may maximise
// or make full screen the window that holds the focus, whatever its size hints say,
// and its frame would then cover the screen, drawing nothing and taking the clicks.
// Such a state is taken back and the size restored; a WM that answers with the same
// size again keeps its way, rather than a fight.
void X11Backend::on_application_configure(const XConfigureEvent& ev) {
    const Size size{ev.width, ev.height};
    if (size == Size{1, 1}) {
        m_app_undo_tries = 0;
        return;
    }
    if (size == m_app_undone && m_app_undo_tries >= kUndoTries) return;
    m_app_undo_tries = size == m_app_undone ? m_app_undo_tries + 1 : 1;
    m_app_undone = size;
    drop_large_states(m_app);
    XResizeWindow(m_display, m_app, 1, 1);
}

void X11Backend::on_application_wm_state_atoms() {
    for (Atom a : m_props->read_state(m_app))
        if (a == m_atoms.net_wm_state_maximized_vert || a == m_atoms.net_wm_state_maximized_horz ||
            a == m_atoms.net_wm_state_fullscreen) {
            drop_large_states(m_app);
            return;
        }
}

void X11Backend::drop_large_states(::Window xid) {
    if (!m_wm_running) return;
    m_props->send_state(xid, 0, m_atoms.net_wm_state_maximized_vert, m_atoms.net_wm_state_maximized_horz);
    m_props->send_state(xid, 0, m_atoms.net_wm_state_fullscreen, kNone);
}

// The WM, a pager or a tool may minimise the main window on its own. It has no
// task-bar entry of its own to come back from, so the program minimises as a whole:
// the entry shows it minimised, and activating the entry restores every window.
// A WM may write Iconic while it takes a window under management, before Normal
// (fvwm does): the Iconic state counts only once the window has been shown Normal
// since its map, and never while the program minimises itself.
void X11Backend::on_window_state(NativeWindow& w, long state) {
    w.iconic = state == IconicState;
    if (state == NormalState && w.mapped && !w.seen_normal) {
        w.seen_normal = true;
        keep_skip_states(w);
    }
    if (!w.iconic || !w.seen_normal || m_core.app_minimized() || !w.visible || !w.mapped || !m_app_mapped) return;
    if (w.kind == WindowKind::Frameless || w.id == main_window()) minimize_application();
}

// Some WMs overwrite a managed window's _NET_WM_STATE when they take it under
// management (evilwm, herbstluftwm) or delete it when a maximise goes (fvwm): the
// window would then get an entry of its own in a panel. The skip states are asked
// for again, a few times in a row at most, so that a WM that refuses them is no
// fight. A WM that does not take them by request (fvwm reads them only when it
// manages a window, herbstluftwm knows none) leaves the property to its clients'
// panels: the program also writes them into it, beside the WM's own states.
void X11Backend::keep_skip_states(NativeWindow& w) {
    constexpr int kMaxRequests = 3;
    if (!m_wm_running || !w.is_managed() || !w.mapped || !w.seen_normal) return;
    std::vector<Atom> states = m_props->read_state(w.xid);
    bool taskbar = false, pager = false;
    for (Atom a : states) {
        taskbar = taskbar || a == m_atoms.net_wm_state_skip_taskbar;
        pager = pager || a == m_atoms.net_wm_state_skip_pager;
    }
    if (taskbar && pager) {
        w.state_requests = 0;
        return;
    }
    if (w.state_requests >= kMaxRequests) return;
    ++w.state_requests;
    m_props->send_state(w.xid, 1, m_atoms.net_wm_state_skip_taskbar, m_atoms.net_wm_state_skip_pager);
    if (!taskbar) states.push_back(m_atoms.net_wm_state_skip_taskbar);
    if (!pager) states.push_back(m_atoms.net_wm_state_skip_pager);
    m_props->write_state(w.xid, states);
}

// Activating the task-bar entry shows the windows a WM minimised on their own.
void X11Backend::show_iconic_windows() {
    if (m_core.app_minimized()) return;
    for (auto& w : m_windows)
        if (w->iconic && w->visible && w->mapped && w->is_managed()) XMapRaised(m_display, w->xid);  // iconic -> normal
}

void X11Backend::withdraw_all_for_minimize() {
    lose_grab();
    for (auto& w : m_windows)
        if (w->mapped) unmap_native(*w);
}

void X11Backend::remap_after_restore() {
    for (auto& w : m_windows)
        if (w->visible && !w->mapped) map_native(*w);
}

WindowId X11Backend::main_window() const { return m_windows.main_window(); }

bool X11Backend::any_managed_visible() const {
    for (const auto& w : m_windows)
        if (w->is_managed() && w->visible) return true;
    return false;
}

}  // namespace vesk::x11
