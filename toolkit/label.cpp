/*
 * Strips access-key markers from captions, breaks the text into lines, and measures and paints
 * those lines for a label that can fit its size to its text. Lines are byte ranges into the
 * stripped text, so that text has to outlive them. Sizing and painting of a word-wrapped label run
 * the same layout at the same width, which keeps its height in step with the lines it paints.
 * Changes that affect the text's extent go through adjust_size, which leaves the bounds alone
 * until loaded has run.
 */
#include "toolkit/label.h"

#include <algorithm>

#include "base/utf8.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

namespace {

constexpr int kTabStops = 8;  // a tab advances to the next multiple of 8 average widths

// Decodes one code point on a copy of the index and takes how far the copy moved, so the caller's
// own index stays put.
std::size_t utf8_length_at(std::string_view s, std::size_t i) {
    std::size_t j = i;
    next_code_point(s, j);
    return j - i;
}

}  // namespace

// ---- Captions with an access key ----

AccessKeyText parse_access_key(std::string_view caption) {
    AccessKeyText out;
    // Dropping markers can only shorten the text, so the caption's size is room enough.
    out.text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A "&" in the last byte has nothing to mark; it fails this test and is copied below like
        // any other character.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;  // the marker goes, the character after it stays
            // "&&A&B&C" gives "&ABC" with the key at bytes 2 to 3: the pair leaves one "&", B
            // becomes the key, and C loses its marker but is copied as plain text because a key is
            // already set.
            if (caption[i] != '&' && !out.has_key()) {
                const std::size_t n = utf8_length_at(caption, i);
                out.key_begin = out.text.size();
                out.key_end = out.key_begin + n;
                out.text.append(caption.substr(i, n));
                // Leaves i on the character's last byte; the loop's own increment then steps past
                // it.
                i += n - 1;
                continue;
            }
        }
        out.text += caption[i];
    }
    return out;
}

// Adds up the pieces between tabs. With an average width of 6 a tab stop comes every 48 pixels: a
// piece ending at 50 moves on to 96, and one ending exactly at 48 also goes to 96, so a tab takes
// up some width even on a stop.
int line_width(FontEngine& fonts, const FontSpec& font, std::string_view line) {
    const int tab = kTabStops * fonts.metrics(font).average_char_width;
    int x = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t t = line.find('\t', start);
        x += fonts.text_width(font, line.substr(start, t == std::string_view::npos ? t : t - start));
        if (t == std::string_view::npos) return x;
        // A font reporting an average width of 0 would otherwise divide by zero here; its tabs
        // then add nothing.
        if (tab > 0) x = (x / tab + 1) * tab;
        start = t + 1;
    }
}

// Words stay whole: a line breaks at the last space that keeps it within the
// width, and a single word wider than the width stands on a line of its own.
std::vector<TextLine> layout_lines(FontEngine& fonts, const FontSpec& font, std::string_view text, int wrap_width) {
    // Even empty text yields one empty line, and "a\n" yields two, the second empty. With
    // characters 10 wide and a wrap width of 70, "one two three" breaks into bytes 0 to 7 and 8 to
    // 13; the space at 7 belongs to neither line.
    std::vector<TextLine> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::size_t stop = end;
        // The line stops before the "\r", while end stays on the "\n" so that the next line starts
        // right after it.
        if (stop > start && text[stop - 1] == '\r') --stop;
        if (wrap_width <= 0) {
            lines.push_back({start, stop});
        } else {
            std::size_t line_start = start;
            while (true) {
                if (line_width(fonts, font, text.substr(line_start, stop - line_start)) <= wrap_width) {
                    lines.push_back({line_start, stop});
                    break;
                }
                // The longest run of whole words that fits.
                std::size_t cut = std::string_view::npos;
                // Each candidate is measured afresh from line_start rather than by adding word
                // widths, since a tab's width depends on where it falls in the line.
                for (std::size_t sp = text.find(' ', line_start); sp != std::string_view::npos && sp < stop;
                     sp = text.find(' ', sp + 1)) {
                    if (sp > line_start && line_width(fonts, font, text.substr(line_start, sp - line_start)) > wrap_width)
                        break;
                    cut = sp;
                }
                // The cut equals line_start when the line opens with a space and nothing longer
                // fits. Cutting there would give an empty line, so the search starts one byte
                // later and keeps that space with the word after it.
                if (cut == std::string_view::npos || cut == line_start) {
                    // One word wider than the line: it stands alone.
                    const std::size_t sp = text.find(' ', line_start + 1);
                    // The search runs over the whole text, so a space at or past stop belongs to a
                    // later line and must not be used.
                    cut = sp == std::string_view::npos || sp >= stop ? stop : sp;
                }
                lines.push_back({line_start, cut});
                line_start = cut;
                while (line_start < stop && text[line_start] == ' ') ++line_start;
                // Spaces at a break are dropped; when nothing but spaces was left, no further line
                // is added for them.
                if (line_start >= stop) break;
            }
        }
        if (last) break;
        start = end + 1;
    }
    return lines;
}

