#include "app/app_title.h"

#include <unistd.h>

#include <climits>

namespace vesk {
namespace {

// Decodes one UTF-8 sequence at s[i]; invalid bytes come out as themselves (Latin-1).
char32_t next_code_point(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len <= 1 || i + len > s.size()) { ++i; return b; }
    char32_t c = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80) { ++i; return b; }
        c = (c << 6) | (cont & 0x3F);
    }
    i += len;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lower case for the scripts a file name is likely to hold: Latin, Latin-1, Cyrillic.
char32_t to_lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;   // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 80;   // Ѐ..Џ
    return c;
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
