#include "toolkit/group_box.h"

#include "ui_model/kinds.h"

namespace vesk {

TGroupBox::TGroupBox() { apply_kind_defaults(*this, kKind); }

TRadioGroup::TRadioGroup() { apply_kind_defaults(*this, kKind); }

bool TRadioGroup::set_item_index(int i) {
    if (i < -1) return false;
    m_item_index = i;
    invalidate();
    return true;
}

bool TRadioGroup::set_columns(int n) {
    if (n < 1 || n > 16) return false;
    m_columns = n;
    invalidate();
    return true;
}

}  // namespace vesk
