#include "app/app_title.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <locale.h>
#include <unistd.h>
#include <wctype.h>
#endif

#include <climits>

#include "base/utf8.h"

namespace vesk {
namespace {

#ifdef _WIN32
// The simple lower-case mapping of the whole of Unicode, as the system's invariant
// locale gives it; a code point beyond the basic plane goes as its surrogate pair.
char32_t to_lower(char32_t c) {
    wchar_t in[2];
    int units = 1;
    if (c >= 0x10000) {
        in[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        in[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        units = 2;
    } else {
        in[0] = static_cast<wchar_t>(c);
    }
    wchar_t out[2];
    if (LCMapStringEx(L"", LCMAP_LOWERCASE, in, units, out, 2, nullptr, nullptr, 0) != units) return c;
    if (units == 1) return out[0];
    return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) + (static_cast<char32_t>(out[1]) - 0xDC00);
}
#else
// The simple lower-case mapping of the whole of Unicode, as the C library's
// "C.UTF-8" character classes give it. The locale object is private to this
// function: the program's own locale stays as it is, and it is loaded only for a
// letter beyond ASCII (loading it opens the locale's files). Without that locale
// (a C library that lacks it), such letters keep their case.
char32_t to_lower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8 == locale_t{}) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
}
#endif

}  // namespace

std::string application_title_from_path(std::string_view path) {
    if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (auto dot = path.find('.'); dot != std::string_view::npos) path = path.substr(0, dot);
    std::string title;
    std::size_t i = 0;
    bool first = true;
    while (i < path.size()) {
        char32_t c = next_code_point(path, i);
        append_utf8(title, first ? c : to_lower(c));
        first = false;
    }
    return title;
}

#ifdef _WIN32
// The module's own file name, in UTF-8 with '/' between the folders.
std::string executable_path(std::string_view fallback) {
    wchar_t buf[32768];
    DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    if (n == 0 || n >= std::size(buf)) return std::string(fallback);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    std::string path(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buf, static_cast<int>(n), path.data(), bytes, nullptr, nullptr);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path.empty() ? std::string(fallback) : path;
}
#else
std::string executable_path(std::string_view fallback) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string(fallback);
    return std::string(buf, static_cast<std::size_t>(n));
}
#endif

}  // namespace vesk
