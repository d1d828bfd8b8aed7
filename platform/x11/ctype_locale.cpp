#include "platform/x11/ctype_locale.h"

#include <clocale>

namespace vesk::x11 {

void ensure_ctype_locale() {
    static bool loaded = false;  // the backend runs on one thread
    if (loaded) return;
    loaded = true;
    if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace vesk::x11
