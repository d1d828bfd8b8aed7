#include "toolkit/speed_button.h"

#include "ui_model/kinds.h"

namespace vesk {

TSpeedButton::TSpeedButton() { apply_kind_defaults(*this, kKind); }

bool TSpeedButton::set_num_glyphs(int n) {
    if (n < 1 || n > 4) return false;
    m_num_glyphs = n;
    invalidate();
    return true;
}

void TSpeedButton::click() {
    if (m_on_click) m_on_click(*this);
}

}  // namespace vesk
