// The program's own rounding and trigonometry: rounding exact, halves, the value
// just below a half and the ends of the range included; sine, cosine and the
// angle of a point within a few units in the last place over the drawing code's
// range, and the angles on the axes exactly the library's.
#include "base/small_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace vesk {
namespace {

TEST(SmallMath, RoundingIsHalfAwayFromZero) {
    struct Case {
        double x;
        long rounded;
    };
    const Case cases[] = {{0.0, 0},   {-0.0, 0},  {0.5, 1},    {-0.5, -1},   {1.5, 2},  {-1.5, -2}, {2.5, 3},
                          {0.49999999999999994, 0}, {-0.49999999999999994, 0}, {95.5, 96}, {96.4, 96},
                          {2147483646.5, 2147483647}, {-2147483647.5, -2147483647 - 1L}};
    for (const Case& c : cases) EXPECT_EQ(round_to_long(c.x), c.rounded) << c.x;
    if constexpr (sizeof(long) == 8) {
        EXPECT_EQ(round_to_long(1e15 + 0.5), 1000000000000001L);
        EXPECT_EQ(round_to_long(4503599627370495.5), 4503599627370496L);
        EXPECT_EQ(round_to_long(-9.2e18), -9200000000000000000L);
    } else {
        EXPECT_EQ(round_to_long(2147483647.5), LONG_MAX);
        EXPECT_EQ(round_to_long(-2147483648.5), LONG_MIN);
    }
    EXPECT_EQ(round_to_long(1e300), LONG_MAX);
    EXPECT_EQ(round_to_long(-1e300), LONG_MIN);
    EXPECT_EQ(round_to_long(std::numeric_limits<double>::infinity()), LONG_MAX);
    EXPECT_EQ(round_to_long(std::numeric_limits<double>::quiet_NaN()), LONG_MIN);
}

TEST(SmallMath, SineAndCosineMatchTheLibrary) {
    for (int i = -2000; i <= 2000; ++i) {
        const double x = i * 0.00731;  // about two turns either way, off every special angle
        double s = 0, c = 0;
        sin_cos(x, s, c);
        EXPECT_NEAR(s, std::sin(x), 4e-16) << x;
        EXPECT_NEAR(c, std::cos(x), 4e-16) << x;
    }
    for (int percent = 0; percent <= 100; ++percent) {  // a needle's angles
        const double x = 3.141592653589793 * (1.0 - percent / 100.0);
        double s = 0, c = 0;
        sin_cos(x, s, c);
        EXPECT_NEAR(s, std::sin(x), 4e-16) << percent;
        EXPECT_NEAR(c, std::cos(x), 4e-16) << percent;
    }
}

TEST(SmallMath, AngleOfAPointMatchesTheLibrary) {
    for (int y = -40; y <= 40; ++y)
        for (int x = -40; x <= 40; ++x) {
            const double px = x * 0.5, py = y * 0.5;  // pixel centres and corners
            if (px == 0 && py == 0) continue;
            if (px == 0 || py == 0) EXPECT_EQ(arc_tangent(py, px), std::atan2(py, px)) << px << "," << py;
            else EXPECT_NEAR(arc_tangent(py, px), std::atan2(py, px), 1e-15) << px << "," << py;
        }
    EXPECT_EQ(arc_tangent(0.0, 0.0), 0.0);
    EXPECT_NEAR(arc_tangent(1e-300, 1.0), 1e-300, 1e-310);
    EXPECT_NEAR(arc_tangent(1.0, 1e-300), std::atan2(1.0, 1e-300), 1e-15);
}

}  // namespace
}  // namespace vesk
