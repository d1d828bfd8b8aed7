// Start, shutdown and the event loop of the Xlib backend: X events become our
// Event values in a queue; the wait sleeps in poll() on the X connection and the
// self-pipe, so an idle program wakes for nothing.
#include "platform/x11/x11_backend.h"

#include <poll.h>

#include <cerrno>
#include <cstdlib>

#include "platform/locale.h"
#include "platform/native_backend.h"
#include "platform/x11/extensions.h"
#include "platform/x11/startup.h"
#include "platform/x11/x11_backend_impl.h"
#include "platform/x11/compose_cache.h"

namespace vesk {

std::unique_ptr<Backend> open_native_backend(std::string& error) { return open_x11_backend(error); }

std::unique_ptr<Backend> open_x11_backend(std::string& error) {
    x11::hold_standard_descriptors();
    x11::set_startup_signals();
    x11::name_compose_cache();  // before any thread exists
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        error = "no X display: DISPLAY is not set";
        return nullptr;
    }
    // The character-type locale is loaded later, by what first needs it (ctype_locale.h).
    std::string refusal;
    Display* display = x11::open_display_quietly(refusal);
    if (!display) {
        error = "cannot open the X display \"" + std::string(name) + "\"";
        if (!refusal.empty()) error += ": " + refusal;
        return nullptr;
    }
    auto backend = std::make_unique<x11::X11Backend>(display);
    if (!backend->start(error)) return nullptr;
    return backend;
}

}  // namespace vesk

namespace vesk::x11 {

namespace {

// Errors on foreign or vanished windows (a clipboard requestor that is gone, a
// focus request that came too early) are expected; Xlib's default would exit.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// A lost connection (the server ended at log-off) must not exit the process:
// both handlers return, Xlib returns to the caller, and the loop reports Terminate.
int on_io_error(Display*) { return 0; }
void on_io_error_exit(Display*, void* backend) { static_cast<X11Backend*>(backend)->on_display_lost(); }

constexpr int kMaxEventsPerRead = 4096;

}  // namespace

X11Backend::X11Backend(Display* display) : m_display(display) {}

bool X11Backend::start(std::string& error) {
    XSetErrorHandler(ignore_x_error);
    XSetIOErrorHandler(on_io_error);
    XSetIOErrorExitHandler(m_display, on_io_error_exit, this);

    m_screen = DefaultScreen(m_display);
    m_root = RootWindow(m_display, m_screen);
    prefetch_extensions(m_display);  // answered behind the atoms' round trip
    intern_atoms(m_display, m_screen, m_atoms);
    m_dpi = read_logical_dpi(m_display);
    m_messages_locale = read_messages_locale();
    m_exe_name = executable_name();
    m_startup_show = take_startup_show();

    if (!m_pipe.open()) {
        error = "cannot create the wake-up pipe";
        if (errno == EMFILE || errno == ENFILE) error += ": " + descriptor_shortage();
        return false;
    }
    m_props = std::make_unique<WindowProperties>(m_display, m_root, m_atoms);
    m_presenter = std::make_unique<Presenter>(m_display, m_screen);
    m_cursors = std::make_unique<CursorSet>(m_display);
    m_keyboard = std::make_unique<Keyboard>(m_display);
    create_application_window();
    m_clipboard = std::make_unique<Clipboard>(m_display, m_atoms, m_app);
    // The XCB requests of the start go out after the X library's, in one write with
    // them (XCB holds the connection then, and XFlush would take it back with a
    // read of its own), and the WM's answer is the only wait after it: each change
    // between the X library's requests and XCB's flushes and reads the socket.
    // Nothing before this point depends on the WM's answer.
    clear_bounding_shape(m_display, m_app);
    const WindowManagerQuestion wm_question = ask_window_manager(m_display, m_root, m_atoms);
    xcb_flush(XGetXCBConnection(m_display));
    std::string wm_name;
    m_wm_running = window_manager_answer(m_display, wm_question, m_atoms, &wm_name);
    m_wm_takes_window_options = m_wm_running && wm_name.starts_with("IceWM");
    if (m_wm_running && wm_name.starts_with("Enlightenment")) {
        remove_bounding_shape(m_display, m_app);
        m_app_shape_deferred = true;
        m_main_transient = false;
    }
    // Without a WM nothing could restore an iconic start: show normally.
    if (m_startup_show == StartupShow::MinimizedNoActivate && !m_wm_running) m_startup_show = StartupShow::Default;
    if (!alive()) {
        error = "the X display closed the connection";
        return false;
    }
    return true;
}

X11Backend::~X11Backend() {
    // After a lost connection Xlib has marked the display broken and drops every
    // request instead of sending it, so the objects below free their client-side
    // memory (the GC, cursor and input-context records) without protocol, and the
    // display's own structure goes with XCloseDisplay. Only what would be pointless
    // traffic (the grab, the windows) is skipped.
    if (alive()) {
        if (m_core.grab()) release_grab();
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) XDestroyWindow(m_display, (*it)->xid);
    }
    m_windows.clear();
    m_keyboard.reset();
    m_clipboard.reset();
    m_cursors.reset();
    m_presenter.reset();
    if (m_app && alive()) XDestroyWindow(m_display, m_app);
    // A connection error inside the close must not reach this object, which is going.
    XSetIOErrorExitHandler(m_display, [](Display*, void*) {}, nullptr);
    XCloseDisplay(m_display);
}

