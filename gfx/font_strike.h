// One face at one pixel size and shape (a strike): its metrics and its glyphs,
// rasterised monochrome with hinting on first use and kept for the engine's life.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "gfx/font.h"

namespace vesk {

// A rasterised glyph: coverage bytes (0 or 255), `width` × `height`, whose top-left
// pixel lies `left` right of the pen and `top` rows above the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

struct StrikeShape {
    int em = 11;                  // em size in pixels
    bool embolden = false;        // bold made by widening each glyph by one pixel
    bool oblique = false;         // italic made by slanting the outlines
    friend bool operator==(const StrikeShape&, const StrikeShape&) = default;
};

// Rows of a line decoration, counted from the cell's top.
struct LineRows {
    int top = 0;
    int thickness = 1;
};

class Strike {
public:
    Strike(FT_Face face, StrikeShape shape);  // throws std::runtime_error
    ~Strike();
    Strike(const Strike&) = delete;
    Strike& operator=(const Strike&) = delete;

    // The cell height that the face has at an em size, without making a strike.
    static int cell_height_at(FT_Face face, int em);

    FT_Face face() const { return m_face; }
    const StrikeShape& shape() const { return m_shape; }
    const FontMetrics& metrics() const { return m_metrics; }
    LineRows underline() const { return m_underline; }
    LineRows strike_out() const { return m_strike_out; }

    const Glyph& glyph(char32_t code_point) {
        if (code_point < kDirect) {
            const Glyph* g = m_direct[code_point];
            return g ? *g : *(m_direct[code_point] = &load(code_point));
        }
        return glyph_far(code_point);
    }
    int advance(char32_t code_point) { return glyph(code_point).advance; }

private:
    static constexpr char32_t kDirect = 0x800;  // Latin, Greek and Cyrillic look up without hashing

    const Glyph& glyph_far(char32_t code_point);
    const Glyph& load(char32_t code_point);
    const Glyph& rasterise(FT_UInt index);

    FT_Face m_face;
    FT_Size m_size = nullptr;
    StrikeShape m_shape;
    FontMetrics m_metrics;
    LineRows m_underline;
    LineRows m_strike_out;
    std::vector<const Glyph*> m_direct;
    std::unordered_map<char32_t, const Glyph*> m_far;
    std::vector<std::unique_ptr<Glyph>> m_by_index;  // by glyph index: code points share a glyph
};

}  // namespace vesk
