#include "toolkit/form_menu.h"

namespace vesk::menu_bar {

// Until the menu kind draws a bar, a window with a menu shows none.
int height(const TMainMenu& /*menu*/, const TForm& /*form*/) { return 0; }

void paint(const TMainMenu& /*menu*/, const TForm& /*form*/, Canvas& /*canvas*/) {}

bool key_down(TMainMenu& /*menu*/, TForm& /*form*/, const Event& /*e*/) { return false; }

bool mouse(TMainMenu& /*menu*/, TForm& /*form*/, const Event& /*e*/) { return false; }

}  // namespace vesk::menu_bar
