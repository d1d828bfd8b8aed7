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

namespace form_menu {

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

// While a menu is open (this window's or a popup menu) it hears every key and
// pointer event first; true if it took the event. Without an open menu: a key
// release may select the bar (Alt alone), and a press of any pointer button (the
// wheel's too) tells the menu a click came.
bool track_key(TForm& form, const Event& e);
bool track_mouse(TForm& form, const Event& e);
// The window lost its grab or the activation, or is going: an open menu of it closes.
void capture_lost(TForm& form);
void window_deactivated(TForm& form);
// Another client took the pointer or keyboard: Alt held meanwhile selects nothing.
void input_grabbed(TForm& form);

}  // namespace form_menu
}  // namespace vesk
