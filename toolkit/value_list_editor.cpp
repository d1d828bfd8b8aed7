#include "toolkit/value_list_editor.h"

#include <algorithm>

#include "ui_model/kinds.h"

namespace vesk {

TValueListEditor::TValueListEditor() { apply_kind_defaults(*this, kKind); }

bool TValueListEditor::set_col_widths(std::vector<int> w) {
    if (std::any_of(w.begin(), w.end(), [](int v) { return v < 0; })) return false;
    m_col_widths = std::move(w);
    invalidate();
    return true;
}

bool TValueListEditor::set_default_col_width(int w) {
    if (w < 0) return false;
    m_default_col_width = w;
    invalidate();
    return true;
}

bool TValueListEditor::set_default_row_height(int h) {
    if (h < 1) return false;
    m_default_row_height = h;
    invalidate();
    return true;
}

bool TValueListEditor::set_fixed_cols(int n) {
    if (n < 0 || n > 1) return false;
    m_fixed_cols = n;
    invalidate();
    return true;
}

bool TValueListEditor::set_border_style(BorderStyle s) {
    if (s != BorderStyle::bsNone && s != BorderStyle::bsSingle) return false;
    m_border_style = s;
    invalidate();
    return true;
}

bool TValueListEditor::set_drop_down_rows(int n) {
    if (n < 1) return false;
    m_drop_down_rows = n;
    return true;
}

}  // namespace vesk
