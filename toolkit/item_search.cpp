/*
 * Matches a prefix one code point at a time and searches a list circularly with that match,
 * ignoring letter case.
 */
#include "toolkit/item_search.h"

#include "base/case_mapping.h"
#include "base/utf8.h"

namespace vesk {

int prefix_length_ignoring_case(std::string_view text, std::string_view prefix) {
    std::size_t t = 0, p = 0;
    while (p < prefix.size()) {
        if (t >= text.size()) return -1;
        if (to_lower(next_code_point(text, t)) != to_lower(next_code_point(prefix, p))) return -1;
    }
    return static_cast<int>(t);
}

int find_item_starting_with(const std::vector<std::string>& items, std::string_view prefix, int after) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    if (after < -1 || after >= n) after = -1;
    for (int step = 1; step <= n; ++step) {
        // With 3 items and after = 1 the steps visit 2, 0 and 1; after = -1 begins at 0.
        const int i = (after + step) % n;
        if (prefix_length_ignoring_case(items[i], prefix) >= 0) return i;
    }
    return -1;
}

}  // namespace vesk
