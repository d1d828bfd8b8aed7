// Fonts: a description's font (face name, pixel height, style, colour) and the
// engine that measures and draws text with FreeType, monochrome and hinted.
// "MS Sans Serif" and "Arial" are both served by the Arimo faces the program hands it.
#pragma once

#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "gfx/canvas.h"
#include "gfx/color.h"

namespace vesk {

// Both enumerations give their values explicitly, so that reordering them changes
// nothing; their names, as the descriptions write them, stand in value (bit) order.
enum class FontStyle : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
template <>
struct EnumNames<FontStyle> {
    static constexpr std::string_view list[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
};
static_assert(std::size(EnumNames<FontStyle>::list) == std::bit_width(static_cast<unsigned>(FontStyle::StrikeOut)));
enum class Charset : std::uint8_t { Default = 0, Ansi = 1 };
template <>
struct EnumNames<Charset> {
    static constexpr std::string_view list[] = {"DEFAULT_CHARSET", "ANSI_CHARSET"};
};
static_assert(std::size(EnumNames<Charset>::list) == static_cast<std::size_t>(Charset::Ansi) + 1);

struct FontSpec {
    std::string name = "MS Sans Serif";
    int height = -11;  // negative: character height without internal leading; positive: cell height
    std::uint8_t style = 0;  // FontStyle bits
    Charset charset = Charset::Default;
    Color color = Color::system(SysColor::WindowText);

    bool has(FontStyle s) const { return (style & static_cast<std::uint8_t>(s)) != 0; }
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
    int ascent = 0;            // baseline below the cell's top
    int descent = 0;           // cell bottom below the baseline
    int cell_height = 0;       // ascent + descent: the line height
    int internal_leading = 0;  // cell height less the em height
    int average_char_width = 0;
};

class FontEngine {
public:
    // The regular and the bold face's file bytes, which the engine reads when it
    // first needs them and which must outlive it; throws std::runtime_error if one is empty.
    FontEngine(std::span<const std::uint8_t> regular, std::span<const std::uint8_t> bold);
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    FontMetrics metrics(const FontSpec& font);
    // Width of one line of UTF-8 text (invalid bytes count as U+FFFD); tabs are not expanded.
    int text_width(const FontSpec& font, std::string_view utf8);
    // Width and height of text drawn as a label draws it: one line per line break,
    // tabs expanded to 8 average widths, an empty text measured as one space.
    Size text_extent(const FontSpec& font, std::string_view utf8);
    // The x position after each code point of one line: offsets[i] is the left edge
    // of code point i, offsets.back() the line's width (size = code points + 1).
    std::vector<int> caret_offsets(const FontSpec& font, std::string_view utf8);

    // One line with its cell's top-left corner at p, in colour c (the font's colour is not used).
    void draw_text(Canvas& canvas, Point p, const FontSpec& font, std::string_view utf8, Rgb c);
    // One line whose every text pixel inverts what lies under it.
    void draw_text_inverted(Canvas& canvas, Point p, const FontSpec& font, std::string_view utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace vesk
