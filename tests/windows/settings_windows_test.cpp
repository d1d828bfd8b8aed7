// The program settings window (Form3) as built from its description: its layout,
// the stored outer size that the client area lives inside (scroll bars only when
// the frame leaves too little), the language list's selection, and the tab sequence.
#include "tests/windows/windows_fixture.h"

namespace vesk::test {
namespace {

class SettingsWindow : public WindowSetTest {};

TEST_F(SettingsWindow, LayoutAsStored) {
    TForm3& f = *form3;
    struct Place {
        const char* name;
        TControl* control;
        TControl* parent;
        // Relative to the parent, not the form: ListBox1 at (8, 24) in GroupBox1 at (8, 40) stands
        // at (16, 64) on the form.
        Rect bounds;
    };
    const Place places[] = {
        {"GroupBox1", f.GroupBox1, &f, {8, 40, 121, 137}},
        {"ListBox1", f.ListBox1, f.GroupBox1, {8, 24, 97, 81}},
        {"Button1", f.Button1, f.GroupBox1, {24, 112, 67, 17}},
        {"GroupBox2", f.GroupBox2, &f, {144, 32, 297, 241}},
        {"ValueListEditor1", f.ValueListEditor1, f.GroupBox2, {8, 16, 281, 209}},
        {"Button2", f.Button2, &f, {32, 216, 81, 33}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->bounds(), p.bounds);
        EXPECT_EQ(p.control->parent(), p.parent);
    }
    // The label's corner is pinned here; its width and height are left open.
    EXPECT_EQ(f.Label1->bounds().top_left(), (Point{0, 0}));
    EXPECT_EQ(f.ListBox1->items(), (std::vector<std::string>{"Русский", "Українська", "English"}));
    EXPECT_EQ(f.ListBox1->item_height(), 13);
    EXPECT_EQ(f.ListBox1->item_index(), -1);
    // Three rows of 13 take 39 pixels, well within the list's height of 81.
    EXPECT_FALSE(f.ListBox1->has_scroll_bar());

    show(f);
    EXPECT_EQ(f.outer_size(), (Size{457, 317}));
    // The frame takes 4 + 4 from the width and 23 + 4 from the height: 457 - 8 = 449 and 317 - 27
    // = 290.
    EXPECT_EQ(f.client_size(), (Size{449, 290}));
    // The native rectangle covers the client area, so its origin is the outer corner (452, 288)
    // moved in by the left and top frame edges.
    EXPECT_EQ(native_rect(f), (Rect{452 + 4, 288 + 23, 449, 290}));
    render(f, "form3");
}

// The controls reach 441 across and 273 down; the outer size stays 457 x 317 and
// the frame decides what is left of it.
TEST_F(SettingsWindow, ScrollBarsOnlyWhenTheFrameLeavesLessThanTheControls) {
    struct Case {
        const char* name;
        FrameExtents frame;
        // The area inside the frame before any bar is taken off: the third case still expects 440
        // x 290 with its horizontal bar showing.
        Size client;
        bool horizontal, vertical;
    };
    // Extents run left, top, right, bottom. The second case leaves 457 - 16 = 441 and 317 - 44 =
    // 273, exactly what GroupBox2 reaches (144 + 297, 32 + 241), so one pixel less on either axis
    // brings in a bar.
    const Case cases[] = {
        {"the classic frame", {4, 23, 4, 4}, {449, 290}, false, false},
        {"as thick as it may be", {8, 36, 8, 8}, {441, 273}, false, false},
        {"a pixel too wide: the bar's 17 pixels still leave 273", {9, 23, 8, 4}, {440, 290}, true, false},
        {"a pixel too tall: the bar narrows it to 424 < 441", {8, 37, 8, 8}, {441, 272}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame has to be in place before the windows are rebuilt and shown, since the client
        // size is worked out from it.
        backend.set_sizeable_frame(c.frame);
        build_all();
        show(*form3);
        EXPECT_EQ(form3->outer_size(), (Size{457, 317}));
        EXPECT_EQ(form3->client_size(), c.client);
        EXPECT_EQ(form3->scroll_bars().horizontal(), c.horizontal);
        EXPECT_EQ(form3->scroll_bars().vertical(), c.vertical);
    }
}

TEST_F(SettingsWindow, LanguageListSelectsOneItemAtATime) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::string typed;
        int item_index;
    };
    const Case cases[] = {
        {"nothing at first", {}, "", -1},
        {"Down selects the first", {Key::Down}, "", 0},
        {"Down, Down", {Key::Down, Key::Down}, "", 1},
        {"End", {Key::End}, "", 2},
        {"End, Up", {Key::End, Key::Up}, "", 1},
        {"PageDown to the last", {Key::PageDown}, "", 2},
        {"End, Home", {Key::End, Key::Home}, "", 0},
        {"a letter: English", {}, "e", 2},
        {"a Cyrillic capital's small letter: Українська", {}, "у", 1},
        {"a letter that begins nothing", {Key::Down}, "q", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A rebuilt window starts with no selection, so no case inherits the previous one's index.
        // The reference is taken afterwards so that it names the new form.
        build_all();
        TForm3& f = *form3;
        show(f);
        ASSERT_EQ(focus_owner(f), "ListBox1");
        // Keys go before typed text: the last case selects item 0 with Down, then shows that an
        // unmatched "q" leaves that selection alone.
        for (Key k : c.keys) key(f, k);
        if (!c.typed.empty()) type(f, c.typed);
        EXPECT_EQ(f.ListBox1->item_index(), c.item_index);
    }

    // Clicks, and the selected row in the highlight colours inside the sunken edge.
    TForm3& f = *form3;
    // This continues on the window from the last case, where item 0 is selected. Past the 2-pixel
    // edge and one row of 13, y = 21 falls in the second row (15 to 27).
    click(*f.ListBox1, {30, 2 + 13 + 6});
    EXPECT_EQ(f.ListBox1->item_index(), 1);
    click(*f.ListBox1, {30, 60});  // below the items: the last
    EXPECT_EQ(f.ListBox1->item_index(), 2);
    // With item 2 selected, y = 34 lies in its row (28 to 40), while y = 21 checks that the row
    // selected before has gone back to the window colour.
    EXPECT_EQ(pixel(*f.ListBox1, {90, 2 + 2 * 13 + 6}), role(SysColor::Highlight));
    EXPECT_EQ(pixel(*f.ListBox1, {90, 2 + 13 + 6}), role(SysColor::Window));
    EXPECT_EQ(pixel(*f.ListBox1, {0, 40}), role(SysColor::BtnShadow));
    // Selecting a language changes nothing else.
    EXPECT_EQ(f.ValueListEditor1->bounds(), (Rect{8, 16, 281, 209}));
    render(f, "form3_english");
}

TEST_F(SettingsWindow, TabSequence) {
    TForm3& f = *form3;
    show(f);
    std::string s = focus_owner(f);
    // Four steps from the initial focus give five names, the last showing that Tab wraps round to
    // the list.
    for (int i = 0; i < 4; ++i) {
        key(f, Key::Tab);
        s += ' ';
        s += focus_owner(f);
    }
    EXPECT_EQ(s, "ListBox1 Button1 ValueListEditor1 Button2 ListBox1");
    // Going backwards from the first stop wraps to the last.
    key(f, Key::Tab, {.shift = true});
    EXPECT_EQ(focus_owner(f), "Button2");
}

}  // namespace
}  // namespace vesk::test
