// The committed pictures, read back as the program reads them (the embedded copies),
// checked for their format, size and the pixel facts their windows rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gfx/bmp.h"
#include "gfx/ico.h"
#include "base/geometry.h"
#include "resources/embedded.h"

namespace vesk {
namespace {

// A missing file records a failure and yields an empty span. The fatal assertions of the test
// library need a function returning void, so a helper that returns a value has to report this way
// and let the caller go on.
std::span<const std::uint8_t> file_bytes(const char* name) {
    const auto bytes = find_embedded(name);
    if (!bytes) ADD_FAILURE() << name << " is not embedded";
    return bytes ? *bytes : std::span<const std::uint8_t>{};
}

// After a failed decode the caller gets an empty image, so each test asserts the size before it
// reads pixels.
Image bitmap(const char* name) {
    Result<Image> img = decode_bmp(file_bytes(name));
    if (!img) ADD_FAILURE() << name << ": " << img.error().to_string();
    return img ? *img : Image{};
}

// An empty list stands for failure here; callers assert the number of entries before they use the
// first one.
std::vector<IconEntry> icon(const char* name) {
    auto entries = decode_ico(file_bytes(name));
    if (!entries) ADD_FAILURE() << name << ": " << entries.error().to_string();
    return entries ? *entries : std::vector<IconEntry>{};
}

// The bit count of a BMP is a little-endian 16-bit field at offset 28, so at least 30 bytes are
// needed; a shorter file gives 0, which matches no expected depth.
int bmp_bits_per_pixel(std::span<const std::uint8_t> b) { return b.size() > 29 ? b[28] | (b[29] << 8) : 0; }

// The AND mask of an icon's image, read straight from the file: true where set.
std::vector<bool> and_mask(std::span<const std::uint8_t> b, int entry) {
    // Widening to an unsigned 32-bit value here lets the next helper shift the upper half by 16
    // without overflowing a signed int.
    const auto u16 = [&](std::size_t at) { return std::uint32_t(b[at] | (b[at + 1] << 8)); };
    const auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // A 6-byte header is followed by 16-byte directory entries, so entry 2 starts at byte 38; the
    // offset of its image data is the field 12 bytes in.
    const std::size_t dir = 6 + 16 * std::size_t(entry);
    const std::size_t at = u32(dir + 12);
    // The height in an icon's bitmap header counts the colour rows and the mask rows together, so
    // a 32-pixel image stores 64 and has to be halved.
    const int width = int(u32(at + 4)), height = int(u32(at + 8)) / 2, bits = int(u16(at + 14));
    // Up to 8 bits per pixel, a table of 4-byte colours comes before the pixels: 16 x 4 = 64 bytes
    // at 4 bits, and none at 24 or 32.
    const std::size_t palette = bits <= 8 ? (std::size_t(1) << bits) * 4 : 0;
    // Rows are padded to whole 4-byte units. At 4 bits, 32 pixels need 128 bits or 16 bytes; a
    // mask row of 24 pixels needs only 3 bytes but takes 4.
    const std::size_t colour_row = (std::size_t(width) * bits + 31) / 32 * 4;
    const std::size_t mask_row = (std::size_t(width) + 31) / 32 * 4;
    // The first field of the bitmap header is its own size, so the mask begins after the header,
    // the colour table and all colour rows.
    const std::size_t mask_at = at + u32(at) + palette + colour_row * height;
    std::vector<bool> mask(std::size_t(width) * height);
    // The mask is already at full size with every bit false, so callers can still index it after
    // this failure.
    if (mask_at + mask_row * height > b.size()) {
        ADD_FAILURE() << "the mask lies past the end of the file";
        return mask;
    }
    // Rows are stored from the bottom up and the leftmost pixel is the highest bit of its byte:
    // column 10 is in byte 1, shifted down by 5.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[std::size_t(y) * width + x] = (b[mask_at + (height - 1 - y) * mask_row + x / 8] >> (7 - x % 8)) & 1;
    return mask;
}

std::uint32_t rgb_of(std::uint32_t argb) { return argb & 0xFFFFFF; }
int alpha_of(std::uint32_t argb) { return int(argb >> 24); }

// The box starts empty and grows by one pixel at a time, so uniting with an empty rectangle must
// return the other one; otherwise every box would reach back to (0, 0). The predicate is a plain
// function pointer, so lambdas passed here cannot capture.
Rect box_of(const Image& img, Rect within, bool (*is_ink)(std::uint32_t)) {
    Rect box;
    for (int y = within.top(); y < within.bottom(); ++y)
        for (int x = within.left(); x < within.right(); ++x)
            if (is_ink(img.at(x, y))) box = box.united({x, y, 1, 1});
    return box;
}

// Takes the last column and row as part of the box and adds one, because the right and bottom
// edges of a Rect are exclusive: 3..156 by 5..12 is 154 x 8.
Rect inclusive(int x1, int y1, int x2, int y2) { return Rect::from_edges(x1, y1, x2 + 1, y2 + 1); }

// "columns 3..156, rows 5..12", for comparing boxes with readable failures.
std::string ranges(Rect r) {
    if (r.is_empty()) return "nothing";
    return "columns " + std::to_string(r.left()) + ".." + std::to_string(r.right() - 1) + ", rows " +
           std::to_string(r.top()) + ".." + std::to_string(r.bottom() - 1);
}

// A mask bit must be set exactly where alpha is 0, so a partly transparent pixel counts as
// unmasked. The entry index must name the same image in the file's directory as in the decoded
// list. Mismatches are summed to give one message for each image.
void expect_mask_marks_clear_pixels(const char* name, const IconEntry& e, int entry) {
    const std::vector<bool> mask = and_mask(file_bytes(name), entry);
    int mismatches = 0;
    for (int y = 0; y < e.image.height; ++y)
        for (int x = 0; x < e.image.width; ++x)
            if (mask[std::size_t(y) * e.image.width + x] != (alpha_of(e.image.at(x, y)) == 0)) ++mismatches;
    EXPECT_EQ(mismatches, 0) << name << ": mask bits that disagree with the alpha channel";
}

// Every pixel falls into exactly one of the three counts, so together they give the size of the
// image.
struct AlphaCounts {
    int clear = 0, partial = 0, opaque = 0;
};
AlphaCounts count_alpha(const Image& img) {
    AlphaCounts c;
    for (std::uint32_t p : img.pixels()) {
        const int a = alpha_of(p);
        (a == 0 ? c.clear : a == 255 ? c.opaque : c.partial)++;
    }
    return c;
}

TEST(Pictures, BannerIsABlackPanelInAWhiteMarginWithLetteringInItsBoxes) {
    const Image img = bitmap("banner.bmp");
    ASSERT_EQ(img.width, 289);
    ASSERT_EQ(img.height, 73);
    EXPECT_EQ(bmp_bits_per_pixel(file_bytes("banner.bmp")), 24);

    // The flag chooses the hue test below: shades of grey up to white, or shades of red.
    struct TextBox {
        const char* name;
        Rect box;
        bool white;
    };
    const TextBox boxes[] = {
        {"maker and years", inclusive(3, 5, 156, 12), true},
        {"Standart", inclusive(23, 24, 117, 40), false},
        {"Vesk", inclusive(174, 28, 274, 60), false},
        {"1.0", inclusive(267, 15, 284, 25), false},
        {"tagline", inclusive(6, 53, 149, 60), false},
    };
    // The margin is uneven: in 289 x 73 this leaves two columns on the left and one on the right,
    // two rows above and eight below.
    const Rect panel = inclusive(2, 2, 287, 64);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint32_t p = rgb_of(img.at(x, y));
            if (!panel.contains({x, y})) {
                ASSERT_EQ(p, 0xFFFFFFu) << "margin pixel " << x << "," << y;
                continue;
            }
            // Outside all boxes the panel must be pure black; pixels inside a box are judged in
            // the next loop.
            bool in_text = false;
            for (const TextBox& t : boxes) in_text = in_text || t.box.contains({x, y});
            if (!in_text) {
                ASSERT_EQ(p, 0u) << "panel pixel " << x << "," << y;
            }
        }

