// Writes pictures to PNG files: canvases (opaque) and images (with their alpha).
#pragma once

#include <cstdint>
#include <string>

#include "gfx/canvas.h"
#include "gfx/image.h"

namespace vesk {

// Pixels are 0xAARRGGBB row by row, stride in pixels; without alpha the top byte is
// ignored and the file holds RGB. On failure returns false with `error` naming the
// file and the cause.
bool write_png(const std::string& path, int width, int height, const std::uint32_t* pixels, int stride,
               bool with_alpha, std::string& error);

// The whole canvas, opaque; scale > 1 repeats every pixel scale x scale times, to
// look at small drawings closely.
bool write_png(const std::string& path, const Canvas& canvas, std::string& error, int scale = 1);
bool write_png(const std::string& path, const Image& image, std::string& error);

}  // namespace vesk
