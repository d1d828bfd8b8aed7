#include "toolkit/radio_button.h"

#include "ui_model/kinds.h"

namespace vesk {

TRadioButton::TRadioButton() { apply_kind_defaults(*this, kKind); }

void TRadioButton::set_checked(bool on) {
    m_checked = on;
    set_tab_stop(on);
    invalidate();
    if (!on || !parent()) return;
    for (const auto& sibling : parent()->children()) {
        auto* other = dynamic_cast<TRadioButton*>(sibling.get());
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

}  // namespace vesk
