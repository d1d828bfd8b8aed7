#include "toolkit/image.h"

#include "ui_model/kinds.h"

namespace vesk {

TImage::TImage() { apply_kind_defaults(*this, kKind); }

void TImage::set_picture(Picture p) {
    m_picture = std::move(p);
    invalidate();
}

}  // namespace vesk
