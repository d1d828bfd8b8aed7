#include "toolkit/gauge.h"

#include "ui_model/kinds.h"

namespace vesk {

TGauge::TGauge() { apply_kind_defaults(*this, kKind); }

bool TGauge::set_border_style(BorderStyle s) {
    if (s != BorderStyle::bsNone && s != BorderStyle::bsSingle) return false;
    m_border_style = s;
    invalidate();
    return true;
}

}  // namespace vesk
