/*
 * Passes a window's painting, keys and pointer events on to its menu. An open menu is found
 * through the tracker pointer in the form's context and is served first; otherwise the calls go to
 * the form's main menu, if it has one.
 */
#include "toolkit/menu/form_menu.h"

#include "toolkit/form.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_tracker.h"

namespace vesk::form_menu {

int height(const TMainMenu& menu, const TForm& form) { return menu.bar_height(form); }

void paint(const TMainMenu& menu, const TForm& form, Canvas& canvas) {
    menu.paint_bar(canvas, {0, 0, form.surface_size().width, height(menu, form)}, form);
}

bool key_down(TMainMenu& menu, TForm& form, const Event& e) { return menu.key_down(form, e); }

// A press on the bar is taken and goes no further.
bool mouse(TMainMenu& menu, TForm& form, const Event& e) { return menu.bar_mouse(form, e); }

bool open_popup(TPopupMenu& menu, TForm& form, Point screen_pos) { return menu.popup(screen_pos, form); }

bool track_key(TForm& form, const Event& e) {
    // The tracker's answer is final: a key it declines is not offered to the main menu's key_up.
    if (MenuTracker* open = form.context().menu_tracker) return open->key(e);
    return e.type == EventType::KeyUp && form.menu() && form.menu()->key_up(form, e);
}

bool track_mouse(TForm& form, const Event& e) {
    if (MenuTracker* open = form.context().menu_tracker) {
        open->mouse(e);
        // An open menu takes the pointer event whatever the tracker did with it.
        return true;
    }
    // The press only cancels a pending Alt; returning false lets it go on to the bar or the
    // controls.
    if ((e.type == EventType::MouseDown || e.type == EventType::MouseWheel) && form.menu()) form.menu()->forget_alt();
    return false;
}

void capture_lost(TForm& form) {
    MenuTracker* open = form.context().menu_tracker;
    // The open menu may belong to another form that shares the context, and that one must stay
    // open.
    if (open && open->form() == &form) open->close();
}

void window_deactivated(TForm& form) {
    capture_lost(form);
    if (form.menu()) form.menu()->forget_alt();
}

void input_grabbed(TForm& form) {
    if (form.menu()) form.menu()->forget_alt();
}

}  // namespace vesk::form_menu
