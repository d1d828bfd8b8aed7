#include "toolkit/button.h"

#include "ui_model/kinds.h"

namespace vesk {

TButton::TButton() { apply_kind_defaults(*this, kKind); }

void TButton::click() {
    if (m_on_click) m_on_click(*this);
}

TBitBtn::TBitBtn() { apply_kind_defaults(*this, kKind); }

bool TBitBtn::set_num_glyphs(int n) {
    if (n < 1 || n > 4) return false;
    m_num_glyphs = n;
    invalidate();
    return true;
}

}  // namespace vesk
