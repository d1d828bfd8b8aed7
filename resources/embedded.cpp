/*
 * Finds a built-in file by exact name in a linear scan where the first match wins; a font face not
 * found becomes an empty span.
 */
#include "resources/embedded.h"

namespace vesk {

std::optional<std::span<const std::uint8_t>> find_embedded(std::string_view name) {
    for (const EmbeddedFile& f : embedded_files())
        if (f.name == name) return f.data();
    return std::nullopt;
}

EmbeddedFaces embedded_faces() {
    auto bytes = [](std::string_view name) { return find_embedded(name).value_or(std::span<const std::uint8_t>{}); };
    return {bytes("fonts/Arimo-Regular.ttf"), bytes("fonts/Arimo-Bold.ttf")};
}

}  // namespace vesk
