// Icon files: a directory of images, each a bitmap of 1, 4, 8, 24 or 32 bits per
// pixel followed by its 1-bit transparency mask (a set bit is a transparent pixel).
// 32-bit images keep their alpha channel as well. PNG-compressed images are refused.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/image.h"
#include "base/result.h"

namespace vesk {

struct IconEntry {
    Image image;
    int bits_per_pixel = 0;
};

// The images in directory order, or an error saying what is wrong
// ("image 2: truncated pixel data: need 4096 bytes at offset 40, image has 1000").
Result<std::vector<IconEntry>> decode_ico(std::span<const std::uint8_t> bytes);

}  // namespace vesk
