// Pictures as their parent paints them: at their own size from the top-left
// corner, alpha-blended over what lies beneath, nothing painted elsewhere; an icon
// drawn with its image of its own size; centring and stretching.
#include <memory>

#include "tests/toolkit/window_fixture.h"
#include "toolkit/image.h"

namespace vesk::test {
namespace {

// 4 x 4: opaque red, a half-transparent blue pixel at (1, 0), a fully transparent
// (masked) pixel at (2, 0).
Image sample(int w = 4, int h = 4, std::uint32_t fill = 0xFFFF0000u) {
    Image img{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), fill)};
    img.argb[1] = 0x800000FFu;
    img.argb[2] = 0x00FFFFFFu;
    return img;
}

class ImageTest : public WindowTest {
protected:
    void build() override {
        make_window({0, 0, 100, 60});
        add<Patch>(*form, {0, 0, 100, 60}, kYellow);  // what lies beneath
        image = &place<TImage>({10, 10, 20, 12});
    }

    TImage* image = nullptr;
};

TEST_F(ImageTest, DrawnAtItsOwnSizeBlendedAndNothingElse) {
    Picture p;
    p.images.push_back({sample(), 32});
    image->set_picture(p);
    show();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(13, 13), kRed);
    const Rgb half = at(11, 10);
    EXPECT_NEAR(half.r, 127, 2);
    EXPECT_NEAR(half.g, 127, 2);
    EXPECT_NEAR(half.b, 128, 2);
    EXPECT_EQ(at(12, 10), kYellow);  // the masked pixel shows what lies beneath
    EXPECT_EQ(at(14, 10), kYellow);  // the rest of the control too
    EXPECT_EQ(at(29, 21), kYellow);
}

TEST_F(ImageTest, IconTakesItsImageOfItsOwnSize) {
    Picture p;
    p.kind = PictureKind::Icon;
    p.images.push_back({sample(4, 4, 0xFF00FF00u), 4});  // the first: the picture's size, few colours
    p.images.push_back({sample(8, 8, 0xFF0000FFu), 32});
    p.images.push_back({sample(4, 4, 0xFFFF0000u), 32});  // the same size with more colours
    image->set_picture(p);
    show();
    EXPECT_EQ(at(10, 13), kRed);
    EXPECT_EQ(at(14, 14), kYellow);
}

TEST_F(ImageTest, CentreAndStretch) {
    Picture p;
    p.images.push_back({Image{4, 4, std::vector<std::uint32_t>(16, 0xFFFF0000u)}, 24});
    image->set_picture(p);
    image->set_center(true);
    show();
    EXPECT_EQ(at(10 + 8, 10 + 4), kRed);
    EXPECT_EQ(at(10 + 7, 10 + 4), kYellow);
    EXPECT_EQ(at(10 + 11, 10 + 7), kRed);
    EXPECT_EQ(at(10 + 12, 10 + 7), kYellow);

    image->set_center(false);
    image->set_stretch(true);
    run_until_idle();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(29, 21), kRed);

    image->set_proportional(true);  // 12 x 12 at the left, the ratio kept
    run_until_idle();
    EXPECT_EQ(at(21, 21), kRed);
    EXPECT_EQ(at(22, 10), kYellow);
}

}  // namespace
}  // namespace vesk::test
