// A decoded picture: 0xAARRGGBB pixels, not premultiplied, row by row from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    bool is_empty() const { return width <= 0 || height <= 0; }
};

}  // namespace vesk
