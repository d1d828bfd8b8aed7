// TRadioButton: a round button with its caption. Checking one clears every other
// radio button of the same parent; a radio button is a tab stop only while it is
// checked, so Tab reaches the checked one of a group and passes over the others.
//
// Look: as a check box (check_box.h) with the 12 x 12 round glyph. The reading
// order (BiDiMode) changes nothing here: this desktop has no right-to-left support,
// so a right-to-left-reading caption looks exactly like a left-to-right one.
// Input: a click or Space (PressTracker) checks it and runs the click handler. A
// radio button that takes the focus from the keyboard (an arrow key moving among
// its siblings) is checked as well, as on the classic desktop; one that takes it
// from a press is checked by the click that follows.
#pragma once

#include "toolkit/check_box.h"
#include "toolkit/control.h"
#include "toolkit/window_bindings.h"
#include "toolkit/press_tracker.h"

namespace vesk {

class TRadioButton : public TWinControl {
public:
    static constexpr std::string_view kKind = "TRadioButton";
    TRadioButton();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool checked() const { return m_checked; }
    void set_checked(bool on);  // also sets TabStop; on clears the siblings
    Alignment alignment() const { return m_alignment; }
    bool set_alignment(Alignment a);  // the text left or right of the button, not centred

    void set_on_click(WindowBindings::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any
    // To a screen reader: a radio button, checked or not; its action checks it.
    AccessFacts access_facts() const override;
    std::vector<std::string> access_actions() const override;
    void do_access_action(int index) override;

    bool is_drawn_pressed() const { return m_press.drawn_pressed(); }
    GlyphCaptionLayout layout() const;
    void paint(Canvas& canvas) const override;

protected:
    bool handle(const Event& e) override;

private:
    void select();  // what the user's click does

    bool m_checked = false;
    Alignment m_alignment = Alignment::taRightJustify;
    WindowBindings::Handler m_on_click;
    PressTracker m_press;
};

}  // namespace vesk
