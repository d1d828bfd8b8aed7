// The narrow interface between the toolkit and a window system. A backend turns
// native happenings into Event values and presents pixel rectangles; it knows
// no control. Implementations: platform/x11 (Xlib) and platform/headless.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/pixels.h"
#include "platform/system_colors.h"
#include "base/geometry.h"

namespace vesk {

// How a top-level native window looks to the window system.
enum class WindowKind : std::uint8_t {
    Frameless,  // no frame, no title bar; cannot be moved or resized by the user
    Sizeable,   // frame, title bar with the window menu and the minimise, maximise and close buttons
    Popup,      // a drop-down menu or list: unmanaged, never takes the focus
    Dialog,     // a message box: a fixed dialog frame, a title bar with the close button only and
                // no icon; cannot be resized, minimised or maximised (where the window system
                // draws frames of its own; elsewhere framed as Sizeable)
};

// The kinds with a frame and a title bar of the window system's.
constexpr bool has_frame(WindowKind kind) { return kind == WindowKind::Sizeable || kind == WindowKind::Dialog; }

// The show state a launcher asked for; read once at start-up.
enum class StartupShow : std::uint8_t { Default, Maximized, MinimizedNoActivate };

enum class CursorShape : std::uint8_t { Arrow, IBeam, SizeWE, Drag, NoDrop };

struct WindowSpec {
    WindowKind kind = WindowKind::Sizeable;
    std::string title;
    Rect rect;                // the surface's rectangle in screen coordinates (frame not included)
    bool fixed_size = false;  // the user cannot resize it (min = max = rect's size)
    WindowId owner = 0;       // popups: the window they belong to
    // The program's main window: the one the application window's close, minimise
    // and restore stand for, and the key window while none is active. Until one is
    // created so, the first window created is taken for it.
    bool main = false;
};

// A file descriptor for the backend's wait to watch besides its own (poll's values).
struct WaitFd {
    int fd = -1;
    short events = 0;
    short revents = 0;
};

// Something served from the program's own wait on the UI thread (a module's sockets):
// before each wait it names the descriptors to watch and the longest it may sleep
// (-1: as long as nothing happens); after the wait it hears what they reported.
class WaitSource {
public:
    virtual ~WaitSource() = default;
    virtual void prepare(std::vector<WaitFd>& fds, int& timeout_ms) = 0;
    virtual void dispatch(std::vector<WaitFd>& fds) = 0;  // as prepared, with revents filled in
};

// A key press or release as the window system reported it (an X keysym, the
// hardware key code, the modifier mask, its time in ms, the characters or the key's
// name), offered to an assistive technology before the program sees it.
struct NativeKey {
    bool press = true;
    std::uint32_t keysym = 0;
    std::uint32_t keycode = 0;
    std::uint32_t state = 0;
    std::uint32_t time = 0;
    std::string text;
};

class KeyObserver {
public:
    virtual ~KeyObserver() = default;
    // True: the key is the observer's (a screen reader's command) and the program
    // does not receive it.
    virtual bool observe_key(const NativeKey& key) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The application window: the program's single task-bar entry.
    virtual void set_application_title(std::string_view title) = 0;
    virtual void set_application_icon(std::span<const IconImage> images) = 0;
    virtual void show_application(bool minimized) = 0;
    virtual void minimize_application() = 0;
    virtual void restore_application() = 0;

