/*
 * Keeps a menu's tree of items, finds items in it by name or shortcut, and draws the main menu's
 * bar. A key press runs from handle_shortcut through shortcut_of and find_shortcut to the matching
 * item's click handler. Each item owns its sub-items and points back to its parent, while the menu
 * pointer is set on top-level items, so a question about the menu climbs the parents first. The
 * automatic flags are resolved along that same climb.
 */
#include "toolkit/menu.h"

#include "toolkit/ui_context.h"
#include "ui_model/kinds.h"

namespace vesk {
namespace {

constexpr int kBarHeight = 19;     // the bar itself
constexpr int kBarLine = 1;        // the line between the bar and the client area
constexpr int kBarItemPadding = 6;  // space left and right of each caption

// Searches depth first: an item's own name is tested before its sub-items, which are reached
// because find_child_component calls back into this function. With duplicate names the first in
// menu order wins.
TComponent* find_in(const std::vector<std::unique_ptr<TMenuItem>>& items, std::string_view name) {
    for (const auto& item : items) {
        if (item->name() == name) return item.get();
        if (TComponent* found = item->find_child_component(name)) return found;
    }
    return nullptr;
}

TMenuItem* find_shortcut_in(const std::vector<std::unique_ptr<TMenuItem>>& items, int shortcut) {
    for (const auto& item : items) {
        // A hidden or disabled item is skipped with its whole subtree, so a shortcut below it does
        // not fire even when the sub-item itself is enabled.
        if (!item->is_visible() || !item->is_enabled()) continue;
        if (item->shortcut() == shortcut) return item.get();
        if (TMenuItem* found = find_shortcut_in(item->items(), shortcut)) return found;
    }
    return nullptr;
}

// The caption as the bar shows it: "&" marks an access key, "&&" is one "&".
std::string shown_caption(const std::string& c) {
    std::string out;
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Stepping over the mark copies the character after it unexamined: "&File" gives "File"
        // and "A&&B" gives "A&B". The length test keeps a lone "&" at the very end as it is.
        if (c[i] == '&' && i + 1 < c.size()) ++i;
        out += c[i];
    }
    return out;
}

}  // namespace

// The modifier bits are added to the key code, so Ctrl+Shift+S is 83 + 8192 + 16384 = 24659.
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
    // The three modifier bits together make 57344, which leaves 8191 as the largest key code under
    // this limit. A refused value leaves the old shortcut in place.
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
    // The item's own setting wins; maParent defers to the parent item and at last to the menu. The
    // menu's setter refuses maParent, so the climb ends in a definite answer, and an item outside
    // any menu counts as automatic.
    if (m_auto_hotkeys != MenuAutoFlag::maParent) return m_auto_hotkeys == MenuAutoFlag::maAutomatic;
    if (m_parent) return m_parent->has_automatic_hotkeys();
    const TMenu* root = menu();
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
    const TMenuItem* top = this;
    while (top->m_parent) top = top->m_parent;
    return top->m_menu;
}

TMenuItem& TMenuItem::add_item(std::unique_ptr<TMenuItem> item) {
    item->m_parent = this;
    // The vector holds pointers, so the returned reference stays valid when later additions make
    // the vector grow.
    m_items.push_back(std::move(item));
    return *m_items.back();
}

TComponent* TMenuItem::find_child_component(std::string_view name) const { return find_in(m_items, name); }

bool TMenuItem::is_reachable() const {
    // The walk starts at the item itself, so its own flags count as well as those of its parents.
    for (const TMenuItem* i = this; i; i = i->m_parent)
        if (!i->m_visible || !i->m_enabled) return false;
    return true;
}

// ---- TMenu ----

TMenuItem& TMenu::add_item(std::unique_ptr<TMenuItem> item) {
    // The parent stays null here; menu() relies on that to stop at a top-level item and read this
    // pointer.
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
    // Zero stands for no shortcut, and without this test it would match the first usable item that
    // has none.
    if (shortcut == 0) return nullptr;
    return find_shortcut_in(m_items, shortcut);
}

// ---- TMainMenu ----

TMainMenu::TMainMenu() { apply_kind_defaults(*this, kKind); }

int TMainMenu::bar_height(const TForm& /*form*/) const {
    for (const auto& item : items())
        if (item->is_visible()) return kBarHeight + kBarLine;
    return 0;
}

bool TMainMenu::handle_shortcut(TForm& /*form*/, const Event& e) {
    if (e.type != EventType::KeyDown || e.key == Key::None) return false;
    TMenuItem* item = find_shortcut(shortcut_of(e));
    if (!item) return false;
    std::vector<TMenuItem*> chain;  // the item's parents, top first
    // Climbing meets the nearest parent first, so each one goes in at the front to leave the
    // topmost first.
    for (TMenuItem* p = item->parent_item(); p; p = p->parent_item()) chain.insert(chain.begin(), p);
    for (TMenuItem* p : chain) p->click();
    item->click();
    return true;
}

void TMainMenu::paint_bar(Canvas& canvas, Rect bar, const TForm& form) const {
    const SystemColors& colors = form.context().colors;
    FontEngine& fonts = form.context().fonts;
    // The bar's last pixel row is left out here and filled by the next call as the dividing line.
    canvas.fill_rect({bar.x, bar.y, bar.width, bar.height - kBarLine}, colors[SysColor::Menu]);
    canvas.fill_rect({bar.x, bar.bottom() - kBarLine, bar.width, kBarLine}, colors[SysColor::BtnFace]);
    const FontSpec font{};  // the menu font of the classic desktop
    // Centres the text cell in the bar without its line: a cell 13 pixels high starts (19 - 13) /
    // 2 = 3 pixels down.
    const int text_top = bar.y + (kBarHeight - fonts.metrics(font).cell_height) / 2;
    int x = bar.x;
    for (const auto& item : items()) {
        if (!item->is_visible()) continue;
        const std::string text = shown_caption(item->caption());
        x += kBarItemPadding;
        const Rgb color = item->is_enabled() ? colors[SysColor::MenuText] : colors[SysColor::GrayText];
        fonts.draw_text(canvas, {x, text_top}, font, text, color);
        // Padding is added on both sides of each caption, so neighbouring captions stand 12 pixels
        // apart.
        x += fonts.text_width(font, text) + kBarItemPadding;
    }
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu() { apply_kind_defaults(*this, kKind); }

}  // namespace vesk
