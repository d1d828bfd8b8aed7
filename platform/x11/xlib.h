// Every X header the backend uses, included in one place. Xlib's macros None,
// Expose, FocusIn and FocusOut collide with our enumerators (Key::None,
// EventType::Expose, ...), so they become constants here and the macros go;
// CursorShape (a class for XQueryBestSize) is not used and simply goes.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace vesk::x11 {
inline constexpr unsigned long kNone = None;
inline constexpr int kExpose = Expose;
inline constexpr int kFocusIn = FocusIn;
inline constexpr int kFocusOut = FocusOut;
}  // namespace vesk::x11

#undef None
#undef Expose
#undef FocusIn
#undef FocusOut
#undef CursorShape
