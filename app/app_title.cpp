#include "app/app_title.h"

#include <locale.h>
#include <unistd.h>
#include <wctype.h>

#include <climits>

#include "gfx/font_utf8.h"

namespace vesk {
namespace {

// The simple lower-case mapping of the whole of Unicode, as the C library's
// "C.UTF-8" character classes give it. The locale object is private to this
// function: the program's own locale stays as it is. Without that locale (a
// C library that lacks it), letters keep their case.
char32_t to_lower(char32_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8 == locale_t{}) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
}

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

std::string executable_path(std::string_view fallback) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string(fallback);
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace vesk
