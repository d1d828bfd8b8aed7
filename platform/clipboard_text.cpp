/*
 * Converts clipboard text between UTF-8 and the older X selection encodings, Latin-1 and
 * COMPOUND_TEXT, and gathers a selection that arrives whole or in pieces. IncomingText leaves
 * Waiting either through answer, with everything at once, or through start_incremental and a run
 * of chunk calls closed by an empty one. Raw bytes collect in m_bytes and are decoded once, in
 * finish, by text_from_property; the same member then holds UTF-8 until take hands it out and
 * resets the collector.
 */
#include "platform/clipboard_text.h"

#include <cstdint>

#include "base/utf8.h"

namespace vesk {

namespace {

// ISO 8859-5's right half: Cyrillic, with No. and the section sign among it.
char32_t iso8859_5(std::uint8_t b) {
    if (b == 0xA0) return 0x00A0;
    if (b == 0xAD) return 0x00AD;
    if (b == 0xF0) return 0x2116;
    if (b == 0xFD) return 0x00A7;
    // Byte D0, for example, gives 0401 + 2F = 0430, the small Cyrillic letter a.
    return 0x0401 + (b - 0xA1);  // A1..FF, the two above excepted: U+0401..U+045F
}

// A graphic set designated into GL or GR: its final byte, and whether it has
// 96 characters or two bytes per character.
struct CharacterSet {
    char final = 'B';
    bool wide = false;  // 94 x 94, two bytes per character
};

}  // namespace

std::string latin1_to_utf8(std::string_view latin1) {
    std::string out;
    for (char c : latin1) append_utf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string utf8_to_latin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Tested first because next_code_point moves i past the sequence.
        const bool broken = utf8_sequence_length(utf8, i) == 0;
        const char32_t c = next_code_point(utf8, i);
        out += !broken && c < 0x100 ? static_cast<char>(c) : '?';
    }
    return out;
}

