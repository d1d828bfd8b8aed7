// The update settings window (Form2) and the update progress window (Form4) as
// built from their descriptions: their layouts, Form2's fitted size that the frame
// cannot change and its minimised opening, the radio buttons, the check box, the
// combo box's list and completion, the tab sequences, Form4's progress bar, hidden
// address and scroll bars.
#include "tests/windows/windows_fixture.h"

#include <algorithm>

namespace vesk::test {
namespace {

const std::string kServer = "Server Qor UpDate";
const std::string kAddress = "http:\\\\update.qor.example\\applications\\update\\vesk\\UpDate.upd";

class UpdateWindows : public WindowSetTest {
protected:
    // The first column of r that holds a pixel other than back; -1 if none.
    int first_ink_column(const TControl& c, Rect r, Rgb back) const {
        for (int x = r.x; x < r.right(); ++x)
            for (int y = r.y; y < r.bottom(); ++y)
                if (pixel(c, {x, y}) != back) return x;
        return -1;
    }
};

struct Place {
    const char* name;
    TControl* control;
    TControl* parent;
    Rect bounds;
};

TEST_F(UpdateWindows, Form2LayoutAsStoredAndFittedToItsControls) {
    TForm2& f = *form2;
    const Place places[] = {
        {"RadioGroup1", f.RadioGroup1, &f, {8, 48, 225, 57}},
        {"RadioButton1", f.RadioButton1, &f, {16, 64, 113, 17}},
        {"RadioButton2", f.RadioButton2, &f, {16, 80, 113, 17}},
        {"GroupBox1", f.GroupBox1, &f, {8, 120, 225, 73}},
        {"ComboBox1", f.ComboBox1, f.GroupBox1, {8, 16, 169, 21}},
        {"CheckBox1", f.CheckBox1, f.GroupBox1, {8, 48, 169, 17}},
        {"GroupBox2", f.GroupBox2, &f, {8, 208, 225, 65}},
        {"Edit1", f.Edit1, f.GroupBox2, {8, 32, 145, 21}},
        {"Button1", f.Button1, f.GroupBox2, {160, 32, 49, 25}},
        {"GroupBox4", f.GroupBox4, &f, {240, 48, 169, 225}},
        {"Button2", f.Button2, f.GroupBox4, {40, 200, 75, 17}},
        {"CheckListBox1", f.CheckListBox1, f.GroupBox4, {8, 24, 153, 169}},
        {"ValueListEditor1", f.ValueListEditor1, &f, {8, 288, 401, 89}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->bounds(), p.bounds);
        EXPECT_EQ(p.control->parent(), p.parent);
    }
    EXPECT_EQ(f.Label1->bounds().top_left(), (Point{0, 0}));
    EXPECT_LE(f.Label1->bounds().right(), 409);
    EXPECT_EQ(f.ComboBox1->list_item_height(), 13);

    // Initial states.
    EXPECT_FALSE(f.RadioButton1->checked());
    EXPECT_FALSE(f.RadioButton2->checked());
    EXPECT_FALSE(f.CheckBox1->checked());
    EXPECT_EQ(f.ComboBox1->text(), kServer);
    EXPECT_EQ(f.ComboBox1->item_index(), -1);
    EXPECT_EQ(f.ComboBox1->items(), (std::vector<std::string>{kServer, kAddress}));
    EXPECT_TRUE(f.CheckListBox1->items().empty());
    EXPECT_EQ(f.CheckListBox1->item_index(), -1);
    EXPECT_TRUE(f.Edit1->text().empty());

    show_restored(f);
    EXPECT_EQ(f.client_size(), (Size{409, 377}));
    EXPECT_EQ(native_rect(f), (Rect{177 + 4, 148 + 23, 409, 377}));
    EXPECT_FALSE(f.scroll_bars().horizontal() || f.scroll_bars().vertical());
    render(f, "form2");
}

TEST_F(UpdateWindows, Form2OpensMinimisedAndKeepsItsFittedSize) {
    TForm2& f = *form2;
    show(f);
    const auto& w = backend.window(f.native_id());
    EXPECT_TRUE(w.visible);
    EXPECT_TRUE(w.minimized);
    EXPECT_FALSE(f.is_active());
    EXPECT_EQ(f.window_state(), WindowState::wsMinimized);

    f.set_window_state(WindowState::wsNormal);
    run_until_idle();
    EXPECT_FALSE(backend.window(f.native_id()).minimized);
    EXPECT_TRUE(f.is_active());
    EXPECT_TRUE(backend.window(f.native_id()).fixed_size);
    for (Rect asked : {Rect{181, 171, 600, 500}, Rect{181, 171, 200, 100}, Rect{0, 0, 1024, 768}}) {
        drag_frame(f, asked);
        EXPECT_EQ(native_rect(f).size(), (Size{409, 377}));
        EXPECT_EQ(f.client_size(), (Size{409, 377}));
    }
    f.set_window_state(WindowState::wsMaximized);
    run_until_idle();
    EXPECT_EQ(native_rect(f).size(), (Size{409, 377}));
    EXPECT_EQ(f.client_size(), (Size{409, 377}));
}

TEST_F(UpdateWindows, Form2RadioButtonsLookAlikeAndExcludeEachOther) {
    TForm2& f = *form2;
    show_restored(f);
    // "Сервер" reads right to left only where the desktop supports it; here its
    // glyph and its caption stand exactly where "Из файла" has them.
    EXPECT_EQ(f.RadioButton1->bidi_mode(), BiDiMode::bdRightToLeftReadingOnly);
    for (int y = 0; y < 16; ++y)  // RadioButton2 covers RadioButton1's last row
        for (int x = 0; x < 13; ++x)
            ASSERT_EQ(pixel(*f.RadioButton1, {x, y}), pixel(*f.RadioButton2, {x, y})) << x << "," << y;
    const Rect caption{13, 0, 100, 16};
    // Both captions' cells start at 17; "С" and "И" first ink a pixel in.
    EXPECT_EQ(first_ink_column(*f.RadioButton1, caption, role(SysColor::BtnFace)), 18);
    EXPECT_EQ(first_ink_column(*f.RadioButton2, caption, role(SysColor::BtnFace)), 18);
    const Canvas before = render(f, "form2_rtl_radio");
    f.RadioButton1->set_bidi_mode(BiDiMode::bdLeftToRight);
    const Canvas after = render(f, "form2_ltr_radio");
    EXPECT_TRUE(std::ranges::equal(before.pixels(), after.pixels()));

    click(*f.RadioButton2, {30, 8});
    EXPECT_TRUE(f.RadioButton2->checked());
    EXPECT_TRUE(f.RadioButton2->tab_stop());
    click(*f.RadioButton1, {30, 6});
    EXPECT_TRUE(f.RadioButton1->checked());
    EXPECT_FALSE(f.RadioButton2->checked());
    EXPECT_TRUE(f.RadioButton1->tab_stop());
    EXPECT_FALSE(f.RadioButton2->tab_stop());
    // Down from "Сервер" moves to "Из файла" and selects it.
    key(f, Key::Down);
    EXPECT_EQ(focus_owner(f), "RadioButton2");
    EXPECT_TRUE(f.RadioButton2->checked());
    EXPECT_FALSE(f.RadioButton1->checked());
}

TEST_F(UpdateWindows, Form2CheckBoxTogglesByClickAndSpace) {
    TForm2& f = *form2;
    show_restored(f);
    click(*f.CheckBox1, {60, 8});
    EXPECT_TRUE(f.CheckBox1->checked());
    EXPECT_EQ(focus_owner(f), "CheckBox1");
    type(f, " ");
    EXPECT_FALSE(f.CheckBox1->checked());
    type(f, " ");
    EXPECT_TRUE(f.CheckBox1->checked());
}

TEST_F(UpdateWindows, Form2ComboBoxListDropsUnderTheBoxAndChooses) {
    TForm2& f = *form2;
    show_restored(f);
    TComboBox& combo = *f.ComboBox1;
    const Rect b = combo.button_rect();
    click(combo, {b.x + 8, b.y + 8});
    ASSERT_TRUE(combo.is_dropped_down());
    const WindowId list = combo.drop_down_list()->native_id();
    // The window's surface at (181, 171), the group box at (8, 120), the box at (8, 16).
    EXPECT_EQ(backend.window(list).rect, (Rect{181 + 16, 171 + 136 + 21, 169, 28}));
    EXPECT_EQ(backend.window(list).kind, WindowKind::Popup);
    EXPECT_EQ(combo.drop_down_list()->highlighted(), 0);
    backend.click(list, {30, 1 + 13 + 6});
    run_until_idle();
    EXPECT_FALSE(combo.is_dropped_down());
    EXPECT_EQ(combo.text(), kAddress);
    EXPECT_EQ(combo.item_index(), 1);
    EXPECT_EQ(focus_owner(f), "ComboBox1");
    render(f, "form2_combo_chosen");
}

TEST_F(UpdateWindows, Form2ComboBoxCompletesTypedText) {
    struct Case {
        const char* typed;
        std::string text;
        std::size_t selected_from;  // the completion's start, in code points
        int item_index;
    };
    const Case cases[] = {
        {"server", kServer, 6, 0},
        {"HTTP", kAddress, 4, 1},
        {"Server Q", kServer, 8, 0},
        {"Serve r", "Serve r", 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        build_all();
        TForm2& f = *form2;
        show_restored(f);
        ASSERT_EQ(focus_owner(f), "ComboBox1");
        type(f, c.typed);
        const LineEditor& ed = f.ComboBox1->edit_part().editor();
        EXPECT_EQ(f.ComboBox1->text(), c.text);
        EXPECT_EQ(ed.selection_start(), c.selected_from);
        EXPECT_EQ(ed.selection_end(), ed.length());
        EXPECT_EQ(f.ComboBox1->item_index(), c.item_index);
    }
}

TEST_F(UpdateWindows, Form2TabSequencePassesOverTheUncheckedRadioButtons) {
    TForm2& f = *form2;
    show_restored(f);
    auto walk = [&](bool forward, int steps) {
        std::string s = focus_owner(f);
        for (int i = 0; i < steps; ++i) {
            key(f, Key::Tab, {.shift = !forward});
            s += ' ';
            s += focus_owner(f);
        }
        return s;
    };
    EXPECT_EQ(walk(true, 7),
              "ComboBox1 CheckBox1 Edit1 Button1 Button2 CheckListBox1 ValueListEditor1 ComboBox1");
    EXPECT_EQ(walk(false, 2), "ComboBox1 ValueListEditor1 CheckListBox1");
    // The empty check list holds the focus and shows it on its first row.
    key(f, Key::Tab, {.shift = true});
    key(f, Key::Tab);
    ASSERT_EQ(focus_owner(f), "CheckListBox1");
    const Rgb window = role(SysColor::Window);
    const Rgb dot{std::uint8_t(255 - window.r), std::uint8_t(255 - window.g), std::uint8_t(255 - window.b)};
    EXPECT_EQ(pixel(*f.CheckListBox1, {2, 2}), dot);
    EXPECT_EQ(pixel(*f.CheckListBox1, {3, 2}), window);
    EXPECT_EQ(pixel(*f.CheckListBox1, {150, 14}), dot);

    // A checked radio button is a tab stop, the other not.
    click(*f.RadioButton2, {30, 8});
    key(f, Key::Tab);
    EXPECT_EQ(focus_owner(f), "ComboBox1");
    key(f, Key::Tab, {.shift = true});
    EXPECT_EQ(focus_owner(f), "RadioButton2");
    key(f, Key::Tab, {.shift = true});
    EXPECT_EQ(focus_owner(f), "ValueListEditor1");
}

// ---- Form4 ----

TEST_F(UpdateWindows, Form4LayoutWithTheAddressHidden) {
    TForm4& f = *form4;
    const Place places[] = {
        {"Label1", f.Label1, &f, {16, 88, f.Label1->bounds().width, 13}},
        {"Label2", f.Label2, &f, {16, 16, f.Label2->bounds().width, 13}},
        {"ProgressBar1", f.ProgressBar1, &f, {16, 104, 297, 17}},
        {"Edit1", f.Edit1, &f, {64, 8, 257, 21}},
        {"Button1", f.Button1, &f, {128, 128, 75, 25}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->bounds(), p.bounds);
    }
    EXPECT_FALSE(f.Edit1->is_visible());
    EXPECT_FALSE(f.Edit1->is_enabled());
    EXPECT_EQ(f.Edit1->text(), "http:\\\\update.qor.example\\programs\\veskv1.0\\update\\update001.upd");
    EXPECT_EQ(f.ProgressBar1->position(), 5);
    EXPECT_EQ(f.ProgressBar1->min(), 0);
    EXPECT_EQ(f.ProgressBar1->max(), 100);
    EXPECT_FALSE(f.ProgressBar1->smooth());
    EXPECT_EQ(f.Label4->caption(), "0,0 Kb\\s");

    show(f);
    EXPECT_EQ(f.outer_size(), (Size{339, 195}));
    EXPECT_EQ(f.client_size(), (Size{331, 168}));
    EXPECT_FALSE(f.scroll_bars().horizontal() || f.scroll_bars().vertical());
    // Only the button takes the focus; Tab and the arrows keep it there.
    EXPECT_EQ(f.focused_control(), f.Button1);
    for (Key k : {Key::Tab, Key::Left, Key::Up}) {
        key(f, k);
        EXPECT_EQ(f.focused_control(), f.Button1);
    }
    // "Сервер:" stands alone on its line: the hidden box's place shows the face colour.
    const Rgb face = role(SysColor::BtnFace);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 257; ++x) ASSERT_EQ(pixel(*f.Edit1, {x, y}), face) << x << "," << y;
    render(f, "form4");
}

// 5 of 100: 14 of the bar's 293 inner pixels, in two whole blocks of 8.
TEST_F(UpdateWindows, Form4ProgressBarShowsOneTwentiethInBlocks) {
    TForm4& f = *form4;
    show(f);
    const TProgressBar& bar = *f.ProgressBar1;
    EXPECT_EQ(bar.filled_length(), 293 * 5 / 100);
    const Rect a = bar.bar_area();
    std::string row;
    for (int x = a.x; x < a.x + 24; ++x) row += pixel(bar, {x, a.y + 6}) == role(SysColor::Highlight) ? '#' : '.';
    EXPECT_EQ(row, "########..########......");
    for (int x = a.x + 24; x < a.right(); ++x) ASSERT_EQ(pixel(bar, {x, a.y + 6}), role(SysColor::BtnFace)) << x;
    click(bar, {100, 8});
    click(*f.Button1, {30, 12});
    EXPECT_EQ(bar.position(), 5);
}

TEST_F(UpdateWindows, Form4ShowsScrollBarsOnlyWhenSmallerThanItsControls) {
    // The controls reach 313 across (the bar) and 153 down (the button); the hidden
    // box, which would reach 321, does not count.
    struct Case {
        Size client;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {{331, 168}, false, false},  // the stored size
        {{313, 153}, false, false},  // just enough
        {{312, 200}, true, false},   // the horizontal bar's 17 pixels leave 183 >= 153
        {{312, 160}, true, true},    // ... here 143 < 153: both
        {{340, 152}, false, true},   // the vertical bar leaves 323 >= 313
        {{320, 152}, true, true},    // ... here 303 < 313: both
    };
    TForm4& f = *form4;
    show(f);
    const Point at = native_rect(f).top_left();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width) + "x" + std::to_string(c.client.height));
        drag_frame(f, {at.x, at.y, c.client.width, c.client.height});
        EXPECT_EQ(f.client_size(), c.client);
        EXPECT_EQ(f.scroll_bars().horizontal(), c.horizontal);
        EXPECT_EQ(f.scroll_bars().vertical(), c.vertical);
    }
    render(f, "form4_scrolled");
}

}  // namespace
}  // namespace vesk::test
