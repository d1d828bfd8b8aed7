// The entry points of the screen-reader adapter module (vesk-atspi.so), which holds
// ATK, GLib and the bridge to the accessibility bus. The program opens it with dlopen
// only when an assistive technology runs, and reaches it through these two symbols;
// the module knows the program only through AccessTree, Backend and AccessBusState
// (virtual calls).
#pragma once

#include "platform/accessibility.h"
#include "platform/backend.h"

extern "C" {
// Publishes `tree` on the accessibility bus and serves GLib from `backend`'s wait.
// Calls that would wait on the accessibility bus are made only while `bus` (which may
// be null: no check) says it answers.
// Returns the listener to set on the window set, or null with a message in `error`.
using VeskAtspiOpen = vesk::AccessListener* (*)(vesk::AccessTree* tree, vesk::Backend* backend,
                                                 vesk::AccessBusState* bus, char* error, int error_size);
// Withdraws the tree (the windows are about to go) and stops serving the wait.
using VeskAtspiClose = void (*)(vesk::AccessListener* listener);
}

#define VESK_ATSPI_OPEN_SYMBOL "vesk_atspi_open"
#define VESK_ATSPI_CLOSE_SYMBOL "vesk_atspi_close"
