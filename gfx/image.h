// A decoded picture: 0xAARRGGBB pixels, not premultiplied, row by row from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vesk {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // the pixels, where the image holds them itself
    // Pixels that stay where they are for the whole run (compiled into the program),
    // read in place instead of argb; null for an image that holds its own.
    const std::uint32_t* in_place = nullptr;

    // The pixels, wherever they are.
    std::span<const std::uint32_t> pixels() const {
        if (!in_place) return argb;
        return {in_place, is_empty() ? 0 : static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
    }
    std::uint32_t at(int x, int y) const { return pixels()[static_cast<std::size_t>(y) * width + x]; }
    bool is_empty() const { return width <= 0 || height <= 0; }
};

}  // namespace vesk
