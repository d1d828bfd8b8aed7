// Pictures as the window descriptions name them: a bitmap file or an icon file,
// decoded from the bytes it is given by its extension.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/ico.h"
#include "gfx/image.h"
#include "platform/pixels.h"
#include "base/geometry.h"
#include "base/result.h"

namespace vesk {

enum class PictureKind : std::uint8_t { Bitmap, Icon };

struct Picture {
    PictureKind kind = PictureKind::Bitmap;
    std::string name;               // the file name, "banner.bmp"
    std::vector<IconEntry> images;  // never empty; a bitmap has one

    // The image drawn at the picture's own size: a bitmap's only one, an icon's first.
    const Image& image() const { return images.front().image; }
    Size size() const { return {image().width, image().height}; }
    // The image to draw at `size`: one of exactly that size (the most colours first),
    // else the smallest larger one, else the largest.
    const Image& image_for(Size size) const;
    // Every image, for a native window's icon.
    std::vector<IconImage> icon_images() const;
};

// Decodes the bytes of a picture file named file_name, by its extension; the
// error names the file ("banner.bmp: empty file").
Result<Picture> decode_picture(std::string_view file_name, std::span<const std::uint8_t> bytes);

// The image resampled to `size`: each pixel the average of the pixels it covers,
// weighted by their alpha, so transparent pixels lend no colour to their neighbours.
Image scaled_image(const Image& image, Size size);

}  // namespace vesk
