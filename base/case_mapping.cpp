/*
 * Maps a code point's case by binary search over a table of runs, which must be sorted by first
 * and must not overlap.
 */
#include "base/case_mapping.h"

#include <algorithm>
#include <iterator>

namespace vesk {
namespace {

struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t stride;
    int delta;
};

#include "base/case_ranges.inc"

template <std::size_t N>
char32_t map_by(const CaseRange (&ranges)[N], char32_t c) {
    // The last run that starts at or before c.
    const auto after = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                        [](char32_t v, const CaseRange& r) { return v < r.first; });
    if (after == std::begin(ranges)) return c;
    const CaseRange& r = *std::prev(after);
    // With first 0x100 and stride 2, 0x101 lies inside the run but at offset 1, so it comes back
    // unchanged.
    if (c > r.last || (c - r.first) % r.stride != 0) return c;
    // Added as int, since delta can be negative.
    return static_cast<char32_t>(static_cast<int>(c) + r.delta);
}

}  // namespace

char32_t to_lower(char32_t c) { return map_by(kLowerRanges, c); }
char32_t to_upper(char32_t c) { return map_by(kUpperRanges, c); }

}  // namespace vesk
