// List boxes: selection by keys, letters and the pointer, scrolling, the rows as
// drawn with the selection and the focus rectangle; check list boxes' check boxes.
#include "tests/toolkit/kinds_fixture.h"
#include "toolkit/list_box.h"

namespace vesk::test {
namespace {

class ListBoxTest : public KindsTest {
protected:
    // A shown window with one list box of 97 x 81 (ListBox1 of the settings window),
    // 13-pixel rows, and the focus in it.
    TListBox& make_list(std::vector<std::string> items, Rect r = {8, 8, 97, 81}) {
        m_form = shown_form();
        auto& list = put<TListBox>(*m_form, r);
        list.set_item_height(13);
        list.set_items(std::move(items));
        show(*m_form);
        return list;
    }
    TForm& form() { return *m_form; }

private:
    std::unique_ptr<TForm> m_form;
};

const std::vector<std::string> kLanguages = {"Русский", "Українська", "English"};

TEST_F(ListBoxTest, KeysMoveTheSelectionOneItemAtATime) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int item_index;
    };
    const Case cases[] = {
        {"nothing pressed", {}, -1},
        {"Down with nothing selected selects the first", {Key::Down}, 0},
        {"Up with nothing selected selects the first", {Key::Up}, 0},
        {"Down twice", {Key::Down, Key::Down}, 1},
        {"Down stops at the last", {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down}, 2},
        {"Up stops at the first", {Key::End, Key::Up, Key::Up, Key::Up, Key::Up}, 0},
        {"End", {Key::End}, 2},
        {"Home after End", {Key::End, Key::Home}, 0},
        {"PageDown goes a page less one", {Key::PageDown}, 4},
        {"PageDown twice stops at the last", {Key::PageDown, Key::PageDown, Key::PageDown}, 9},
        {"PageUp from the last", {Key::End, Key::PageUp}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten items in 77 pixels: five whole rows, so a page is four items.
        std::vector<std::string> items = kLanguages;
        if (std::string(c.name).starts_with("Page"))
            items = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
        TListBox& list = make_list(items);
        ASSERT_EQ(form().focused_control(), &list);
        for (Key k : c.keys) key(form(), k);
        EXPECT_EQ(list.item_index(), c.item_index);
        if (c.item_index >= 0) {
            EXPECT_EQ(list.caret(), c.item_index);
            // The selected row shows whole.
            const Rect row = list.item_rect(c.item_index);
            EXPECT_EQ(row.intersected(list.item_area()), row);
        }
    }
}

TEST_F(ListBoxTest, ALetterSelectsTheNextItemBeginningWithItIgnoringCase) {
    TListBox& list = make_list({"Русский", "Українська", "English", "русый", "ельник"});
    type(form(), "у");  // small u: "Українська"
    EXPECT_EQ(list.item_index(), 1);
    type(form(), "р");  // small er: the next from there is "русый"
    EXPECT_EQ(list.item_index(), 3);
    type(form(), "Р");  // capital: wraps round to "Русский"
    EXPECT_EQ(list.item_index(), 0);
    type(form(), "e");  // Latin e: "English", not the Cyrillic "ельник"
    EXPECT_EQ(list.item_index(), 2);
    type(form(), "е");  // Cyrillic ie: "ельник"
    EXPECT_EQ(list.item_index(), 4);
    type(form(), "z");  // nothing begins with it: the selection stays
    EXPECT_EQ(list.item_index(), 4);
}

TEST_F(ListBoxTest, PressSelectsTheItemUnderThePointerAndDraggingFollowsIt) {
    TListBox& list = make_list(kLanguages);
    // Rows start inside the 2-pixel edge: row 1 spans y 15 .. 27.
    click(list, {20, 15});
    EXPECT_EQ(list.item_index(), 1);
    click(list, {20, 14});
    EXPECT_EQ(list.item_index(), 0);
    // Below the last row: the last item.
    click(list, {20, 70});
    EXPECT_EQ(list.item_index(), 2);
    // A press on the first row dragged down over the second.
    const WindowId w = form().native_id();
    backend.press(w, at(list, {20, 5}));
    run_until_idle();
    EXPECT_EQ(list.item_index(), 0);
    backend.move(w, at(list, {20, 20}));
    run_until_idle();
    EXPECT_EQ(list.item_index(), 1);
    backend.release(w, at(list, {20, 20}));
    backend.move(w, at(list, {20, 33}));
    run_until_idle();
    EXPECT_EQ(list.item_index(), 1);  // released: moving no longer selects
}

TEST_F(ListBoxTest, RowsShowTheSelectionInHighlightColoursAndTheFocusRectangleOnTheCaret) {
    TListBox& list = make_list(kLanguages);
    save_png(form(), "list_box_focused");
    // Nothing selected: every row in the window colour, the focus rectangle's dots
    // on the first row's outline (inverted window colour is black).
    EXPECT_EQ(pixel_of(list, {10, 8}), sys(SysColor::Window));
    EXPECT_EQ(pixel_of(list, {2, 2}), Rgb(0, 0, 0));
    EXPECT_EQ(pixel_of(list, {3, 2}), sys(SysColor::Window));
    EXPECT_EQ(pixel_of(list, {2, 14}), Rgb(0, 0, 0));  // the bottom-left corner of a 13-row rectangle
    // The sunken edge.
    EXPECT_EQ(pixel_of(list, {0, 40}), sys(SysColor::BtnShadow));
    EXPECT_EQ(pixel_of(list, {1, 40}), sys(SysColor::DkShadow3D));
    EXPECT_EQ(pixel_of(list, {96, 40}), sys(SysColor::BtnHighlight));
    EXPECT_EQ(pixel_of(list, {95, 40}), sys(SysColor::Light3D));

    key(form(), Key::Down);
    key(form(), Key::Down);
    // Row 1 (y 15 .. 27) filled with the highlight colour across the list, its text
    // in the highlight text colour; row 0 back in the window colour.
    int text_pixels = 0, other_pixels = 0;
    for (int y = 16; y < 27; ++y)
        for (int x = 3; x < 94; ++x) {
            const Rgb p = pixel_of(list, {x, y});
            text_pixels += p == sys(SysColor::HighlightText);
            other_pixels += p != sys(SysColor::HighlightText) && p != sys(SysColor::Highlight);
        }
    EXPECT_GT(text_pixels, 20);
    EXPECT_EQ(other_pixels, 0);
    // The focus rectangle moved with the caret: its dots invert the highlight.
    EXPECT_NE(pixel_of(list, {2, 15}), sys(SysColor::Highlight));
    EXPECT_EQ(pixel_of(list, {2, 2}), sys(SysColor::Window));
    EXPECT_EQ(pixel_of(list, {60, 8}), sys(SysColor::Window));

    // Without the focus the selection stays and the rectangle goes.
    form().focus_control(nullptr, FocusReason::Other);
    run_until_idle();
    EXPECT_EQ(pixel_of(list, {2, 15}), sys(SysColor::Highlight));
    EXPECT_EQ(pixel_of(list, {91, 20}), sys(SysColor::Highlight));
}

TEST_F(ListBoxTest, MoreItemsThanRowsShowAScrollBarThatScrollsByRows) {
    std::vector<std::string> items;
    for (int i = 0; i < 12; ++i) items.push_back("item " + std::to_string(i));
    TListBox& list = make_list(items);
    EXPECT_TRUE(list.has_scroll_bar());
    EXPECT_EQ(list.item_area(), (Rect{2, 2, 93 - ScrollBars::kThickness, 77}));
    // The bar's lower arrow: one row further.
    click(list, {90, 75});
    EXPECT_EQ(list.top_index(), 1);
    // The wheel: three rows a click, stopping where the last row shows whole.
    backend.wheel(form().native_id(), at(list, {20, 20}), -5);
    run_until_idle();
    EXPECT_EQ(list.top_index(), 6);  // 156 - 77 = 79 pixels scrolled at most
    key(form(), Key::Home);
    EXPECT_EQ(list.top_index(), 0);
    EXPECT_EQ(list.item_index(), 0);

    TListBox& few = make_list(kLanguages);
    EXPECT_FALSE(few.has_scroll_bar());
}

// ItemHeight sets the rows of an owner-drawn list only; a standard list's rows are
// its font's cell, whatever it stores.
TEST_F(ListBoxTest, OnlyAnOwnerDrawnListTakesItsRowsFromItemHeight) {
    TListBox& list = make_list(kLanguages);
    list.set_item_height(30);
    EXPECT_EQ(list.row_height(), 13);
    EXPECT_EQ(list.item_at({10, 2 + 13 + 1}), 1);
    list.set_style(ListBoxStyle::lbOwnerDrawFixed);
    EXPECT_EQ(list.row_height(), 30);
    EXPECT_EQ(list.item_at({10, 2 + 13 + 1}), 0);
    list.set_style(ListBoxStyle::lbStandard);
    FontSpec big = list.font();
    big.height = -20;
    list.set_parent_font(false);
    list.set_font(big);
    EXPECT_EQ(list.row_height(), fonts().metrics(big).cell_height);
    EXPECT_EQ(list.item_rect(2).y, 2 + 2 * list.row_height());
}

TEST_F(ListBoxTest, EmptyCheckListBoxTakesTheFocusAndShowsItOnTheFirstRow) {
    auto f = shown_form();
    auto& list = put<TCheckListBox>(*f, {8, 8, 153, 169});
    list.set_item_height(13);
    show(*f);
    ASSERT_EQ(f->focused_control(), &list);
    save_png(*f, "check_list_empty");
    // The rectangle spans the whole first row inside the edge: x 2 .. 150, y 2 .. 14.
    EXPECT_EQ(pixel_of(list, {2, 2}), Rgb(0, 0, 0));
    EXPECT_EQ(pixel_of(list, {150, 2}), Rgb(0, 0, 0));
    EXPECT_EQ(pixel_of(list, {150, 14}), Rgb(0, 0, 0));
    EXPECT_EQ(pixel_of(list, {10, 20}), sys(SysColor::Window));
    key(*f, Key::Down);
    key(*f, Key::Space);
    EXPECT_EQ(list.item_index(), -1);
}

TEST_F(ListBoxTest, CheckListBoxTogglesByItsBoxAndBySpace) {
    auto f = shown_form();
    auto& list = put<TCheckListBox>(*f, {8, 8, 153, 169});
    list.set_items({"one", "two"});
    show(*f);
    // A press on the second row's text selects it; one on its box also ticks it.
    click(list, {60, 2 + 13 + 6});
    EXPECT_EQ(list.item_index(), 1);
    EXPECT_FALSE(list.checked(1));
    click(list, {2 + 6, 2 + 13 + 6});
    EXPECT_TRUE(list.checked(1));
    type(*f, " ");
    EXPECT_FALSE(list.checked(1));
    key(*f, Key::Up);
    type(*f, " ");
    EXPECT_TRUE(list.checked(0));
    EXPECT_EQ(list.item_index(), 0);  // the space it types searches for nothing
    // The flat box: a shadow ring, the mark in the window text colour.
    EXPECT_EQ(pixel_of(list, {3, 2 + 1}), sys(SysColor::BtnShadow));
}

}  // namespace
}  // namespace vesk::test