    for (const TextBox& t : boxes) {
        SCOPED_TRACE(t.name);
        int solid = 0, edge = 0, foreign = 0;
        for (int y = t.box.top(); y < t.box.bottom(); ++y)
            for (int x = t.box.left(); x < t.box.right(); ++x) {
                const std::uint32_t p = rgb_of(img.at(x, y));
                // The red value needs no mask, since the alpha byte has already been removed.
                const int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (p == 0) continue;
                // Smoothed lettering on black only darkens its own hue: white letters keep the
                // three channels equal, and red ones keep green and blue at zero. Full strength
                // counts as solid and anything weaker as edge.
                const bool on_hue = t.white ? (r == g && g == b) : (g == 0 && b == 0);
                if (!on_hue) ++foreign;
                else if (r == 255) ++solid;
                else ++edge;
            }
        EXPECT_EQ(foreign, 0) << (t.white ? "pixels that are not grey" : "pixels that are not red");
        EXPECT_GT(solid, 0);
        EXPECT_GT(edge, 0) << "no softer edge pixels";
        // The lettering reaches every side of its box.
        EXPECT_EQ(ranges(box_of(img, t.box, [](std::uint32_t p) { return rgb_of(p) != 0; })), ranges(t.box));
    }
}

TEST(Pictures, RedCrossHasExactBarsOnWhite) {
    const Image img = bitmap("red_cross.bmp");
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 16);
    EXPECT_EQ(bmp_bits_per_pixel(file_bytes("red_cross.bmp")), 24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Two bars, each 4 pixels thick and 14 long, cross in the middle and leave a one-pixel
            // white border on every side.
            const bool bar = (x >= 6 && x <= 9 && y >= 1 && y <= 14) || (x >= 1 && x <= 14 && y >= 6 && y <= 9);
            EXPECT_EQ(rgb_of(img.at(x, y)), bar ? 0xFF0000u : 0xFFFFFFu) << x << "," << y;
        }
}

