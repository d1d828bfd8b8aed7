// The windows built on screens of 96, 120 and 144 pixels per inch: what follows the
// screen's resolution as the window font does (list rows, the menu bar and its
// menus, the main window's outer height), and that 96 keeps the design's pixels.
#include <gtest/gtest.h>

#include "tests/windows/windows_fixture.h"
#include "toolkit/menu/menu_bar.h"
#include "toolkit/menu/menu_look.h"
#include "toolkit/menu/menu_tracker.h"

namespace vesk {
namespace {

class DpiWindows : public test::WindowSetTest {
protected:
    void SetUp() override {}
    void build_at(int dpi) {
        backend.set_logical_dpi(dpi);
        build_all();
    }
    int cell(const FontSpec& f) { return fonts().metrics(f).cell_height; }
};

const int kDpis[] = {96, 120, 144};

// A list's rows are as high as its font's cell whatever ItemHeight stores (13): at
// 96 that is 13, and above it the rows grow with the text.
TEST_F(DpiWindows, ListRowsAreAsHighAsTheFontsCell) {
    for (int dpi : kDpis) {
        SCOPED_TRACE(dpi);
        build_at(dpi);
        show_restored(*form3);
        save_png(*form3, "form3_at_" + std::to_string(dpi));
        for (TListBox* list : {static_cast<TListBox*>(form3->ListBox1), static_cast<TListBox*>(form2->CheckListBox1)}) {
            SCOPED_TRACE(list->name());
            EXPECT_EQ(list->item_height(), 13);
            EXPECT_EQ(list->row_height(), cell(list->font()));
            EXPECT_EQ(list->item_rect(1).y - list->item_rect(0).y, list->row_height());
            if (dpi == 96) {
                EXPECT_EQ(list->row_height(), 13);
            } else {
                EXPECT_GT(list->row_height(), 13);
            }
        }
    }
}

// The menu bar and its menus use the menu font at the screen's resolution, as the
// window font grows with it: the bar row and the pop-up items are as high as the
// font's cell and their space, and the main window's outer height takes the taller
// bar. At 96 that is the classic 19-pixel row, 17-pixel items and a 20-pixel bar.
TEST_F(DpiWindows, TheMenuBarAndItsMenusFollowTheScreensResolution) {
    struct Case {
        int dpi;
        int font_height;  // of the menu font, as the window font scales: -11 * dpi / 96
    };
    for (const Case c : {Case{96, -11}, Case{120, -14}, Case{144, -17}}) {
        SCOPED_TRACE(c.dpi);
        build_at(c.dpi);
        const FontSpec font = menu_font(c.dpi);
        EXPECT_EQ(font.height, c.font_height);
        EXPECT_EQ(font.height, form1->font().height);
        const int menu_cell = cell(font);
        if (c.dpi == 96) {
            EXPECT_EQ(menu_cell, 13);
        } else {
            EXPECT_GT(menu_cell, 13);
        }
        EXPECT_EQ(form1->menu_bar_height(), menu_cell + 6 + 1);
        EXPECT_EQ(form1->outer_size().height, form1->client_size().height + form1->menu_bar_height());

        show_restored(*form1);
        const Rect file = bar_item_rects(top_level(*form1->MainMenu1), fonts(), font)[0];
        EXPECT_EQ(file.height, menu_cell + 6);
        EXPECT_EQ(file.width, 6 + fonts().text_width(font, "Файл") + 6);
        click(*form1, file.top_left() + Point{file.width / 2, file.height / 2});
        ASSERT_NE(ui.menu_tracker, nullptr);
        ASSERT_EQ(ui.menu_tracker->depth(), 1);
        const MenuPopup& popup = ui.menu_tracker->popup(0);
        EXPECT_EQ(popup.screen_rect().y, form1->bounds().y + file.bottom());
        ASSERT_EQ(popup.layout().rects.size(), 4u);  // Открыть, Сохранить, Сохранить как..., Выход
        for (const Rect& r : popup.layout().rects) EXPECT_EQ(r.height, menu_cell + 4);
        EXPECT_EQ(popup.layout().size.height, 4 * (menu_cell + 4) + 2 * kPopupBorder);
        save_png(popup.native_id(), "form1_menu_file_at_" + std::to_string(c.dpi));
        save_png(*form1, "form1_at_" + std::to_string(c.dpi));
        key(*form1, Key::Escape);
        key(*form1, Key::Escape);
    }
}

}  // namespace
}  // namespace vesk
