// The bitmap reader on arbitrary bytes: it must return a picture or an error, never
// read outside the buffer, and a picture it returns must be whole and drawable.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "gfx/bmp.h"
#include "gfx/canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vesk::Result<vesk::Image> img = vesk::decode_bmp(std::span<const std::uint8_t>(data, size));
    if (!img) {
        if (img.error().message.empty()) std::abort();
        return 0;
    }
    if (img->is_empty() || img->argb.size() != static_cast<std::size_t>(img->width) * img->height) std::abort();
    vesk::Canvas canvas(16, 16);
    canvas.draw_image({-3, -3}, *img);
    canvas.draw_image_transparent_key({5, 5}, *img);
    return 0;
}
