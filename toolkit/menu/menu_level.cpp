/*
 * Turns menu items into the flat list of entries that painting and keyboard search work on. A
 * level takes two passes: the first collects captions and visibility for the access-key and
 * separator rules, the second builds an entry for each item that stays shown. Entries point back
 * to their items without owning them, so the items must outlive any use of those pointers. The
 * access-key search works on a finished list.
 */
#include "toolkit/menu/menu_level.h"

namespace vesk {

namespace {

bool has_visible_item(const TMenuItem& item) {
    for (const auto& sub : item.items())
        if (sub->is_visible()) return true;
    return false;
}

// An empty name makes shortcut_text() drop the whole shortcut, modifiers included.
std::string key_name(int code) {
    // Covers F1 to F24: the code of F1 plus 11 becomes "F12".
    if (code >= static_cast<int>(Key::F1) && code <= static_cast<int>(Key::F1) + 23) {
        std::string name(1, 'F');
        name += std::to_string(code - static_cast<int>(Key::F1) + 1);
        return name;
    }
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    switch (static_cast<Key>(code)) {
    case Key::Backspace: return "BkSp";
    case Key::Tab: return "Tab";
    case Key::Enter: return "Enter";
    case Key::Escape: return "Esc";
    case Key::Space: return "Space";
    case Key::PageUp: return "PgUp";
    case Key::PageDown: return "PgDn";
    case Key::End: return "End";
    case Key::Home: return "Home";
    case Key::Left: return "Left";
    case Key::Up: return "Up";
    case Key::Right: return "Right";
    case Key::Down: return "Down";
    case Key::Insert: return "Ins";
    case Key::Delete: return "Del";
    default: return {};
    }
}

}  // namespace

std::vector<MenuEntry> build_level(const std::vector<std::unique_ptr<TMenuItem>>& items, bool automatic_keys,
                                   bool automatic_lines) {
    std::vector<AccessKeyItem> key_items;
    std::vector<LineItem> line_items;
    key_items.reserve(items.size());
    line_items.reserve(items.size());
    // Hidden items are collected too, so that keys, shown and line_items keep the same indexes as
    // items.
    for (const auto& item : items) {
        key_items.push_back({item->caption(), item->is_visible()});
        line_items.push_back({item->is_visible(), is_line_caption(item->caption())});
    }
    const std::vector<AccessKey> keys = assign_access_keys(key_items, automatic_keys);
    const std::vector<bool> shown = shown_items(line_items, automatic_lines);

    std::vector<MenuEntry> level;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!shown[i]) continue;
        TMenuItem& item = *items[i];
        MenuEntry e;
        e.item = &item;
        e.line = line_items[i].line;
        if (!e.line) {
            e.text = shown_caption(item.caption()).text;
            e.access = keys[i];
            e.shortcut = shortcut_text(item.shortcut());
        }
        e.enabled = item.is_enabled();
        // Only direct sub-items count; an item whose sub-items are all hidden gets no sub-menu.
        e.has_submenu = !e.line && has_visible_item(item);
        e.column_break = item.menu_break();
        level.push_back(std::move(e));
    }
    return level;
}

std::vector<MenuEntry> top_level(const TMenu& menu) {
    return build_level(menu.items(), menu.auto_hotkeys() == MenuAutoFlag::maAutomatic,
                       menu.auto_line_reduction() == MenuAutoFlag::maAutomatic);
}

std::vector<MenuEntry> level_under(const TMenuItem& item) {
    return build_level(item.items(), item.has_automatic_hotkeys(), item.has_automatic_line_reduction());
}

std::string shortcut_text(int shortcut) {
    if (shortcut <= 0) return {};
    // The low byte is the key and the modifier flags are tested apart: 'S' with kShortcutCtrl
    // gives "Ctrl+S".
    const std::string name = key_name(shortcut & 0xFF);
    if (name.empty()) return {};
    std::string text;
    if (shortcut & kShortcutCtrl) text += "Ctrl+";
    if (shortcut & kShortcutShift) text += "Shift+";
    if (shortcut & kShortcutAlt) text += "Alt+";
    return text + name;
}

char32_t access_char_of(Key k) {
    const int code = static_cast<int>(k);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<char32_t>(code);
    return 0;
}

int find_access_key(const std::vector<MenuEntry>& level, char32_t key, int from) {
    const int n = static_cast<int>(level.size());
    if (key == 0 || n == 0) return -1;
    for (int step = 0; step < n; ++step) {
        // The second modulo keeps the index in 0..n-1 for a negative `from` as well: with n = 5
        // and from = -1, step 0 gives (-1 + 5) % 5 = 4, the last entry, and step 1 gives 0.
        const int i = ((from + step) % n + n) % n;
        if (level[i].access.key == key && level[i].is_selectable()) return i;
    }
    return -1;
}

}  // namespace vesk