void draw_caption_line(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font, std::string_view line,
                       const CaptionLook& look, const SystemColors& colors) {
    const FontMetrics m = fonts.metrics(font);
    const int tab = kTabStops * m.average_char_width;
    // Draws the whole line once in one colour, so that disabled text can run it twice. Its steps
    // across tabs have to stay the same as line_width's, or right-aligned and centred lines would
    // be placed by a width they don't have.
    auto draw_at = [&](Point at, Rgb c) {
        int x = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t t = line.find('\t', start);
            const std::string_view piece = line.substr(start, t == std::string_view::npos ? t : t - start);
            fonts.draw_text(canvas, {at.x + x, at.y}, font, piece, c);
            // The access key's underline, one pixel below the baseline.
            if (look.key_end > look.key_begin && look.key_begin >= start && look.key_end <= start + piece.size()) {
                const int from = fonts.text_width(font, piece.substr(0, look.key_begin - start));
                const int to = fonts.text_width(font, piece.substr(0, look.key_end - start));
                if (to > from) canvas.draw_hline(at.x + x + from, at.x + x + to - 1, at.y + m.ascent + 1, c);
            }
            x += fonts.text_width(font, piece);
            if (t == std::string_view::npos) return;
            if (tab > 0) x = (x / tab + 1) * tab;
            start = t + 1;
        }
    };
    if (look.enabled) {
        draw_at(p, look.color);
    } else {
        // The highlight goes first, so that the shadow text covers it where the two overlap.
        draw_at(p + Point{1, 1}, colors[SysColor::BtnHighlight]);
        draw_at(p, colors[SysColor::BtnShadow]);
    }
}

// ---- TLabel ----

TLabel::TLabel() { apply_kind_defaults(*this, kKind); }

// Turning it off keeps the size the label has at that moment, as adjust_size then returns at once.
void TLabel::set_auto_size(bool on) {
    m_auto_size = on;
    adjust_size();
}

// Alignment doesn't change the text's extent, so a repaint is enough; it also decides which edge
// stays put at the next resize.
void TLabel::set_alignment(Alignment a) {
    m_alignment = a;
    invalidate();
}

void TLabel::set_layout(TextLayout l) {
    m_layout = l;
    invalidate();
}

void TLabel::set_word_wrap(bool on) {
    m_word_wrap = on;
    adjust_size();
    // The lines may break differently while the bounds come out the same, so the repaint is asked
    // for apart from any resize.
    invalidate();
}

void TLabel::set_show_accel_char(bool on) {
    m_show_accel_char = on;
    adjust_size();
    invalidate();
}

void TLabel::set_transparent(bool on) {
    m_transparent = on;
    invalidate();
}

std::string TLabel::display_text() const {
    if (!m_show_accel_char) return caption();
    return parse_access_key(caption()).text;
}

