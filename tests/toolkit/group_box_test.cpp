// Group boxes and radio groups: the etched frame with the caption set into its top
// edge; a radio group without items shows only that; with items, one radio
// button each, in columns, the checked one following ItemIndex.
#include <memory>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/group_box.h"
#include "toolkit/radio_button.h"

namespace vesk::test {
namespace {

class GroupBoxTest : public WindowTest {
protected:
    void build() override { make_window({0, 0, 300, 140}); }
    template <typename T>
    T& make(Rect r, const char* caption) {
        T& g = place<T>(r);
        g.set_caption(caption);
        return g;
    }
};

TEST_F(GroupBoxTest, EtchedFrameWithTheCaptionInItsTopEdge) {
    make<TGroupBox>({10, 10, 120, 60}, "Поиск Е добавок");
    TRadioGroup& empty = make<TRadioGroup>({150, 10, 120, 60}, "Источник");
    show();
    EXPECT_TRUE(empty.children().empty());
    const int cell = fonts().metrics(FontSpec{}).cell_height;
    const int line = 10 + cell / 2;  // the frame's top edge, half a text line down
    const int caption_width = fonts().text_width(FontSpec{}, "Поиск Е добавок");
    for (int left : {10, 150}) {
        SCOPED_TRACE(left);
        // The groove: shadow then highlight, all round.
        EXPECT_EQ(at(left, line), color(SysColor::BtnShadow));
        EXPECT_EQ(at(left + 1, line + 1), color(SysColor::BtnHighlight));
        EXPECT_EQ(at(left + 4, line), color(SysColor::BtnShadow));  // left of the caption
        EXPECT_EQ(at(left, 69), color(SysColor::BtnHighlight));
        EXPECT_EQ(at(left + 119, line + 10), color(SysColor::BtnHighlight));
        EXPECT_EQ(at(left + 118, line + 10), color(SysColor::BtnShadow));
        EXPECT_EQ(at(left + 60, 40), color(SysColor::BtnFace));  // an empty inside
    }
    // Under the caption the line is cleared; after it the line goes on.
    int dark_on_line = 0;
    for (int x = 10 + 8; x < 10 + 8 + caption_width; ++x)
        dark_on_line += at(x, line) == color(SysColor::BtnShadow) && at(x, line + 1) == color(SysColor::BtnHighlight);
    EXPECT_EQ(dark_on_line, 0);
    EXPECT_EQ(at(10 + 8 + caption_width + 1, line), color(SysColor::BtnShadow));
    int ink = 0;
    for (int y = 10; y < 10 + cell; ++y)
        for (int x = 18; x < 18 + caption_width; ++x) ink += at(x, y) == kBlack;
    EXPECT_GT(ink, 40);
}

TEST_F(GroupBoxTest, RadioGroupItemsBecomeButtonsInColumns) {
    TRadioGroup& g = make<TRadioGroup>({10, 10, 210, 100}, "Язык");
    g.set_columns(2);
    g.set_items({"Русский", "English", "Deutsch"});
    ASSERT_TRUE(g.set_item_index(1));
    g.loaded();
    ASSERT_NE(g.item_button(2), nullptr);
    EXPECT_EQ(g.item_button(3), nullptr);
    EXPECT_EQ(g.item_button(0)->caption(), "Русский");
    EXPECT_TRUE(g.item_button(1)->checked());
    EXPECT_FALSE(g.item_button(0)->checked());
    // Two per column; the columns share the width inside the frame.
    const Rect a = g.item_button(0)->bounds(), b = g.item_button(1)->bounds(), c = g.item_button(2)->bounds();
    EXPECT_EQ(a.x, 8);
    EXPECT_EQ(b.x, 8);
    EXPECT_EQ(c.x, 8 + 100);
    EXPECT_EQ(b.y, a.bottom());
    EXPECT_EQ(c.y, a.y);
    EXPECT_GT(a.y, fonts().metrics(FontSpec{}).cell_height);

    g.set_item_index(-1);
    EXPECT_FALSE(g.item_button(1)->checked());
    g.set_items({"Один"});
    EXPECT_FALSE(g.item_button(1));
    EXPECT_FALSE(g.children()[1]->is_visible());  // a surplus button is hidden
}

}  // namespace
}  // namespace vesk::test
