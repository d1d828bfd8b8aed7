/*
 * Checks that drawing on a small 12 x 8 canvas changes the right pixels and no others. Most checks
 * are rows of a table: each row draws on a fresh canvas, then names some pixels with their colours
 * and the number of pixels that differ from an untouched canvas. The named pixels show where a
 * shape lies, and the number catches strays between them. Two further tests cover what a table row
 * cannot: many shapes drawn around one clip, and the state left after a resize.
 */
#include "gfx/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/gfx/gfx_fixtures.h"

namespace vesk {
namespace {

// The count of changed pixels compares with this colour, so a row has to draw in colours that
// differ from it, or its pixels are not counted.
constexpr Rgb kBase{10, 20, 30};
constexpr Rgb kInk{200, 100, 50};

struct Expect {
    Point at;
    Rgb color;
};

struct CanvasCase {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Expect> expect;
    int changed;  // pixels that differ from the untouched 12 x 8 canvas; -1: not counted
};

// The complement also sets the bits above the three colour bytes, and the mask clears them again.
// For example {10, 20, 30} becomes {245, 235, 225}.
Rgb inverted(Rgb c) { return Rgb::from_packed(~c.packed() & 0xFFFFFF); }

Image image_of(int w, int h, std::vector<std::uint32_t> argb) { return Image{w, h, std::move(argb)}; }

// White at 128 over the base gives 10 + 245 * 128 / 255 = 133 for red. At 1 the red is 10.96,
// which has to round up to 11 for that pixel to count as changed, so five of the six pixels
// differ.
const std::uint8_t kMask[2 * 3] = {0, 255, 128,  //
                                   127, 1, 255};

const CanvasCase kCanvasCases[] = {
    {"fill past the right and bottom edges stays on the surface",
     [](Canvas& c) { c.fill_rect({9, 5, 100, 100}, kInk); },
     {{{9, 5}, kInk}, {{11, 7}, kInk}, {{8, 7}, kBase}, {{11, 4}, kBase}},
     3 * 3},
    {"lines past the edges are cut at the last column and row",
     [](Canvas& c) {
         // Both ends belong to a line: columns 5 to 11 are seven pixels, and rows 0 to 3 below are
         // four.
         c.draw_hline(5, 50, 7, kInk);
         c.draw_vline(11, -20, 3, kInk);
     },
     {{{11, 7}, kInk}, {{5, 7}, kInk}, {{4, 7}, kBase}, {{11, 0}, kInk}, {{11, 3}, kInk}, {{11, 4}, kBase}},
     7 + 4},
    {"clip rectangle bounds every call",
     [](Canvas& c) {
         c.set_clip({2, 2, 8, 4});
         c.fill_rect({0, 0, 12, 8}, kInk);
         // The diagonal recolours pixels that the fill has already changed, and the image at 0,0
         // is outside the clip, so the count stays at 32.
         c.draw_line({-5, -5}, {20, 20}, kRed);
         c.draw_image({0, 0}, image_of(1, 1, {0xFF00FF00}));
     },
     {{{2, 2}, kRed}, {{9, 5}, kInk}, {{1, 1}, kBase}, {{10, 5}, kBase}, {{9, 6}, kBase}},
     8 * 4},
    {"origin moves drawing; clip stays in surface coordinates",
     [](Canvas& c) {
         c.set_origin({3, 2});
         c.set_clip({0, 0, 6, 8});
         // The origin shifts the bar to columns 3 to 14 of row 2, and the clip, which is not
         // shifted, leaves columns 3 to 5.
         c.fill_rect({0, 0, 12, 1}, kInk);
     },
     {{{3, 2}, kInk}, {{5, 2}, kInk}, {{6, 2}, kBase}, {{2, 2}, kBase}},
     3},
    {"alpha blends over a colour, exact at 0 and 255",
     [](Canvas& c) {
         c.fill_rect({0, 0, 3, 1}, kWhite);
         // Alpha 0x80 is 128, so green and blue keep 255 * 127 / 255 = 127 of the white.
         c.blend_pixel(0, 0, 0x80FF0000);
         c.blend_pixel(1, 0, 0x00FF0000);
         c.blend_pixel(2, 0, 0xFF123456);
     },
     {{{0, 0}, {255, 127, 127}}, {{1, 0}, kWhite}, {{2, 0}, {0x12, 0x34, 0x56}}},
     3},
    {"image pixels blend by their alpha",
     [](Canvas& c) { c.draw_image({10, 6}, image_of(3, 3, std::vector<std::uint32_t>(9, 0xFF00FF00))); },
     {{{10, 6}, {0, 255, 0}}, {{11, 7}, {0, 255, 0}}, {{9, 6}, kBase}},
     4},
    {"mask: zero leaves, full paints, the rest blends",
     [](Canvas& c) { c.draw_mask({1, 1}, kMask, 3, 2, 3, kWhite); },
     {{{1, 1}, kBase}, {{2, 1}, kWhite}, {{3, 1}, {133, 138, 143}}, {{3, 2}, kWhite}, {{0, 0}, kBase}},
     5},
    {"inverting mask: covered from 128 up",
     [](Canvas& c) { c.invert_mask({1, 1}, kMask, 3, 2, 3); },
     {{{1, 1}, kBase}, {{2, 1}, inverted(kBase)}, {{3, 1}, inverted(kBase)}, {{1, 2}, kBase}, {{2, 2}, kBase},
      {{3, 2}, inverted(kBase)}},
     3},
    {"the bottom-left pixel's colour is transparent everywhere in the bitmap",
     [](Canvas& c) {
         // The bottom-left pixel is the first one of the second row, and two others share its
         // colour, which leaves three to draw.
         c.draw_image_transparent_key({0, 0}, image_of(3, 2, {0xFFFF00FF, 0xFF0000FF, 0xFF00FF00,  //
                                                              0xFFFF00FF, 0xFFFF0000, 0xFFFF00FF}));
     },
     {{{0, 0}, kBase}, {{1, 0}, {0, 0, 255}}, {{2, 0}, {0, 255, 0}}, {{0, 1}, kBase}, {{1, 1}, {255, 0, 0}},
      {{2, 1}, kBase}},
     3},
    {"inverting a rectangle over a bar",
     [](Canvas& c) {
         c.fill_rect({0, 3, 12, 2}, kInk);
         // The bar's 24 pixels differ from the base whether inverted or not, and the right half
         // adds six columns in the six other rows.
         c.invert_rect({6, 0, 6, 8});
     },
     {{{5, 3}, kInk}, {{6, 3}, inverted(kInk)}, {{11, 4}, inverted(kInk)}, {{6, 0}, inverted(kBase)},
      {{5, 0}, kBase}},
     12 * 2 + 6 * 6},
    {"dotted lines keep their phase from x1 when clipped",
     [](Canvas& c) {
         // The clip starts on an even column on purpose: a pattern begun at the clip's edge would
         // put a dot at 4.
         c.set_clip({4, 0, 8, 8});
         c.draw_dotted_hline(1, 11, 0, kInk);  // dots at 1, 3, ... 11: 5, 7, 9, 11 show
         c.draw_dotted_vline(11, 7, 2, kInk);  // dots at 7, 5, 3
     },
     {{{4, 0}, kBase}, {{5, 0}, kInk}, {{11, 0}, kInk}, {{10, 0}, kBase}, {{11, 7}, kInk}, {{11, 6}, kBase},
      {{11, 3}, kInk}, {{11, 2}, kBase}},
     4 + 3},
    {"a Bresenham line draws both ends",
     [](Canvas& c) { c.draw_line({11, 7}, {0, 0}, kInk); },
     {{{0, 0}, kInk}, {{11, 7}, kInk}},
     12},
    {"a one-pixel outline of a 12 x 8 rectangle",
     [](Canvas& c) { c.frame_rect({0, 0, 12, 8}, kInk); },
     {{{0, 0}, kInk}, {{11, 0}, kInk}, {{0, 7}, kInk}, {{11, 7}, kInk}, {{1, 1}, kBase}},
     2 * 12 + 2 * 6},
    {"a scope moves the origin and narrows the clip, then restores both",
     [](Canvas& c) {
         {
             CanvasScope outer(c, {2, 2}, {2, 2, 8, 4});
             // The origins add up to 3,3, so the clip narrows to columns 3 to 9 and rows 3 to 5,
             // 21 pixels.
             CanvasScope inner(c, {1, 1}, {1, 1, 100, 100});  // relative to the outer origin; cannot widen
             c.fill_rect({-10, -10, 100, 100}, kInk);
         }
         // This reaches 0,0 only if both scopes have put the origin and the clip back at the
         // closing brace.
         c.set_pixel(0, 0, kRed);
     },
     {{{0, 0}, kRed}, {{3, 3}, kInk}, {{9, 5}, kInk}, {{2, 2}, kBase}, {{10, 5}, kBase}, {{9, 6}, kBase}},
     1 + 7 * 3},
};

TEST(CanvasTest, DrawingCases) {
    const Canvas untouched(12, 8, kBase);
    for (const CanvasCase& c : kCanvasCases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(12, 8, kBase);
        c.draw(canvas);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(testing::Message() << "pixel " << e.at.x << "," << e.at.y);
            EXPECT_EQ(canvas.pixel(e.at.x, e.at.y), e.color);
        }
        if (c.changed >= 0) {
            EXPECT_EQ(test::changed_pixels(canvas, untouched), c.changed);
        }
    }
}

// Whatever the coordinates, nothing is written outside the clip: the surface is
// framed by a clip one pixel inside its edge, and huge and negative shapes are drawn.
TEST(CanvasTest, NothingLeavesTheClip) {
    Canvas canvas(12, 8, kBase);
    canvas.set_clip({1, 1, 10, 6});
    const std::uint8_t mask[4] = {255, 255, 255, 255};
    const Image img{2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}};
    // The offsets lie on and just beyond the clip's edges, and the far ones would show a
    // coordinate that is used before it is clipped.
    for (int dx : {-1000000, -3, -1, 0, 10, 11, 1000000}) {
        for (int dy : {-1000000, -2, -1, 0, 6, 7, 1000000}) {
            canvas.fill_rect({dx, dy, 3, 3}, kInk);
            canvas.draw_line({dx, dy}, {dx + 13, dy + 9}, kInk);
            canvas.draw_dotted_hline(dx, dx + 20, dy, kInk);
            canvas.draw_dotted_vline(dx, dy, dy + 20, kInk);
            canvas.draw_image({dx, dy}, img);
            canvas.draw_mask({dx, dy}, mask, 2, 2, 2, kInk);
            canvas.invert_mask({dx, dy}, mask, 2, 2, 2);
            canvas.invert_rect({dx, dy, 2, 2});
            canvas.set_pixel(dx, dy, kInk);
        }
    }
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(canvas.pixel(x, 0), kBase) << x;
        EXPECT_EQ(canvas.pixel(x, 7), kBase) << x;
    }
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(canvas.pixel(0, y), kBase) << y;
        EXPECT_EQ(canvas.pixel(11, y), kBase) << y;
    }
}

TEST(CanvasTest, ResizeDropsContentsAndResetsClip) {
    Canvas canvas(4, 4, kInk);
    canvas.set_clip({1, 1, 1, 1});
    canvas.set_origin({2, 2});
    canvas.resize(12, 8, kBase);
    // With the old origin this pixel would land at 13,9, and the old clip would drop it, so it
    // shows that resize resets both.
    canvas.fill_rect({11, 7, 1, 1}, kInk);
    EXPECT_EQ(canvas.clip(), (Rect{0, 0, 12, 8}));
    EXPECT_EQ(canvas.pixel(11, 7), kInk);
    EXPECT_EQ(canvas.pixel(0, 0), kBase);
    // The stride counts pixels, not bytes.
    EXPECT_EQ(canvas.view().stride, 12);
}

}  // namespace
}  // namespace vesk
