// The program's one UTF-8 decoder and encoder. Decoding counts every maximal
// invalid subsequence (a stray continuation byte, a truncated or overlong
// sequence, a surrogate, a value past U+10FFFF) as one U+FFFD and reads nothing
// past the end. The lowest layer holds them, so that the window-system code,
// the description reader, the font engine and the editor all decode alike; each
// caller keeps its own answer to a broken sequence (U+FFFD, '?', an error).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at byte i and moves i past it; i < s.size().
char32_t next_code_point(std::string_view s, std::size_t& i);

// Appends the UTF-8 encoding of c (a value past U+10FFFF or a surrogate as U+FFFD).
void append_utf8(std::string& out, char32_t c);

// The length of the well-formed sequence that starts at byte i, or 0 when the
// bytes there are no code point (the decoder then yields U+FFFD); i < s.size().
std::size_t utf8_sequence_length(std::string_view s, std::size_t i);

// Whether every byte belongs to a well-formed sequence; checked without decoding,
// at about the speed of a copy, for texts of megabytes.
bool is_valid_utf8(std::string_view s);

// The number of code points in well-formed text, counted 8 bytes at a time where
// the text is plain ASCII.
std::size_t utf8_code_points(std::string_view valid_utf8);

// A byte inside a sequence, not the start of a code point.
constexpr bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the sequence that a lead byte of well-formed text starts.
constexpr std::size_t utf8_lead_length(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// Whether c is a Unicode scalar value: neither a surrogate nor past U+10FFFF.
constexpr bool is_scalar_value(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace vesk
