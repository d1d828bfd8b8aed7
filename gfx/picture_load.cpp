/*
 * Turns a file name into a picture that owns its pixels. A name in the prepared tables is copied
 * from there without decoding; any other is sought among the embedded files and decoded. When both
 * lookups miss, the caller gets nullopt and the reason in error.
 */
#include "gfx/picture.h"
#include "gfx/picture_prepared.h"
#include "resources/embedded.h"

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
    // Copies the table's pixels, and keeps the images in order, because Picture draws its first
    // one by default.
    for (const PreparedImage& i : prepared.images)
        p.images.push_back({Image{i.width, i.height, {i.argb.begin(), i.argb.end()}}, i.bits_per_pixel});
    return p;
}

// The ready pixels when the build prepared them; else the file is decoded.
std::optional<Picture> load_picture(std::string_view file_name, std::string& error) {
    if (const PreparedPicture* prepared = find_prepared_picture(file_name)) return picture_from(*prepared);
    std::optional<std::span<const std::uint8_t>> bytes = find_embedded(file_name);
    if (!bytes) {
        error = std::string(file_name) + ": not found among the embedded pictures";
        return std::nullopt;
    }
    return decode_picture(file_name, *bytes, error);
}

}  // namespace vesk
