// One face at one pixel size and shape (a strike): its metrics and its glyphs,
// rasterised monochrome with hinting on first use and kept for the engine's life.
// A strike with a prepared table (gfx/font_prepared.h) takes its metrics and
// glyphs from there and asks FreeType only for the code points the table lacks;
// its face and FreeType size are made then, not before.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "gfx/font.h"
#include "gfx/font_prepared.h"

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
    const PreparedGlyph* prepared = nullptr;  // coverage is unpacked from here when first drawn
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

// A FreeType library set up as the engine uses it (the hinting engine named, not
// left to the environment, so that every machine measures and draws alike), and
// a face read from font bytes that must outlive it. Both throw std::runtime_error.
FT_Library open_font_library();
FT_Face open_face(FT_Library library, const unsigned char* bytes, std::size_t size, std::string_view name);

class Strike {
public:
    // Gives the strike's face; called when FreeType is first needed. May throw.
    using FaceSource = std::function<FT_Face()>;

    Strike(FaceSource face, StrikeShape shape);                                  // throws std::runtime_error
    Strike(FaceSource face, StrikeShape shape, const PreparedStrike& prepared);  // FreeType waits
    ~Strike();
    Strike(const Strike&) = delete;
    Strike& operator=(const Strike&) = delete;

    // The cell height that the face has at an em size, without making a strike.
    static int cell_height_at(FT_Face face, int em);

    const StrikeShape& shape() const { return m_shape; }
    const FontMetrics& metrics() const { return m_metrics; }
    LineRows underline() const { return m_underline; }
    LineRows strike_out() const { return m_strike_out; }

    // A glyph as measured: its advance and box, its coverage possibly not yet there.
    const Glyph& measured(char32_t code_point) { return find(code_point); }
    int advance(char32_t code_point) { return measured(code_point).advance; }
    // A glyph ready to draw, its coverage in place.
    const Glyph& glyph(char32_t code_point) {
        Glyph& g = find(code_point);
        if (g.prepared) unpack(g);  // once: unpacking clears `prepared`
        return g;
    }

private:
    // Latin, Greek and Cyrillic look up without hashing, in blocks of code points
    // made when a block is first used: a strike draws from few of them.
    static constexpr char32_t kDirect = 0x800;
    static constexpr char32_t kBlock = 0x80;
    using Block = std::array<Glyph*, kBlock>;

    Glyph& find(char32_t code_point) {
        if (code_point < kDirect) {
            std::unique_ptr<Block>& block = m_direct[code_point / kBlock];
            if (!block) block = std::make_unique<Block>();
            Glyph*& g = (*block)[code_point % kBlock];
            return g ? *g : *(g = &load(code_point));
        }
        return find_far(code_point);
    }
    Glyph& find_far(char32_t code_point);
    Glyph& load(char32_t code_point);
    Glyph& rasterise(FT_UInt index);
    void unpack(Glyph& g) const;
    void make_size();

    FaceSource m_face_source;
    FT_Face m_face = nullptr;
    FT_Size m_size = nullptr;
    StrikeShape m_shape;
    FontMetrics m_metrics;
    LineRows m_underline;
    LineRows m_strike_out;
    const PreparedStrike* m_prepared = nullptr;
    std::array<std::unique_ptr<Block>, kDirect / kBlock> m_direct;
    std::unordered_map<char32_t, Glyph*> m_far;
    std::unordered_map<FT_UInt, std::unique_ptr<Glyph>> m_by_index;  // code points share a glyph
    std::deque<Glyph> m_from_table;  // the glyphs taken from the prepared table
};

}  // namespace vesk
