/*
 * Acts out a window system in memory: program calls change window records and are mostly logged,
 * while calls that stand for the user queue the events a real desktop would send. Every event
 * built here goes through push(), which fills in time and screen position before m_core queues it
 * for poll_event(). The active window, the grab cursor and the m_time counter are shared by both
 * kinds of call, so a program call such as activate_window() can also queue events. Destroying a
 * window only marks its record, and later calls on that id still find it.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <stdexcept>

#include "base/utf8.h"

namespace vesk {

namespace {

// The time stays 0 here, which push() takes as a request for the next stamp.
Event event_of(EventType type, WindowId id) {
    Event e;
    e.type = type;
    e.window = id;
    return e;
}

Event pointer_event(EventType type, WindowId id, Point p, MouseButton b, int clicks) {
    Event e = event_of(type, id);
    e.pos = p;
    e.button = b;
    e.clicks = clicks;
    return e;
}

Event key_event(EventType type, WindowId id, Key k, Modifiers m) {
    Event e = event_of(type, id);
    e.key = k;
    e.mods = m;
    return e;
}

// The rectangle's origin depends on the type: an Expose carries surface coordinates starting at
// (0, 0), a Configure carries the window's place on the screen.
Event rect_event(EventType type, WindowId id, Rect r) {
    Event e = event_of(type, id);
    e.rect = r;
    return e;
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

// The application window.

void HeadlessBackend::set_application_title(std::string_view title) {
    m_app.title = std::string(title);
    log("set_application_title", 0);
}

void HeadlessBackend::set_application_icon(std::span<const IconImage> images) {
    m_app.icon.assign(images.begin(), images.end());
    log("set_application_icon", 0);
}

void HeadlessBackend::show_application(bool minimized) {
    m_app.visible = true;
    m_app.minimized = minimized;
    // The starting state goes straight into m_core instead of through set_app_minimized(), so
    // showing the program does not run the callback that gives up the grab.
    m_core.set_app_minimized(minimized);
    log("show_application", 0);
}

// The window system reports a change of the entry's state whoever asked for it,
// as it does for the task-bar entry's own clicks; minimised, the program has lost
// its grab.
void HeadlessBackend::set_app_minimized(bool minimized) {
    m_core.app_state(minimized, main_window(), m_time++, [&] {
        // The outer call has taken its stamp before this callback can run, so a lost grab gets a
        // later one: with m_time at 7, the state change takes 7 and the grab 8.
        if (minimized && m_core.lose_grab(m_time++)) m_grab_cursor = CursorShape::Arrow;
        m_app.minimized = minimized;
    });
}

void HeadlessBackend::minimize_application() {
    log("minimize_application", 0);
    set_app_minimized(true);
}

void HeadlessBackend::restore_application() {
    log("restore_application", 0);
    set_app_minimized(false);
}

// Not logged, unlike minimize_application(): calls() records what the program asked for, and this
// is the user's doing.
void HeadlessBackend::user_minimize_application() { set_app_minimized(true); }

void HeadlessBackend::user_restore_application() { set_app_minimized(false); }

// Native windows.

HeadlessBackend::Window& HeadlessBackend::live(WindowId id) {
    // Only an unknown id throws; a destroyed window is still returned, so callers that care test
    // its destroyed flag. Most callers look the window up before logging, so a bad id leaves no
    // entry in calls().
    Window* w = m_windows.find(id);
    if (!w) throw std::out_of_range("headless backend: no window " + std::to_string(id));
    return *w;
}

const HeadlessBackend::Window& HeadlessBackend::window(WindowId id) const {
    const Window* w = m_windows.find(id);
    if (!w) throw std::out_of_range("headless backend: no window " + std::to_string(id));
    return *w;
}

WindowId HeadlessBackend::create_window(const WindowSpec& request) {
    auto w = std::make_unique<Window>();
    // The id is copied out because w is empty once the table has taken ownership. The new window
    // is hidden and inactive, and creating it queues no event.
    const WindowId id = w->id = m_windows.new_id();
    w->kind = request.kind;
    w->title = request.title;
    w->rect = request.rect;
    w->fixed_size = request.fixed_size;
    w->owner = request.owner;
    w->main = request.main;
    m_windows.add(std::move(w), request.main);
    log("create_window", id);
    return id;
}

void HeadlessBackend::destroy_window(WindowId id) {
    Window& w = live(id);
    log("destroy_window", id);
    // A destroyed window hears nothing more, not even that it lost the focus.
    if (m_active == id) m_active = 0;
    if (m_core.grab() == id) m_grab_cursor = CursorShape::Arrow;
    w.visible = false;
    w.destroyed = true;
    m_core.forget(id);
}

// FocusOut is queued before FocusIn, and 0 on either side drops its half: going from 3 to 0 queues
// only a FocusOut for 3. Activating the active window again queues nothing.
void HeadlessBackend::set_active(WindowId id) {
    if (id == m_active) return;
    if (m_active != 0) push(event_of(EventType::FocusOut, m_active));
    m_active = id;
    if (id != 0) push(event_of(EventType::FocusIn, id));
}

void HeadlessBackend::show_window(WindowId id, bool activate) {
    Window& w = live(id);
    log("show_window", id, activate ? "activate" : "");
    if (w.destroyed) return;
    w.minimized = false;
    // Only a change from hidden to visible queues an Expose; showing a window that is already
    // visible, even a minimised one, just clears the minimised flag.
    if (!w.visible) {
        w.visible = true;
        push(rect_event(EventType::Expose, id, {0, 0, w.rect.width, w.rect.height}));
    }
    // A popup never becomes active, so opening one leaves the focus, and with it the key window,
    // where it was.
    if (activate && w.kind != WindowKind::Popup) set_active(id);
}

void HeadlessBackend::hide_window(WindowId id) {
    Window& w = live(id);
    log("hide_window", id);
    w.visible = false;
    if (m_active == id) set_active(0);
}

void HeadlessBackend::minimize_window(WindowId id) {
    Window& w = live(id);
    log("minimize_window", id);
    // The visible flag stays set; visible_windows() leaves the window out because it tests both
    // flags.
    w.minimized = true;
    if (m_active == id) set_active(0);
}

void HeadlessBackend::queue_configure(const Window& w) {
    push(rect_event(EventType::Configure, w.id, w.rect));
}

// A window of fixed size keeps its size when maximised, as a window manager does
// for a window whose minimum and maximum sizes are equal.
void HeadlessBackend::set_maximized(WindowId id, bool maximized) {
    Window& w = live(id);
    log("set_maximized", id, maximized ? "on" : "off");
    if (w.maximized == maximized) return;
    w.maximized = maximized;
    // The maximised flag has changed by now, but no rectangle is saved and no Configure is queued,
    // since the size stays the same.
    if (w.fixed_size) return;
    if (maximized) {
        // Saved before w.rect is overwritten below, as this is the only copy of the rectangle to
        // return to.
        m_restore_rects[id] = w.rect;
        Rect m = monitors().front();
        FrameExtents f = frame_extents(w.kind);
        // The rectangle describes the surface without its frame, so the frame's extents are taken
        // off the first monitor to make the whole window fit it.
        w.rect = m.shrunk(f.left, f.top, f.right, f.bottom);
    } else if (auto it = m_restore_rects.find(id); it != m_restore_rects.end()) {
        w.rect = it->second;
    }
    queue_configure(w);
}

void HeadlessBackend::set_window_title(WindowId id, std::string_view title) {
    live(id).title = std::string(title);
    log("set_window_title", id);
}

void HeadlessBackend::set_window_icon(WindowId id, std::span<const IconImage> images) {
    live(id).icon.assign(images.begin(), images.end());
    log("set_window_icon", id);
}

void HeadlessBackend::set_window_rect(WindowId id, Rect rect, bool fixed_size) {
    Window& w = live(id);
    log("set_window_rect", id);
    // Stored before the comparison below, so a call that changes only fixed_size still takes
    // effect, without a Configure.
    w.fixed_size = fixed_size;
    if (w.rect == rect) return;
    w.rect = rect;
    queue_configure(w);
}

void HeadlessBackend::activate_window(WindowId id) {
    Window& w = live(id);
    log("activate_window", id);
    if (w.visible && !w.destroyed && w.kind != WindowKind::Popup) set_active(id);
}

FrameExtents HeadlessBackend::frame_extents(WindowKind kind) const {
    return has_frame(kind) ? m_sizeable_frame : FrameExtents{};
}

void HeadlessBackend::present(WindowId id, const PixelView& pixels, Rect dirty) {
    Window& w = live(id);
    Snapshot& s = w.presented;
    // A new surface size discards the old picture: the copy starts as zeros, and pixels outside
    // the dirty rectangle stay 0 until a later present() covers them.
    if (s.width != pixels.width || s.height != pixels.height) {
        s.width = pixels.width;
        s.height = pixels.height;
        s.pixels.assign(static_cast<std::size_t>(s.width) * s.height, 0);
    }
    // Clipping keeps the row copies inside both buffers when the dirty rectangle reaches past the
    // surface; last_present below still keeps the rectangle as it was passed.
    Rect r = dirty.intersected({0, 0, s.width, s.height});
    for (int y = r.top(); y < r.bottom(); ++y) {
        // The source advances by stride and the copy by width, both counted in pixels. With stride
        // 128 and width 100, the pixel at x 10, y 5 is read from index 650 and written to index
        // 510.
        const std::uint32_t* from = pixels.pixels + static_cast<std::size_t>(y) * pixels.stride + r.left();
        std::copy(from, from + r.width, s.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s.width + r.left());
    }
    ++w.present_count;
    w.last_present = dirty;
}

// Events.

void HeadlessBackend::push(Event e) {
    // The counter starts at 1 because 0 means no time was given; a time set by the caller is kept.
    if (e.time == 0) e.time = m_time++;
    // A screen position of (0, 0) counts as not given. For a window at (100, 50), pos (5, 6)
    // becomes (105, 56), using the window's place when the event is queued, not when it is polled.
    if (const Window* w = m_windows.find(e.window); w && e.screen_pos == Point{})
        e.screen_pos = e.pos + w->rect.top_left();
    m_core.push(std::move(e));
}

bool HeadlessBackend::poll_event(Event& out) {
    return m_core.pop(out);
}

void HeadlessBackend::press(WindowId id, Point p, MouseButton b, int clicks) {
    push(pointer_event(EventType::MouseDown, id, p, b, clicks));
}

void HeadlessBackend::release(WindowId id, Point p, MouseButton b) {
    push(pointer_event(EventType::MouseUp, id, p, b, 1));
}

void HeadlessBackend::move(WindowId id, Point p) {
    push(pointer_event(EventType::MouseMove, id, p, MouseButton::None, 1));
}

void HeadlessBackend::click(WindowId id, Point p, MouseButton b) {
    press(id, p, b);
    release(id, p, b);
}

// Four events: a press with clicks 1, a release, a press with clicks 2 and a release, so a handler
// sees the single click first.
void HeadlessBackend::double_click(WindowId id, Point p) {
    click(id, p);
    press(id, p, MouseButton::Left, 2);
    release(id, p);
}

void HeadlessBackend::wheel(WindowId id, Point p, int clicks) {
    push(pointer_event(EventType::MouseWheel, id, p, MouseButton::None, clicks));
}

WindowId HeadlessBackend::main_window() const { return m_windows.main_window(); }

WindowId HeadlessBackend::key_window() const {
    auto shown = [this](WindowId id) {
        const Window* w = m_windows.find(id);
        return w && w->visible && !w->destroyed && w->kind != WindowKind::Popup;
    };
    // The active window is tested again because a test may have left it unset; with no window to
    // fall back on, the result is 0 and a key event is queued for no window.
    if (shown(m_active)) return m_active;
    if (const WindowId main = main_window(); shown(main)) return main;
    return 0;
}

void HeadlessBackend::check_key_window(WindowId id) const {
    // An id that is not in the table, 0 included, passes: only a known popup is refused.
    if (const Window* w = m_windows.find(id); w && w->kind == WindowKind::Popup)
        throw std::invalid_argument("headless backend: keys never reach popup " + std::to_string(id));
}

void HeadlessBackend::key_down(WindowId id, Key k, Modifiers m) {
    check_key_window(id);
    push(key_event(EventType::KeyDown, id, k, m));
}

void HeadlessBackend::key_up(WindowId id, Key k, Modifiers m) {
    check_key_window(id);
    push(key_event(EventType::KeyUp, id, k, m));
}

void HeadlessBackend::key(WindowId id, Key k, Modifiers m) {
    key_down(id, k, m);
    key_up(id, k, m);
}

void HeadlessBackend::type_text(WindowId id, const std::string& utf8) {
    // Checked before the loop, so a popup is refused even for empty text and no part of the text
    // is queued first.
    check_key_window(id);
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The length is cut to the bytes left, so a sequence broken off at the end of the text is
        // sent as it is instead of being read past the end.
        const std::size_t n = std::min(utf8_lead_length(utf8[i]), utf8.size() - i);
        std::string ch = utf8.substr(i, n);
        i += n;
        char c = ch[0];
        bool keyed = n == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ');
        // Every character comes with a key press, as a keyboard sends one; a character
        // without a key code of its own (punctuation, Cyrillic) presses Key::None.
        Key k = !keyed ? Key::None : c == ' ' ? Key::Space : key_for(c);
        // Shift is reported for A to Z alone: "A" presses the key of A with shift, "a" the same
        // without it, and "!" presses Key::None without shift.
        Modifiers m{.shift = c >= 'A' && c <= 'Z'};
        key_down(id, k, m);
        Event text = event_of(EventType::TextInput, id);
        text.text = ch;
        push(std::move(text));
        key_up(id, k, m);
    }
}

void HeadlessBackend::close_request(WindowId id) {
    push(event_of(EventType::CloseRequest, id));
}

void HeadlessBackend::user_configure(WindowId id, Rect rect) {
    Window& w = live(id);
    // Unlike set_window_rect(), a Configure follows even when the rectangle is unchanged.
    w.rect = rect;
    queue_configure(w);
}

void HeadlessBackend::break_grab() {
    if (m_core.lose_grab(m_time++)) m_grab_cursor = CursorShape::Arrow;
}

// Pointer.

void HeadlessBackend::set_cursor(WindowId id, CursorShape shape) {
    live(id).cursor = shape;
}

bool HeadlessBackend::grab_pointer(WindowId id, CursorShape shape, std::uint32_t /*time*/) {
    log("grab_pointer", id);
    // A refused grab is still logged, and an earlier grab and its cursor stay as they were.
    if (m_grab_refused) return false;
    m_core.set_grab(id);
    m_grab_cursor = shape;
    return true;
}

