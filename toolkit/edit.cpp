#include "toolkit/edit.h"

#include "toolkit/ui_context.h"
#include "ui_model/kinds.h"

namespace vesk {
namespace {

// The sunken edge takes 2 pixels a side and the text 2 pixels of margin a side:
// eight times the thin border's height in all.
constexpr int kEditFrameHeight = 8;

std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

TEdit::TEdit() { apply_kind_defaults(*this, kKind); }

void TEdit::set_auto_size(bool on) {
    m_auto_size = on;
    adjust_height();
}

bool TEdit::set_border_style(BorderStyle s) {
    if (s != BorderStyle::bsNone && s != BorderStyle::bsSingle) return false;
    m_border_style = s;
    adjust_height();
    invalidate();
    return true;
}

bool TEdit::set_max_length(int n) {
    if (n < 0) return false;
    m_max_length = n;
    return true;
}

bool TEdit::set_password_char(std::string c) {
    if (code_points(c) > 1) return false;
    m_password_char = std::move(c);
    invalidate();
    return true;
}

int TEdit::height_for_font() const {
    UiContext* context = ui();
    if (!context) return bounds().height;
    return context->fonts.metrics(font()).cell_height + kEditFrameHeight;
}

void TEdit::loaded() {
    m_loaded = true;
    adjust_height();
}

void TEdit::font_changed() {
    adjust_height();
    TWinControl::font_changed();
}

// Until the window is built the stored height stands.
void TEdit::adjust_height() {
    if (!m_loaded || !m_auto_size || m_border_style != BorderStyle::bsSingle || !ui()) return;
    const int h = height_for_font();
    if (h != bounds().height) set_height(h);
}

TMaskEdit::TMaskEdit() { apply_kind_defaults(*this, kKind); }

}  // namespace vesk
