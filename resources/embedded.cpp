#include "resources/embedded.h"

namespace vesk {

std::optional<std::span<const std::uint8_t>> find_embedded(std::string_view name) {
    for (const EmbeddedFile& f : embedded_files())
        if (f.name == name) return f.data();
    return std::nullopt;
}

}  // namespace vesk
