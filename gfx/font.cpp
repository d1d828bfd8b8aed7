// The font engine: every face name is served by the two Arimo faces it is given. "MS Sans
// Serif" has no bold design of its own, so its bold is the regular face widened by
// one pixel a glyph, as the classic desktop made it; every other name takes the
// bold face. Glyphs are cached per strike, so measuring is table lookups. The
// strikes the windows use come prepared (gfx/font_prepared.h); FreeType and the
// faces are set up only when a strike or a code point outside them is asked for.
#include "gfx/font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "gfx/font_prepared.h"
#include "gfx/font_strike.h"
#include "base/utf8.h"

namespace vesk {
namespace {

constexpr int kMaxEm = 400;   // larger heights are drawn at this size
constexpr int kTabStops = 8;  // a tab advances to the next multiple of 8 average widths

bool names_equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Decodes one code point; ASCII skips the general decoder.
inline char32_t next(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    return next_code_point(s, i);
}

}  // namespace

struct FontEngine::Impl {
    struct Key {
        FaceKind face;
        StrikeShape shape;
        friend bool operator==(const Key&, const Key&) = default;
    };

    FT_Library library = nullptr;
    std::array<FT_Face, 2> faces{};
    std::array<std::span<const unsigned char>, 2> face_bytes{};
    std::vector<std::pair<Key, std::unique_ptr<Strike>>> strikes;
    std::pair<Key, Strike*> last{};
    std::map<std::pair<FaceKind, int>, int> ems_for_cells;

    Impl(std::span<const unsigned char> regular, std::span<const unsigned char> bold) : face_bytes{regular, bold} {
        for (std::size_t k = 0; k < face_bytes.size(); ++k)
            if (face_bytes[k].empty()) throw std::runtime_error(std::string("font engine: the embedded face ") + kFaceFiles[k] + " is missing");
    }
    ~Impl() {
        strikes.clear();
        for (FT_Face& f : faces)
            if (f) FT_Done_Face(f), f = nullptr;
        if (library) FT_Done_FreeType(library), library = nullptr;
    }

    // The face, read when FreeType first needs it.
    FT_Face face(FaceKind kind) {
        FT_Face& f = faces[static_cast<std::size_t>(kind)];
        if (!f) {
            if (!library) library = open_font_library();
            const auto bytes = face_bytes[static_cast<std::size_t>(kind)];
            f = open_face(library, bytes.data(), bytes.size(), kFaceFiles[static_cast<std::size_t>(kind)]);
        }
        return f;
    }

    Strike& strike_for(FaceKind face_kind, StrikeShape shape) {
        const Key key{face_kind, shape};
        if (last.second && last.first == key) return *last.second;
        for (auto& [k, s] : strikes)
            if (k == key) return *(last = {key, s.get()}).second;
        Strike::FaceSource source = [this, face_kind] { return face(face_kind); };
        std::unique_ptr<Strike> made;
        for (const PreparedStrike& p : prepared_strikes())
            if (p.face == face_kind && p.em == shape.em && p.embolden == shape.embolden && p.oblique == shape.oblique) {
                made = std::make_unique<Strike>(std::move(source), shape, p);
                break;
            }
        if (!made) made = std::make_unique<Strike>(std::move(source), shape);
        strikes.emplace_back(key, std::move(made));
        return *(last = {key, strikes.back().second.get()}).second;
    }

    Strike& strike(const FontSpec& font) {
        const bool bold = font.has(FontStyle::Bold);
        const bool synthetic_bold = bold && names_equal(font.name, "MS Sans Serif");
        const FaceKind face = bold && !synthetic_bold ? FaceKind::Bold : FaceKind::Regular;
        StrikeShape shape;
        shape.embolden = synthetic_bold;
        shape.oblique = font.has(FontStyle::Italic);
        if (font.height < 0) {
            shape.em = font.height < -kMaxEm ? kMaxEm : -font.height;
        } else if (font.height == 0) {
            shape.em = 11;  // the desktop's default size, 8 points at 96 pixels per inch
        } else {
            shape.em = em_for_cell(face, std::min(font.height, kMaxEm));
        }
        return strike_for(face, shape);
    }

    // A positive height names the cell: the largest em whose cell is that high, or
    // failing that the largest whose cell is lower.
    int em_for_cell(FaceKind face_kind, int cell) {
        const auto key = std::make_pair(face_kind, cell);
        if (auto it = ems_for_cells.find(key); it != ems_for_cells.end()) return it->second;
        int best = 1;
        for (int em = 1; em <= cell; ++em) {
            if (Strike::cell_height_at(face(face_kind), em) > cell) break;
            best = em;
        }
        ems_for_cells.emplace(key, best);
        return best;
    }
};

FontEngine::FontEngine(std::span<const std::uint8_t> regular, std::span<const std::uint8_t> bold)
    : m_impl(std::make_unique<Impl>(regular, bold)) {}
FontEngine::~FontEngine() = default;

FontMetrics FontEngine::metrics(const FontSpec& font) { return m_impl->strike(font).metrics(); }

int FontEngine::text_width(const FontSpec& font, std::string_view utf8) {
    Strike& s = m_impl->strike(font);
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += s.advance(next(utf8, i));
    return width;
}

Size FontEngine::text_extent(const FontSpec& font, std::string_view utf8) {
    Strike& s = m_impl->strike(font);
    const int tab = kTabStops * s.metrics().average_char_width;
    if (utf8.empty()) utf8 = " ";
    int widest = 0, lines = 1, x = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next(utf8, i);
        if (c == '\r' && i < utf8.size() && utf8[i] == '\n') continue;  // "\r\n" is one break
        if (c == '\n') {
            widest = std::max(widest, x);
            x = 0;
            ++lines;
        } else if (c == '\t') {
            x = (x / tab + 1) * tab;
        } else {
            x += s.advance(c);
        }
    }
    widest = std::max(widest, x);
    return {widest, lines * s.metrics().cell_height};
}

