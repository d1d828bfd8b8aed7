// Prepared strikes: the strikes that the program's windows draw with, rasterised
// at build time by vesk-prepare-strikes (gfx/tools/prepare_strikes.cpp) with the
// same code and the same FreeType as at run time, and compiled in as tables. A
// strike that has a table measures and draws without FreeType; the code points
// its table lacks, and every other strike, are rasterised at run time.
#pragma once

#include <cstdint>
#include <span>

namespace vesk {

// The embedded faces, in the order of their kinds.
enum class FaceKind : std::uint8_t { Regular, Bold };
inline constexpr const char* kFaceFiles[] = {"fonts/Arimo-Regular.ttf", "fonts/Arimo-Bold.ttf"};

struct PreparedGlyph {
    char32_t code_point;
    std::int16_t advance;
    std::int16_t left;
    std::int16_t top;
    std::uint16_t width;
    std::uint16_t height;
    std::uint32_t bits;  // offset into the strike's bits: `height` rows of (width + 7) / 8 bytes, MSB first
};

struct PreparedStrike {
    FaceKind face;
    std::uint16_t em;
    bool embolden;
    bool oblique;
    std::int16_t ascent, descent, cell_height, internal_leading, average_char_width;
    std::int16_t underline_top, underline_thickness;
    std::int16_t strike_out_top, strike_out_thickness;
    std::span<const PreparedGlyph> glyphs;  // by rising code point
    const std::uint8_t* bits;

    // The glyph of a code point, or nullptr if the table lacks it.
    const PreparedGlyph* find(char32_t code_point) const;
};

// Every prepared strike (the generated source defines them).
std::span<const PreparedStrike> prepared_strikes();

}  // namespace vesk
