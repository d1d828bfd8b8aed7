/*
 * Runs the UTF-8 helpers over the same bytes and compares their answers, so that decoding,
 * validation, sequence lengths and encoding cannot drift apart. A small loop decodes a whole
 * string for the comparisons, and encoded text is decoded again to close the circle.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

std::vector<char32_t> decoded(std::string_view s) {
    std::vector<char32_t> out;
    // next_code_point moves i itself, so it must advance by at least one byte even on broken input
    // or the loop would not end.
    for (std::size_t i = 0; i < s.size();) out.push_back(next_code_point(s, i));
    return out;
}

constexpr char32_t R = kReplacementCharacter;

// The decoder, the sequence length and the validator are one rule: each broken
// sequence is one U+FFFD, a literal U+FFFD is valid text, and the byte that broke a
// sequence starts the next one.
TEST(Utf8, BrokenSequencesDecodeAsOneReplacementEachAndAreInvalid) {
    struct Case { const char* name; std::string bytes; std::vector<char32_t> code_points; bool valid; };
    // A replacement covers the longest good start of a sequence: E2 82 cut short is one. In ED A0
    // 80 the A0 cannot follow ED, so ED, A0 and 80 count separately, making three.
    const Case cases[] = {
        {"ASCII", "Ab", {'A', 'b'}, true},
        {"two, three and four bytes", "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80", {0x416, 0x20AC, 0x1F600}, true},
        {"U+FFFD itself", "\xEF\xBF\xBD", {R}, true},
        {"highest scalar", "\xF4\x8F\xBF\xBF", {0x10FFFF}, true},
        {"stray continuation", "\x80" "a", {R, 'a'}, false},
        {"C0 and C1 leads", "\xC0\xAF\xC1\x81", {R, R, R, R}, false},
        {"F5 and FF", "\xF5\xFF", {R, R}, false},
        {"truncated at the end", "a\xE2\x82", {'a', R}, false},
        {"truncated before ASCII", "\xE2\x82" "a", {R, 'a'}, false},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}, false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}, false},
        {"surrogate", "\xED\xA0\x80", {R, R, R}, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"lead inside a sequence", "\xE2\xD0\x96", {R, 0x416}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoded(c.bytes), c.code_points);
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
        // The sequence length is 0 exactly where the decoder replaced broken bytes.
        bool all_whole = true;
        for (std::size_t i = 0; i < c.bytes.size();) {
            const std::size_t n = utf8_sequence_length(c.bytes, i);
            // A length of 0 does not say how many bytes to skip, so the decoder's own index k
            // gives the next position.
            std::size_t k = i;
            next_code_point(c.bytes, k);
            if (n == 0) all_whole = false;
            else EXPECT_EQ(k - i, n);
            i = k;
        }
        EXPECT_EQ(all_whole, c.valid);
    }
}

TEST(Utf8, DecodingReadsNothingPastTheView) {
    // The third byte stays in memory just behind the shortened view, so reading too far would give
    // U+20AC instead of a replacement.
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(decoded(std::string_view(euro).substr(0, 2)), std::vector<char32_t>{R});
    EXPECT_FALSE(is_valid_utf8(std::string_view(euro).substr(0, 2)));
    EXPECT_EQ(utf8_sequence_length(std::string_view(euro).substr(0, 2), 0), 0u);
}

TEST(Utf8, EncodingRoundTripsScalarsAndReplacesTheRest) {
    // These are the edges of the encoded lengths: 7F is the last of one byte, 7FF of two and FFFF
    // of three.
    for (char32_t c : {U'\0', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
        std::string s;
        append_utf8(s, c);
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(decoded(s), std::vector<char32_t>{c});
        EXPECT_EQ(utf8_lead_length(s[0]), s.size());
        for (std::size_t k = 1; k < s.size(); ++k) EXPECT_TRUE(is_utf8_continuation(s[k]));
    }
    for (char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string s;
        append_utf8(s, c);
        EXPECT_EQ(s, "\xEF\xBF\xBD");
        EXPECT_FALSE(is_scalar_value(c));
    }
}

}  // namespace
}  // namespace vesk
