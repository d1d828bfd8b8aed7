// Small fixtures for the drawing tests: a colour scheme in which every role has a
// colour of its own (the classic one shares values between roles, which would hide
// a ring drawn in the wrong role), and builders of bitmap and icon files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/color.h"

namespace vesk::test {

inline SystemColors distinct_colors() {
    SystemColors c = SystemColors::classic();
    for (int i = 0; i < static_cast<int>(SysColor::Count); ++i)
        c.set(static_cast<SysColor>(i), {static_cast<std::uint8_t>(10 + i * 7), static_cast<std::uint8_t>(200 - i * 5),
                                         static_cast<std::uint8_t>(i * 3)});
    return c;
}

// Counts the pixels that differ between two canvases of one size.
inline int changed_pixels(const Canvas& a, const Canvas& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return n;
}

// Little-endian byte writer for building picture files.
struct Bytes {
    std::vector<std::uint8_t> v;
    Bytes& u8(unsigned x) { v.push_back(static_cast<std::uint8_t>(x)); return *this; }
    Bytes& u16(unsigned x) { return u8(x & 0xFF).u8((x >> 8) & 0xFF); }
    Bytes& u32(std::uint32_t x) { return u16(x & 0xFFFF).u16(x >> 16); }
    Bytes& i32(std::int32_t x) { return u32(static_cast<std::uint32_t>(x)); }
    Bytes& raw(std::initializer_list<std::uint8_t> b) { v.insert(v.end(), b); return *this; }
    Bytes& zeros(std::size_t n) { v.insert(v.end(), n, 0); return *this; }
    Bytes& append(const std::vector<std::uint8_t>& b) { v.insert(v.end(), b.begin(), b.end()); return *this; }
};

// A 40-byte bitmap information header.
inline Bytes& info_header(Bytes& b, std::int32_t width, std::int32_t height, int bpp, std::uint32_t compression = 0,
                          std::uint32_t colors_used = 0) {
    return b.u32(40).i32(width).i32(height).u16(1).u16(static_cast<unsigned>(bpp)).u32(compression).u32(0)
        .u32(2835).u32(2835).u32(colors_used).u32(0);
}

// A 2 x 2, 24-bit bitmap from the bottom: bottom row red, blue; top row green, white.
// Each row is 6 bytes of pixels and 2 of padding.
inline std::vector<std::uint8_t> bmp_2x2_24() {
    Bytes b;
    b.raw({'B', 'M'}).u32(14 + 40 + 16).u32(0).u32(54);
    info_header(b, 2, 2, 24);
    b.raw({0, 0, 255, 255, 0, 0, 0, 0});        // red, blue (blue, green, red order)
    b.raw({0, 255, 0, 255, 255, 255, 0, 0});    // green, white
    return b.v;
}

// A one-image icon directory followed by the image bytes.
inline std::vector<std::uint8_t> ico_file(const std::vector<std::uint8_t>& image, int width, int height, int bpp) {
    Bytes b;
    b.u16(0).u16(1).u16(1);
    b.u8(static_cast<unsigned>(width)).u8(static_cast<unsigned>(height)).u8(bpp == 4 ? 16 : 0).u8(0).u16(1)
        .u16(static_cast<unsigned>(bpp)).u32(static_cast<std::uint32_t>(image.size())).u32(22);
    return b.append(image).v;
}

// A 2 x 2, 32-bit icon image: alpha 255, 128, 0, 255, and the mask marking the
// pixel of alpha 0 (top-left) as transparent. Rows from the bottom.
inline std::vector<std::uint8_t> ico_image_2x2_32() {
    Bytes b;
    info_header(b, 2, 4, 32);
    b.raw({0, 0, 255, 255, 0, 255, 0, 128});      // bottom: red opaque, green half
    b.raw({255, 0, 0, 0, 255, 255, 255, 255});    // top: blue transparent, white opaque
    b.raw({0x00, 0, 0, 0});                       // mask, bottom row: nothing transparent
    b.raw({0x80, 0, 0, 0});                       // mask, top row: the left pixel transparent
    return b.v;
}

// A 2 x 2, 4-bit icon image with a 16-colour palette: indices 1, 2 / 3, 15, and the
// mask making the top-right pixel transparent.
inline std::vector<std::uint8_t> ico_image_2x2_4() {
    Bytes b;
    info_header(b, 2, 4, 4);
    for (int i = 0; i < 16; ++i) b.u8(i * 16).u8(i * 8).u8(i * 4).u8(0);  // blue, green, red, 0
    b.raw({0x3F, 0, 0, 0});   // bottom row: 3, 15
    b.raw({0x12, 0, 0, 0});   // top row: 1, 2
    b.raw({0x00, 0, 0, 0});   // mask bottom
    b.raw({0x40, 0, 0, 0});   // mask top: right pixel
    return b.v;
}

}  // namespace vesk::test
