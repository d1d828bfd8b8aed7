/*
 * Looks up prepared glyphs by binary search, which needs their rising order.
 */
#include "gfx/font_prepared.h"

#include <algorithm>

namespace vesk {

const PreparedGlyph* PreparedStrike::find(char32_t code_point) const {
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code_point,
                                     [](const PreparedGlyph& g, char32_t c) { return g.code_point < c; });
    // The search may stop at a higher code point.
    return it != glyphs.end() && it->code_point == code_point ? &*it : nullptr;
}

}  // namespace vesk
