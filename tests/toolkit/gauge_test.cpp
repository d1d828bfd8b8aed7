// Gauges as their parent paints them: the percentage from progress, minimum and
// maximum, the bar's share of the inside, the frame, and the inverting text.
#include <memory>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/gauge.h"

namespace vesk::test {
namespace {

TEST(GaugePercent, TruncatedShareOfTheRange) {
    struct Case {
        int min, max, progress, percent;
    };
    const Case cases[] = {
        {0, 100, 0, 0},    {0, 100, 100, 100}, {0, 100, 37, 37},  {0, 3, 1, 33},   {0, 3, 2, 66},
        {10, 20, 15, 50},  {-50, 50, 0, 50},   {0, 100, 150, 100}, {0, 100, -5, 0}, {5, 5, 5, 0},
        {0, 2000000000, 1999999999, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " + std::to_string(c.progress));
        TGauge g;
        g.set_min_value(c.min);
        g.set_max_value(c.max);
        g.set_progress(c.progress);
        EXPECT_EQ(g.percent_done(), c.percent);
    }
}

class GaugeTest : public WindowTest {
protected:
    void build() override {
        make_window({0, 0, 220, 60});
        gauge = &place<TGauge>(kRect);
        gauge->set_fore_color(Color::system(SysColor::HotLight));
        show();
    }
    // Columns of the inside's middle row that show the bar, away from the text.
    int bar_columns() const {
        int n = 0;
        for (int x = kRect.x + 1; x < kRect.right() - 1; ++x) n += at(x, kRect.y + 1) == ui.colors[SysColor::HotLight];
        return n;
    }

    static constexpr Rect kRect{10, 10, 202, 17};
    TGauge* gauge = nullptr;
};

TEST_F(GaugeTest, TheBarFillsItsShareOfTheInsideFromTheLeft) {
    const int inner = kRect.width - 2;  // 200
    for (int progress : {0, 1, 33, 50, 99, 100}) {
        SCOPED_TRACE(progress);
        gauge->set_progress(progress);
        run_until_idle();
        EXPECT_EQ(bar_columns(), inner * progress / 100);
        if (progress > 0) {
            EXPECT_EQ(at(kRect.x + 1, kRect.y + 1), ui.colors[SysColor::HotLight]);
        }
        // The frame stays black all round.
        EXPECT_EQ(at(kRect.x, kRect.y), kBlack);
        EXPECT_EQ(at(kRect.right() - 1, kRect.bottom() - 1), kBlack);
        EXPECT_EQ(at(kRect.x + 1 + inner * progress / 100, kRect.y + 1), progress == 100 ? kBlack : kWhite);
    }
}

// Each text pixel inverts what lies under it: black on the white, the bar's inverse
// on the bar.
TEST_F(GaugeTest, TextInvertsTheBarAndTheBackground) {
    gauge->set_progress(50);
    run_until_idle();
    const Rgb hot = ui.colors[SysColor::HotLight];
    const Rgb inverse{static_cast<std::uint8_t>(255 - hot.r), static_cast<std::uint8_t>(255 - hot.g),
                      static_cast<std::uint8_t>(255 - hot.b)};
    int on_bar = 0, on_white = 0;
    for (int y = kRect.y + 1; y < kRect.bottom() - 1; ++y)
        for (int x = kRect.x + 1; x < kRect.right() - 1; ++x) {
            on_bar += at(x, y) == inverse;
            on_white += at(x, y) == kBlack;
        }
    // "50%" stands across the middle: part of it on the bar, part on the white.
    EXPECT_GT(on_bar, 10);
    EXPECT_GT(on_white, 10);

    gauge->set_show_text(false);
    run_until_idle();
    for (int y = kRect.y + 1; y < kRect.bottom() - 1; ++y)
        for (int x = kRect.x + 1; x < kRect.right() - 1; ++x)
            ASSERT_EQ(at(x, y), x < kRect.x + 101 ? hot : kWhite) << x << "," << y;
}

TEST_F(GaugeTest, VerticalBarFillsFromTheBottomAndNoBorderLeavesNoFrame) {
    gauge->set_gauge_kind(GaugeKind::gkVerticalBar);
    gauge->set_show_text(false);
    gauge->set_progress(40);
    gauge->set_border_style(BorderStyle::bsNone);
    run_until_idle();
    const Rgb hot = ui.colors[SysColor::HotLight];
    const int filled = kRect.height * 40 / 100;  // 6 of 17 rows
    EXPECT_EQ(at(kRect.x, kRect.bottom() - 1), hot);
    EXPECT_EQ(at(kRect.x, kRect.bottom() - filled), hot);
    EXPECT_EQ(at(kRect.x, kRect.bottom() - filled - 1), kWhite);
    EXPECT_EQ(at(kRect.x, kRect.y), kWhite);
}

}  // namespace
}  // namespace vesk::test
