// Access keys and separator lines of one menu level, as pure functions of the
// level's captions: what a caption shows and which of its characters is underlined,
// the keys handed out automatically, and which separators automatic line reduction
// hides. The menus compute them whenever a level is built or a pop-up opens.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A caption as it shows: "&" marks the next character as the item's access key and
// is not shown; "&&" shows one "&"; a lone "&" at the end shows nothing.
struct ShownCaption {
    std::string text;
    int marked = -1;       // code-point index in text of the marked character, -1 if none
    char32_t marker = 0;   // that character in upper case, 0 if none
};
ShownCaption shown_caption(std::string_view caption);

// The upper-case form of a character: Latin, Latin-1, Cyrillic; others as they are.
char32_t upper_case(char32_t c);

// A caption of "-" is a separator line.
inline bool is_line_caption(std::string_view caption) { return caption == "-"; }

struct AccessKeyItem {
    std::string_view caption;
    bool visible = true;
};

struct AccessKey {
    char32_t key = 0;    // upper case; 0: the item has none
    int position = -1;   // code-point index in the shown text of the underlined character
    friend bool operator==(const AccessKey&, const AccessKey&) = default;
};

// The access keys of one level, item by item. An item's "&" marker always gives its
// key. With `automatic` on, each visible item without a marker then gets, in menu
// order, the first character of its caption whose upper-case form is a digit or a
// Latin capital letter A to Z not yet taken on the level (the markers of the visible
// items are taken first); an item with no such free character gets none. Invisible
// items and separators get none and take nothing.
std::vector<AccessKey> assign_access_keys(std::span<const AccessKeyItem> level, bool automatic);

struct LineItem {
    bool visible = true;
    bool line = false;  // a separator
};

// Which items of a level show. Invisible items never do; with `automatic` on, a
// separator shows only between two shown items that are not separators, so that
// separators at either end of the level and doubled separators are hidden.
std::vector<bool> shown_items(std::span<const LineItem> level, bool automatic);

}  // namespace vesk