// Nothing is replaced here, unlike in utf8_to_latin1: a single character that cannot be encoded,
// or a broken sequence, gives up the whole text. An escape is written only when the right half
// changes, so purely Latin-1 text carries none.
std::optional<std::string> utf8_to_compound_text(std::string_view utf8) {
    std::string out;
    bool cyrillic = false;  // the right half holds ISO 8859-5, else Latin-1 (the initial set)
    for (std::size_t i = 0; i < utf8.size();) {
        if (utf8_sequence_length(utf8, i) == 0) return std::nullopt;
        const char32_t c = next_code_point(utf8, i);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        int high = -1;  // the character's byte in ISO 8859-5
        // The three code points left out would fall on AD, F0 and FD, which ISO 8859-5 gives to
        // the soft hyphen, the numero sign and the section sign. For the others the byte is the
        // code point less 0360, so 0430 becomes D0.
        if (c >= 0x0401 && c <= 0x045F && c != 0x040D && c != 0x0450 && c != 0x045D)
            high = c <= 0x040C ? static_cast<int>(c - 0x0401 + 0xA1) : static_cast<int>(c - 0x0360);
        else if (c == 0x2116)
            high = 0xF0;
        if (c >= 0xA0 && c <= 0xFF) {
            if (cyrillic) out += "\x1B-A";
            cyrillic = false;
            out += static_cast<char>(c);
        } else if (high >= 0) {
            if (!cyrillic) out += "\x1B-L";
            cyrillic = true;
            out += static_cast<char>(high);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::string> compound_text_to_utf8(std::string_view ct, std::size_t limit) {
    std::string out;
    // The sets in force before any escape: ASCII on the left, Latin-1 on the right.
    CharacterSet gl{'B', false}, gr{'A', false};
    const std::size_t n = ct.size();
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(ct[k]); };
    for (std::size_t i = 0; i < n;) {
        // One step may carry the output past the limit; the next pass, or the check after the
        // loop, catches it.
        if (out.size() > limit) return std::nullopt;
        const std::uint8_t b = byte(i);
        if (b == 0x1B) {  // ESC, intermediates 20..2F, a final 30..7E
            std::size_t k = i + 1;
            while (k < n && byte(k) >= 0x20 && byte(k) <= 0x2F) ++k;
            // An escape cut off by the end of the data stops the decoding, and the text so far is
            // kept.
            if (k >= n) break;
            const std::string_view mid = ct.substr(i + 1, k - i - 1);
            const char final = ct[k];
            i = k + 1;
            if (mid == "(") gl = {final, false};
            else if (mid == ")" || mid == "-") gr = {final, false};
            else if (mid == "$(" || mid == "$") gl = {final, true};
            else if (mid == "$)") gr = {final, true};
            else if (mid == "%" && final == 'G') {
                // UTF-8 up to the return to ISO 2022 (ESC % @).
                std::size_t end = ct.find("\x1B%@", i);
                // A segment that is never closed runs to the end of the data.
                if (end == std::string_view::npos) end = n;
                const std::string_view segment = ct.substr(i, end - i);
                for (std::size_t j = 0; j < segment.size();) append_utf8(out, next_code_point(segment, j));
                i = end == n ? n : end + 3;
            } else if (mid == "%/" && final >= '0' && final <= '4') {
                // A counted extended segment of a named set: M L, then M-128 * 128 + L-128 bytes.
                if (i + 2 > n || byte(i) < 0x80 || byte(i + 1) < 0x80) break;
                // The bytes 81 85, for example, give 1 * 128 + 5 = 133 bytes to skip.
                const std::size_t length = (byte(i) - 0x80) * std::size_t{128} + (byte(i + 1) - 0x80);
                // In a truncated segment this passes n, which simply ends the loop. One
                // replacement character stands for the whole segment, whatever its length.
                i += 2 + length;
                append_utf8(out, kReplacementCharacter);
            }
            continue;
        }
        if (b == 0x9B) {  // CSI: parameters 30..3F, intermediates 20..2F, a final 40..7E
            std::size_t k = i + 1;
            while (k < n && byte(k) >= 0x20 && byte(k) <= 0x3F) ++k;
            i = k + 1;
            continue;
        }
        if (b == '\t' || b == '\n') {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const bool left = b >= 0x20 && b <= 0x7E;
        const bool right = b >= 0xA0;
        if (!left && !right) {  // other controls carry no text
            ++i;
            continue;
        }
        const CharacterSet& set = left ? gl : gr;
        if (set.wide) {
            i += 2;
            append_utf8(out, kReplacementCharacter);
            continue;
        }
        ++i;
        // A space stands for itself whichever single-byte set the left half holds.
        if (left && (b == 0x20 || set.final == 'B' || set.final == 'J')) out += static_cast<char>(b);
        else if (right && set.final == 'A') append_utf8(out, b);
        else if (right && set.final == 'L') append_utf8(out, iso8859_5(b));
        else append_utf8(out, kReplacementCharacter);
    }
    if (out.size() > limit) return std::nullopt;
    return out;
}

std::optional<std::string> text_from_property(PropertyType type, int format, std::string bytes, std::size_t limit) {
    if (format != 8) return std::nullopt;
    auto latin1 = [&]() -> std::optional<std::string> {
        std::size_t high = 0;
        // Each byte from 80 up takes two bytes in UTF-8, so the decoded size is known before
        // anything is converted: three bytes with one E9 among them need four.
        for (char c : bytes) high += static_cast<unsigned char>(c) >= 0x80;
        if (bytes.size() + high > limit) return std::nullopt;
        return latin1_to_utf8(bytes);
    };
    switch (type) {
    case PropertyType::Utf8String:
        if (bytes.size() > limit) return std::nullopt;
        return bytes;
    case PropertyType::String: return latin1();
    case PropertyType::Text:
        // Valid UTF-8 wins and anything else is read as Latin-1. The bytes are moved only in the
        // first case, so latin1 still finds them intact.
        if (is_valid_utf8(bytes)) return bytes.size() > limit ? std::nullopt : std::optional<std::string>(std::move(bytes));
        return latin1();
    case PropertyType::CompoundText: return compound_text_to_utf8(bytes, limit);
    case PropertyType::Other: break;
    }
    return std::nullopt;
}

// The collector.

void IncomingText::answer(PropertyType type, int format, std::string_view bytes) {
    if (m_state != State::Waiting) return;
    if (format != 8 || type == PropertyType::Other || bytes.size() > m_limit) return fail();
    m_type = type;
    m_bytes.assign(bytes);
    finish();
}

void IncomingText::start_incremental(std::size_t announced) {
    if (m_state != State::Waiting) return;
    // Refused before the reserve below, so an announced size above the limit allocates nothing.
    if (announced > m_limit) return fail();
    m_state = State::Incremental;
    m_typed = false;
    // The announced size is a lower bound: room for it saves the copies of growing.
    m_bytes.reserve(announced);
}

void IncomingText::chunk(PropertyType type, int format, std::string_view bytes) {
    if (m_state != State::Incremental) return;
    // The end mark is recognised before the type and format are looked at, so those of an empty
    // piece do not matter.
    if (bytes.empty()) return finish();
    // The first piece fixes the type, and a later one that differs fails the whole transfer, since
    // all the bytes are decoded together as one type.
    if (format != 8 || type == PropertyType::Other || (m_typed && type != m_type)) return fail();
    if (over_limit(bytes.size())) return fail();
    m_type = type;
    m_typed = true;
    m_bytes.append(bytes);
}

void IncomingText::finish() {
    if (m_state == State::Incremental && !m_typed) {  // an empty transfer: no text
        m_state = State::Done;
        return;
    }
    // Decoding waits for the complete data because a multi-byte character or an escape sequence
    // may be split between two pieces. The limit applies again here, as Latin-1 can double in
    // size.
    std::optional<std::string> text = text_from_property(m_type, 8, std::move(m_bytes), m_limit);
    std::string().swap(m_bytes);
    if (!text) return fail();
    m_bytes = std::move(*text);
    m_state = State::Done;
}

void IncomingText::fail() {
    std::string().swap(m_bytes);
    m_state = State::Failed;
}

std::string IncomingText::take() {
    // A failed or unfinished transfer gives an empty string, the same as an empty selection. The
    // reset follows in every case, so calling this early drops the pieces gathered so far.
    std::string text = m_state == State::Done ? std::move(m_bytes) : std::string();
    reset();
    return text;
}

void IncomingText::reset() {
    // Swapping with a fresh string gives the buffer's memory back, which clear() need not do.
    std::string().swap(m_bytes);
    m_state = State::Waiting;
    m_typed = false;
    m_type = PropertyType::Other;
}

}  // namespace vesk
