/*
 * Places, draws and runs a square box or round button beside its caption, and gives the check box
 * its state machine on top. The layout is worked out afresh from size, font and caption at each
 * paint, so nothing has to be kept in step when one of them changes. Input goes through the press
 * tracker, whose finished click leads to toggle(), and that changes the state before it runs the
 * click handler. State changes go through set_state(), which is where the repaint and the screen
 * reader's notice come from.
 */
#include "toolkit/check_box.h"

#include "gfx/check_glyphs.h"
#include "gfx/edges.h"
#include "toolkit/accessible.h"
#include "toolkit/label.h"
#include "toolkit/ui_context.h"
#include "toolkit/kinds.h"

namespace vesk {

// The shared layout of check boxes and radio buttons.

GlyphCaptionLayout layout_glyph_caption(Size control, int glyph_size, Alignment alignment, int text_width,
                                        int cell_height) {
    // Both parts are centred on the height separately: in a control 17 high, a 13 pixel glyph and
    // a 13 pixel cell both start at y 2.
    GlyphCaptionLayout l;
    const int glyph_y = (control.height - glyph_size) / 2;
    const int text_y = (control.height - cell_height) / 2;
    if (alignment == Alignment::taLeftJustify) {
        // The text starts at 1, not 0, so that the focus rectangle, one pixel further out, still
        // has its left edge inside the control.
        l.glyph = {control.width - kGlyphColumn, glyph_y};
        l.text = {1, text_y};
    } else {
        l.glyph = {0, glyph_y};
        l.text = {kGlyphColumn + kGlyphTextGap, text_y};
    }
    // With the text at (17, 2), 40 wide and 13 high, this gives {16, 1, 42, 15}. A caption too
    // long for the control has its rectangle cut at the control's edge.
    l.focus = Rect{l.text.x - 1, text_y - 1, text_width + 2, cell_height + 2}.intersected(
        {0, 0, control.width, control.height});
    return l;
}

GlyphCaptionLayout layout_glyph_caption(const TControl& control, int glyph_size, Alignment alignment) {
    UiContext* context = control.ui();
    // The caption's width as drawn, without its access-key marker.
    const int width = context ? line_width(context->fonts, control.font(), parse_access_key(control.caption()).text) : 0;
    const int cell = context ? context->fonts.metrics(control.font()).cell_height : 0;
    return layout_glyph_caption(control.bounds().size(), glyph_size, alignment, width, cell);
}

void paint_glyph_caption(Canvas& canvas, const TControl& control, const GlyphCaptionLayout& layout, bool focused) {
    UiContext* context = control.ui();
    if (!context) return;
    const AccessKeyText shown = parse_access_key(control.caption());
    const CaptionLook look{.color = context->colors.resolve_text(control.font().color, SysColor::BtnText),
                           .enabled = control.is_enabled(),
                           .key_begin = shown.key_begin,
                           .key_end = shown.key_end};
    draw_caption_line(canvas, context->fonts, layout.text, control.font(), shown.text, look, context->colors);
    if (focused) draw_focus_rect(canvas, layout.focus);
}

// TCheckBox.

TCheckBox::TCheckBox() { apply_kind_defaults(*this, kKind); }

void TCheckBox::set_state(CheckBoxState s) {
    // Setting the same state again neither repaints nor notifies. The click handler is not run
    // from here in either case.
    if (s == m_state) return;
    m_state = s;
    invalidate();
    access_notify_state(*this, kStateChecked, s != CheckBoxState::cbUnchecked);
}

bool TCheckBox::set_alignment(Alignment a) {
    // A centred caption would have no side left for the box, so the old alignment stays.
    if (a == Alignment::taCenter) return false;
    m_alignment = a;
    invalidate();
    return true;
}

void TCheckBox::click() {
    if (m_on_click) m_on_click(*this);
}

// The handler runs last and so sees the new state. A greyed box steps to unchecked even when
// AllowGrayed has been turned off since.
void TCheckBox::toggle() {
    switch (m_state) {
    case CheckBoxState::cbUnchecked: set_state(CheckBoxState::cbChecked); break;
    case CheckBoxState::cbChecked:
        set_state(m_allow_grayed ? CheckBoxState::cbGrayed : CheckBoxState::cbUnchecked);
        break;
    case CheckBoxState::cbGrayed: set_state(CheckBoxState::cbUnchecked); break;
    }
    click();
}

bool TCheckBox::handle(const Event& e) {
    // The focus rectangle comes and goes with these events, so they repaint and count as handled
    // even when the tracker ignores them.
    if (e.type == EventType::FocusIn || e.type == EventType::FocusOut) invalidate();
    switch (m_press.on_event(e, {0, 0, bounds().width, bounds().height})) {
    case PressTracker::Result::Ignored: return e.type == EventType::FocusIn || e.type == EventType::FocusOut;
    case PressTracker::Result::Changed: invalidate(); return true;
    case PressTracker::Result::Clicked: invalidate(); toggle(); return true;
    }
    return false;
}

GlyphCaptionLayout TCheckBox::layout() const { return layout_glyph_caption(*this, kCheckBoxSize, m_alignment); }

void TCheckBox::paint(Canvas& canvas) const {
    UiContext* context = ui();
    if (!context) return;
    canvas.fill_rect({0, 0, bounds().width, bounds().height}, context->colors.resolve_fill(color(), SysColor::BtnFace));
    const GlyphCaptionLayout l = layout();
    const CheckState s = m_state == CheckBoxState::cbChecked  ? CheckState::Checked
                         : m_state == CheckBoxState::cbGrayed ? CheckState::Grayed
                                                              : CheckState::Unchecked;
    draw_check_box(canvas, l.glyph, {.state = s, .enabled = is_enabled(), .pressed = m_press.drawn_pressed()},
                   context->colors);
    paint_glyph_caption(canvas, *this, l, has_focus());
}

// To a screen reader.

// Greyed counts as checked: the box is not clear.
AccessFacts TCheckBox::access_facts() const {
    return {AccessRole::CheckBox, state() != CheckBoxState::cbUnchecked ? std::uint32_t{kStateChecked} : 0};
}
std::vector<std::string> TCheckBox::access_actions() const { return {"toggle"}; }
void TCheckBox::do_access_action(int /*index*/) { toggle(); }

}  // namespace vesk
