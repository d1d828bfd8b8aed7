/*
 * Turns code points into glyph bitmaps for one face at one em size, optionally slanted or widened,
 * and works out the line metrics that go with them. A strike either measures the face at
 * construction or copies its metrics from a prepared table, in which case FreeType waits until the
 * table lacks a code point. Lookups pass through load, which tries the table and then rasterises
 * by glyph index. Strikes of one face share a single FT_Face, so each owns an FT_Size and must
 * activate it before using the face.
 */
#include "gfx/font_strike.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

#include "base/small_math.h"

namespace vesk {
namespace {

// Font units to pixels at the strike's em size.
double to_pixels(long units, const FT_Face face, int em) {
    return static_cast<double>(units) * em / face->units_per_EM;
}

// FreeType gives 26.6 fixed point, 64 units to the pixel; 640 stays 10 pixels, while 641 becomes
// 704 >> 6 = 11.
int ceil_pixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

}  // namespace

FT_Library open_font_library() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("font engine: FreeType cannot be initialised");
    // Hinting decides the pixels and advances, so another interpreter version could make glyphs
    // rasterised here disagree with the prepared tables. The property must be set before faces are
    // opened.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
    return library;
}

FT_Face open_face(FT_Library library, const unsigned char* bytes, std::size_t size, std::string_view name) {
    FT_Face face = nullptr;
    // FreeType reads from these bytes for as long as the face is open and makes no copy, so they
    // must outlive it.
    if (FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(size), 0, &face) != 0)
        throw std::runtime_error("font engine: FreeType cannot read the embedded face " + std::string(name));
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        throw std::runtime_error("font engine: the embedded face " + std::string(name) + " has no scalable Unicode glyphs");
    }
    return face;
}

Strike::Strike(FaceSource face, StrikeShape shape)
    : m_face_source(std::move(face)), m_shape(shape) {
    make_size();

    // The hinted size metrics round the ascender up and the descender down to whole pixels.
    const FT_Size_Metrics& sm = m_size->metrics;
    m_metrics.ascent = ceil_pixels(sm.ascender);
    // FreeType's descender is negative below the baseline; negating it before rounding gives a
    // count of rows.
    m_metrics.descent = ceil_pixels(-sm.descender);
    m_metrics.cell_height = m_metrics.ascent + m_metrics.descent;
    m_metrics.internal_leading = std::max(0, m_metrics.cell_height - shape.em);

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
    const long average_units = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : m_face->units_per_EM / 2;
    // The floor of 1 keeps the tab width that text_extent divides by above zero. Widened strikes
    // add 1 because rasterise adds 1 to the advance.
    m_metrics.average_char_width =
        std::max(1, static_cast<int>(round_to_long(to_pixels(average_units, m_face, shape.em)))) + (shape.embolden ? 1 : 0);

    // The underline's stem lies below the baseline, the strike-out's at about half
    // the x-height; both stay inside the cell.
    const auto clamp_rows = [&](LineRows r) {
        // Thickness is limited first because the range of top depends on it: a 14-row cell with a
        // 2-row line allows tops 0 to 12.
        r.thickness = std::clamp(r.thickness, 1, std::max(1, m_metrics.cell_height));
        r.top = std::clamp(r.top, 0, m_metrics.cell_height - r.thickness);
        return r;
    };
    const double ul_thick = to_pixels(m_face->underline_thickness, m_face, shape.em);
    const double ul_centre = -to_pixels(m_face->underline_position, m_face, shape.em);
    LineRows ul;
    ul.thickness = std::max(1, static_cast<int>(round_to_long(ul_thick)));
    // Font units rise upwards, rows count downwards. With ascent 11, centre 1.6 and thickness 0.8,
    // the top edge lies 1.2 below the baseline, giving row 12.
    ul.top = m_metrics.ascent + std::max(0, static_cast<int>(round_to_long(ul_centre - ul_thick / 2)));
    m_underline = clamp_rows(ul);

    const double so_size = os2 ? to_pixels(os2->yStrikeoutSize, m_face, shape.em) : ul_thick;
    const double so_pos = os2 ? to_pixels(os2->yStrikeoutPosition, m_face, shape.em) : shape.em * 0.25;
    LineRows so;
    so.thickness = std::max(1, static_cast<int>(round_to_long(so_size)));
    so.top = m_metrics.ascent - static_cast<int>(round_to_long(so_pos + so_size / 2));
    m_strike_out = clamp_rows(so);
}

// Does not call the face source, so a strike whose text the table covers never opens the face. The
// table is kept by pointer and must outlive the strike.
Strike::Strike(FaceSource face, StrikeShape shape, const PreparedStrike& prepared)
    : m_face_source(std::move(face)), m_shape(shape), m_prepared(&prepared) {
    m_metrics = {prepared.ascent, prepared.descent, prepared.cell_height, prepared.internal_leading,
                 prepared.average_char_width};
    m_underline = {prepared.underline_top, prepared.underline_thickness};
    m_strike_out = {prepared.strike_out_top, prepared.strike_out_thickness};
}

Strike::~Strike() {
    // Must run before the face is closed, since FT_Done_Face frees the face's sizes too; the
    // engine therefore clears its strikes first. A strike served wholly from its table has no
    // size.
    if (m_size) FT_Done_Size(m_size);
}

