// Speed buttons in a window on the headless backend: clicks on release over the
// button only, the pushed look while held with the glyph one pixel right and down,
// never staying down without a group, groups, and the focus left where it was.
#include <memory>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/accessible.h"
#include "toolkit/speed_button.h"

namespace vesk::test {
namespace {

constexpr Rect kSpeedRect{40, 20, 25, 25};

// 16 x 16, a red cross on white: bars 4 wide from 1 to 14.
Picture red_cross() {
    Image img{16, 16, std::vector<std::uint32_t>(256, 0xFFFFFFFFu)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (((x >= 6 && x <= 9) && (y >= 1 && y <= 14)) || ((y >= 6 && y <= 9) && (x >= 1 && x <= 14)))
                img.argb[static_cast<std::size_t>(y * 16 + x)] = 0xFFFF0000u;
    Picture p;
    p.images.push_back({img, 24});
    return p;
}

class SpeedButtonTest : public WindowTest {
protected:
    void build() override {
        clicks = 0;
        make_window({0, 0, 200, 100});
        box = &add<Box>(*form, {120, 20, 40, 20}, kCyan, "Edit");
        speed = &make_speed(kSpeedRect);
        speed->set_on_click([this](TComponent&) { ++clicks; });
    }
    TSpeedButton& make_speed(Rect r) {
        TSpeedButton& b = place<TSpeedButton>(r);
        b.set_glyph(red_cross());
        return b;
    }
    Rect red_ink(Rect r) const { return ink(r, kRed); }

    Box* box = nullptr;
    TSpeedButton* speed = nullptr;
    int clicks = 0;
};

struct SpeedCase {
    const char* name;
    std::vector<std::pair<EventType, Point>> inputs;
    int clicks;
};

TEST_F(SpeedButtonTest, ClickedOnReleaseOverItOnly) {
    const Point in{50, 30}, out{100, 80};
    const SpeedCase cases[] = {
        {"press and release inside", {{EventType::MouseDown, in}, {EventType::MouseUp, in}}, 1},
        {"press, move out, release", {{EventType::MouseDown, in}, {EventType::MouseMove, out}, {EventType::MouseUp, out}}, 0},
        {"move out and back", {{EventType::MouseDown, in}, {EventType::MouseMove, out}, {EventType::MouseMove, in}, {EventType::MouseUp, in}}, 1},
        {"press outside, release inside", {{EventType::MouseDown, out}, {EventType::MouseMove, in}, {EventType::MouseUp, in}}, 0},
        {"two clicks", {{EventType::MouseDown, in}, {EventType::MouseUp, in}, {EventType::MouseDown, in}, {EventType::MouseUp, in}}, 2},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        show();
        for (const auto& [type, p] : c.inputs) {
            if (type == EventType::MouseDown) backend.press(id(), p);
            if (type == EventType::MouseMove) backend.move(id(), p);
            if (type == EventType::MouseUp) backend.release(id(), p);
        }
        run_until_idle();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(speed->down());
        EXPECT_FALSE(speed->is_drawn_pressed());
        EXPECT_EQ(form->focused_control(), box);  // never takes the focus
    }
}

TEST_F(SpeedButtonTest, DrawnPushedOnlyWhileHeldOverItWithTheGlyphShifted) {
    show();
    const Rect r = kSpeedRect;
    // Raised: white outside at the top left, the glyph centred, its white left out.
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::BtnHighlight));
    EXPECT_EQ(at(r.right() - 1, r.bottom() - 1), color(SysColor::DkShadow3D));
    const Rect up = red_ink(r);
    EXPECT_EQ(up, (Rect{r.x + 5 + 1, r.y + 5 + 1, 14, 14}));
    EXPECT_EQ(at(r.x + 5, r.y + 5), color(SysColor::BtnFace));

    backend.press(id(), {50, 30});
    run_until_idle();
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::DkShadow3D));
    EXPECT_EQ(at(r.left() + 1, r.top() + 1), color(SysColor::BtnShadow));
    EXPECT_EQ(at(r.right() - 1, r.bottom() - 1), color(SysColor::BtnHighlight));
    EXPECT_EQ(red_ink(r), up.translated(1, 1));

    backend.move(id(), {10, 10});
    run_until_idle();
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::BtnHighlight));
    EXPECT_EQ(red_ink(r), up);
    backend.move(id(), {44, 24});
    run_until_idle();
    EXPECT_EQ(red_ink(r), up.translated(1, 1));
    backend.release(id(), {44, 24});
    run_until_idle();
    EXPECT_EQ(red_ink(r), up);
    EXPECT_EQ(at(r.left(), r.top()), color(SysColor::BtnHighlight));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpeedButtonTest, GroupsKeepOneButtonDown) {
    TSpeedButton& second = make_speed({70, 20, 25, 25});
    speed->set_down(true);
    EXPECT_FALSE(speed->down());  // no group: never down
    speed->set_group_index(1);
    second.set_group_index(1);
    show();
    auto click_at = [&](Point p) {
        backend.click(id(), p);
        run_until_idle();
    };
    click_at({50, 30});
    EXPECT_TRUE(speed->down());
    // Down and not held: pushed in, the face dithered with white.
    EXPECT_EQ(at(kSpeedRect.left(), kSpeedRect.top()), color(SysColor::DkShadow3D));
    const Rgb a = at(kSpeedRect.x + 3, kSpeedRect.y + 2), b = at(kSpeedRect.x + 4, kSpeedRect.y + 2);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == color(SysColor::BtnHighlight)) != (b == color(SysColor::BtnHighlight)));

    click_at({80, 30});
    EXPECT_TRUE(second.down());
    EXPECT_FALSE(speed->down());
    click_at({80, 30});
    EXPECT_TRUE(second.down());  // a click on the down one leaves it down
    second.set_allow_all_up(true);
    click_at({80, 30});
    EXPECT_FALSE(second.down());
    EXPECT_EQ(form->focused_control(), box);
}

// A screen reader's click is the user's: a grouped button goes down, the other up.
TEST_F(SpeedButtonTest, TheAccessibleClickTogglesAsAClickDoes) {
    TSpeedButton& second = make_speed({70, 20, 25, 25});
    speed->set_group_index(1);
    second.set_group_index(1);
    show();
    ToolkitAccessTree tree{ui, [this] { return std::vector<TForm*>{form.get()}; }};
    EXPECT_EQ(tree.role(access_node(*speed)), AccessRole::ToggleButton);
    ASSERT_TRUE(tree.do_action(access_node(*speed), 0));
    EXPECT_TRUE(speed->down());
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(tree.do_action(access_node(second), 0));
    EXPECT_TRUE(second.down());
    EXPECT_FALSE(speed->down());
    EXPECT_TRUE(tree.states(access_node(second)) & kStateChecked);
    EXPECT_FALSE(tree.states(access_node(*speed)) & kStateChecked);
}

TEST_F(SpeedButtonTest, DisabledIgnoresTheMouseAndEmbossesItsGlyph) {
    show();
    speed->set_enabled(false);
    backend.click(id(), {50, 30});
    run_until_idle();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(red_ink(kSpeedRect).is_empty());
    EXPECT_EQ(at(kSpeedRect.x + 5 + 7, kSpeedRect.y + 5 + 2), color(SysColor::BtnShadow));
    EXPECT_EQ(at(kSpeedRect.x + 5 + 10, kSpeedRect.y + 5 + 2), color(SysColor::BtnHighlight));  // right of the bar
}

}  // namespace
}  // namespace vesk::test
