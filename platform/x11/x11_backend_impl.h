// The Xlib backend's state. The member functions are split by idea:
// x11_backend.cpp (start, shutdown, the event loop and translation),
// application_window.cpp (the task-bar entry, minimise and restore together),
// native_windows.cpp (the program's windows), input.cpp (keys, pointer, focus,
// grabs), clipboard_access.cpp (the bounded wait for another owner's text).
#pragma once

#include "platform/x11/xlib.h"


#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_core.h"
#include "platform/posix/wait_sources.h"
#include "platform/x11/atoms.h"
#include "platform/x11/clipboard.h"
#include "platform/x11/cursors.h"
#include "platform/x11/im_check.h"
#include "platform/x11/im_trial.h"
#include "platform/x11/keyboard.h"
#include "platform/x11/presenter.h"
#include "platform/x11/shm_image.h"
#include "platform/x11/signal_pipe.h"
#include "platform/x11/window_properties.h"

namespace vesk::x11 {

// How often the same unasked geometry is undone before the WM is left its way.
inline constexpr int kUndoTries = 2;
// How many undos in a row, of whatever geometries, before the WM is left its way.
inline constexpr int kUndosInRow = 16;

inline constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                                      ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                      LeaveWindowMask | FocusChangeMask | PropertyChangeMask;

struct NativeWindow {
    WindowId id = 0;
    ::Window xid = kNone;
    WindowKind kind = WindowKind::Sizeable;
    WindowId owner = 0;
    Rect rect;               // the surface in screen coordinates, as last asked for or reported
    bool fixed_size = false;
    bool visible = false;    // shown by the toolkit; unmapped while the program is minimised
    bool mapped = false;     // we asked the server to map it and have not withdrawn it since
    bool viewable = false;   // MapNotify seen, no UnmapNotify since
    bool parent_is_root = true;  // not (yet) reparented into a WM frame
    bool maximized = false;
    bool focus_on_map = false;
    bool remap_when_unmapped = false;  // withdrawn to take a new state: mapped again once the unmap is seen
    bool iconic = false;     // WM_STATE Iconic: minimised by the WM, a pager or a tool
    bool seen_normal = false;  // WM_STATE Normal seen since the window was last mapped
    int state_requests = 0;    // requests in a row for the skip states that a WM took away
    Rect undone;             // the last geometry not asked for that was undone
    int undo_tries = 0;      // reports of that same geometry in a row
    int undos_in_row = 0;    // undos since the last report of a wanted geometry
    bool displaced = false;  // an undo was asked for and no wanted geometry reported since
    CursorShape cursor = CursorShape::Arrow;
    Rect damage;             // Expose rectangles collected until the count reaches 0
    unsigned long whole_frame_serial = 0;  // the first request of the last frame presented over the whole window
    bool configure_pending = false;
    bool configure_in_root = false;  // the pending position is already in screen coordinates
    Rect configured;
    // The pixels last presented, kept while the size stays: an exposure during a
    // wait inside the backend (a paste) is repaired from them.
    PixelView shown;
    // The segment the window's buffer lives in once the toolkit has moved it there
    // (shared_pixels); frames are then drawn from it in place.
    std::unique_ptr<ShmImage> segment;

    bool is_managed() const { return kind != WindowKind::Popup; }
};

class X11Backend final : public Backend {
public:
    explicit X11Backend(Display* display);
    ~X11Backend() override;
    X11Backend(const X11Backend&) = delete;
    X11Backend& operator=(const X11Backend&) = delete;

    bool start(std::string& error);
    void on_display_lost() { m_lost = true; }

    void set_application_title(std::string_view title) override;
    void set_application_icon(std::span<const IconImage> images) override;
    void show_application(bool minimized) override;
    void minimize_application() override;
    void restore_application() override;

    WindowId create_window(const WindowSpec& request) override;
    void destroy_window(WindowId id) override;
    void show_window(WindowId id, bool activate) override;
    void hide_window(WindowId id) override;
    void minimize_window(WindowId id) override;
    void set_maximized(WindowId id, bool maximized) override;
    void set_window_title(WindowId id, std::string_view title) override;
    void set_window_icon(WindowId id, std::span<const IconImage> images) override;
    void set_window_rect(WindowId id, Rect rect, bool fixed_size) override;
    void activate_window(WindowId id) override;
    void bell() override;
    FrameExtents frame_extents(WindowKind kind) const override;
    void present(WindowId id, const PixelView& pixels, Rect dirty) override;
    std::span<std::uint32_t> shared_pixels(WindowId id, Size size) override;
    void begin_paint(WindowId id) override;

    bool poll_event(Event& out) override;
    void wait_for_event() override;
    void add_wait_source(WaitSource* s) override { m_sources.add(s); }
    void remove_wait_source(WaitSource* s) override { m_sources.remove(s); }
    void set_key_observer(KeyObserver* o) override { m_key_observer = o; }
    void wake() override { m_pipe.wake(); }

    void set_clipboard_text(std::string utf8) override;
    std::optional<std::string> clipboard_text() override;

    void set_cursor(WindowId id, CursorShape shape) override;
    bool grab_pointer(WindowId id, CursorShape shape, std::uint32_t time) override;
    void release_grab() override;

