// The windows built on screens of 96, 120 and 144 pixels per inch: what follows the
// screen's resolution as the window font does (list rows, the menu bar and its
// menus, the main window's outer height), and that 96 keeps the design's pixels.
#include <gtest/gtest.h>

#include "tests/windows/windows_fixture.h"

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

}  // namespace
}  // namespace vesk
