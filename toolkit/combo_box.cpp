#include "toolkit/combo_box.h"

#include "ui_model/kinds.h"

namespace vesk {

TComboBox::TComboBox() { apply_kind_defaults(*this, kKind); }

bool TComboBox::set_item_height(int h) {
    if (h < 1) return false;
    m_item_height = h;
    return true;
}

bool TComboBox::set_drop_down_count(int n) {
    if (n < 1) return false;
    m_drop_down_count = n;
    return true;
}

bool TComboBox::set_item_index(int i) {
    if (i < -1) return false;
    m_item_index = i;
    invalidate();
    return true;
}

bool TComboBox::set_max_length(int n) {
    if (n < 0) return false;
    m_max_length = n;
    return true;
}

}  // namespace vesk
