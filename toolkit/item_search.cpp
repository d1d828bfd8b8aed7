/*
 * Compares the starts of strings one code point at a time, each folded to lower case, and walks a
 * list in a circle with that comparison.
 */
#include "toolkit/item_search.h"

#include "base/utf8.h"

namespace vesk {

char32_t fold_case(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals, not the multiplication sign
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А .. Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ .. Џ: Ё, Є, І, Ї ...
    if (c >= 0x460 && c <= 0x4BF && c % 2 == 0 && !(c >= 0x482 && c <= 0x489))
        return c + 1;  // the paired letters: Ґ ...
    return c;
}

int prefix_length_ignoring_case(std::string_view text, std::string_view prefix) {
    // An empty prefix skips the loop and gives 0, so it matches every text, an empty one included.
    std::size_t t = 0, p = 0;
    while (p < prefix.size()) {
        if (t >= text.size()) return -1;
        if (fold_case(next_code_point(text, t)) != fold_case(next_code_point(prefix, p))) return -1;
    }
    return static_cast<int>(t);
}

int find_item_starting_with(const std::vector<std::string>& items, std::string_view prefix, int after) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    if (after < -1 || after >= n) after = -1;
    for (int step = 1; step <= n; ++step) {
        // With three items and after = 2, the steps visit 0, 1 and 2. With after = -1, the first
        // step gives index 0.
        const int i = (after + step) % n;
        if (prefix_length_ignoring_case(items[i], prefix) >= 0) return i;
    }
    return -1;
}

}  // namespace vesk
