// TCheckBox: a square box with its caption, ticked, unticked or (with AllowGrayed)
// greyed. Checked and State are two views of one state.
#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace vesk {

enum class CheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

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

    void set_on_click(TForm::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any

private:
    CheckBoxState m_state = CheckBoxState::cbUnchecked;
    bool m_allow_grayed = false;
    Alignment m_alignment = Alignment::taRightJustify;
    TForm::Handler m_on_click;
};

}  // namespace vesk
