// Writing the picture files: 24-bit bitmaps and icons of 32-bit (alpha) or 4-bit
// (the standard 16-colour palette) images, each with its 1-bit AND mask.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/image.h"

namespace vesk::pictures {

using Bytes = std::vector<std::uint8_t>;

// The 16 colours of the classic palette, in their standard order (0xRRGGBB).
inline constexpr std::array<std::uint32_t, 16> kPalette16{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Rows from the bottom; alpha is dropped.
Bytes encode_bmp24(const Image& img);

// One icon image: 32-bit keeps the alpha bytes; 4-bit maps each opaque pixel to its
// palette entry (it must be exact). The mask is set where alpha is 0.
struct IconImage {
    Image image;
    int bits_per_pixel = 32;  // 32 or 4
};
Bytes encode_ico(const std::vector<IconImage>& images);

// Writes the bytes; false with `error` naming the file on failure.
bool write_file(const std::string& path, const Bytes& bytes, std::string& error);

}  // namespace vesk::pictures