std::vector<int> FontEngine::caret_offsets(const FontSpec& font, std::string_view utf8) {
    Strike& s = m_impl->strike(font);
    std::vector<int> offsets;
    offsets.reserve(utf8.size() + 1);
    int x = 0;
    offsets.push_back(0);
    for (std::size_t i = 0; i < utf8.size();) {
        x += s.advance(next(utf8, i));
        offsets.push_back(x);
    }
    return offsets;
}

namespace {

// The line's coverage, gathered into one mask over the part of the canvas that the
// clip leaves visible, so that overlapping glyphs and decorations paint (or invert)
// each pixel once and a long line costs no more than its visible part.
struct LineMask {
    Rect area;  // in the canvas's current coordinates
    std::vector<std::uint8_t> coverage;

    void add(int x0, int y0, const std::uint8_t* src, int w, int h) {
        const Rect r = Rect{x0, y0, w, h}.intersected(area);
        for (int y = r.top(); y < r.bottom(); ++y) {
            const std::uint8_t* from = src + static_cast<std::size_t>(y - y0) * w + (r.left() - x0);
            std::uint8_t* to = &coverage[static_cast<std::size_t>(y - area.y) * area.width + (r.left() - area.x)];
            for (int x = 0; x < r.width; ++x) to[x] |= from[x];
        }
    }
    void add_rows(int x1, int x2, int top, int thickness) {
        const Rect r = Rect::from_edges(x1, top, x2, top + thickness).intersected(area);
        for (int y = r.top(); y < r.bottom(); ++y)
            std::fill_n(&coverage[static_cast<std::size_t>(y - area.y) * area.width + (r.left() - area.x)], r.width,
                        std::uint8_t{255});
    }
};

LineMask build_line(const Canvas& canvas, Point p, Strike& s, const FontSpec& font, std::string_view utf8) {
    const FontMetrics& m = s.metrics();
    const int em = s.shape().em;
    const Rect visible = canvas.clip().translated(-canvas.origin().x, -canvas.origin().y);
    // Where the pen stops: at the end of the text or, for a line longer than the
    // clip, at the first glyph past its right edge.
    int end = p.x;
    bool cut = false;
    for (std::size_t i = 0; i < utf8.size();) {
        if (end - em >= visible.right()) {
            cut = true;
            break;
        }
        end += s.advance(next(utf8, i));
    }
    // Glyphs may reach past their cell by less than an em on any side.
    LineMask mask;
    mask.area = Rect::from_edges(p.x - em, p.y - em, end + em, p.y + m.cell_height + em).intersected(visible);
    if (mask.area.is_empty()) return {};
    mask.coverage.assign(static_cast<std::size_t>(mask.area.width) * mask.area.height, 0);
    int x = p.x;
    for (std::size_t i = 0; i < utf8.size() && x - em < mask.area.right();) {
        const Glyph& g = s.glyph(next(utf8, i));
        if (x + g.left + g.width > mask.area.left())
            mask.add(x + g.left, p.y + m.ascent - g.top, g.coverage.data(), g.width, g.height);
        x += g.advance;
    }
    const int line_end = cut ? mask.area.right() : end;
    if (font.has(FontStyle::Underline)) mask.add_rows(p.x, line_end, p.y + s.underline().top, s.underline().thickness);
    if (font.has(FontStyle::StrikeOut)) mask.add_rows(p.x, line_end, p.y + s.strike_out().top, s.strike_out().thickness);
    return mask;
}

}  // namespace

void FontEngine::draw_text(Canvas& canvas, Point p, const FontSpec& font, std::string_view utf8, Rgb c) {
    const LineMask mask = build_line(canvas, p, m_impl->strike(font), font, utf8);
    if (!mask.area.is_empty())
        canvas.draw_mask(mask.area.top_left(), mask.coverage.data(), mask.area.width, mask.area.height, mask.area.width, c);
}

void FontEngine::draw_text_inverted(Canvas& canvas, Point p, const FontSpec& font, std::string_view utf8) {
    const LineMask mask = build_line(canvas, p, m_impl->strike(font), font, utf8);
    if (!mask.area.is_empty())
        canvas.invert_mask(mask.area.top_left(), mask.coverage.data(), mask.area.width, mask.area.height, mask.area.width);
}

}  // namespace vesk
