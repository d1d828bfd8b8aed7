// The icon reader on arbitrary bytes: it must return images or an error, never read
// outside the buffer, and every image it returns must be whole and drawable.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "gfx/canvas.h"
#include "gfx/ico.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto entries = vesk::decode_ico(std::span<const std::uint8_t>(data, size));
    if (!entries) {
        if (entries.error().message.empty()) std::abort();
        return 0;
    }
    if (entries->empty()) std::abort();
    vesk::Canvas canvas(16, 16);
    for (const vesk::IconEntry& e : *entries) {
        if (e.image.is_empty() || e.image.argb.size() != static_cast<std::size_t>(e.image.width) * e.image.height)
            std::abort();
        canvas.draw_image({-2, 3}, e.image);
    }
    return 0;
}