void HeadlessBackend::release_grab() {
    // Logged before the grab is cleared, so the entry names the window that held it, or 0 when
    // none did.
    log("release_grab", m_core.grab());
    m_core.set_grab(0);
    m_grab_cursor = CursorShape::Arrow;
}

// The screen.

std::vector<Rect> HeadlessBackend::monitors() const {
    // The list is never empty, which set_maximized() relies on when it takes the first monitor.
    if (!m_monitors.empty()) return m_monitors;
    return {{0, 0, m_screen.width, m_screen.height}};
}

// What tests read.

std::vector<WindowId> HeadlessBackend::windows() const {
    std::vector<WindowId> ids;
    for (const auto& w : m_windows) ids.push_back(w->id);
    return ids;
}

std::vector<WindowId> HeadlessBackend::visible_windows() const {
    std::vector<WindowId> ids;
    for (const auto& w : m_windows)
        if (w->visible && !w->minimized && !w->destroyed) ids.push_back(w->id);
    return ids;
}

// In call order and with repeats: a window shown twice appears twice under "show_window", and
// calls about the program as a whole appear as 0.
std::vector<WindowId> HeadlessBackend::calls_of(std::string_view name) const {
    std::vector<WindowId> ids;
    for (const Call& c : m_calls)
        if (c.name == name) ids.push_back(c.window);
    return ids;
}

}  // namespace vesk
