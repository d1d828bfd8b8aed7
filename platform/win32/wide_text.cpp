/*
 * Converts whole strings by calling the system converter twice, first to measure and then to fill;
 * empty input or a failed measurement gives an empty string. Units arriving singly go through the
 * joiner, which keeps a high surrogate between calls.
 */
#include "platform/win32/wide_text.h"

#include "platform/win32/win32.h"

namespace vesk::win32 {

std::wstring to_wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The explicit length means n counts no terminator, so out gets none.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string to_utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string CharJoiner::feed(wchar_t unit) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    std::string out;
    // A second high half lands here too: D83D, D83D, DE00 gives nothing, then U+FFFD, then U+1F600
    // from the last two.
    if (m_high != 0 && !low) out = "\xEF\xBF\xBD";  // the pending high half had no partner
    if (high) {
        m_high = unit;
        return out;
    }
    if (low) {
        if (m_high == 0) return "\xEF\xBF\xBD";
        const wchar_t pair[2] = {m_high, unit};
        m_high = 0;
        return to_utf8({pair, 2});
    }
    m_high = 0;
    return out + to_utf8({&unit, 1});
}

}  // namespace vesk::win32
