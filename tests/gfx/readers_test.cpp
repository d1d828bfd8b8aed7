/*
 * Builds small bitmap and icon files in memory, some sound and some damaged in one chosen place,
 * and checks the decoders' pixels or the wording of their errors. Most damaged files start from a
 * sound fixture that helpers copy and then patch or shorten, so one fixture can serve many table
 * rows. Further tests take decoded pictures on to choosing an icon image by size and to scaling.
 * The last one writes a PNG to a temporary file and reads it back through libpng, independently of
 * the writer.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "gfx/bmp.h"
#include "gfx/ico.h"
#include "gfx/picture.h"
#include "gfx/png_writer.h"
#include "tests/gfx/gfx_fixtures.h"

namespace vesk {
namespace {

using test::Bytes;
using Buffer = std::vector<std::uint8_t>;

// Pixels are 0xAARRGGBB words, so these four are opaque.
constexpr std::uint32_t kRedPx = 0xFFFF0000, kGreenPx = 0xFF00FF00, kBluePx = 0xFF0000FF, kWhitePx = 0xFFFFFFFF;

// Overwrites a little-endian 32-bit field.
Buffer with_u32(Buffer b, std::size_t at, std::uint32_t v) {
    // The buffer came in by value, so the caller's fixture stays intact and calls can be nested to
    // patch several fields. Negative numbers are passed cast to unsigned: -2 is written as FE FF
    // FF FF.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}
// The low byte goes first: 0x5A4D at offset 0 turns the leading "BM" into "MZ".
Buffer with_u16(Buffer b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    return b;
}
Buffer cut(Buffer b, std::size_t n) {
    b.resize(n);
    return b;
}

// A bitmap file around an information header, palette and pixel rows.
Buffer bmp_file(std::int32_t w, std::int32_t h, int bpp, const Buffer& palette, const Buffer& rows,
                std::uint32_t colors_used = 0, std::uint32_t compression = 0) {
    // Pixels start after the 14-byte file header, the 40-byte information header and the palette,
    // so two colours put them at 62. The rows are appended as given: the caller supplies them in
    // file order, padding included.
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette.size());
    Bytes b;
    b.raw({'B', 'M'}).u32(offset + static_cast<std::uint32_t>(rows.size())).u32(0).u32(offset);
    test::info_header(b, w, h, bpp, compression, colors_used);
    return b.append(palette).append(rows).v;
}

// Colours are written as 0xRRGGBB but stored as blue, green, red and a zero byte, so 0xFF0000
// becomes 00 00 FF 00.
Buffer palette_of(std::initializer_list<std::uint32_t> rgb) {
    Bytes b;
    for (std::uint32_t c : rgb) b.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF).u8(0);
    return b.v;
}

struct BrokenCase {
    const char* name;
    Buffer bytes;
    const char* error;  // the message, or its beginning
};

TEST(BmpReaderTest, BrokenFilesSayWhatIsWrong) {
    const Buffer good = test::bmp_2x2_24();
    // The patched offsets are 10 for the pixel data offset, 14 header size, 18 width, 22 height,
    // 26 planes, 28 depth and 30 compression. The sound file has 70 bytes: a row of two 24-bit
    // pixels is 6 bytes padded to 8, so two rows add 16 to the 54 bytes of headers. Height
    // 0x80000000 is the case whose magnitude does not fit a signed 32-bit integer. In the last
    // case 0x15 holds index 1, which is valid, and then 5, which is not.
    const BrokenCase cases[] = {
        {"empty", {}, "empty file"},
        {"bad magic", with_u16(good, 0, 0x5A4D), "not a bitmap file: it does not start with \"BM\""},
        {"truncated file header", cut(good, 6), "truncated file header: need 14 bytes at offset 0, file has 6"},
        {"truncated info header", cut(good, 34), "truncated bitmap header: need 40 bytes at offset 14, file has 34"},
        {"unknown header size", with_u32(good, 14, 64), "unsupported bitmap header size 64"},
        {"truncated pixels", cut(good, 60), "truncated pixel data: need 16 bytes at offset 54, file has 60"},
        {"absurd width", with_u32(good, 18, 100000), "absurd size 100000 x 2"},
        {"absurd area", with_u32(with_u32(good, 18, 16384), 22, 16384), "absurd size 16384 x 16384"},
        {"negative width", with_u32(good, 18, static_cast<std::uint32_t>(-2)), "absurd size -2 x 2"},
        {"zero height", with_u32(good, 22, 0), "absurd size 2 x 0"},
        {"most negative height", with_u32(good, 22, 0x80000000u), "absurd size 2 x 2147483648"},
        {"offset past the end", with_u32(good, 10, 9999),
         "pixel data offset 9999 is past the end of the file (70 bytes)"},
        {"offset inside the headers", with_u32(good, 10, 20), "pixel data offset 20 lies inside the headers"},
        {"16-bit", with_u16(good, 28, 16), "unsupported bit depth 16"},
        {"run-length", with_u32(good, 30, 1), "unsupported compression 1 (8-bit run-length)"},
        {"two planes", with_u16(good, 26, 2), "bad plane count 2"},
        {"palette larger than the depth allows", bmp_file(2, 1, 4, palette_of({0, 0}), {0, 0, 0, 0}, 17),
         "palette of 17 colours for a 4-bit picture"},
        {"truncated palette", cut(bmp_file(1, 1, 8, palette_of({0, 1, 2}), {0, 0, 0, 0}), 60),
         "truncated palette: need 1024 bytes at offset 54, file has 60"},
        {"index past the palette", bmp_file(2, 1, 4, palette_of({0, 0xFFFFFF}), {0x15, 0, 0, 0}, 2),
         "pixel (1, 0) uses colour 5 of a 2-colour palette"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result<Image> img = decode_bmp(c.bytes);
        ASSERT_FALSE(img.ok());
        const std::string error = img.error().to_string();
        // Only as much of the message as the case spells out is compared, so a case can leave off
        // a tail. On failure the whole message is printed.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
}

struct GoodBmp {
    const char* name;
    Buffer bytes;
    int width, height;
    std::vector<std::uint32_t> pixels;  // top row first
};

TEST(BmpReaderTest, DecodesDepthsAndRowOrders) {
    // Top-down rows are the bottom-up ones in reverse order.
    Buffer top_down = with_u32(test::bmp_2x2_24(), 22, static_cast<std::uint32_t>(-2));
    // The fourth byte of a 32-bit pixel (0 and 7 here) must not reach alpha. At 4 bits the high
    // half of a byte is the left pixel: 0x10, 0x10 gives 1, 0, 1 and an unused half. At 1 bit the
    // high bit comes first: 0x81, 0x80 gives 1, six zeros, 1, and then 1 from the second byte.
    const GoodBmp cases[] = {
        {"24-bit from the bottom, rows padded", test::bmp_2x2_24(), 2, 2, {kGreenPx, kWhitePx, kRedPx, kBluePx}},
        {"24-bit from the top", top_down, 2, 2, {kRedPx, kBluePx, kGreenPx, kWhitePx}},
        {"32-bit comes out opaque", bmp_file(2, 1, 32, {}, {0, 0, 255, 0, 255, 0, 0, 7}), 2, 1, {kRedPx, kBluePx}},
        {"8-bit paletted", bmp_file(3, 1, 8, palette_of({0xFF0000, 0x00FF00, 0x0000FF}), {2, 0, 1, 0}, 3), 3, 1,
         {kBluePx, kRedPx, kGreenPx}},
        {"4-bit, odd width", bmp_file(3, 1, 4, palette_of({0xFF0000, 0x00FF00}), {0x10, 0x10, 0, 0}, 2), 3, 1,
         {kGreenPx, kRedPx, kGreenPx}},
        {"1-bit across a byte", bmp_file(9, 1, 1, palette_of({0xFFFFFF, 0xFF0000}), {0x81, 0x80, 0, 0}), 9, 1,
         {kRedPx, kWhitePx, kWhitePx, kWhitePx, kWhitePx, kWhitePx, kWhitePx, kRedPx, kRedPx}},
    };
    for (const GoodBmp& c : cases) {
        SCOPED_TRACE(c.name);
        Result<Image> img = decode_bmp(c.bytes);
        ASSERT_TRUE(img.ok()) << img.error().to_string();
        EXPECT_EQ(img->width, c.width);
        EXPECT_EQ(img->height, c.height);
        // Comparing the whole vector checks row order as well as colour, and would also catch
        // padding read as pixels.
        EXPECT_EQ(img->argb, c.pixels);
    }
}

TEST(IcoReaderTest, BrokenFilesSayWhatIsWrong) {
    const Buffer good = test::ico_file(test::ico_image_2x2_32(), 2, 2, 32);
    const Buffer png_entry = test::ico_file({0x89, 'P', 'N', 'G', 13, 10, 26, 10}, 2, 2, 32);
    // A 4-bit image whose mask is cut off.
    Buffer four = test::ico_image_2x2_4();
    // The last 8 bytes are the mask, two rows of 4. What remains is 40 bytes of header, 64 of
    // palette and 8 of colour rows, which is the 112 in the expected message.
    const Buffer no_mask = test::ico_file(cut(four, four.size() - 8), 2, 2, 4);
    // Patches on the finished file hit the icon header and directory: type at 2, count at 4, image
    // size at 14, image offset at 18. Patches made before ico_file wraps the image hit its own
    // header: width at 4, doubled height at 8, depth at 14. A height of 3 is refused because it
    // has to split evenly into colour and mask rows. The messages count images from 1.
    const BrokenCase cases[] = {
        {"empty", {}, "empty file"},
        {"truncated header", cut(good, 3), "truncated icon header: need 6 bytes at offset 0, file has 3"},
        {"a cursor", with_u16(good, 2, 2), "not an icon file: the header starts 0, 2 instead of 0, 1"},
        {"bad reserved word", with_u16(good, 0, 0x4D42), "not an icon file"},
        {"no images", cut(with_u16(good, 4, 0), 6), "the icon holds no images"},
        {"truncated directory", with_u16(cut(good, 22), 4, 2),
         "truncated icon directory: need 32 bytes at offset 6, file has 22"},
        {"offset past the end", with_u32(good, 18, 5000), "image 1: offset 5000 is past the end of the file"},
        {"size past the end", with_u32(good, 14, 4000), "image 1: truncated image: need 4000 bytes at offset 22"},
        {"PNG-compressed", png_entry, "image 1: PNG-compressed images are not supported"},
        {"truncated pixels", test::ico_file(cut(test::ico_image_2x2_32(), 50), 2, 2, 32),
         "image 1: truncated pixel data: need 16 bytes at offset 40, image has 50"},
        {"missing mask", no_mask, "image 1: truncated mask: need 8 bytes at offset 112, image has 112"},
        {"odd bitmap height", test::ico_file(with_u32(test::ico_image_2x2_32(), 8, 3), 2, 2, 32),
         "image 1: bad icon bitmap height 3"},
        {"absurd width", test::ico_file(with_u32(test::ico_image_2x2_32(), 4, 20000), 2, 2, 32),
         "image 1: absurd size 20000 x 2"},
        {"unknown depth", test::ico_file(with_u16(test::ico_image_2x2_32(), 14, 2), 2, 2, 32),
         "image 1: unsupported bit depth 2"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto entries = decode_ico(c.bytes);
        ASSERT_FALSE(entries.ok());
        const std::string error = entries.error().to_string();
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << error;
    }
}

TEST(IcoReaderTest, AlphaAndMaskMakeTransparency) {
    auto e32 = decode_ico(test::ico_file(test::ico_image_2x2_32(), 2, 2, 32));
    ASSERT_TRUE(e32.ok()) << e32.error().to_string();
    ASSERT_EQ(e32->size(), 1u);
    EXPECT_EQ((*e32)[0].bits_per_pixel, 32);
    // Top row: blue under a set mask bit, white; bottom row: red, green at half alpha.
    EXPECT_EQ((*e32)[0].image.argb, (std::vector<std::uint32_t>{0x000000FF, kWhitePx, kRedPx, 0x8000FF00}));

    auto e4 = decode_ico(test::ico_file(test::ico_image_2x2_4(), 2, 2, 4));
    ASSERT_TRUE(e4.ok()) << e4.error().to_string();
    EXPECT_EQ((*e4)[0].bits_per_pixel, 4);
    // Rebuilds the fixture's palette colour i as red 4i, green 8i, blue 16i, which stays within a
    // byte up to i = 15. Colour 2 is 0xFF081020, and under a set mask bit it is expected as
    // 0x00081020: alpha goes, the colour stays.
    auto entry = [](int i) { return 0xFF000000u | (i * 4u << 16) | (i * 8u << 8) | (i * 16u); };
    EXPECT_EQ((*e4)[0].image.argb,
              (std::vector<std::uint32_t>{entry(1), entry(2) & 0x00FFFFFF, entry(3), entry(15)}));

    // 32-bit images whose alpha bytes are all zero rely on the mask; the mask may be left out.
    Buffer no_alpha = test::ico_image_2x2_32();
    // The pixels follow the 40-byte header and alpha is the fourth byte of each, so this clears
    // bytes 43, 47, 51 and 55. Green, at half alpha before, must then come out fully opaque, since
    // the mask alone decides.
    for (std::size_t i = 40 + 3; i < 56; i += 4) no_alpha[i] = 0;
    auto old_style = decode_ico(test::ico_file(no_alpha, 2, 2, 32));
    ASSERT_TRUE(old_style.ok()) << old_style.error().to_string();
    EXPECT_EQ((*old_style)[0].image.argb, (std::vector<std::uint32_t>{0x000000FF, kWhitePx, kRedPx, kGreenPx}));
    // Cutting at 56 keeps the header and 16 bytes of pixels but no mask. The first pixel still has
    // to be transparent, now through its own alpha, whereas the 4-bit image without its mask is an
    // error.
    auto maskless = decode_ico(test::ico_file(cut(test::ico_image_2x2_32(), 56), 2, 2, 32));
    ASSERT_TRUE(maskless.ok()) << maskless.error().to_string();
    EXPECT_EQ((*maskless)[0].image.argb, (std::vector<std::uint32_t>{0x000000FF, kWhitePx, kRedPx, 0x8000FF00}));
}

TEST(PictureTest, ErrorsNameTheFile) {
    Result<Picture> cut_short = decode_picture("banner.bmp", cut(test::bmp_2x2_24(), 60));
    ASSERT_FALSE(cut_short.ok());
    EXPECT_EQ(cut_short.error().to_string(), "banner.bmp: truncated pixel data: need 16 bytes at offset 54, file has 60");
    // The bytes are a sound bitmap, so the refusal comes from the name alone.
    Result<Picture> gif = decode_picture("glyph.gif", test::bmp_2x2_24());
    ASSERT_FALSE(gif.ok());
    EXPECT_EQ(gif.error().to_string(), "glyph.gif: not a picture file (the name ends neither in .bmp nor in .ico)");
}

TEST(PictureTest, IconImageForASize) {
    // The depth is stored in the blue channel, so a test can tell which of two equally large
    // images was picked.
    auto entry = [](int size, int bpp) {
        return IconEntry{Image{size, size, std::vector<std::uint32_t>(size * size, 0xFF000000u | bpp)}, bpp};
    };
    // Two entries share the size 16, so only their depth separates them. The 48-pixel entry is the
    // largest, yet size() has to report 32 by 32, as in the first entry.
    Picture p{PictureKind::Icon, "x.ico", {entry(32, 4), entry(16, 4), entry(16, 32), entry(48, 32)}};
    EXPECT_EQ(p.size(), (Size{32, 32}));
    EXPECT_EQ(p.image_for({16, 16}).argb[0] & 0xFF, 32u);  // the most colours at the exact size
    EXPECT_EQ(p.image_for({24, 24}).width, 32);            // else the smallest larger
    EXPECT_EQ(p.image_for({64, 64}).width, 48);            // else the largest
    EXPECT_EQ(p.icon_images().size(), 4u);
}

TEST(PictureTest, ScalingAveragesByAlpha) {
    // A transparent red pixel lends no colour to the opaque blue ones beside it.
    const Image src{2, 2, {0x00FF0000, kBluePx, kBluePx, kBluePx}};
    const Image one = scaled_image(src, {1, 1});
    // Alpha is the plain mean, 3 * 255 / 4 = 191 or 0xBF, while colour is weighted by alpha and
    // stays pure blue. An unweighted mean would let about 64 of red in.
    EXPECT_EQ(one.argb, (std::vector<std::uint32_t>{0xBF0000FF}));
    // Doubling turns a source pixel into a 2 by 2 block: (0, 0) and (1, 1) come from the clear
    // corner, and (2, 1) from the blue pixel at its right.
    const Image big = scaled_image(src, {4, 4});
    EXPECT_EQ(big.at(0, 0) >> 24, 0u);
    EXPECT_EQ(big.at(1, 1) >> 24, 0u);
    EXPECT_EQ(big.at(2, 1), kBluePx);
}

TEST(PngWriterTest, RoundTripKeepsPixelsAndAlpha) {
    // The half-transparent pixel would come back altered if colours were multiplied by alpha on
    // the way out.
    const Image img{3, 2, {kRedPx, 0x80123456, 0x00000000, kWhitePx, kBluePx, 0xFF010203}};
    const std::string path = (std::filesystem::temp_directory_path() / "vesk_png_round_trip.png").string();
    std::string error;
    ASSERT_TRUE(write_png(path, img, error)) << error;

    png_image read{};
    // libpng's simplified reader needs the version set before the read begins. The output format
    // is chosen after the header is read and before the pixels are fetched.
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str()));
    read.format = PNG_FORMAT_BGRA;  // one 0xAARRGGBB word a pixel on a little-endian machine
    ASSERT_EQ(read.width, 3u);
    ASSERT_EQ(read.height, 2u);
    std::vector<std::uint32_t> back(6);
    // A row stride of 0 means tightly packed rows, so the six words of the 3 by 2 picture fill the
    // vector exactly.
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, img.argb);
    std::remove(path.c_str());

    EXPECT_FALSE(write_png("/nonexistent-dir/x.png", img, error));
    // Finding the text at position 0 makes this a prefix check: the message must open with the
    // path, while the reason after it is left open.
    EXPECT_EQ(error.rfind("/nonexistent-dir/x.png: ", 0), 0u) << error;
}

}  // namespace
}  // namespace vesk
