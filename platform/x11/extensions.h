// The server extensions the backend may use, asked for without a round trip of
// their own: the queries go out when the connection is new, their replies arrive
// behind the start's first round trip, and the answers are kept by the connection.
#pragma once

#include "platform/x11/xlib.h"

namespace vesk::x11 {

// Sends the queries; nothing waits.
void prefetch_extensions(Display* display);

// Gives `w` an empty bounding shape, which makes it invisible and lets input pass
// through it; false when the server has no SHAPE extension.
bool clear_bounding_shape(Display* display, ::Window w);
// Takes a window's bounding shape away again: the window is its rectangle.
void remove_bounding_shape(Display* display, ::Window w);

}  // namespace vesk::x11
