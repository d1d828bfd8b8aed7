#include "toolkit/button.h"

#include "gfx/push_button.h"
#include "toolkit/label.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

// ---- TButton ----

TButton::TButton() { apply_kind_defaults(*this, kKind); }

void TButton::click() {
    if (m_on_click) m_on_click(*this);
}

// Enter clicks at once (each repeat again); Space and the mouse go through the
// press tracker. Keys reach a button only while it has the focus.
bool TButton::handle(const Event& e) {
    if (e.type == EventType::KeyDown && e.key == Key::Enter && !e.mods.alt) {
        click();
        return true;
    }
    const PressTracker::Result r = m_press.on_event(e, {0, 0, bounds().width, bounds().height});
    if (r != PressTracker::Result::Ignored) invalidate();
    if (r == PressTracker::Result::Clicked) click();
    if (e.is_mouse()) return true;
    if (e.key == Key::Space) return true;
    if (e.type == EventType::TextInput && e.text == " ") return true;
    return r != PressTracker::Result::Ignored;
}

Point TButton::paint_face(Canvas& canvas) const {
    UiContext& ui = *this->ui();
    const ButtonLook look{
        .pressed = m_press.drawn_pressed(), .focused = has_focus(), .is_default = m_default, .enabled = is_enabled()};
    return draw_push_button(canvas, {0, 0, bounds().width, bounds().height}, look, ui.colors).content_shift;
}

void TButton::paint_caption(Canvas& canvas, Point at) const {
    UiContext& ui = *this->ui();
    const AccessKeyText text = parse_access_key(caption());
    const CaptionLook look{ui.colors[SysColor::BtnText], is_enabled(), text.key_begin, text.key_end};
    draw_caption_line(canvas, ui.fonts, at, font(), text.text, look, ui.colors);
}

// The caption is centred on the whole button, one line, and follows the face when
// it is pushed in.
void TButton::paint(Canvas& canvas) const {
    UiContext* ui = this->ui();
    if (!ui) return;
    const Point shift = paint_face(canvas);
    const std::string text = parse_access_key(caption()).text;
    const int w = line_width(ui->fonts, font(), text);
    const int h = ui->fonts.metrics(font()).cell_height;
    paint_caption(canvas, Point{(bounds().width - w) / 2, (bounds().height - h) / 2} + shift);
}

// ---- TBitBtn ----

TBitBtn::TBitBtn() { apply_kind_defaults(*this, kKind); }

bool TBitBtn::set_num_glyphs(int n) {
    if (n < 1 || n > 4) return false;
    m_num_glyphs = n;
    invalidate();
    return true;
}

// Without a glyph the button is a push button. The kinds other than bkCustom bring
// no pictures of their own here: they show their Glyph as the custom kind does.
void TBitBtn::paint(Canvas& canvas) const {
    UiContext* ui = this->ui();
    if (!ui) return;
    if (!m_glyph || m_glyph->image().is_empty()) {
        TButton::paint(canvas);
        return;
    }
    const Point shift = paint_face(canvas);
    const Image glyph = glyph_image(m_glyph->image(), m_num_glyphs,
                                    !is_enabled() ? GlyphState::Disabled
                                    : is_drawn_pressed() ? GlyphState::Clicked
                                                         : GlyphState::Up);
    const std::string text = parse_access_key(caption()).text;
    const Size text_size = text.empty() ? Size{} : Size{line_width(ui->fonts, font(), text),
                                                         ui->fonts.metrics(font()).cell_height};
    const GlyphPlacement at = place_glyph_and_caption({0, 0, bounds().width, bounds().height},
                                                      {glyph.width, glyph.height}, text_size, m_layout, m_margin,
                                                      m_spacing);
    draw_glyph(canvas, at.glyph + shift, glyph, !is_enabled() && m_num_glyphs < 2, ui->colors);
    if (!text.empty()) paint_caption(canvas, at.caption + shift);
}

// ---- Glyphs ----

Image glyph_image(const Image& glyph, int num_glyphs, GlyphState state) {
    if (num_glyphs < 1) num_glyphs = 1;
    int index = static_cast<int>(state);
    if (index >= num_glyphs) index = 0;
    const int w = glyph.width / num_glyphs;
    if (w <= 0 || glyph.height <= 0) return {};
    Image out{w, glyph.height, {}};
    out.argb.reserve(static_cast<std::size_t>(w) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < w; ++x) out.argb.push_back(glyph.at(index * w + x, y));
    return out;
}

void draw_glyph(Canvas& canvas, Point at, const Image& image, bool embossed, const SystemColors& colors) {
    if (image.is_empty()) return;
    if (!embossed) {
        canvas.draw_image_transparent_key(at, image);
        return;
    }
    // The shape is every pixel that is neither the transparent colour nor transparent.
    const std::uint32_t key = image.at(0, image.height - 1) & 0xFFFFFFu;
    auto shape = [&](Point p, Rgb c) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t v = image.at(x, y);
                if ((v & 0xFFFFFFu) != key && (v >> 24) >= 0x80) canvas.set_pixel(p.x + x, p.y + y, c);
            }
    };
    shape(at + Point{1, 1}, colors[SysColor::BtnHighlight]);
    shape(at, colors[SysColor::BtnShadow]);
}

// Along the layout's axis the pair is glyph, spacing, caption (or the reverse);
// across it each is centred on its own, an odd spare pixel going before it (the
// item sits right of or below the exact centre).
GlyphPlacement place_glyph_and_caption(Rect area, Size glyph, Size caption, ButtonLayout layout, int margin,
                                       int spacing) {
    const bool across = layout == ButtonLayout::blGlyphLeft || layout == ButtonLayout::blGlyphRight;
    auto along = [&](Size s) { return across ? s.width : s.height; };
    auto cross = [&](Size s) { return across ? s.height : s.width; };
    const int length = across ? area.width : area.height;
    const int breadth = across ? area.height : area.width;

    const bool both = along(glyph) > 0 && along(caption) > 0;
    if (!both) spacing = 0;
    const int content = along(glyph) + along(caption);
    if (margin < 0) {
        if (spacing < 0) {
            margin = (length - content) / 3;
            spacing = margin;
        } else {
            margin = (length - content - spacing + 1) / 2;
        }
    } else if (spacing < 0) {
        spacing = both ? (length - margin - content + 1) / 2 : 0;
    }

    // Positions along the axis, from the start edge.
    int glyph_at, caption_at;
    const bool glyph_first = layout == ButtonLayout::blGlyphLeft || layout == ButtonLayout::blGlyphTop;
    if (glyph_first) {
        glyph_at = margin;
        caption_at = glyph_at + along(glyph) + spacing;
    } else {
        glyph_at = length - margin - along(glyph);
        caption_at = glyph_at - spacing - along(caption);
    }
    const int glyph_cross = (breadth - cross(glyph) + 1) / 2;
    const int caption_cross = (breadth - cross(caption) + 1) / 2;
    if (across)
        return {{area.x + glyph_at, area.y + glyph_cross}, {area.x + caption_at, area.y + caption_cross}};
    return {{area.x + glyph_cross, area.y + glyph_at}, {area.x + caption_cross, area.y + caption_at}};
}

// To a screen reader.

AccessFacts TButton::access_facts() const { return {AccessRole::PushButton}; }
std::vector<std::string> TButton::access_actions() const { return {"click"}; }
void TButton::do_access_action(int /*index*/) { click(); }

}  // namespace vesk
