// A backend that lives in memory, for tests and the gallery. Windows are records
// (kind, title, rect, visibility, state, the last presented pixels); events come
// from a queue that the test fills; waiting never blocks, so a loop run on it
// stops as soon as nothing is queued. It behaves as a simple window manager does:
// activating a window reports FocusOut to the window that was active and FocusIn
// to the new one, showing a window reports an Expose of its surface, and moving or
// resizing one reports a Configure with its new rectangle.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_core.h"

namespace vesk {


class HeadlessBackend : public Backend {
public:
    // The pixels a window showed last: a copy of its surface, updated by present()
    // over the presented rectangle only.
    struct Snapshot {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
        std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    };

    struct Window {
        WindowId id = 0;
        WindowKind kind = WindowKind::Sizeable;
        std::string title;
        Rect rect;  // the surface in screen coordinates
        bool fixed_size = false;
        WindowId owner = 0;
        bool main = false;  // created as the program's main window
        bool visible = false;
        bool minimized = false;
        bool maximized = false;
        bool destroyed = false;
        std::vector<IconImage> icon;
        CursorShape cursor = CursorShape::Arrow;
        Snapshot presented;
        int present_count = 0;
        Rect last_present{};  // the rectangle of the last present()
    };

    struct ApplicationWindow {
        std::string title;
        std::vector<IconImage> icon;
        bool visible = false;
        bool minimized = false;
    };

    // One call the program made, in order: "create_window", "show_window", ...
    struct Call {
        std::string name;
        WindowId window = 0;
        std::string detail;  // "activate" for show_window, "on"/"off" for set_maximized
    };

    HeadlessBackend();

    // Backend.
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
    void bell() override { log("bell", 0); }
    FrameExtents frame_extents(WindowKind kind) const override;
    void present(WindowId id, const PixelView& pixels, Rect dirty) override;

    bool poll_event(Event& out) override;
    void wait_for_event() override { ++m_wait_count; }
    void wake() override { ++m_wake_count; }
    bool waits_for_events() const override { return false; }

    void set_clipboard_text(std::string utf8) override { m_clipboard = std::move(utf8); }
    std::optional<std::string> clipboard_text() override { return m_clipboard; }

    void set_cursor(WindowId id, CursorShape shape) override;
    bool grab_pointer(WindowId id, CursorShape shape, std::uint32_t time) override;
    void release_grab() override;

    Size screen_size() const override { return m_screen; }
    std::vector<Rect> monitors() const override;
    int logical_dpi() const override { return m_dpi; }
    std::string messages_locale() const override { return m_messages_locale; }
    StartupShow startup_show() const override { return m_startup_show; }
    std::optional<DesktopColors> desktop_colors() const override { return m_desktop_colors; }

    // The screen, as a test sets it up. Without monitors of its own the screen is one
    // monitor at (0, 0).
    void set_screen_size(Size s) { m_screen = s; }
    void set_monitors(std::vector<Rect> monitors) { m_monitors = std::move(monitors); }
    void set_logical_dpi(int dpi) { m_dpi = dpi; }
    void set_messages_locale(std::string locale) { m_messages_locale = std::move(locale); }
    void set_startup_show(StartupShow s) { m_startup_show = s; }
    // A desktop colour scheme, as a window system with one has (none by default: the
    // classic scheme); a test then pushes the ColorsChanged events itself.
    void set_desktop_colors(std::optional<DesktopColors> c) { m_desktop_colors = c; }
    void set_sizeable_frame(FrameExtents f) { m_sizeable_frame = f; }
    void set_grab_refused(bool refused) { m_grab_refused = refused; }

