// The plain values a window's pixels and frame are handed over in: what the
// drawing code fills and the backends present, with nothing of either.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk {

// Frame thickness around the client area, per side, in pixels.
struct FrameExtents {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(FrameExtents, FrameExtents) = default;
};

// The classic sizeable frame: the 4-pixel border on every side, plus the 19-pixel
// title bar on top. The headless backend frames windows with it, the X11 backend
// assumes it until the window manager tells its own, and the gallery draws it.
inline constexpr FrameExtents kClassicSizeableFrame{4, 23, 4, 4};

// An icon image as 0xAARRGGBB values, not premultiplied, row by row.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Pixels to present: 0x00RRGGBB, row by row, stride in pixels.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

}  // namespace vesk
