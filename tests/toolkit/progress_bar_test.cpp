// The progress bar: how much of its length the position fills, the blocks it is
// drawn in, its edge, and that it takes neither the focus nor input.
#include "tests/toolkit/kinds_fixture.h"
#include "toolkit/button.h"
#include "toolkit/progress_bar.h"

namespace vesk::test {
namespace {

class ProgressBarTest : public KindsTest {
protected:
    // The runs of highlight colour along the bar's middle row, inside its area.
    std::vector<std::pair<int, int>> highlight_runs(const TProgressBar& bar) {
        const Rect a = bar.bar_area();
        std::vector<std::pair<int, int>> runs;
        const int y = a.y + a.height / 2;
        for (int x = a.x; x < a.right(); ++x) {
            if (pixel_of(bar, {x, y}) != sys(SysColor::Highlight)) continue;
            if (!runs.empty() && runs.back().second == x - a.x)
                ++runs.back().second;
            else
                runs.push_back({x - a.x, x - a.x + 1});
        }
        return runs;
    }
};

TEST_F(ProgressBarTest, FilledLengthIsTheShareOfThePositionInTheRange) {
    struct Case {
        const char* name;
        int min, max, position;
        int filled;  // of a 293-pixel area
    };
    const Case cases[] = {
        {"5 of 100", 0, 100, 5, 14},
        {"at the minimum", 0, 100, 0, 0},
        {"at the maximum", 0, 100, 100, 293},
        {"half", 0, 100, 50, 146},
        {"below the minimum", 0, 100, -7, 0},
        {"past the maximum", 0, 100, 250, 293},
        {"shifted range", 50, 150, 100, 146},
        {"empty range", 10, 10, 10, 0},
        {"reversed range", 100, 0, 50, 0},
    };
    auto f = shown_form({0, 0, 400, 100});
    auto& bar = put<TProgressBar>(*f, {16, 10, 297, 17});
    EXPECT_EQ(bar.bar_area(), (Rect{2, 2, 293, 13}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.set_min(c.min);
        bar.set_max(c.max);
        bar.set_position(c.position);
        EXPECT_EQ(bar.filled_length(), c.filled);
    }
}

// 5 of 100 fills 14 of 293 pixels: blocks 8 pixels long (two thirds of the 13-pixel
// thickness), 2 apart, the last one whole though it reaches past the filled length.
TEST_F(ProgressBarTest, DrawsWholeBlocksFromTheLeftInsideAThinSunkenEdge) {
    auto f = shown_form({0, 0, 400, 100});
    auto& bar = put<TProgressBar>(*f, {16, 10, 297, 17});
    bar.set_position(5);
    show(*f);
    EXPECT_EQ(bar.block_length(), 8);
    using Runs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(highlight_runs(bar), (Runs{{0, 8}, {10, 18}}));
    // The edge: shadow at the top and left, white at the bottom and right; then the
    // one-pixel margin in the bar's colour around the blocks.
    EXPECT_EQ(pixel_of(bar, {0, 5}), sys(SysColor::BtnShadow));
    EXPECT_EQ(pixel_of(bar, {5, 0}), sys(SysColor::BtnShadow));
    EXPECT_EQ(pixel_of(bar, {296, 5}), sys(SysColor::BtnHighlight));
    EXPECT_EQ(pixel_of(bar, {5, 16}), sys(SysColor::BtnHighlight));
    EXPECT_EQ(pixel_of(bar, {1, 5}), sys(SysColor::BtnFace));
    EXPECT_EQ(pixel_of(bar, {4, 1}), sys(SysColor::BtnFace));
    EXPECT_EQ(pixel_of(bar, {4, 15}), sys(SysColor::BtnFace));
    EXPECT_EQ(pixel_of(bar, {4, 2}), sys(SysColor::Highlight));
    EXPECT_EQ(pixel_of(bar, {4, 14}), sys(SysColor::Highlight));

    bar.set_position(100);
    run_until_idle();
    const Runs full = highlight_runs(bar);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.size(), 30u);  // 293 / 10 rounded up; the last block is cut by the end
    EXPECT_EQ(full.back(), (std::pair<int, int>{290, 293}));

    bar.set_smooth(true);
    bar.set_position(50);
    run_until_idle();
    EXPECT_EQ(highlight_runs(bar), (Runs{{0, 146}}));
}

TEST_F(ProgressBarTest, TakesNoFocusAndIgnoresInput) {
    auto f = shown_form();
    auto& bar = put<TProgressBar>(*f, {10, 10, 150, 17});
    bar.set_position(5);
    auto& button = put<TButton>(*f, {10, 40, 75, 25}, "B");
    show(*f);
    EXPECT_EQ(f->focused_control(), &button);
    click(bar, {20, 8});
    key(*f, Key::Right);
    EXPECT_EQ(f->focused_control(), &button);
    EXPECT_EQ(bar.position(), 5);
}

}  // namespace
}  // namespace vesk::test
