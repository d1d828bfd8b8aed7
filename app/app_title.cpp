#include "app/app_title.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <climits>

#include "base/case_mapping.h"
#include "base/utf8.h"

namespace vesk {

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