Event X11Backend::make(EventType type, WindowId window) const {
    Event e;
    e.type = type;
    e.window = window;
    e.time = static_cast<std::uint32_t>(m_last_time);
    return e;
}

bool X11Backend::poll_event(Event& out) {
    if (!m_core.has_events()) {
        if (m_pipe.take_termination()) push(make(EventType::Terminate, main_window()));
        read_pending();
        if (m_lost && !m_lost_reported) {
            m_lost_reported = true;
            push(make(EventType::Terminate, main_window()));
        }
    }
    return m_core.pop(out);
}

void X11Backend::read_pending() {
    for (int n = 0; n < kMaxEventsPerRead && alive() && XPending(m_display) > 0; ++n) {
        XEvent ev;
        next_event(ev);
        if (ev.type == KeyPress && !m_im_opened) open_input_method();
        if (XFilterEvent(&ev, kNone)) continue;
        dispatch(ev);
    }
    if (!alive()) return;
    flush_configures();
    // A FocusOut is reported only when no FocusIn of ours followed it in the same batch,
    // so that focus moving between our own windows does not look like a deactivation.
    if (m_x_focus == kNone && m_focus_reported) report_focus(0);
}

void X11Backend::next_event(XEvent& ev) {
    XNextEvent(m_display, &ev);
    if (ev.type == KeyPress || ev.type == KeyRelease) m_keyboard->prepare(ev.xkey);
}

void X11Backend::wait_for_event() {
    if (m_core.has_events() || !alive()) return;
    if (!m_start_finished) finish_start();
    if (XPending(m_display) > 0 || !alive()) return;  // XPending also flushes the output
    // With the first frame on the screen and nothing to do, the input method is
    // opened now rather than by the first key press, which would otherwise pay for it.
    // Once it is open the loop comes round once more before it sleeps: what arrived
    // meanwhile is read, and the loop's own quiet-moment work (a window's buffer moved
    // into shared memory) is done after the open, whose allocations come first.
    if (!m_im_opened && m_presented) {
        open_input_method();
        if (m_im_opened || m_core.has_events() || XPending(m_display) > 0 || !alive()) return;
    }
    // The third is the input method's trial opening while it runs (-1, ignored, otherwise).
    pollfd fds[3] = {{ConnectionNumber(m_display), POLLIN, 0},
                     {m_pipe.read_fd(), POLLIN, 0},
                     {m_im_trial ? m_im_trial->fd() : -1, POLLIN, 0}};
    // Only a clipboard transfer to another program wakes the wait on time, to end it when
    // it stalls, and the input method's server or its trial opening when an answer is due.
    int timeout = m_clipboard->serving_timeout_ms();
    if (m_im_check && !m_im_opened) {
        const int due = m_im_trial ? m_im_trial->remaining_ms() : m_im_check->remaining_ms();
        if (timeout < 0 || due < timeout) timeout = due;
    }
    if (m_sources.poll(fds, 3, timeout) > 0 && (fds[1].revents & POLLIN)) m_pipe.drain();
    m_clipboard->expire_transfers();
}

