#include "platform/x11/keyboard_extension.h"

#include <X11/XKBlib.h>

// The connection's flags: the X library marks a connection whose open left the
// extension out (XlibDisplayNoXkb, in the header it installs for extension libraries)
// and keeps the mark after a later XkbUseExtension succeeds, so that every lookup
// (XLookupString, the input method's, XkbKeycodeToKeysym's callers) would stay on the
// core tables, which know no layout groups. The mark is read and taken off here only.
#if __has_include(<X11/Xlibint.h>)
#include <X11/Xlibint.h>
#endif

namespace vesk::x11 {

namespace {

#ifdef XlibDisplayNoXkb
constexpr bool kCanDefer = true;
bool marked(Display* d) { return (d->flags & XlibDisplayNoXkb) != 0; }
void unmark(Display* d) {
    LockDisplay(d);
    d->flags = d->flags & ~XlibDisplayNoXkb;  // a volatile field
    UnlockDisplay(d);
}
#else
// A library without the header or the flag: the extension starts in the open.
constexpr bool kCanDefer = false;
bool marked(Display*) { return false; }
void unmark(Display*) {}
#endif

}  // namespace

Display* open_display_without_keyboard_extension() {
    // False under XKB_FORCE, which then keeps the extension on from the open.
    const bool deferred = kCanDefer && XkbIgnoreExtension(True);
    Display* display = XOpenDisplay(nullptr);
    if (deferred) XkbIgnoreExtension(False);
    if (!display || !deferred) return display;
    if (!marked(display)) {
        // The open left the extension out without the mark this build reads: the flags
        // are not what the header says. Start it now, as the open normally does, and
        // leave the flags alone.
        int major = 0, minor = 0;
        XkbUseExtension(display, &major, &minor);
    }
    return display;
}

unsigned long start_late_keyboard_extension(Display* display) {
    if (!display || !marked(display)) return 0;
    // With the version arguments given the library asks the server even on a marked
    // connection; without them it would only look at the mark. It asks twice (the
    // extension's codes, then the start), and the start's answer is the last one read.
    int major = 0, minor = 0;
    if (!XkbUseExtension(display, &major, &minor)) return 0;  // no extension, or XKB_DISABLE
    unmark(display);
    return LastKnownRequestProcessed(display);
}

}  // namespace vesk::x11
