#include "toolkit/list_box.h"

#include "ui_model/kinds.h"

namespace vesk {

TListBox::TListBox() { apply_kind_defaults(*this, kKind); }

bool TListBox::set_item_height(int h) {
    if (h < 1) return false;
    m_item_height = h;
    invalidate();
    return true;
}

bool TListBox::set_item_index(int i) {
    if (i < -1) return false;
    m_item_index = i;
    invalidate();
    return true;
}

bool TListBox::set_columns(int n) {
    if (n < 0) return false;
    m_columns = n;
    invalidate();
    return true;
}

bool TListBox::set_border_style(BorderStyle s) {
    if (s != BorderStyle::bsNone && s != BorderStyle::bsSingle) return false;
    m_border_style = s;
    invalidate();
    return true;
}

TCheckListBox::TCheckListBox() { apply_kind_defaults(*this, kKind); }

}  // namespace vesk
