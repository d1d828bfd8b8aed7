#include "toolkit/radio_button.h"

#include "gfx/check_glyphs.h"
#include "toolkit/accessible.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

TRadioButton::TRadioButton() { apply_kind_defaults(*this, kKind); }

void TRadioButton::set_checked(bool on) {
    // Done before the comparison, so the tab stop follows even when the checked state stays the
    // same.
    set_tab_stop(on);
    if (on != m_checked) {
        m_checked = on;
        invalidate();
        access_notify_state(*this, kStateChecked, on);
    }
    if (!on || !parent()) return;
    for (const auto& sibling : parent()->children()) {
        auto* other = dynamic_cast<TRadioButton*>(sibling.get());
        // The nested call goes one level deep: with on false it returns before reaching the
        // siblings.
        if (other && other != this && other->m_checked) other->set_checked(false);
    }
}

bool TRadioButton::set_alignment(Alignment a) {
    if (a == Alignment::taCenter) return false;
    m_alignment = a;
    invalidate();
    return true;
}

void TRadioButton::click() {
    if (m_on_click) m_on_click(*this);
}

void TRadioButton::select() {
    set_checked(true);
    click();
}

bool TRadioButton::handle(const Event& e) {
    if (e.type == EventType::FocusIn || e.type == EventType::FocusOut) invalidate();
    // A button already checked is skipped, so coming back to it by keyboard does not run the
    // handler again.
    if (e.type == EventType::FocusIn && e.focus_reason == FocusReason::Keyboard && !m_checked) select();
    switch (m_press.on_event(e, {0, 0, bounds().width, bounds().height})) {
    case PressTracker::Result::Ignored: return e.type == EventType::FocusIn || e.type == EventType::FocusOut;
    case PressTracker::Result::Changed: invalidate(); return true;
    case PressTracker::Result::Clicked: invalidate(); select(); return true;
    }
    return false;
}

GlyphCaptionLayout TRadioButton::layout() const { return layout_glyph_caption(*this, kRadioButtonSize, m_alignment); }

void TRadioButton::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    canvas.fill_rect({0, 0, bounds().width, bounds().height}, context->colors.resolve_fill(color(), SysColor::BtnFace));
    const GlyphCaptionLayout l = layout();
    draw_radio_button(canvas, l.glyph, {.checked = m_checked, .enabled = is_enabled(), .pressed = m_press.drawn_pressed()},
                      context->colors);
    paint_glyph_caption(canvas, *this, l, has_focus());
}

// To a screen reader.

AccessFacts TRadioButton::access_facts() const {
    return {AccessRole::RadioButton, checked() ? std::uint32_t{kStateChecked} : 0};
}
std::vector<std::string> TRadioButton::access_actions() const { return {"click"}; }
void TRadioButton::do_access_action(int /*index*/) {
    set_checked(true);  // what the user's click does
    click();
}

}  // namespace vesk
