#include "toolkit/form_menu.h"

#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace vesk::menu_bar {

int height(const TMainMenu& menu, const TForm& form) { return menu.bar_height(form); }

void paint(const TMainMenu& menu, const TForm& form, Canvas& canvas) {
    menu.paint_bar(canvas, {0, 0, form.surface_size().width, height(menu, form)}, form);
}

bool key_down(TMainMenu& menu, TForm& form, const Event& e) { return menu.handle_shortcut(form, e); }

// The bar opens no drop-down yet: a press on it is taken and goes no further.
bool mouse(TMainMenu& /*menu*/, TForm& /*form*/, const Event& /*e*/) { return true; }

// Until popup menus open a window of their own, nothing opens.
bool open_popup(TPopupMenu& /*menu*/, TForm& /*form*/, Point /*screen_pos*/) { return false; }

}  // namespace vesk::menu_bar
