// What a backend reports, as plain values. Positions are relative to the
// native window's top-left pixel (its whole surface, menu bar included);
// screen_pos is the same point in screen coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "platform/keys.h"

namespace vesk {

using WindowId = std::uint32_t;  // 0 is "no window"

enum class MouseButton : std::uint8_t { None, Left, Middle, Right };

// Why a control receives the focus; an edit box selects all its text only
// when the focus does not come from a click into it.
enum class FocusReason : std::uint8_t { Other, Keyboard, Mouse, Activation };

enum class EventType : std::uint8_t {
    KeyDown,       // key, mods, is_repeat
    KeyUp,         // key, mods
    TextInput,     // text: UTF-8 of the typed characters, after their KeyDown
    MouseDown,     // button, pos, clicks (2 for a double click)
    MouseUp,       // button, pos
    MouseMove,     // pos
    MouseLeave,    // the pointer left the window
    MouseWheel,    // clicks: +1 away from the user, -1 towards
    Expose,        // rect needs repainting
    Configure,     // rect: the window's new client rectangle in screen coordinates
    CloseRequest,  // the window system asks the window to close (Alt+F4, Close)
    FocusIn,       // the native window became active
    FocusOut,      // the native window stopped being active
    AppMinimized,  // the task-bar entry minimised the program
    AppRestored,   // the task-bar entry restored the program
    Terminate,     // log-off, shut-down, SIGTERM/SIGHUP, lost display
    CaptureLost,   // a pointer grab ended without our asking
    InputGrabbed,  // another client grabbed the pointer or keyboard (a window manager's Alt+drag)
    ColorsChanged, // the desktop's colour scheme changed: the window is drawn again in the new one
};

struct Event {
    EventType type = EventType::Expose;
    WindowId window = 0;
    Point pos{};
    Point screen_pos{};
    Key key = Key::None;
    Modifiers mods{};
    MouseButton button = MouseButton::None;
    int clicks = 1;
    bool is_repeat = false;
    FocusReason focus_reason = FocusReason::Other;
    Rect rect{};
    std::uint32_t time = 0;
    std::string text;

    bool is_mouse() const {
        return type == EventType::MouseDown || type == EventType::MouseUp ||
               type == EventType::MouseMove || type == EventType::MouseWheel;
    }
    bool is_key() const {
        return type == EventType::KeyDown || type == EventType::KeyUp || type == EventType::TextInput;
    }
    bool is_input() const { return is_mouse() || is_key(); }
};

}  // namespace vesk