    // Native windows. Rectangles are the surface (client area plus menu bar) in screen
    // coordinates; the window system adds its frame outside it.
    virtual WindowId create_window(const WindowSpec& request) = 0;
    virtual void destroy_window(WindowId id) = 0;
    virtual void show_window(WindowId id, bool activate) = 0;
    virtual void hide_window(WindowId id) = 0;
    virtual void minimize_window(WindowId id) = 0;
    virtual void set_maximized(WindowId id, bool maximized) = 0;
    virtual void set_window_title(WindowId id, std::string_view title) = 0;
    virtual void set_window_icon(WindowId id, std::span<const IconImage> images) = 0;
    virtual void set_window_rect(WindowId id, Rect rect, bool fixed_size) = 0;
    virtual void activate_window(WindowId id) = 0;
    // The warning sound (a window that refuses the activation while a modal box is open).
    virtual void bell() {}
    virtual FrameExtents frame_extents(WindowKind kind) const = 0;
    // Puts the `dirty` part of `pixels` (the whole surface, its corner at the window's)
    // on the screen. A backend may keep the view, not a copy, of the pixels it was last
    // given for a window and repaint exposures from it while the program cannot paint
    // (the X11 backend does, during a wait inside a paste), for as long as their size
    // is the window's. So the caller keeps that buffer alive, at that size, until it
    // presents again or destroys the window; whatever the buffer holds is what a repair
    // shows (WindowSurface keeps its buffer so).
    virtual void present(WindowId id, const PixelView& pixels, Rect dirty) = 0;
    // Memory the backend can present a window's pixels from without copying them (a
    // buffer the window system reads itself), for a surface of `size` pixels, row by
    // row with the width as stride; empty when it has none for this window now: the
    // caller keeps its own buffer and may ask again later. The memory stays the
    // window's until the window is destroyed or the caller asks with another size, and
    // what the caller presents from it is kept as a view by the rule above. Before
    // each painting into it the caller calls begin_paint, which waits until the window
    // system has read the last frame out of it.
    virtual std::span<std::uint32_t> shared_pixels(WindowId /*id*/, Size /*size*/) { return {}; }
    virtual void begin_paint(WindowId /*id*/) {}

    // Events. poll_event never blocks; wait_for_event sleeps in the window system's
    // wait until something may have arrived (no timers, no polling); wake ends a wait.
    virtual bool poll_event(Event& out) = 0;
    virtual void wait_for_event() = 0;
    virtual void wake() = 0;
    // False for a backend whose wait never blocks (headless): a loop that finds no
    // event there is idle for good and returns instead of waiting.
    virtual bool waits_for_events() const { return true; }
    // Extra sources for the wait; a backend whose wait never blocks ignores them.
    virtual void add_wait_source(WaitSource* /*source*/) {}
    virtual void remove_wait_source(WaitSource* /*source*/) {}
    // One observer of the keys, or none; set only while a screen reader's module is
    // loaded. A backend with no native key codes ignores it.
    virtual void set_key_observer(KeyObserver* /*observer*/) {}
    // The session's end, for a window system that ends the process as soon as the
    // program has answered it: the backend runs the handler there and then (it does
    // the program's whole shutdown) and ends the process with exit code 0. Without
    // a handler, and on the other backends, the session's end is a Terminate event.
    virtual void set_session_end_handler(std::function<void()> /*handler*/) {}

    // Clipboard (UTF-8 text). clipboard_text waits a bounded time for the owner's answer.
    virtual void set_clipboard_text(std::string utf8) = 0;
    virtual std::optional<std::string> clipboard_text() = 0;

    // Pointer: the shape over a window, and grabs for popups and drags. A grab
    // routes every pointer event to the grabbing window until released.
    //
    // Keys follow one rule, grab or no grab: every KeyDown, KeyUp and TextInput is
    // reported for the key window, which is the program's active window, or the main
    // window while no window of the program is active (none while neither is shown).
    // A popup is never the key window, even while it holds the grab, since it never
    // takes the focus: the window it belongs to receives the keys and hands them to
    // what it has open (the menu being tracked, the combo box whose list is down).
    virtual void set_cursor(WindowId id, CursorShape shape) = 0;
    virtual bool grab_pointer(WindowId id, CursorShape shape, std::uint32_t time) = 0;
    virtual void release_grab() = 0;

    // Where a text box of window `id` draws its caret, in the window's client
    // coordinates, so that the window system's own caret (invisible) follows it for
    // the tools that track it; an empty rectangle: no caret in that window now.
    virtual void set_text_caret(WindowId /*id*/, Rect /*caret*/) {}

    // The screen.
    virtual Size screen_size() const = 0;
    virtual std::vector<Rect> monitors() const = 0;  // the primary first
    virtual int logical_dpi() const = 0;            // read once when the backend starts
    virtual StartupShow startup_show() const = 0;
    // The locale of the desktop's language ("ru_RU.UTF-8"), read once when the
    // backend starts; empty when none is set.
    virtual std::string messages_locale() const { return {}; }
    // The desktop's colour scheme as the window system has it now; none where it
    // has no scheme of its own (X11, headless), and the toolkit keeps the classic
    // one. When the scheme changes, every window receives a ColorsChanged event.
    virtual std::optional<DesktopColors> desktop_colors() const { return std::nullopt; }
};

}  // namespace vesk
