// Combo boxes: the closed box's height and parts, the drop-down list in its own
// pop-up window (opening, highlighting, choosing, closing without choosing), the
// keys, completion of typed text from the items, and where the focus goes.
#include "tests/toolkit/kinds_fixture.h"
#include "toolkit/check_box.h"
#include "toolkit/combo_box.h"

namespace vesk::test {
namespace {

const std::string kServer = "Server Qor UpDate";
const std::string kAddress = "http:\\\\update.qor.example\\applications\\update\\vesk\\UpDate.upd";

class ComboBoxTest : public KindsTest {
protected:
    // ComboBox1 of the update settings window and a check box under it, on a
    // frameless window at (100, 100): the box's screen rectangle is (108, 116, 169, 21).
    void build(std::vector<std::string> items = {kServer, kAddress}) {
        m_form = shown_form({100, 100, 240, 160});
        combo = &put<TComboBox>(*m_form, {8, 16, 169, 25}, {}, "ComboBox1");
        combo->set_item_height(30);  // for owner-drawn lists only: the rows stay 13 high
        combo->set_caption(kServer);
        combo->set_items(std::move(items));
        check = &put<TCheckBox>(*m_form, {8, 48, 169, 17}, "Установить по умолчанию", "CheckBox1");
        combo->loaded();
        check->loaded();
        show(*m_form);
    }
    TForm& form() { return *m_form; }
    WindowId list_window() const { return combo->drop_down_list()->native_id(); }
    const HeadlessBackend::Window& list() const { return backend.window(list_window()); }
    int highlighted() const { return combo->drop_down_list()->highlighted(); }
    std::string selected() const { return std::string(combo->edit_part().editor().selected_text()); }
    void press_button() {
        const Rect b = combo->button_rect();
        backend.press(form().native_id(), at(*combo, {b.x + 8, b.y + 8}));
        run_until_idle();
    }
    void release_button() {
        const Rect b = combo->button_rect();
        backend.release(form().native_id(), at(*combo, {b.x + 8, b.y + 8}));
        run_until_idle();
    }
    // Row i of the open list, in the list's window.
    Point row(int i) const { return {20, 1 + i * 13 + 6}; }

