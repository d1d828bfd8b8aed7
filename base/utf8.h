// The program's one UTF-8 decoder and encoder. Decoding counts every maximal
// invalid subsequence (a stray continuation byte, a truncated or overlong
// sequence, a surrogate, a value past U+10FFFF) as one U+FFFD and reads nothing
// past the end. The lowest layer holds them, so that the window-system code
// decodes exactly as the font engine and the editor do.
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

}  // namespace vesk
