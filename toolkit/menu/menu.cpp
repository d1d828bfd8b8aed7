#include "toolkit/menu/menu.h"

#include "toolkit/form.h"
#include "toolkit/menu/menu_bar.h"
#include "toolkit/menu/menu_level.h"
#include "toolkit/menu/menu_look.h"
#include "toolkit/menu/menu_tracker.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {
namespace {

// Recursion runs through find_child_component, which calls this function on the sub-items. The
// order is depth first, so an item's whole subtree is searched before its next sibling.
TComponent* find_in(const std::vector<std::unique_ptr<TMenuItem>>& items, std::string_view name) {
    for (const auto& item : items) {
        if (item->name() == name) return item.get();
        if (TComponent* found = item->find_child_component(name)) return found;
    }
    return nullptr;
}

TMenuItem* find_shortcut_in(const std::vector<std::unique_ptr<TMenuItem>>& items, int shortcut) {
    for (const auto& item : items) {
        // Skipping here also skips the recursion below, so one disabled parent silences the
        // shortcuts of everything under it.
        if (!item->is_visible() || !item->is_enabled()) continue;
        if (item->shortcut() == shortcut) return item.get();
        if (TMenuItem* found = find_shortcut_in(item->items(), shortcut)) return found;
    }
    return nullptr;
}

}  // namespace

int shortcut_of(const Event& key_down) {
    int s = static_cast<int>(key_down.key);
    if (key_down.mods.shift) s += kShortcutShift;
    if (key_down.mods.ctrl) s += kShortcutCtrl;
    if (key_down.mods.alt) s += kShortcutAlt;
    return s;
}

// ---- TMenuItem ----

TMenuItem::TMenuItem() { apply_kind_defaults(*this, kKind); }

bool TMenuItem::set_shortcut(int s) {
    // The range is that of 16 bits, which the largest modifier bit, 32768, still fits.
    if (s < 0 || s > 0xFFFF) return false;
    m_shortcut = s;
    return true;
}

bool TMenuItem::set_group_index(int g) {
    if (g < 0 || g > 255) return false;
    m_group_index = g;
    return true;
}

bool TMenuItem::has_automatic_hotkeys() const {
    if (m_auto_hotkeys != MenuAutoFlag::maParent) return m_auto_hotkeys == MenuAutoFlag::maAutomatic;
    if (m_parent) return m_parent->has_automatic_hotkeys();
    const TMenu* root = menu();
    // Reached only at a top-level item set to maParent. An item not yet added to a menu has no
    // root and counts as automatic.
    return !root || root->auto_hotkeys() == MenuAutoFlag::maAutomatic;
}

bool TMenuItem::has_automatic_line_reduction() const {
    if (m_auto_line_reduction != MenuAutoFlag::maParent) return m_auto_line_reduction == MenuAutoFlag::maAutomatic;
    if (m_parent) return m_parent->has_automatic_line_reduction();
    const TMenu* root = menu();
    return !root || root->auto_line_reduction() == MenuAutoFlag::maAutomatic;
}

void TMenuItem::click() {
    if (m_on_click) m_on_click(*this);
}

TMenu* TMenuItem::menu() const {
    // Only top-level items have m_menu set, so the climb must reach the root before reading it;
    // the result is null for a tree not yet added to a menu.
    const TMenuItem* top = this;
    while (top->m_parent) top = top->m_parent;
    return top->m_menu;
}

TMenuItem& TMenuItem::add_item(std::unique_ptr<TMenuItem> item) {
    item->m_parent = this;
    m_items.push_back(std::move(item));
    return *m_items.back();
}

TComponent* TMenuItem::find_child_component(std::string_view name) const { return find_in(m_items, name); }

// ---- TMenu ----

TMenu::TMenu() = default;

// The destructor is defined here, where MenuTracker is a complete type; the header only declares
// it, and unique_ptr could not delete it there.
TMenu::~TMenu() = default;

MenuTracker& TMenu::tracker() {
    if (!m_tracker) m_tracker = std::make_unique<MenuTracker>(*this);
    return *m_tracker;
}

// Tests the pointer directly because calling tracker() would create a tracker just to learn that
// nothing is open.
bool TMenu::is_open() const { return m_tracker && m_tracker->is_open(); }

TMenuItem& TMenu::add_item(std::unique_ptr<TMenuItem> item) {
    item->m_menu = this;
    m_items.push_back(std::move(item));
    return *m_items.back();
}

TComponent* TMenu::find_child_component(std::string_view name) const { return find_in(m_items, name); }

bool TMenu::set_auto_hotkeys(MenuAutoFlag f) {
    if (f == MenuAutoFlag::maParent) return false;
    m_auto_hotkeys = f;
    return true;
}

bool TMenu::set_auto_line_reduction(MenuAutoFlag f) {
    if (f == MenuAutoFlag::maParent) return false;
    m_auto_line_reduction = f;
    return true;
}

