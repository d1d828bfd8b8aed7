// Bitmap files: uncompressed 24- and 32-bit pictures and 1-, 4- and 8-bit paletted
// ones, with rows from the bottom or from the top. Every pixel comes out opaque.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/image.h"
#include "base/result.h"

namespace vesk {

// The picture, or an error saying what is wrong with the file
// ("truncated pixel data: need 62628 bytes at offset 54, file has 100").
Result<Image> decode_bmp(std::span<const std::uint8_t> bytes);

}  // namespace vesk
