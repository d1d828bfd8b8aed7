// The modal message box: a caption, an icon, a text and an OK button. While it is
// open, the program's other windows are repainted but take no input, and it stays
// the program's active window: a window of the program that would take the
// activation gives it back to the box, with the warning sound.
#pragma once

#include <string>

#include "toolkit/ui_context.h"

namespace vesk {

enum class MessageIcon : std::uint8_t { Error, Warning, Information };

// How the box's loop ended: the user closed it, the program is to terminate (log-off,
// lost display), or the backend cannot wait (headless: nothing more is queued).
enum class ModalEnd : std::uint8_t { Closed, Terminated, Idle };

ModalEnd run_message_box(UiContext& ui, const std::string& caption, const std::string& text, MessageIcon icon);

}  // namespace vesk
