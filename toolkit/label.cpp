#include "toolkit/label.h"

#include "toolkit/ui_context.h"
#include "ui_model/kinds.h"

namespace vesk {

TLabel::TLabel() { apply_kind_defaults(*this, kKind); }

void TLabel::set_auto_size(bool on) {
    m_auto_size = on;
    adjust_size();
}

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
    std::string out;
    const std::string& c = caption();
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i] == '&' && i + 1 < c.size()) ++i;  // the marker goes, the character after it stays
        out += c[i];
    }
    return out;
}

void TLabel::loaded() {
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

// Sizing waits for the window to be built: until then the stored size stands.
// A word-wrapping label keeps its width and takes the height of its lines, which
// this toolkit does not break yet, so it keeps its stored size.
void TLabel::adjust_size() {
    if (!m_loaded || !m_auto_size || m_word_wrap) return;
    UiContext* context = ui();
    if (!context) return;
    const Size text = context->fonts.text_extent(font(), display_text());
    const Rect b = bounds();
    const int left = m_alignment == Alignment::taRightJustify ? b.right() - text.width : b.left();
    if (Rect{left, b.top(), text.width, text.height} != b) set_bounds({left, b.top(), text.width, text.height});
}

}  // namespace vesk
