// The keyboard extension (XKB) started after the first frame. XOpenDisplay starts it
// itself and waits on the server twice for that; the first frame needs no keyboard,
// so the connection is opened with the extension left out and it is started once the
// frame is up (Keyboard::start, or the first key, whichever comes first).
#pragma once

struct _XDisplay;

namespace vesk::x11 {

// XOpenDisplay(nullptr) with the extension left for start_late_keyboard_extension.
// XKB_FORCE in the environment keeps it on from the open, as the X library does.
// Where the library does not mark the connection as this build expects, the
// extension is started at once, as the open itself would have done.
_XDisplay* open_display_without_keyboard_extension();

// Starts the extension on a connection opened without it (the connection's mark says
// so; called once, since each call on a marked connection asks the server). Returns the serial of the
// request that started it when that was done now: an event with a lower serial was
// sent before the server reported layout groups to this client, and carries none.
// 0, with nothing changed, for a connection that has it from the open, one whose
// server has none, and under XKB_DISABLE: Xlib's core keyboard tables stay in use
// then, as after an open that found no extension.
unsigned long start_late_keyboard_extension(_XDisplay* display);

}  // namespace vesk::x11
