#include "toolkit/progress_bar.h"

#include "ui_model/kinds.h"

namespace vesk {

TProgressBar::TProgressBar() { apply_kind_defaults(*this, kKind); }

}  // namespace vesk
