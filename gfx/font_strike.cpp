#include "gfx/font_strike.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

namespace vesk {
namespace {

// Font units to pixels at the strike's em size.
double to_pixels(long units, const FT_Face face, int em) {
    return static_cast<double>(units) * em / face->units_per_EM;
}

int ceil_pixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

}  // namespace

Strike::Strike(FT_Face face, StrikeShape shape) : m_face(face), m_shape(shape), m_direct(kDirect, nullptr) {
    if (FT_New_Size(m_face, &m_size) != 0) throw std::runtime_error("font engine: cannot create a face size");
    FT_Activate_Size(m_size);
    if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(shape.em)) != 0) {
        FT_Done_Size(m_size);
        throw std::runtime_error("font engine: cannot set the em size to " + std::to_string(shape.em) + " pixels");
    }
    m_by_index.resize(static_cast<std::size_t>(std::max<FT_Long>(m_face->num_glyphs, 1)));

    // The hinted size metrics round the ascender up and the descender down to whole pixels.
    const FT_Size_Metrics& sm = m_size->metrics;
    m_metrics.ascent = ceil_pixels(sm.ascender);
    m_metrics.descent = ceil_pixels(-sm.descender);
    m_metrics.cell_height = m_metrics.ascent + m_metrics.descent;
    m_metrics.internal_leading = std::max(0, m_metrics.cell_height - shape.em);

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    const long average_units = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : m_face->units_per_EM / 2;
    m_metrics.average_char_width =
        std::max(1, static_cast<int>(std::lround(to_pixels(average_units, m_face, shape.em)))) + (shape.embolden ? 1 : 0);

    // The underline's stem lies below the baseline, the strike-out's at about half
    // the x-height; both stay inside the cell.
    const auto clamp_rows = [&](LineRows r) {
        r.thickness = std::clamp(r.thickness, 1, std::max(1, m_metrics.cell_height));
        r.top = std::clamp(r.top, 0, m_metrics.cell_height - r.thickness);
        return r;
    };
    const double ul_thick = to_pixels(m_face->underline_thickness, m_face, shape.em);
    const double ul_centre = -to_pixels(m_face->underline_position, m_face, shape.em);
    LineRows ul;
    ul.thickness = std::max(1, static_cast<int>(std::lround(ul_thick)));
    ul.top = m_metrics.ascent + std::max(0, static_cast<int>(std::lround(ul_centre - ul_thick / 2)));
    m_underline = clamp_rows(ul);

    const double so_size = os2 ? to_pixels(os2->yStrikeoutSize, m_face, shape.em) : ul_thick;
    const double so_pos = os2 ? to_pixels(os2->yStrikeoutPosition, m_face, shape.em) : shape.em * 0.25;
    LineRows so;
    so.thickness = std::max(1, static_cast<int>(std::lround(so_size)));
    so.top = m_metrics.ascent - static_cast<int>(std::lround(so_pos + so_size / 2));
    m_strike_out = clamp_rows(so);
}

int Strike::cell_height_at(FT_Face face, int em) {
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) return 0;
    FT_Activate_Size(size);
    int cell = 0;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0)
        cell = ceil_pixels(size->metrics.ascender) + ceil_pixels(-size->metrics.descender);
    FT_Done_Size(size);
    return cell;
}

Strike::~Strike() { FT_Done_Size(m_size); }

const Glyph& Strike::glyph_far(char32_t code_point) {
    auto it = m_far.find(code_point);
    if (it != m_far.end()) return *it->second;
    const Glyph& g = load(code_point);
    m_far.emplace(code_point, &g);
    return g;
}

const Glyph& Strike::load(char32_t code_point) {
    // A code point the face lacks gets index 0, the face's .notdef glyph.
    return rasterise(FT_Get_Char_Index(m_face, code_point));
}

const Glyph& Strike::rasterise(FT_UInt index) {
    if (index >= m_by_index.size()) index = 0;
    if (m_by_index[index]) return *m_by_index[index];

    auto g = std::make_unique<Glyph>();
    FT_Activate_Size(m_size);
    FT_GlyphSlot slot = m_face->glyph;
    bool loaded = FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0;
    if (loaded && m_shape.oblique && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A slant of about 12 degrees: x += 0.2 y.
        FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    if (loaded) loaded = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0;
    if (loaded) {
        const FT_Bitmap& bm = slot->bitmap;
        g->advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g->left = slot->bitmap_left;
        g->top = slot->bitmap_top;
        g->width = static_cast<int>(bm.width);
        g->height = static_cast<int>(bm.rows);
        const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
        g->coverage.assign(static_cast<std::size_t>(g->width) * g->height, 0);
        for (int y = 0; y < g->height; ++y) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(bm.pitch >= 0 ? y : g->height - 1 - y) * pitch;
            for (int x = 0; x < g->width; ++x) {
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                                    : row[x] >= 128;
                if (on) g->coverage[static_cast<std::size_t>(y) * g->width + x] = 255;
            }
        }
    }
    if (m_shape.embolden) {
        // The classic synthetic bold: each pixel is also painted one column to its right.
        if (g->width > 0 && g->height > 0) {
            std::vector<std::uint8_t> wide(static_cast<std::size_t>(g->width + 1) * g->height, 0);
            for (int y = 0; y < g->height; ++y)
                for (int x = 0; x < g->width; ++x)
                    if (g->coverage[static_cast<std::size_t>(y) * g->width + x]) {
                        wide[static_cast<std::size_t>(y) * (g->width + 1) + x] = 255;
                        wide[static_cast<std::size_t>(y) * (g->width + 1) + x + 1] = 255;
                    }
            g->coverage = std::move(wide);
            ++g->width;
        }
        ++g->advance;
    }
    m_by_index[index] = std::move(g);
    return *m_by_index[index];
}

}  // namespace vesk