    // The event queue. Positions are in the window's surface; screen_pos and the
    // time are filled in.
    void push(Event e);
    void press(WindowId id, Point p, MouseButton b = MouseButton::Left, int clicks = 1);
    void release(WindowId id, Point p, MouseButton b = MouseButton::Left);
    void move(WindowId id, Point p);
    void click(WindowId id, Point p, MouseButton b = MouseButton::Left);
    void double_click(WindowId id, Point p);
    void wheel(WindowId id, Point p, int clicks);
    // Keys as the keyboard sends them: to the key window (the backend's key rule),
    // whatever is open. The forms taking a window stand for a window system that
    // gives that window the keys; a popup never gets them (std::invalid_argument).
    void key_down(Key k, Modifiers m = {}) { key_down(key_window(), k, m); }
    void key_up(Key k, Modifiers m = {}) { key_up(key_window(), k, m); }
    void key(Key k, Modifiers m = {}) { key(key_window(), k, m); }
    void type_text(const std::string& utf8) { type_text(key_window(), utf8); }
    void key_down(WindowId id, Key k, Modifiers m = {});
    void key_up(WindowId id, Key k, Modifiers m = {});
    void key(WindowId id, Key k, Modifiers m = {});  // down, then up
    // Each character as the keyboard sends it: KeyDown (the key of a letter, digit or
    // the space bar, else Key::None), TextInput with its UTF-8, KeyUp.
    void type_text(WindowId id, const std::string& utf8);
    // The window that receives the keys now: the active window, else the main window
    // while it is shown, else none (0).
    WindowId key_window() const;
    // The window created as the main one, else the first window not destroyed.
    WindowId main_window() const;
    void close_request(WindowId id);
    // What a user does with the window system rather than with the program.
    void user_configure(WindowId id, Rect rect);  // drags the frame to rect (the surface)
    void user_minimize_application();             // the task-bar entry minimises the program
    void user_restore_application();
    void break_grab();  // another client takes the pointer: CaptureLost to the grab window
    std::size_t queued() const { return m_core.queued(); }
    void clear_queue() { m_core.clear_queue(); }

    // What tests read.
    const Window& window(WindowId id) const;  // throws std::out_of_range for an unknown id
    bool has_window(WindowId id) const { return m_windows.find(id) != nullptr; }
    std::vector<WindowId> windows() const;          // every id ever created, in creation order
    std::vector<WindowId> visible_windows() const;  // shown, not minimised, not destroyed
    WindowId active_window() const { return m_active; }
    const ApplicationWindow& application() const { return m_app; }
    std::uint32_t pixel(WindowId id, int x, int y) const { return window(id).presented.at(x, y); }
    const Snapshot& snapshot(WindowId id) const { return window(id).presented; }
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<WindowId> calls_of(std::string_view name) const;  // the windows of calls with this name
    void clear_calls() { m_calls.clear(); }
    WindowId grab_window() const { return m_core.grab(); }
    CursorShape grab_cursor() const { return m_grab_cursor; }
    int wait_count() const { return m_wait_count; }
    int wake_count() const { return m_wake_count; }

private:
    Window& live(WindowId id);
    void log(std::string name, WindowId id, std::string detail = {}) {
        m_calls.push_back({std::move(name), id, std::move(detail)});
    }
    void set_active(WindowId id);
    void check_key_window(WindowId id) const;
    void set_app_minimized(bool minimized);
    void queue_configure(const Window& w);

    WindowTable<Window> m_windows;
    BackendCore m_core;  // the queue, the grab, the minimised state
    std::map<WindowId, Rect> m_restore_rects;  // the rect before maximising
    WindowId m_active = 0;
    ApplicationWindow m_app;
    std::vector<Call> m_calls;
    std::uint32_t m_time = 1;
    std::optional<std::string> m_clipboard;
    CursorShape m_grab_cursor = CursorShape::Arrow;
    bool m_grab_refused = false;
    Size m_screen{1024, 768};
    std::vector<Rect> m_monitors;
    int m_dpi = 96;
    std::string m_messages_locale;
    StartupShow m_startup_show = StartupShow::Default;
    std::optional<DesktopColors> m_desktop_colors;
    FrameExtents m_sizeable_frame = kClassicSizeableFrame;
    int m_wait_count = 0;
    int m_wake_count = 0;
};

}  // namespace vesk