void X11Backend::dispatch(XEvent& ev) {
    switch (ev.type) {
    case KeyPress:
    case KeyRelease: note_time(ev.xkey.time); break;
    case ButtonPress:
    case ButtonRelease: note_time(ev.xbutton.time); break;
    case MotionNotify: note_time(ev.xmotion.time); break;
    case EnterNotify:
    case LeaveNotify: note_time(ev.xcrossing.time); break;
    case PropertyNotify: note_time(ev.xproperty.time); break;
    default: break;
    }
    if (m_im_check && m_im_check->handle(ev)) {
        open_input_method();
        return;
    }
    if (m_clipboard && m_clipboard->handle(ev)) return;

    switch (ev.type) {
    case KeyPress: on_key(ev.xkey, true); break;
    case KeyRelease: on_key(ev.xkey, false); break;
    case ButtonPress: on_button(ev.xbutton, true); break;
    case ButtonRelease: on_button(ev.xbutton, false); break;
    case MotionNotify: on_motion(ev.xmotion); break;
    case EnterNotify:
    case LeaveNotify: on_crossing(ev.xcrossing); break;
    case kFocusIn: on_focus(ev.xfocus, true); break;
    case kFocusOut: on_focus(ev.xfocus, false); break;
    case kExpose:
        if (NativeWindow* w = find_x(ev.xexpose.window)) {
            // What the server exposed before it reached our last frame of the whole
            // window (the exposure of the map, which the first frame follows) is
            // painted over by that frame already.
            if (ev.xexpose.serial >= w->whole_frame_serial)
                w->damage = w->damage.united({ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height});
            if (ev.xexpose.count == 0 && !w->damage.is_empty()) {
                Event e = make(EventType::Expose, w->id);
                e.rect = w->damage;
                w->damage = {};
                push(std::move(e));
            }
        }
        break;
    case ConfigureNotify: on_configure(ev.xconfigure); break;
    case ReparentNotify:
        if (NativeWindow* w = find_x(ev.xreparent.window)) w->parent_is_root = ev.xreparent.parent == m_root;
        break;
    case MapNotify:
        if (ev.xmap.window == m_app) {
            m_app_viewable = true;
            if (m_focus_app_on_map && !m_wm_running) XSetInputFocus(m_display, m_app, RevertToPointerRoot, CurrentTime);
            m_focus_app_on_map = false;
        } else if (NativeWindow* w = find_x(ev.xmap.window)) {
            w->viewable = true;
            if (w->focus_on_map && !m_wm_running) take_focus_for(*w, CurrentTime);
            w->focus_on_map = false;
        }
        break;
    case UnmapNotify:
        if (ev.xunmap.window == m_app) m_app_viewable = false;
        else if (NativeWindow* w = find_x(ev.xunmap.window)) {
            w->viewable = false;
            if (w->remap_when_unmapped && !ev.xunmap.send_event) {
                w->remap_when_unmapped = false;
                if (w->visible && !m_core.app_minimized()) map_native(*w);
            }
        }
        break;
    case ClientMessage: on_client_message(ev.xclient); break;
    case PropertyNotify: on_property(ev.xproperty); break;
    case MappingNotify: m_keyboard->mapping_changed(ev.xmapping); break;
    default: break;
    }
}

