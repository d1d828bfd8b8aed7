// Writes base/case_ranges.inc: the simple lower- and upper-case mappings of the
// whole of Unicode as runs of code points that move by the same amount, read from
// the C library's "C.UTF-8" character classes of the machine it runs on. Run by
// hand when the table should follow a newer Unicode:
//   g++ -O1 -o /tmp/make_case_table tools/case_table/make_case_table.cpp
//   /tmp/make_case_table > base/case_ranges.inc
#include <locale.h>
#include <wctype.h>
#include <cstdio>
#include <vector>
struct R { unsigned first, last, stride; int delta; };
static std::vector<R> ranges(bool lower, locale_t l) {
    std::vector<R> out;
    for (unsigned c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        unsigned m = lower ? towlower_l(c, l) : towupper_l(c, l);
        if (m == c) continue;
        int d = int(m) - int(c);
        if (!out.empty()) {
            R& r = out.back();
            if (r.delta == d) {
                unsigned gap = c - r.last;
                if (r.first == r.last && (gap == 1 || gap == 2)) { r.stride = gap; r.last = c; continue; }
                if (gap == r.stride) { r.last = c; continue; }
            }
        }
        out.push_back({c, c, 1, d});
    }
    return out;
}
int main() {
    std::printf("// Written by tools/case_table/make_case_table.cpp; do not edit by hand.\n");
    std::printf("// {first, last, stride, delta}: every stride-th code point from first to last maps to itself + delta.\n");
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (!l) return 1;
    for (int pass = 0; pass < 2; ++pass) {
        auto rs = ranges(pass == 0, l);
        std::printf("inline constexpr CaseRange k%sRanges[] = {\n", pass == 0 ? "Lower" : "Upper");
        int col = 0;
        for (auto& r : rs) {
            std::printf("%s{0x%04X, 0x%04X, %u, %d},", col == 0 ? "    " : " ", r.first, r.last, r.stride, r.delta);
            if (++col == 4) { std::printf("\n"); col = 0; }
        }
        if (col) std::printf("\n");
        std::printf("};\n");
    }
}
