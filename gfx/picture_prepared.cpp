#include "gfx/picture.h"
#include "gfx/picture_prepared.h"

namespace vesk {

const PreparedPicture* find_prepared_picture(std::string_view name) {
    for (const PreparedPicture& p : prepared_pictures())
        if (p.name == name) return &p;
    return nullptr;
}

Picture picture_from(const PreparedPicture& prepared) {
    Picture p;
    p.kind = prepared.kind;
    p.name = std::string(prepared.name);
    for (const PreparedImage& i : prepared.images)
        // The compiled-in pixels are read where they are, not copied.
        p.images.push_back({Image{i.width, i.height, {}, i.argb.data()}, i.bits_per_pixel});
    return p;
}

}  // namespace vesk
