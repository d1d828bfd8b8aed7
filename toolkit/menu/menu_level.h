// One level of a menu as it shows: the bar's items, or the items of one pop-up.
// Built from the items whenever the level is painted or opened, so that captions,
// visibility and the automatic access keys and separator lines are always current.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/access_keys.h"
#include "toolkit/menu/menu.h"

namespace vesk {

struct MenuEntry {
    TMenuItem* item = nullptr;
    std::string text;      // the caption as shown, without "&" markers
    AccessKey access;      // the key and its underlined character
    std::string shortcut;  // "F1", "Ctrl+S"; empty for none
    bool line = false;     // a separator
    bool enabled = true;
    bool has_submenu = false;  // the item has a visible sub-item
    MenuBreak column_break = MenuBreak::mbNone;

    // Highlight and keyboard stops: enabled items that are not separators.
    bool is_selectable() const { return !line && enabled; }
};

// The shown items of a level, in menu order: invisible items and the separators that
// line reduction hides are left out.
std::vector<MenuEntry> build_level(const std::vector<std::unique_ptr<TMenuItem>>& items, bool automatic_keys,
                                   bool automatic_lines);
// The top level of a menu, and the level under an item, with the flags in effect there.
std::vector<MenuEntry> top_level(const TMenu& menu);
std::vector<MenuEntry> level_under(const TMenuItem& item);

// The text of a stored shortcut: the key's name ("F1", "A", "Del") after the
// modifiers "Ctrl+", "Shift+", "Alt+"; empty for 0 or a key without a name.
std::string shortcut_text(int shortcut);

// The character a key press types for access keys: 'A'..'Z' and '0'..'9'; 0 for others.
char32_t access_char_of(Key k);

// The first selectable entry with this access key at or after `from` (wrapping);
// -1 if none.
int find_access_key(const std::vector<MenuEntry>& level, char32_t key, int from = 0);

}  // namespace vesk
