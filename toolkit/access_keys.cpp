/*
 * Strips "&" markers from menu captions and works out the keys and separators of a level, keeping
 * no state between calls. assign_access_keys runs each caption through shown_caption, takes the
 * explicit markers in a first pass and fills the gaps in a second, comparing characters by their
 * upper_case form. Positions count code points of the shown text, not bytes of the caption.
 */
#include "toolkit/access_keys.h"

#include "base/utf8.h"

namespace vesk {

namespace {

bool can_be_automatic(char32_t upper) { return (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z'); }

std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(next_code_point(s, i));
    return out;
}

}  // namespace

char32_t upper_case(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the small letters but has no capital; 0xFF is
    // left out because its capital lies outside Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1 letters
    if (c >= 0x430 && c <= 0x44F) return c - 32;               // а .. я
    if (c >= 0x450 && c <= 0x45F) return c - 80;               // ѐ .. џ
    return c;
}

ShownCaption shown_caption(std::string_view caption) {
    ShownCaption out;
    int index = 0;  // code points in out.text so far
    for (std::size_t i = 0; i < caption.size();) {
        if (caption[i] == '&') {
            ++i;
            if (i >= caption.size()) break;
            // Only the first marker counts: "&Save &As" shows "Save As" with S marked at 0. A
            // doubled "&" falls through to the code below, which copies the second one, so "R&&D"
            // shows "R&D".
            if (caption[i] != '&') {
                const std::size_t start = i;
                const char32_t c = next_code_point(caption, i);
                if (out.marked < 0) {
                    out.marked = index;
                    out.marker = upper_case(c);
                }
                out.text.append(caption.substr(start, i - start));
                ++index;
                continue;
            }
        }
        const std::size_t start = i;
        next_code_point(caption, i);
        out.text.append(caption.substr(start, i - start));
        ++index;
    }
    return out;
}

std::vector<AccessKey> assign_access_keys(std::span<const AccessKeyItem> level, bool automatic) {
    std::vector<AccessKey> keys(level.size());
    std::vector<char32_t> taken;
    auto is_taken = [&](char32_t c) {
        for (char32_t t : taken)
            if (t == c) return true;
        return false;
    };
    std::vector<ShownCaption> shown;
    shown.reserve(level.size());
    for (std::size_t i = 0; i < level.size(); ++i) {
        // Stored before any skip, because the second pass reads shown[i] by the item's own index.
        shown.push_back(shown_caption(level[i].caption));
        if (!level[i].visible || is_line_caption(level[i].caption) || shown[i].marked < 0) continue;
        keys[i] = {shown[i].marker, shown[i].marked};
        taken.push_back(shown[i].marker);
    }
    if (!automatic) return keys;
    // With "&Open", "Options" and "Print", O is taken, Options gets P at position 1, and Print,
    // finding P taken, gets R at position 1.
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].visible || is_line_caption(level[i].caption) || shown[i].marked >= 0) continue;
        const std::vector<char32_t> text = code_points(shown[i].text);
        for (std::size_t p = 0; p < text.size(); ++p) {
            const char32_t upper = upper_case(text[p]);
            if (!can_be_automatic(upper) || is_taken(upper)) continue;
            keys[i] = {upper, static_cast<int>(p)};
            taken.push_back(upper);
            break;
        }
    }
    return keys;
}

std::vector<bool> shown_items(std::span<const LineItem> level, bool automatic) {
    std::vector<bool> shown(level.size(), false);
    if (!automatic) {
        for (std::size_t i = 0; i < level.size(); ++i) shown[i] = level[i].visible;
        return shown;
    }
    // A separator waits until a shown item that is not a separator follows it.
    bool after_item = false;           // a shown non-separator item came before
    std::ptrdiff_t pending_line = -1;  // the first separator since that item
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].visible) continue;
        if (level[i].line) {
            // Of several separators in a row only the first is kept pending: line, A, line, line,
            // B, line shows A, the line at index 2, and B.
            if (after_item && pending_line < 0) pending_line = static_cast<std::ptrdiff_t>(i);
            continue;
        }
        if (pending_line >= 0) shown[static_cast<std::size_t>(pending_line)] = true;
        pending_line = -1;
        shown[i] = true;
        after_item = true;
    }
    return shown;
}

}  // namespace vesk