void X11Backend::on_client_message(const XClientMessageEvent& ev) {
    if (ev.message_type != m_atoms.wm_protocols || ev.format != 32) return;
    const Atom protocol = static_cast<Atom>(ev.data.l[0]);
    if (protocol == m_atoms.wm_delete_window) {
        note_time(static_cast<Time>(ev.data.l[1]));
        // The task-bar entry's Close, and Alt+F4 while the application window holds the focus.
        WindowId target = 0;
        if (ev.window == m_app) target = main_window();
        else if (NativeWindow* w = find_x(ev.window)) target = w->id;
        if (target) push(make(EventType::CloseRequest, target));
    } else if (protocol == m_atoms.wm_take_focus) {
        note_time(static_cast<Time>(ev.data.l[1]));
        on_take_focus(ev.window, static_cast<Time>(ev.data.l[1]));
    } else if (protocol == m_atoms.net_wm_ping && ev.window != m_root) {
        XEvent reply{};
        reply.xclient = ev;
        reply.xclient.window = m_root;
        XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
    }
}

void X11Backend::on_property(const XPropertyEvent& ev) {
    if (ev.window == m_app && ev.atom == m_atoms.wm_state) {
        long state = -1;
        Atom type = kNone;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (ev.state == PropertyNewValue &&
            XGetWindowProperty(m_display, m_app, m_atoms.wm_state, 0, 2, False, m_atoms.wm_state, &type, &format,
                               &count, &after, &data) == Success &&
            type == m_atoms.wm_state && format == 32 && count >= 1)
            state = reinterpret_cast<long*>(data)[0];
        if (data) XFree(data);
        if (state == NormalState && m_app_shape_deferred) {
            m_app_shape_deferred = false;
            clear_bounding_shape(m_display, m_app);
            xcb_flush(XGetXCBConnection(m_display));
        }
        on_application_state(state);
    } else if (ev.atom == m_atoms.net_frame_extents && ev.state == PropertyNewValue) {
        read_frame_extents(ev.window);
    } else if (ev.atom == m_atoms.net_wm_state && ev.window == m_app && ev.state == PropertyNewValue) {
        on_application_wm_state_atoms();
    } else if (ev.atom == m_atoms.net_wm_state) {
        if (NativeWindow* w = find_x(ev.window)) keep_skip_states(*w);
    } else if (ev.atom == m_atoms.wm_state) {
        if (NativeWindow* w = find_x(ev.window))
            on_window_state(*w, ev.state == PropertyNewValue ? m_props->read_wm_state(w->xid) : -1);
    }
}

void X11Backend::on_configure(const XConfigureEvent& ev) {
    if (ev.window == m_app) {
        on_application_configure(ev);
        return;
    }
    NativeWindow* w = find_x(ev.window);
    if (!w) return;
    // Inside a WM's frame the real event is relative to the frame, and the WM's
    // synthetic one cannot be trusted either (icewm's first one is off by the frame's
    // border), so the position is asked for when the burst ends. A window on the
    // root reports screen coordinates itself.
    w->configured = {ev.x, ev.y, ev.width, ev.height};
    w->configure_in_root = w->parent_is_root;
    w->configure_pending = true;
}

void X11Backend::flush_configures() {
    for (auto& w : m_windows) {
        if (!w->configure_pending) continue;
        w->configure_pending = false;
        Rect r = w->configured;
        if (has_frame(w->kind) && m_wm_running && w->parent_is_root) {
            // Not framed yet: the window sits where its frame's corner will be.
            r.x = w->rect.x;
            r.y = w->rect.y;
        } else if (!w->configure_in_root) {
            int x = 0, y = 0;
            ::Window child = kNone;
            if (!XTranslateCoordinates(m_display, w->xid, m_root, 0, 0, &x, &y, &child)) continue;
            r.x = x;
            r.y = y;
        }
        if (w->kind == WindowKind::Frameless && hold_geometry(*w, r)) continue;
        if (r == w->rect) continue;
        if (r.size() != w->rect.size()) w->shown = {};
        w->rect = r;
        Event e = make(EventType::Configure, w->id);
        e.rect = r;
        push(std::move(e));
    }
}

Size X11Backend::screen_size() const {
    return {DisplayWidth(m_display, m_screen), DisplayHeight(m_display, m_screen)};
}

std::vector<Rect> X11Backend::monitors() const {
    Size s = screen_size();
    return {Rect{0, 0, s.width, s.height}};
}

}  // namespace vesk::x11
