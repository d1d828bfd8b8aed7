// The built-in pictures, decoded at build time by the program's own decoders
// (gfx/tools/prepare_pictures.cpp) into ready pixels that are compiled in. The
// files themselves stay embedded as they are; the decoders stay for pictures
// from elsewhere and for the tests.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gfx/picture.h"

namespace vesk {

struct PreparedImage {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
    std::span<const std::uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

struct PreparedPicture {
    std::string_view name;  // the embedded file's name, "banner.bmp"
    PictureKind kind = PictureKind::Bitmap;
    std::span<const PreparedImage> images;
};

// Every embedded picture, in the order of their names.
std::span<const PreparedPicture> prepared_pictures();
const PreparedPicture* find_prepared_picture(std::string_view name);
Picture picture_from(const PreparedPicture& prepared);

}  // namespace vesk
