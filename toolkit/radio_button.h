// TRadioButton: a round button with its caption. Checking one clears every other
// radio button of the same parent; a radio button is a tab stop only while it is
// checked.
#pragma once

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace vesk {

class TRadioButton : public TWinControl {
public:
    static constexpr std::string_view kKind = "TRadioButton";
    TRadioButton();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    bool checked() const { return m_checked; }
    void set_checked(bool on);
    Alignment alignment() const { return m_alignment; }
    bool set_alignment(Alignment a);  // the text left or right of the button, not centred

    void set_on_click(TForm::Handler h) { m_on_click = std::move(h); }
    void click();  // runs the click handler, if any

private:
    bool m_checked = false;
    Alignment m_alignment = Alignment::taRightJustify;
    TForm::Handler m_on_click;
};

}  // namespace vesk