TMenuItem* TMenu::find_shortcut(int shortcut) const {
    // Items without a shortcut store 0, so a search for 0 would otherwise find one of them.
    if (shortcut == 0) return nullptr;
    return find_shortcut_in(m_items, shortcut);
}

// ---- TMainMenu ----

TMainMenu::TMainMenu() { apply_kind_defaults(*this, kKind); }

int TMainMenu::bar_height(const TForm& form) const {
    UiContext& ui = form.context();
    // One visible item is enough for the full height; with none the height is 0, which also turns
    // off the menu-opening keys in key_down.
    for (const auto& item : items())
        if (item->is_visible()) return menu_bar_row_height(ui.fonts, menu_font(ui)) + kMenuBarLine;
    return 0;
}

bool TMainMenu::handle_shortcut(TForm& /*form*/, const Event& e) {
    if (e.type != EventType::KeyDown || e.key == Key::None) return false;
    TMenuItem* item = find_shortcut(shortcut_of(e));
    if (!item) return false;
    std::vector<TMenuItem*> chain;  // the item's parents, top first
    // Inserting at the front reverses the climb: for Open inside Recent inside File the chain
    // becomes File, Recent, and Open is clicked last.
    for (TMenuItem* p = item->parent_item(); p; p = p->parent_item()) chain.insert(chain.begin(), p);
    for (TMenuItem* p : chain) p->click();
    item->click();
    return true;
}

void TMainMenu::paint_bar(Canvas& canvas, Rect bar, const TForm& form) const {
    paint_menu_bar(canvas, bar, top_level(*this), m_bar_look, form.context().fonts, menu_font(form.context()),
                   form.context().colors);
}

void TMainMenu::set_bar_look(TForm& form, BarLook look) {
    // An unchanged look returns early, which spares a repaint of the whole bar.
    if (look.hot == m_bar_look.hot && look.hot_look == m_bar_look.hot_look) return;
    m_bar_look = look;
    form.invalidate_surface({0, 0, form.surface_size().width, bar_height(form)});
}

bool TMainMenu::key_down(TForm& form, const Event& e) {
    if (e.type != EventType::KeyDown) return false;
    if (e.key == Key::Alt) {
        // Alt alone selects the bar when it is released; a repeat changes nothing.
        if (!e.is_repeat) m_alt_alone = !e.mods.ctrl && !e.mods.shift;
        // Alt itself is not taken; the decision waits for key_up.
        return false;
    }
    // Another key while Alt is held ends the lone press, so releasing Alt after Alt+F does not
    // select the bar.
    m_alt_alone = false;
    if (bar_height(form) > 0) {
        if (e.key == Key::F10 && e.mods.none()) {
            const std::vector<MenuEntry> level = top_level(*this);
            // F10 ends here whether or not the bar was selected, so it is not tried as a shortcut
            // while the bar shows.
            return !level.empty() && tracker().select_bar(form, 0, false, MenuTracker::Pick::None, e.time);
        }
        // With Ctrl held as well, the press skips the access keys and is matched as a shortcut.
        if (e.mods.alt && !e.mods.ctrl)
            if (const char32_t c = access_char_of(e.key)) {
                const int i = find_access_key(top_level(*this), c);
                // When no caption has this access key, or its menu does not open, the press falls
                // through to the shortcuts below.
                if (i >= 0 && tracker().select_bar(form, i, true, MenuTracker::Pick::First, e.time)) return true;
            }
    }
    // Reached without a visible bar too, though items under hidden parents still do not match.
    return handle_shortcut(form, e);
}

bool TMainMenu::key_up(TForm& form, const Event& e) {
    if (e.type != EventType::KeyUp || e.key != Key::Alt || !m_alt_alone) return false;
    // Cleared before anything else can return, so one lone press of Alt selects the bar at most
    // once.
    m_alt_alone = false;
    if (top_level(*this).empty()) return false;
    return tracker().select_bar(form, 0, false, MenuTracker::Pick::None, e.time);
}

bool TMainMenu::bar_mouse(TForm& form, const Event& e) {
    // Events other than a left press do nothing, yet count as taken, so they do not reach the
    // controls.
    if (e.type != EventType::MouseDown || e.button != MouseButton::Left) return true;
    const std::vector<MenuEntry> level = top_level(*this);
    // The rectangles run parallel to level, so index i names the same caption in both. A press on
    // a disabled caption or between captions opens nothing.
    const std::vector<Rect> rects = bar_item_rects(level, form.context().fonts, menu_font(form.context()));
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(e.pos) && level[i].enabled) {
            tracker().select_bar(form, static_cast<int>(i), true, MenuTracker::Pick::None, e.time);
            break;
        }
    return true;
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu() { apply_kind_defaults(*this, kKind); }

bool TPopupMenu::popup(Point screen_pos, TForm& owner, std::uint32_t time) {
    return tracker().open_at(owner, screen_pos, time);
}

}  // namespace vesk
