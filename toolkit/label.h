// TLabel: a line or lines of text that its parent paints onto its own surface.
// With AutoSize on, the label takes the size of its text once the window is built
// and whenever its text or font changes afterwards; a right-aligned label keeps its
// right edge, any other its left edge.
//
// Drawing: unless Transparent, the label's rectangle is filled with its colour
// first; each line is aligned by Alignment, the block of lines by Layout; a
// disabled label draws its text twice, in the highlight colour one pixel right and
// down, then in the shadow colour. With ShowAccelChar the access key is underlined.
//
// The text helpers at the end are shared with the captions of buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "toolkit/control.h"

namespace vesk {

class TLabel : public TControl {
public:
    static constexpr std::string_view kKind = "TLabel";
    TLabel();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool auto_size() const { return m_auto_size; }
    void set_auto_size(bool on);
    Alignment alignment() const { return m_alignment; }
    void set_alignment(Alignment a);
    TextLayout layout() const { return m_layout; }
    void set_layout(TextLayout l);
    bool word_wrap() const { return m_word_wrap; }
    void set_word_wrap(bool on);
    bool show_accel_char() const { return m_show_accel_char; }
    void set_show_accel_char(bool on);
    bool transparent() const { return m_transparent; }
    void set_transparent(bool on);

    // The caption as drawn: with ShowAccelChar on, "&" marks the next character as
    // the access key and "&&" stands for one "&".
    std::string display_text() const;

    void loaded() override;
    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;

protected:
    void caption_changed() override;
    void font_changed() override;
    void bounds_changed(Rect old_bounds) override;

private:
    void adjust_size();

    bool m_auto_size = false;
    Alignment m_alignment = Alignment::taLeftJustify;
    TextLayout m_layout = TextLayout::tlTop;
    bool m_word_wrap = false;
    bool m_show_accel_char = false;
    bool m_transparent = false;
    bool m_loaded = false;
};

// ---- Captions with an access key ----

// A caption as drawn: the text without its "&" markers, and the byte range in it of
// the access key's character (empty when there is none).
struct AccessKeyText {
    std::string text;
    std::size_t key_begin = 0;
    std::size_t key_end = 0;
    bool has_key() const { return key_end > key_begin; }
};

// "&" marks the next character as the access key and "&&" stands for one "&"; the
// first marked character is the key. A "&" at the very end stays as it is.
AccessKeyText parse_access_key(std::string_view caption);

// The lines of text as a label lays them out: broken at line breaks ("\n" or
// "\r\n") and, when wrap_width > 0, also between words where a line grows wider
// than wrap_width. Each line is a byte range of text.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::vector<TextLine> layout_lines(FontEngine& fonts, const FontSpec& font, std::string_view text, int wrap_width);

// Width of one line with tabs expanded to the next multiple of 8 average widths.
int line_width(FontEngine& fonts, const FontSpec& font, std::string_view line);

// One line with its cell's top-left corner at p, tabs expanded. The access key's
// byte range (relative to line) is underlined when it lies on the line. Disabled
// text is embossed in the highlight and shadow colours; enabled text is in colour.
struct CaptionLook {
    Rgb color;
    bool enabled = true;
    std::size_t key_begin = 0;  // in the line's bytes; key_end <= key_begin: no key
    std::size_t key_end = 0;
};
void draw_caption_line(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font, std::string_view line,
                       const CaptionLook& look, const SystemColors& colors);

}  // namespace vesk