// A magnifier: lens at the upper right, handle at the lower left, soft edges, and a
// transparent rest. `size` 32 is the main window's picture, 24 the update window's icon.
void expect_magnifier(const char* name, int size) {
    SCOPED_TRACE(name);
    const std::vector<IconEntry> entries = icon(name);
    // A fatal assertion leaves only this helper, so a broken first icon does not keep the second
    // one from being checked.
    ASSERT_EQ(entries.size(), 1u);
    const Image& img = entries[0].image;
    ASSERT_EQ(img.width, size);
    ASSERT_EQ(img.height, size);
    EXPECT_EQ(entries[0].bits_per_pixel, 32);
    expect_mask_marks_clear_pixels(name, entries[0], 0);

    const AlphaCounts a = count_alpha(img);
    // The limits scale with the picture: a quarter of the area is 256 pixels at size 32 and 144 at
    // size 24.
    EXPECT_GT(a.clear, size * size / 4);
    EXPECT_GT(a.opaque, size * size / 4);
    EXPECT_GT(a.partial, size) << "soft edges and shadow";
    EXPECT_EQ(alpha_of(img.at(0, 0)), 0) << "top-left corner";
    EXPECT_EQ(alpha_of(img.at(size / 8, size / 8)), 0);

    // Sample points are given on a 32 x 32 grid and scaled with truncation, so (21, 13) becomes
    // (15, 9) in the 24-pixel icon.
    const auto at = [&](double fx, double fy) { return img.at(int(fx * size / 32), int(fy * size / 32)); };
    const std::uint32_t lens = at(21, 13);
    const int lr = (lens >> 16) & 0xFF, lg = (lens >> 8) & 0xFF, lb = lens & 0xFF;
    EXPECT_EQ(alpha_of(lens), 255);
    EXPECT_TRUE(lb > lr && lb >= lg && lr > 120) << std::hex << lens << " is not pale blue";
    const std::uint32_t handle = at(5, 26);
    const int hr = (handle >> 16) & 0xFF, hg = (handle >> 8) & 0xFF, hb = handle & 0xFF;
    EXPECT_EQ(alpha_of(handle), 255);
    EXPECT_TRUE(hr > 200 && hg > 60 && hg < 200 && hb < 80) << std::hex << handle << " is not orange";
    // A white glint in the lens's upper left.
    bool glint = false;
    // The search covers the left part of the lens in the upper half: columns 16 to 20 at size 32,
    // and 12 to 14 at size 24.
    for (int y = 0; y < size / 2; ++y)
        for (int x = size / 2; x < size * 21 / 32; ++x) glint = glint || img.at(x, y) == 0xFFFFFFFFu || rgb_of(img.at(x, y)) >= 0xF8F8F8u;
    EXPECT_TRUE(glint);
}

TEST(Pictures, MagnifierPictureAndUpdateWindowIcon) {
    expect_magnifier("magnifier.ico", 32);
    expect_magnifier("form2_icon.ico", 24);
}