void TLabel::loaded() {
    // Must be set before the call below, which returns early while it is false.
    m_loaded = true;
    adjust_size();
}

void TLabel::caption_changed() {
    adjust_size();
    TControl::caption_changed();
}

void TLabel::font_changed() {
    adjust_size();
    TControl::font_changed();
}

void TLabel::bounds_changed(Rect old_bounds) {
    // Only a new width can change where lines break. A height set by adjust_size leaves the width
    // as it was, so it doesn't start another round.
    if (m_word_wrap && old_bounds.width != bounds().width) adjust_size();
}

// Sizing waits for the window to be built: until then the stored size stands.
// A word-wrapping label keeps its width and takes the height of its lines.
void TLabel::adjust_size() {
    if (!m_loaded || !m_auto_size) return;
    UiContext* context = ui();
    if (!context) return;
    const Rect b = bounds();
    if (m_word_wrap) {
        const std::string text = display_text();
        const int cell = context->fonts.metrics(font()).cell_height;
        const int lines = static_cast<int>(layout_lines(context->fonts, font(), text, b.width).size());
        if (b.height != lines * cell) set_bounds({b.x, b.y, b.width, lines * cell});
        return;
    }
    const Size text = context->fonts.text_extent(font(), display_text());
    // With the right edge at 200 and text 80 wide, a right-aligned label moves its left edge to
    // 120; centred text keeps the left edge too.
    const int left = m_alignment == Alignment::taRightJustify ? b.right() - text.width : b.left();
    if (Rect{left, b.top(), text.width, text.height} != b) set_bounds({left, b.top(), text.width, text.height});
}

void TLabel::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    FontEngine& fonts = context->fonts;
    // Painting works in the label's own coordinates, with the origin at its top-left corner.
    const Rect r{0, 0, bounds().width, bounds().height};
    if (!m_transparent) canvas.fill_rect(r, context->colors.resolve_fill(color(), SysColor::BtnFace));

    // Without access keys the caption is taken as it is and the key range stays empty, so has_key
    // is false below.
    AccessKeyText t = m_show_accel_char ? parse_access_key(caption()) : AccessKeyText{caption()};
    const std::vector<TextLine> lines = layout_lines(fonts, font(), t.text, m_word_wrap ? r.width : 0);
    const int cell = fonts.metrics(font()).cell_height;
    const int block = cell * static_cast<int>(lines.size());
    int y = 0;
    // For a height of 40 and two lines of 13, the block of 26 starts at 7 when centred and at 14
    // at the bottom. A block taller than the label gives a negative y, and its first lines start
    // above the top edge.
    if (m_layout == TextLayout::tlCenter) y = (r.height - block) / 2;
    if (m_layout == TextLayout::tlBottom) y = r.height - block;

    const Rgb text_color = context->colors.resolve_text(font().color, SysColor::BtnText);
    for (const TextLine& line : lines) {
        const std::string_view s = std::string_view(t.text).substr(line.begin, line.end - line.begin);
        const int w = line_width(fonts, font(), s);
        int x = 0;
        if (m_alignment == Alignment::taRightJustify) x = r.width - w;
        if (m_alignment == Alignment::taCenter) x = (r.width - w) / 2;
        CaptionLook look{text_color, is_enabled()};
        // The key's range counts from the start of the text but drawing wants it from the start of
        // the line: key 6 to 7 on a line beginning at byte 4 becomes 2 to 3.
        if (t.has_key() && t.key_begin >= line.begin && t.key_end <= line.end) {
            look.key_begin = t.key_begin - line.begin;
            look.key_end = t.key_end - line.begin;
        }
        draw_caption_line(canvas, fonts, {x, y}, font(), s, look, context->colors);
        y += cell;
    }
}

// To a screen reader.

AccessFacts TLabel::access_facts() const { return {AccessRole::Label}; }

}  // namespace vesk