    TComboBox* combo = nullptr;
    TCheckBox* check = nullptr;

private:
    std::unique_ptr<TForm> m_form;
};

TEST_F(ComboBoxTest, ClosedBoxTakesItsHeightFromTheFontWithTheButtonAtTheRight) {
    build();
    EXPECT_EQ(combo->bounds(), (Rect{8, 16, 169, 21}));
    EXPECT_EQ(combo->button_rect(), (Rect{169 - 2 - 17, 2, 17, 17}));
    EXPECT_EQ(combo->edit_part_rect(), (Rect{2, 2, 169 - 4 - 17, 17}));
    EXPECT_EQ(combo->edit_part().bounds(), combo->edit_part_rect());
    EXPECT_EQ(combo->text(), kServer);
    EXPECT_EQ(combo->item_index(), -1);
    FontSpec big = combo->font();
    big.height = -16;
    combo->set_font(big);
    EXPECT_EQ(combo->bounds().height, fonts().metrics(big).cell_height + 8);
    EXPECT_EQ(combo->edit_part().bounds(), combo->edit_part_rect());
    // The parts as drawn: the sunken edge, the button's raised face with its arrow,
    // the text on the window colour.
    combo->set_parent_font(true);
    run_until_idle();
    save_png(form(), "combo_closed");
    EXPECT_EQ(pixel_of(*combo, {0, 10}), sys(SysColor::BtnShadow));
    EXPECT_EQ(pixel_of(*combo, {1, 10}), sys(SysColor::DkShadow3D));
    EXPECT_EQ(pixel_of(*combo, {151, 4}), sys(SysColor::BtnHighlight));  // the button's inner light ring
    EXPECT_EQ(pixel_of(*combo, {158, 11}), sys(SysColor::BtnText));       // the arrow's tip row
    EXPECT_EQ(pixel_of(*combo, {140, 10}), sys(SysColor::Window));
}

TEST_F(ComboBoxTest, ButtonDropsTheListDownInAPopUpUnderTheBox) {
    build();
    press_button();
    ASSERT_TRUE(combo->is_dropped_down());
    EXPECT_TRUE(combo->is_focused());
    EXPECT_EQ(list().kind, WindowKind::Popup);
    EXPECT_EQ(list().owner, form().native_id());
    EXPECT_TRUE(list().visible);
    // Two rows of the font's 13-pixel cell in a one-pixel frame, as wide as the box.
    EXPECT_EQ(list().rect, (Rect{108, 116 + 21, 169, 2 * 13 + 2}));
    EXPECT_EQ(backend.grab_window(), list_window());
    // The item the text begins is highlighted.
    EXPECT_EQ(highlighted(), 0);
    EXPECT_TRUE(combo->is_button_drawn_pressed());
    release_button();
    EXPECT_TRUE(combo->is_dropped_down());
    EXPECT_FALSE(combo->is_button_drawn_pressed());
    run_until_idle();
    EXPECT_EQ(Rgb::from_packed(backend.pixel(list_window(), 0, 0)), sys(SysColor::WindowFrame));
    EXPECT_EQ(Rgb::from_packed(backend.pixel(list_window(), 1, 1)), sys(SysColor::Highlight));
    EXPECT_EQ(Rgb::from_packed(backend.pixel(list_window(), 2, 1 + 13 + 6)), sys(SysColor::Window));

    // The highlight follows the pointer; a click on a row chooses it.
    backend.move(list_window(), row(1));
    run_until_idle();
    EXPECT_EQ(highlighted(), 1);
    save_png(form(), "combo_dropped_box");
    save_png(list_window(), "combo_dropped_list");
    EXPECT_EQ(Rgb::from_packed(backend.pixel(list_window(), 2, 1 + 13 + 6)), sys(SysColor::Highlight));
    backend.click(list_window(), row(1));
    run_until_idle();
    EXPECT_FALSE(combo->is_dropped_down());
    EXPECT_FALSE(list().visible);
    EXPECT_EQ(backend.grab_window(), 0u);
    EXPECT_EQ(form().capture(), nullptr);
    EXPECT_EQ(combo->text(), kAddress);
    EXPECT_EQ(combo->item_index(), 1);
    EXPECT_TRUE(combo->edit_part().editor().is_all_selected());
}

TEST_F(ComboBoxTest, PressAndDragIntoTheListChoosesWhereReleased) {
    build();
    press_button();
    backend.move(list_window(), row(1));
    backend.release(list_window(), row(1));
    run_until_idle();
    EXPECT_FALSE(combo->is_dropped_down());
    EXPECT_EQ(combo->item_index(), 1);
}

TEST_F(ComboBoxTest, PressesOutsideTheListCloseItWithoutChoosing) {
    struct Case {
        const char* name;
        bool on_window;  // on the box's window, else on the list's window outside it (another client)
        Point where;     // in that window
    };
    // The list covers the check box; what shows of the window is the box and the rest.
    const Case cases[] = {
        {"on the edit part", true, {8 + 30, 16 + 10}},
        {"on the window's empty part", true, {200, 140}},
        {"on the button again", true, {8 + 150 + 8, 16 + 2 + 8}},
        {"elsewhere on the screen", false, {-50, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        press_button();
        release_button();
        backend.move(list_window(), row(1));
        run_until_idle();
        ASSERT_EQ(highlighted(), 1);
        if (c.on_window)
            backend.click(form().native_id(), c.where);
        else
            backend.click(list_window(), c.where);
        run_until_idle();
        EXPECT_FALSE(combo->is_dropped_down());
        EXPECT_EQ(combo->text(), kServer);
        EXPECT_EQ(combo->item_index(), -1);
        // The press went no further: the edit part kept its selection.
        EXPECT_TRUE(combo->edit_part().editor().is_all_selected());
        EXPECT_EQ(backend.grab_window(), 0u);
        EXPECT_TRUE(combo->is_focused());
    }
}

TEST_F(ComboBoxTest, KeysOpenMoveChooseAndCancel) {
    struct Case {
        const char* name;
        std::vector<std::pair<Key, Modifiers>> keys;
        bool dropped;
        std::string text;
        int item_index;
    };
    const Modifiers none{}, alt{.alt = true};
    const Case cases[] = {
        {"Alt+Down opens", {{Key::Down, alt}}, true, kServer, -1},
        {"F4 opens", {{Key::F4, none}}, true, kServer, -1},
        {"Down and Enter choose the next", {{Key::F4, none}, {Key::Down, none}, {Key::Enter, none}}, false,
         kAddress, 1},
        {"Esc closes without choosing", {{Key::Down, alt}, {Key::Down, none}, {Key::Escape, none}}, false,
         kServer, -1},
        {"F4 again chooses the highlighted", {{Key::F4, none}, {Key::Down, none}, {Key::F4, none}}, false,
         kAddress, 1},
        {"Down stops at the last", {{Key::F4, none}, {Key::Down, none}, {Key::Down, none}, {Key::Enter, none}},
         false, kAddress, 1},
        {"Up from the address", {{Key::F4, none}, {Key::Down, none}, {Key::Up, none}, {Key::Enter, none}}, false,
         kServer, 0},
        {"closed: Down chooses the next at once", {{Key::Down, none}}, false, kAddress, 1},
        {"closed: Up stops at the first", {{Key::Down, none}, {Key::Up, none}, {Key::Up, none}}, false, kServer, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        ASSERT_TRUE(combo->is_focused());
        for (auto [k, m] : c.keys) key(form(), k, m);
        EXPECT_EQ(combo->is_dropped_down(), c.dropped);
        EXPECT_EQ(combo->text(), c.text);
        EXPECT_EQ(combo->item_index(), c.item_index);
        EXPECT_EQ(form().focused_control(), &combo->edit_part());
    }
}

TEST_F(ComboBoxTest, TypingCompletesFromTheItemsIgnoringCase) {
    struct Case {
        const char* name;
        std::string typed;
        std::string text;
        std::string selected;  // the completed rest
        int item_index;
    };
    const Case cases[] = {
        {"server", "server", kServer, " Qor UpDate", 0},
        {"one letter", "S", kServer, "erver Qor UpDate", 0},
        {"HTTP", "HTTP", kAddress, kAddress.substr(4), 1},
        {"the whole address", kAddress, kAddress, "", 1},
        {"begins no item", "serverx", "Serverx", "", -1},
        {"begins none from the start", "xs", "xs", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // The focus came with the window: the whole text is selected, so typing replaces it.
        ASSERT_TRUE(combo->edit_part().editor().is_all_selected());
        type(form(), c.typed);
        EXPECT_EQ(combo->text(), c.text);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(combo->item_index(), c.item_index);
    }
    // Backspace takes the completed rest away, and the text is no longer the item.
    build();
    type(form(), "serv");
    key(form(), Key::Backspace);
    EXPECT_EQ(combo->text(), "Serv");
    EXPECT_EQ(combo->item_index(), -1);
    // Typing while the list is down moves its highlight to the completed item.
    key(form(), Key::F4);
    key(form(), Key::End);
    type(form(), "x");
    EXPECT_EQ(highlighted(), -1);
    key(form(), Key::A, {.ctrl = true});
    type(form(), "h");
    EXPECT_EQ(highlighted(), 1);
    EXPECT_TRUE(combo->is_dropped_down());
}

TEST_F(ComboBoxTest, TheEditPartIsTheTabStopAndTheBoxHandsOnItsFocus) {
    build();
    EXPECT_FALSE(combo->tab_stop());
    EXPECT_TRUE(combo->edit_part().tab_stop());
    EXPECT_EQ(form().focused_control(), &combo->edit_part());
    key(form(), Key::Tab);
    EXPECT_EQ(form().focused_control(), check);
    key(form(), Key::Tab, {.shift = true});
    EXPECT_EQ(form().focused_control(), &combo->edit_part());
    // An arrow from the check box reaches the box, which hands the focus on.
    key(form(), Key::Tab);
    key(form(), Key::Up);
    EXPECT_EQ(form().focused_control(), &combo->edit_part());
    EXPECT_TRUE(combo->edit_part().editor().is_all_selected());
    // The focus leaving closes the list without choosing.
    key(form(), Key::F4);
    key(form(), Key::Down);
    ASSERT_TRUE(combo->is_dropped_down());
    key(form(), Key::Tab);
    EXPECT_FALSE(combo->is_dropped_down());
    EXPECT_EQ(combo->item_index(), -1);
    EXPECT_EQ(form().focused_control(), check);
}

TEST(DropDownListPlace, UnderTheBoxUnlessTheScreenEndsFirst) {
    const Rect screen{0, 0, 1024, 768};
    const Size size{169, 28};
    EXPECT_EQ(DropDownList::place({100, 700, 169, 21}, size, screen), (Rect{100, 721, 169, 28}));
    EXPECT_EQ(DropDownList::place({100, 719, 169, 21}, size, screen), (Rect{100, 740, 169, 28}));  // ends at 768
    EXPECT_EQ(DropDownList::place({100, 720, 169, 21}, size, screen), (Rect{100, 692, 169, 28}));  // above
    // No room above either: under it, as far as it goes.
    EXPECT_EQ(DropDownList::place({100, 10, 169, 21}, {169, 800}, screen), (Rect{100, 31, 169, 800}));
    // Another monitor's edges count.
    EXPECT_EQ(DropDownList::place({1100, 300, 169, 21}, size, {1024, 0, 800, 320}), (Rect{1100, 272, 169, 28}));
}

TEST_F(ComboBoxTest, ManyItemsScrollInAListOfDropDownCountRows) {
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("item " + std::to_string(i));
    build(items);
    combo->set_caption("item 15");
    key(form(), Key::F4);
    EXPECT_EQ(list().rect.height, 8 * 13 + 2);
    EXPECT_EQ(highlighted(), 15);
    EXPECT_LE(combo->drop_down_list()->top_index(), 15);
    EXPECT_GT(combo->drop_down_list()->top_index() + 8, 15);
    key(form(), Key::PageUp);
    EXPECT_EQ(highlighted(), 8);
    EXPECT_EQ(combo->drop_down_list()->top_index(), 8);
    backend.wheel(list_window(), row(0), 1);
    run_until_idle();
    EXPECT_EQ(combo->drop_down_list()->top_index(), 5);
    key(form(), Key::Enter);
    EXPECT_EQ(combo->text(), "item 8");
}

}  // namespace
}  // namespace vesk::test
