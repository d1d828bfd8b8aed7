// Files built into the binary: the pictures, the fonts and the window descriptions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vesk {

struct EmbeddedFile {
    struct Bytes {
        const unsigned char* begin;
        const unsigned char* end;
    };
    std::string_view name;  // "banner.bmp", "Unit1.form", "fonts/Arimo-Regular.ttf"
    Bytes bytes;
    std::span<const std::uint8_t> data() const { return {begin_of(), static_cast<std::size_t>(bytes.end - bytes.begin)}; }

private:
    const std::uint8_t* begin_of() const { return reinterpret_cast<const std::uint8_t*>(bytes.begin); }
};

std::span<const EmbeddedFile> embedded_files();
std::optional<std::span<const std::uint8_t>> find_embedded(std::string_view name);

// The two font faces' file bytes, for the font engine; a face the build did not
// embed is empty.
struct EmbeddedFaces {
    std::span<const std::uint8_t> regular;
    std::span<const std::uint8_t> bold;
};
EmbeddedFaces embedded_faces();

}  // namespace vesk
