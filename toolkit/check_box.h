// TCheckBox: a square box with its caption, ticked, unticked or (with AllowGrayed)
// greyed. Checked and State are two views of one state.
//
// Look: the 13 x 13 box at the left, centred on the height, the caption 4 pixels to
// its right (with taLeftJustify the box stands at the right and the caption at the
// left); the focus rectangle around the caption, a pixel out; the box's inside
// turns face-coloured while the button is held down on it.
// Input: a click or Space (PressTracker) steps the state: unchecked -> checked ->
// (greyed, with AllowGrayed) -> unchecked, then runs the click handler.
#pragma once

#include "base/enum_names.h"
#include "toolkit/control.h"
#include "toolkit/window_bindings.h"
#include "toolkit/press_tracker.h"

namespace vesk {

#define VESK_CHECK_BOX_STATE_VALUES(X) X(cbUnchecked) X(cbChecked) X(cbGrayed)
enum class CheckBoxState : std::uint8_t { VESK_CHECK_BOX_STATE_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(CheckBoxState, VESK_CHECK_BOX_STATE_VALUES);

// Where a check box's or radio button's glyph and caption go, in the control's
// coordinates. The glyph column is as wide as the check box glyph.
struct GlyphCaptionLayout {
    Point glyph;
    Point text;  // the caption's cell's top-left corner
    Rect focus;  // the focus rectangle around the caption
};
inline constexpr int kGlyphColumn = 13;
inline constexpr int kGlyphTextGap = 4;
GlyphCaptionLayout layout_glyph_caption(Size control, int glyph_size, Alignment alignment, int text_width,
                                        int cell_height);
// The same for a control, from its size, caption and font.
GlyphCaptionLayout layout_glyph_caption(const TControl& control, int glyph_size, Alignment alignment);

// Draws a check box's or radio button's caption and, while focused, the focus
// rectangle around it; the background is the control's colour.
void paint_glyph_caption(Canvas& canvas, const TControl& control, const GlyphCaptionLayout& layout, bool focused);

class TCheckBox : public TWinControl {
public:
    static constexpr std::string_view kKind = "TCheckBox";
    TCheckBox();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool checked() const { return m_state == CheckBoxState::cbChecked; }
    void set_checked(bool on) { set_state(on ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked); }
    CheckBoxState state() const { return m_state; }
    void set_state(CheckBoxState s);
    bool allow_grayed() const { return m_allow_grayed; }
    void set_allow_grayed(bool on) { m_allow_grayed = on; }
    Alignment alignment() const { return m_alignment; }
    bool set_alignment(Alignment a);  // the text left or right of the box, not centred

    void set_on_click(WindowBindings::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any
    // What a click by the user does: the next state, then the click handler.
    void toggle();
    // To a screen reader: a check box, checked unless clear; its action toggles it.
    AccessFacts access_facts() const override;
    std::vector<std::string> access_actions() const override;
    void do_access_action(int index) override;

    bool is_drawn_pressed() const { return m_press.drawn_pressed(); }
    GlyphCaptionLayout layout() const;
    void paint(Canvas& canvas) const override;

protected:
    bool handle(const Event& e) override;

private:
    CheckBoxState m_state = CheckBoxState::cbUnchecked;
    bool m_allow_grayed = false;
    Alignment m_alignment = Alignment::taRightJustify;
    WindowBindings::Handler m_on_click;
    PressTracker m_press;
};

}  // namespace vesk
