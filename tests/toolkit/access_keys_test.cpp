// Automatic access keys and line reduction of one menu level, as pure functions,
// and the texts of shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/access_keys.h"
#include "toolkit/menu/menu_level.h"

namespace vesk {
namespace {

// Checks, on plain values and without a window, which letter of a menu caption becomes its access
// key, which separators show and how a shortcut reads. A key case holds a whole level with one
// expected result per item, because a key taken by one item is lost to its siblings. The last test
// builds real menu items and passes their parent to level_under, where hiding, line reduction and
// keys have to work together.
struct KeyCase {
    const char* name;
    std::vector<AccessKeyItem> level;
    std::vector<AccessKey> keys;  // {key, underlined code-point index}
};

// An empty {} is an item without a key. Indexes count code points in the shown text, not bytes:
// the x of "данные x" is 7, though its byte offset is 13. In "&&&Go" the first two marks make one
// literal ampersand and the third marks G, so the text is "&Go" and the index 1.
const KeyCase kKeyCases[] = {
    {"the main menu's bar: only UpDate gets one",
     {{"Файл"}, {"Опции"}, {"UpDate"}, {"Помощь"}},
     {{}, {}, {U'U', 0}, {}}},
    {"the Help menu: About takes A",
     {{"Справка"}, {"Сайт програмы"}, {"About"}},
     {{}, {}, {U'A', 0}}},
    {"Cyrillic letters, spaces and punctuation never give a key",
     {{"Сохранить как..."}, {"Настройка обновления"}, {"- , !"}},
     {{}, {}, {}}},
    {"a lower-case Latin letter counts by its upper-case form",
     {{"данные x"}},
     {{U'X', 7}}},
    {"digits count; a taken letter passes to the next free character",
     {{"Ab"}, {"Ac"}, {"A1"}},
     {{U'A', 0}, {U'C', 1}, {U'1', 1}}},
    {"UpDate after a sibling took U gets P",
     {{"Undo"}, {"UpDate"}},
     {{U'U', 0}, {U'P', 1}}},
    {"a word whose letters are all taken gets none",
     {{"ab"}, {"ba"}, {"aab"}},
     {{U'A', 0}, {U'B', 0}, {}}},
    {"markers keep their key and take it first, even from earlier items",
     {{"Upload"}, {"&Update"}, {"E&xit"}},
     {{U'P', 1}, {U'U', 0}, {U'X', 1}}},
    {"a marker may name any character; && is a literal ampersand",
     {{"&Файл"}, {"R&&D"}, {"&&&Go"}},
     {{U'Ф', 0}, {U'R', 0}, {U'G', 1}}},
    {"invisible items are skipped and take nothing",
     {{"Open", false}, {"Options"}, {"&Print", false}, {"Paste"}},
     {{}, {U'O', 0}, {}, {U'P', 0}}},
    {"separators get none",
     {{"-"}, {"Edit"}},
     {{}, {U'E', 0}}},
};

TEST(AccessKeys, Automatic) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(assign_access_keys(c.level, true), c.keys);
    }
}

TEST(AccessKeys, ManualLevelsKeepOnlyMarkers) {
    const std::vector<AccessKeyItem> level = {{"UpDate"}, {"&About"}, {"Ex&it"}};
    // The index is that of the text without its marker: "Ex&it" shows as "Exit", where i is 2.
    const std::vector<AccessKey> want = {{}, {U'A', 0}, {U'I', 2}};
    EXPECT_EQ(assign_access_keys(level, false), want);
}

TEST(AccessKeys, ShownCaption) {
    struct Case {
        const char* caption;
        const char* shown;
        // The code-point index of the marked character in the shown text, or -1 with marker 0 when
        // nothing is marked.
        int marked;
        char32_t marker;
    };
    // A single ampersand is never shown, even at the end of a caption. When there are two markers
    // both are removed, but the first one names the key, in upper case.
    const Case cases[] = {
        {"UpDate", "UpDate", -1, 0},
        {"&Open", "Open", 0, U'O'},
        {"Save &as...", "Save as...", 5, U'A'},
        {"&файл", "файл", 0, U'Ф'},
        {"R&&D", "R&D", -1, 0},
        {"end&", "end", -1, 0},
        {"&a&b", "ab", 0, U'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const ShownCaption s = shown_caption(c.caption);
        EXPECT_EQ(s.text, c.shown);
        EXPECT_EQ(s.marked, c.marked);
        EXPECT_EQ(s.marker, c.marker);
    }
}

TEST(LineReduction, SeparatorsAtTheEndsAndDoubledOnesAreHidden) {
    struct Case {
        const char* name;
        std::vector<LineItem> level;
        std::vector<bool> shown;
    };
    // The first flag says whether the item is visible, the second whether it is a separator.
    const LineItem item{true, false}, line{true, true}, hidden{false, false};
    // Of a run of separators the first one stays, and a hidden item does not break the run. A
    // separator also needs a visible item on each side, so one followed only by hidden items goes.
    const Case cases[] = {
        {"no separators", {item, item}, {true, true}},
        {"at the top and the bottom", {line, item, item, line}, {false, true, true, false}},
        {"doubled", {item, line, line, item}, {true, true, false, true}},
        {"doubled across a hidden item", {item, line, hidden, line, item}, {true, true, false, false, true}},
        {"only separators", {line, line}, {false, false}},
        {"before a hidden last item", {item, line, hidden}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_items(c.level, true), c.shown);
    }
    // Manual reduction shows every visible separator.
    EXPECT_EQ(shown_items(std::vector<LineItem>{line, item, hidden, line}, false),
              (std::vector<bool>{true, true, false, true}));
}

TEST(ShortcutText, KeyNamesAfterTheirModifiers) {
    EXPECT_EQ(shortcut_text(112), "F1");
    EXPECT_EQ(shortcut_text(123), "F12");
    EXPECT_EQ(shortcut_text(16384 + 'S'), "Ctrl+S");
    // The modifiers are added to the key code: 8192 for Shift, 16384 for Ctrl, 32768 for Alt. Here
    // 8192 + 16384 + 53 = 24629, and Ctrl is written before Shift.
    EXPECT_EQ(shortcut_text(8192 + 16384 + '5'), "Ctrl+Shift+5");
    EXPECT_EQ(shortcut_text(32768 + 115), "Alt+F4");
    EXPECT_EQ(shortcut_text(46), "Del");
    // Zero means no shortcut and gives an empty text.
    EXPECT_EQ(shortcut_text(0), "");
}

// A level as the menus build it: line reduction first, then the keys of what shows.
TEST(MenuLevel, HiddenItemsAndReducedLinesAreLeftOut) {
    TMenuItem parent;
    // The parent takes over ownership of each item, so the caption and the visibility are set
    // before the move.
    auto add = [&](const char* caption, bool visible = true) {
        auto i = std::make_unique<TMenuItem>();
        i->set_caption(caption);
        i->set_visible(visible);
        parent.add_item(std::move(i));
    };
    add("-");
    add("Открыть");
    add("-");
    add("Tools", false);
    add("-");
    add("About");
    add("-");
    const std::vector<MenuEntry> level = level_under(parent);
    // Seven items leave three. The lines at both ends go, Tools is hidden, and the two lines
    // around it then stand side by side, so only the first of them is kept.
    ASSERT_EQ(level.size(), 3u);
    EXPECT_EQ(level[0].text, "Открыть");
    EXPECT_TRUE(level[1].line);
    EXPECT_EQ(level[2].text, "About");
    EXPECT_EQ(level[2].access, (AccessKey{U'A', 0}));
}

}  // namespace
}  // namespace vesk
