#include "toolkit/check_box.h"

#include "ui_model/kinds.h"

namespace vesk {

TCheckBox::TCheckBox() { apply_kind_defaults(*this, kKind); }

void TCheckBox::set_state(CheckBoxState s) {
    m_state = s;
    invalidate();
}

bool TCheckBox::set_alignment(Alignment a) {
    if (a == Alignment::taCenter) return false;
    m_alignment = a;
    invalidate();
    return true;
}

void TCheckBox::click() {
    if (m_on_click) m_on_click(*this);
}

}  // namespace vesk
