#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace vesk {

namespace {

// Whether any of the 8 bytes at p is above ASCII: plain text is checked and
// counted 8 bytes at a time.
bool has_high_bit(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return (v & 0x8080808080808080u) != 0;
}

// What a lead byte starts: the sequence's length, the bits of the value it holds,
// and the allowed range of the second byte. The narrowed ranges exclude overlong
// forms, surrogates and values past U+10FFFF; length 0 marks a byte that starts
// no sequence (a continuation byte, C0, C1, F5..FF).
struct Lead {
    int length = 0;
    char32_t value = 0;
    std::uint8_t low = 0x80, high = 0xBF;
};

Lead lead_of(std::uint8_t lead) {
    Lead l;
    if (lead >= 0xC2 && lead <= 0xDF) {
        l.length = 2;
        l.value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        l.length = 3;
        l.value = lead & 0x0F;
        if (lead == 0xE0) l.low = 0xA0;
        if (lead == 0xED) l.high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        l.length = 4;
        l.value = lead & 0x07;
        if (lead == 0xF0) l.low = 0x90;
        if (lead == 0xF4) l.high = 0x8F;
    }
    return l;
}

// Decodes the sequence that a multi-byte lead starts at i: on success the value
// and i past it; on a broken sequence false and i at the first byte that does
// not belong to it.
bool decode_tail(std::string_view s, std::size_t& i, char32_t& value) {
    const Lead l = lead_of(static_cast<std::uint8_t>(s[i]));
    if (l.length == 0) {
        ++i;
        return false;
    }
    value = l.value;
    std::size_t k = i + 1;
    for (int n = 1; n < l.length; ++n, ++k) {
        if (k >= s.size()) {
            i = k;
            return false;
        }
        const auto b = static_cast<std::uint8_t>(s[k]);
        const std::uint8_t lo = n == 1 ? l.low : 0x80;
        const std::uint8_t hi = n == 1 ? l.high : 0xBF;
        if (b < lo || b > hi) {
            i = k;  // the byte that broke the sequence starts the next code point
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    i = k;
    return true;
}

}  // namespace

char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    char32_t value = 0;
    return decode_tail(s, i, value) ? value : kReplacementCharacter;
}

std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
    if (static_cast<std::uint8_t>(s[i]) < 0x80) return 1;
    std::size_t k = i;
    char32_t value = 0;
    return decode_tail(s, k, value) ? k - i : 0;
}

bool is_valid_utf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        if (end - p >= 8 && !has_high_bit(p)) {
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const Lead l = lead_of(*p);
        if (l.length == 0 || end - p < l.length || p[1] < l.low || p[1] > l.high) return false;
        for (int n = 2; n < l.length; ++n)
            if (!is_utf8_continuation(static_cast<char>(p[n]))) return false;
        p += l.length;
    }
    return true;
}

std::size_t utf8_code_points(std::string_view valid_utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(valid_utf8.data());
    const auto* const end = p + valid_utf8.size();
    std::size_t n = 0;
    for (; end - p >= 8; p += 8) {
        if (!has_high_bit(p)) {
            n += 8;
            continue;
        }
        for (int i = 0; i < 8; ++i) n += (p[i] & 0xC0) != 0x80;
    }
    for (; p < end; ++p) n += (*p & 0xC0) != 0x80;
    return n;
}

void append_utf8(std::string& out, char32_t c) {
    if (!is_scalar_value(c)) c = kReplacementCharacter;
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

}  // namespace vesk
