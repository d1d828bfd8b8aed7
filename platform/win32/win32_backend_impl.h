// The Win32 backend's state. The member functions are split by idea:
// win32_backend.cpp (start, the loop, the window procedure, the session's end),
// native_windows.cpp (the application window and the program's windows),
// presenter.cpp (the back buffers and WM_PAINT), desktop_colors.cpp (the
// desktop's colour scheme), input.cpp (keys, pointer, focus, grabs), cursors.cpp
// (the pointer shapes), clipboard.cpp (CF_UNICODETEXT both ways), accessibility.cpp
// (WM_GETOBJECT: the screen readers' adapters).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_core.h"
#include "platform/win32/access_host.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32.h"

namespace vesk::win32 {

struct NativeWindow {
    WindowId id = 0;
    HWND hwnd = nullptr;
    WindowKind kind = WindowKind::Sizeable;
    Rect rect;                 // the client area in screen coordinates, as last asked for or reported
    bool fixed_size = false;
    bool maximized = false;
    bool visible = false;      // shown by the program; hidden while the program is minimised
    CursorShape cursor = CursorShape::Arrow;
    // The pixels last presented, top-down 0x00RRGGBB, the client area's size.
    std::vector<std::uint32_t> pixels;
    int buffer_width = 0;
    int buffer_height = 0;
    bool has_frame = false;    // a whole frame was presented since the buffer was made
    bool tracking_leave = false;
    HICON big_icon = nullptr;
    HICON small_icon = nullptr;
};

// The registered class of a window of this kind.
const wchar_t* window_class_for(WindowKind kind);

// An icon of the given size made from the nearest image (0xAARRGGBB, straight alpha).
HICON make_icon(std::span<const IconImage> images, int size);

class AccessAdapter;

class Win32Backend final : public Backend, public AccessHost {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    bool start(std::string& error);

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
    FrameExtents frame_extents(WindowKind kind) const override;
    void present(WindowId id, const PixelView& pixels, Rect dirty) override;

    bool poll_event(Event& out) override;
    void wait_for_event() override;
    void wake() override;

    void set_session_end_handler(std::function<void()> handler) override { m_session_end = std::move(handler); }

    void set_clipboard_text(std::string utf8) override;
    std::optional<std::string> clipboard_text() override;

    void set_cursor(WindowId id, CursorShape shape) override;
    bool grab_pointer(WindowId id, CursorShape shape, std::uint32_t time) override;
    void release_grab() override;

    void set_text_caret(WindowId id, Rect caret) override;

    Size screen_size() const override;
    std::vector<Rect> monitors() const override;
    int logical_dpi() const override { return m_dpi; }
    StartupShow startup_show() const override { return m_startup_show; }
    std::optional<DesktopColors> desktop_colors() const override;
    std::string messages_locale() const override { return m_messages_locale; }

    // accessibility.cpp: the screen readers' requests (WM_GETOBJECT).
    void set_access_request(std::function<void()> handler) override { m_access_request = std::move(handler); }
    AccessListener* open_access(AccessTree& tree) override;
    HWND hwnd_of(WindowId id) const;

    // The window procedure of every window of ours.
    LRESULT on_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    // win32_backend.cpp
    LRESULT on_application_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT on_window_message(NativeWindow& w, UINT msg, WPARAM wp, LPARAM lp);
    void push(Event e) { m_core.push(std::move(e)); }
    void on_end_session(bool ending);
    Event make(EventType type, WindowId window) const;

    // native_windows.cpp
    NativeWindow* find(WindowId id) { return m_windows.find(id); }
    const NativeWindow* find(WindowId id) const { return m_windows.find(id); }
    NativeWindow* find_hwnd(HWND hwnd);
    WindowId main_window() const;
    RECT outer_rect(WindowKind kind, Rect client) const;
    void on_window_pos_changed(NativeWindow& w);
    void on_min_max_info(NativeWindow& w, MINMAXINFO& info) const;
    void hide_all_for_minimize();
    void show_all_after_restore();
    void hand_back_activation();

    // accessibility.cpp
    bool on_get_object(NativeWindow& w, WPARAM wp, LPARAM lp, LRESULT& out);
    void run_access_actions();

    // presenter.cpp
    void on_paint(NativeWindow& w);

    // desktop_colors.cpp
    void on_colors_changed();

    // input.cpp
    void on_key(NativeWindow& w, UINT msg, WPARAM wp, LPARAM lp);
    void on_char(NativeWindow& w, WPARAM wp);
    void on_mouse(NativeWindow& w, UINT msg, WPARAM wp, LPARAM lp);
    void on_wheel(NativeWindow& w, WPARAM wp, LPARAM lp);
    bool on_set_cursor(NativeWindow& w, LPARAM lp);
    void on_capture_changed(HWND new_owner);
    void lose_grab();
    WindowId key_target(WindowId received) const;
    Modifiers modifiers() const;

    HINSTANCE m_instance = nullptr;
    DWORD m_thread = 0;
    HWND m_app = nullptr;           // the application window: the task-bar button
    bool m_app_shown = false;
    int m_dpi = 96;
    StartupShow m_startup_show = StartupShow::Default;
    std::string m_messages_locale;  // from the user's UI language
    HICON m_app_big_icon = nullptr;
    HICON m_app_small_icon = nullptr;

    WindowTable<NativeWindow> m_windows;  // in creation order
    BackendCore m_core;  // the queue, the grab, the minimised state
    WindowId m_active = 0;          // the last of our windows that was active
    CursorShape m_grab_cursor = CursorShape::Arrow;
    bool m_button_capture = false;  // captured for a press outside a grab
    CharJoiner m_chars;

    std::function<void()> m_session_end;  // the program's shutdown, run inside WM_ENDSESSION
    std::function<void()> m_access_request;  // the program's, run on the first WM_GETOBJECT
    std::unique_ptr<AccessAdapter> m_access;  // made then; COM starts with it
    WindowId m_caret_window = 0;    // the window that owns the (never shown) system caret
    Size m_caret_size;
};

}  // namespace vesk::win32
