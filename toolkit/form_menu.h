// The window's side of its main menu: the bar's height, the bar's painting, and the
// keys and presses the menu takes before the controls see them. The window reaches
// its menu through these calls only.
#pragma once

#include "gfx/canvas.h"
#include "platform/event.h"

namespace vesk {

class TForm;
class TMainMenu;
class TPopupMenu;

namespace menu_bar {

int height(const TMainMenu& menu, const TForm& form);
// The canvas origin is the surface's top-left corner; the clip is the bar.
void paint(const TMainMenu& menu, const TForm& form, Canvas& canvas);
// A key press: the items' shortcuts, and the keys that open the menu.
bool key_down(TMainMenu& menu, TForm& form, const Event& e);
// A mouse event on the bar; pos in surface coordinates.
bool mouse(TMainMenu& menu, TForm& form, const Event& e);

// A control's popup menu, asked for by a right-click or the context-menu key:
// opens it with its corner at screen_pos; false if nothing opened.
bool open_popup(TPopupMenu& menu, TForm& form, Point screen_pos);

}  // namespace menu_bar
}  // namespace vesk