    Size screen_size() const override;
    std::vector<Rect> monitors() const override;
    int logical_dpi() const override { return m_dpi; }
    StartupShow startup_show() const override { return m_startup_show; }
    std::string messages_locale() const override { return m_messages_locale; }

private:
    // x11_backend.cpp
    bool alive() const { return !m_lost; }
    void read_pending();
    // The next event from the connection, a key event readied for the input method's
    // filter and the lookups (Keyboard::prepare); both event loops read through it.
    void next_event(XEvent& ev);
    void dispatch(XEvent& ev);
    void on_client_message(const XClientMessageEvent& ev);
    void on_property(const XPropertyEvent& ev);
    void on_configure(const XConfigureEvent& ev);
    void flush_configures();
    void push(Event e) { m_core.push(std::move(e)); }
    void finish_start();
    void open_input_method();
    Event make(EventType type, WindowId window) const;
    void note_time(Time t) {
        if (t != CurrentTime) m_last_time = t;
    }

    // application_window.cpp
    void create_application_window();
    void map_application(bool iconic);
    void on_application_state(long state);
    void on_application_configure(const XConfigureEvent& ev);
    void on_application_wm_state_atoms();
    void drop_large_states(::Window xid);
    void on_window_state(NativeWindow& w, long state);
    void keep_skip_states(NativeWindow& w);
    void show_iconic_windows();
    void withdraw_all_for_minimize();
    void remap_after_restore();
    WindowId main_window() const;
    bool any_managed_visible() const;

    // native_windows.cpp
    NativeWindow* find(WindowId id) { return m_windows.find(id); }
    const NativeWindow* find(WindowId id) const { return m_windows.find(id); }
    NativeWindow* find_x(::Window xid);
    void map_native(NativeWindow& w);
    void unmap_native(NativeWindow& w);
    void write_state(NativeWindow& w);
    Point outer_position(const NativeWindow& w, Rect surface) const;
    bool hold_geometry(NativeWindow& w, Rect& reported);
    Point placed_in_work_area(Rect r) const;
    void hold_after_foreign_grab();
    void read_frame_extents(::Window xid);
    void probe_frame_extents();

    // input.cpp
    void on_key(XKeyEvent& ev, bool press);
    void on_button(const XButtonEvent& ev, bool press);
    void on_motion(const XMotionEvent& ev);
    void on_crossing(const XCrossingEvent& ev);
    void report_foreign_grab();
    void on_focus(const XFocusChangeEvent& ev, bool in);
    void report_focus(WindowId id);
    void set_active(WindowId id);
    void take_focus_for(const NativeWindow& w, Time time);
    void on_take_focus(::Window xid, Time time);
    WindowId key_target() const;
    void lose_grab();
    void ungrab_native();
    ::Window keyboard_grab_window();

    // clipboard_access.cpp
    void repair_exposure(const XExposeEvent& ev);

    Display* m_display;
    int m_screen = 0;
    ::Window m_root = kNone;
    bool m_lost = false;
    bool m_lost_reported = false;
    bool m_start_finished = false;  // cursors set up (at the first idle)
    bool m_im_opened = false;       // the input method tried (at the first idle after a frame, or a key press before it)
    bool m_presented = false;       // a frame has been put on the screen
    bool m_wm_running = false;
    // The manager takes per-window options from the root (ask_skip_switcher).
    bool m_wm_takes_window_options = false;
    // The application window's empty shape waits until the manager has shown it
    // (Enlightenment never shows, nor focuses, a window with nothing to draw).
    bool m_app_shape_deferred = false;
    // The main window is transient for the application window. Not under a manager
    // that, minimising the application window, first gives the focus to its
    // transient and then brings the owner of that window back, undoing the minimise
    // (Enlightenment): there the skip states alone keep it off the task bar.
    bool m_main_transient = true;
    int m_dpi = 96;
    std::string m_messages_locale;
    StartupShow m_startup_show = StartupShow::Default;
    std::string m_exe_name;
    Time m_last_time = CurrentTime;

    Atoms m_atoms{};
    SignalPipe m_pipe;
    KeyObserver* m_key_observer = nullptr;  // a screen reader's, while its module is loaded
    bool key_consumed(XKeyEvent& ev, bool press);
    WaitSources m_sources;  // a module's descriptors, served from the same wait
    std::unique_ptr<WindowProperties> m_props;
    std::unique_ptr<Keyboard> m_keyboard;
    std::unique_ptr<Presenter> m_presenter;
    std::unique_ptr<CursorSet> m_cursors;
    std::unique_ptr<Clipboard> m_clipboard;
    std::unique_ptr<ImServerCheck> m_im_check;  // while the input method's server is asked
    std::unique_ptr<ImTrialOpen> m_im_trial;    // then while it is opened in a throwaway process

    // The application window: the task-bar entry, X focus holder and group leader.
    ::Window m_app = kNone;
    bool m_app_mapped = false;
    bool m_app_viewable = false;
    bool m_focus_app_on_map = false;
    Size m_app_undone;     // the last size not 1 x 1 that was undone
    int m_app_undo_tries = 0;
    long m_im_events = 0;  // what the input method needs selected on focus windows

    WindowTable<NativeWindow> m_windows;  // in creation order
    BackendCore m_core;  // the queue, the grab, the minimised state
    FrameExtents m_sizeable_extents = kClassicSizeableFrame;  // until the WM tells its own
    bool m_extents_known = false;
    ::Window m_extents_probe = kNone;  // unmapped window that asks the WM for its frame size

    ::Window m_x_focus = kNone;  // the one of our X windows that holds the X focus
    WindowId m_active = 0;      // the window the toolkit considers active
    WindowId m_focus_reported = 0;
    bool m_foreign_grab = false;  // another client (a WM moving a window) grabbed the pointer or keyboard from us
    ::Window m_key_grab_window = kNone;  // holds the keyboard grab (freed with the connection)

    struct Click {
        WindowId window = 0;
        unsigned button = 0;
        Time time = 0;
        Point pos;
        bool was_double = false;
    } m_last_click;

};

}  // namespace vesk::x11