void Strike::make_size() {
    m_face = m_face_source();
    if (FT_New_Size(m_face, &m_size) != 0) throw std::runtime_error("font engine: cannot create a face size");
    // FT_Set_Pixel_Sizes changes the face's active size; without this it would resize another
    // strike's.
    FT_Activate_Size(m_size);
    if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(m_shape.em)) != 0) {
        FT_Done_Size(m_size);
        // Cleared so that the destructor does not release it again and a later load can retry.
        m_size = nullptr;
        throw std::runtime_error("font engine: cannot set the em size to " + std::to_string(m_shape.em) + " pixels");
    }
}

// Measures with a temporary size, rounding as the constructor does so that both agree on the cell.
// Returns 0 on failure, which em_for_cell takes as a cell that fits. The face's active size is
// changed afterwards.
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

// Several code points may map to one glyph, as rasterise shares them by index. The map holds plain
// pointers, so glyphs must not move once loaded.
Glyph& Strike::find_far(char32_t code_point) {
    auto it = m_far.find(code_point);
    if (it != m_far.end()) return *it->second;
    Glyph& g = load(code_point);
    m_far.emplace(code_point, &g);
    return g;
}

// A table hit appends a new glyph on every call, so callers must remember the result, as find_far
// does.
Glyph& Strike::load(char32_t code_point) {
    if (m_prepared) {
        if (const PreparedGlyph* p = m_prepared->find(code_point)) {
            Glyph& g = m_from_table.emplace_back();
            g.advance = p->advance;
            g.left = p->left;
            g.top = p->top;
            g.width = p->width;
            g.height = p->height;
            // Marks the coverage as still packed; measuring needs just the advance, so the bits
            // are expanded later by unpack.
            g.prepared = p;
            return g;
        }
    }
    if (!m_size) make_size();
    // A code point the face lacks gets index 0, the face's .notdef glyph.
    return rasterise(FT_Get_Char_Index(m_face, code_point));
}

// Requires g.prepared to be set. Each row starts on a new byte: at width 10 the pitch is 2, and x
// = 9 is bit 0x40 of the second byte.
void Strike::unpack(Glyph& g) const {
    const std::uint8_t* rows = m_prepared->bits + g.prepared->bits;
    const int pitch = (g.width + 7) / 8;
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (rows[y * pitch + (x >> 3)] & (0x80 >> (x & 7))) g.coverage[static_cast<std::size_t>(y) * g.width + x] = 255;
    g.prepared = nullptr;
}

Glyph& Strike::rasterise(FT_UInt index) {
    if (index >= static_cast<FT_UInt>(std::max<FT_Long>(m_face->num_glyphs, 1))) index = 0;
    // The entry is made before FreeType is asked, so a glyph that fails to load or render is kept
    // without a bitmap and not tried again.
    auto [it, inserted] = m_by_index.try_emplace(index);
    if (!inserted) return *it->second;
    it->second = std::make_unique<Glyph>();
    Glyph& g = *it->second;

    FT_Activate_Size(m_size);
    FT_GlyphSlot slot = m_face->glyph;
    // Embedded bitmaps are refused so that there is an outline to slant.
    bool loaded = FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0;
    if (loaded && m_shape.oblique && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A slant of about 12 degrees: x += 0.2 y.
        FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};
        // 0x3333 is 0.2 in 16.16 fixed point: a point 10 pixels up moves 2 to the right. This must
        // precede rendering; the advance is unaffected.
        FT_Outline_Transform(&slot->outline, &shear);
    }
    if (loaded) loaded = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0;
    if (loaded) {
        const FT_Bitmap& bm = slot->bitmap;
        // Rounds 26.6 to the nearest pixel: 351 gives 5, 352 gives 6.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
        g.coverage.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        for (int y = 0; y < g.height; ++y) {
            // A negative pitch means rows stored bottom first: with 3 rows, y = 0 reads stored row
            // 2.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(bm.pitch >= 0 ? y : g.height - 1 - y) * pitch;
            for (int x = 0; x < g.width; ++x) {
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                                    : row[x] >= 128;
                if (on) g.coverage[static_cast<std::size_t>(y) * g.width + x] = 255;
            }
        }
    }
    if (m_shape.embolden) {
        // The classic synthetic bold: each pixel is also painted one column to its right.
        if (g.width > 0 && g.height > 0) {
            // A separate buffer is needed because rows grow by one column; a row 1 0 0 1 becomes 1
            // 1 0 1 1.
            std::vector<std::uint8_t> wide(static_cast<std::size_t>(g.width + 1) * g.height, 0);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (g.coverage[static_cast<std::size_t>(y) * g.width + x]) {
                        wide[static_cast<std::size_t>(y) * (g.width + 1) + x] = 255;
                        wide[static_cast<std::size_t>(y) * (g.width + 1) + x + 1] = 255;
                    }
            g.coverage = std::move(wide);
            ++g.width;
        }
        // Outside the test for pixels, so that blank glyphs such as the space widen too.
        ++g.advance;
    }
    return g;
}

}  // namespace vesk
