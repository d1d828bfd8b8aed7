// UTF-8 (the program's text) and UTF-16 (the window system's), both ways. Invalid
// input becomes U+FFFD rather than being dropped silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk::win32 {

std::wstring to_wide(std::string_view utf8);
std::string to_utf8(std::wstring_view utf16);

// Joins the UTF-16 units of WM_CHAR: a high surrogate waits for its low half.
class CharJoiner {
public:
    // The UTF-8 of the character completed by unit, or empty while one is pending.
    // A surrogate without its partner becomes U+FFFD.
    std::string feed(wchar_t unit);

private:
    wchar_t m_high = 0;
};

}  // namespace vesk::win32