TEST(Pictures, WarningTriangleSpansTheFullWidthAndRowsFourToFortySix) {
    const std::vector<IconEntry> entries = icon("warning.ico");
    ASSERT_EQ(entries.size(), 1u);
    const Image& img = entries[0].image;
    ASSERT_EQ(img.width, 48);
    ASSERT_EQ(img.height, 48);
    EXPECT_EQ(entries[0].bits_per_pixel, 32);
    expect_mask_marks_clear_pixels("warning.ico", entries[0], 0);

    // Any alpha above zero counts, so the box includes the faint shadow as well as the triangle.
    EXPECT_EQ(ranges(box_of(img, {0, 0, 48, 48}, [](std::uint32_t p) { return alpha_of(p) != 0; })),
              ranges(inclusive(0, 4, 47, 46)));
    // Yellow inside, a dark mark in the middle, a grey rim, a faint shadow below.
    const std::uint32_t inside = rgb_of(img.at(16, 38));
    EXPECT_TRUE((inside >> 16) > 220 && ((inside >> 8) & 0xFF) > 170 && (inside & 0xFF) < 100) << std::hex << inside;
    // Shifting by 16 leaves the red channel alone, which is enough to tell the dark mark from the
    // yellow around it.
    EXPECT_LT(rgb_of(img.at(23, 24)) >> 16, 64) << "exclamation mark";
    EXPECT_LT(rgb_of(img.at(23, 36)) >> 16, 64) << "its dot";
    const std::uint32_t rim = rgb_of(img.at(23, 6));
    EXPECT_TRUE((rim >> 16) == ((rim >> 8) & 0xFF) && (rim >> 16) > 64 && (rim >> 16) < 200) << std::hex << rim;
    // Row 46 is the last one with any ink. Partial alpha across it, and some alpha at its middle,
    // show that it holds a shadow and not the solid base of the triangle.
    for (int x = 4; x < 44; ++x) EXPECT_LT(alpha_of(img.at(x, 46)), 255) << "shadow row, column " << x;
    EXPECT_GT(alpha_of(img.at(24, 46)), 0);
}

TEST(Pictures, ProductIconIsRedLetteringOnOpaqueBlack) {
    const std::vector<IconEntry> entries = icon("product_icon.ico");
    ASSERT_EQ(entries.size(), 1u);
    const Image& img = entries[0].image;
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 32);
    EXPECT_EQ(entries[0].bits_per_pixel, 4);
    // No mask bit may be set, so the black around the letters belongs to the picture and does not
    // let the background through.
    for (bool bit : and_mask(file_bytes("product_icon.ico"), 0)) ASSERT_FALSE(bit) << "a transparent pixel";

    // One tall box on the left and three of equal size stacked on the right; all lettering must
    // lie within them.
    const Rect letters[] = {inclusive(3, 6, 17, 25), inclusive(21, 1, 26, 8), inclusive(21, 11, 26, 18),
                            inclusive(21, 21, 26, 28)};
    int red = 0, maroon = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t p = img.at(x, y);
            ASSERT_EQ(alpha_of(p), 255);
            ASSERT_TRUE(rgb_of(p) == 0 || rgb_of(p) == 0xFF0000u || rgb_of(p) == 0x800000u) << x << "," << y;
            if (rgb_of(p) == 0) continue;
            (rgb_of(p) == 0xFF0000u ? red : maroon)++;
            bool in_letter = false;
            for (const Rect& r : letters) in_letter = in_letter || r.contains({x, y});
            EXPECT_TRUE(in_letter) << "lettering outside its boxes at " << x << "," << y;
        }
    EXPECT_GT(red, 60);
    EXPECT_GT(maroon, 10);
    // Each box must also be filled to its edges, so lettering that shrank or moved inside its box
    // fails too.
    for (const Rect& r : letters)
        EXPECT_EQ(ranges(box_of(img, r, [](std::uint32_t p) { return rgb_of(p) != 0; })), ranges(r));
}

TEST(Pictures, ApplicationIconHasSixteenColourImages) {
    const std::vector<IconEntry> entries = icon("app_icon.ico");
    ASSERT_FALSE(entries.empty());
    // Only the first image has a fixed size; the loop below accepts the others at whatever size
    // they have.
    EXPECT_EQ(entries[0].image.width, 32);
    EXPECT_EQ(entries[0].image.height, 32);
    const std::uint32_t palette[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                     0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(k);
        const Image& img = entries[k].image;
        EXPECT_EQ(entries[k].bits_per_pixel, 4);
        expect_mask_marks_clear_pixels("app_icon.ico", entries[k], int(k));
        const AlphaCounts a = count_alpha(img);
        // A 4-bit image has no alpha of its own and gets its transparency from the one-bit mask,
        // so a pixel is either clear or opaque.
        EXPECT_EQ(a.partial, 0);
        EXPECT_GT(a.opaque, img.width * img.height / 2);
        for (std::uint32_t p : img.pixels()) {
            // The colour under a transparent pixel is never seen, so it need not be in the
            // palette.
            if (alpha_of(p) == 0) continue;
            EXPECT_NE(std::find(std::begin(palette), std::end(palette), rgb_of(p)), std::end(palette));
        }
    }
}

}  // namespace
}  // namespace vesk
