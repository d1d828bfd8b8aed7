/*
 * Checks a value's type tag first, then its range or its name, and hands back either a plain C++
 * value or an error built by value_error. A wrong type goes through wrong_type, while a right type
 * with an unusable content gets its own message. Enumerations and sets share one name lookup, and
 * pictures and shortcuts have text-only functions that the value conversions wrap. Nothing here
 * keeps state between calls, so the conversions can run in any order.
 */
#include "description/values.h"

#include <climits>

#include "description/reader.h"
#include "base/mul_div.h"
#include "gfx/picture_prepared.h"
#include "resources/embedded.h"

namespace vesk {
namespace {

std::string names_list(std::span<const std::string_view> names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

// Case matters here, unlike in iequals; the first match wins and -1 means absent, so callers must
// test for it before using the index.
int index_of(std::span<const std::string_view> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Folds only ASCII a to z, byte by byte and without the locale; other bytes must match exactly.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Key names of shortcut texts besides letters, digits and F1 .. F12.
struct NamedKey {
    std::string_view name;
    int code;
};
// Matched without regard to case. No code may be 0, since shortcut_from_text takes 0 as "no key
// found".
constexpr NamedKey kNamedKeys[] = {
    {"BkSp", 8},   {"Tab", 9},     {"Enter", 13},  {"Esc", 27},   {"Space", 32}, {"PgUp", 33},
    {"PgDn", 34},  {"End", 35},    {"Home", 36},   {"Left", 37},  {"Up", 38},    {"Right", 39},
    {"Down", 40},  {"Ins", 45},    {"Del", 46},    {"Delete", 46}, {"Insert", 45},
};

// The three modifier bits lie above the low byte that holds the key code, so they can be OR-ed
// together without touching the key, and the sum stays within 0xFFFF.
constexpr int kShiftBit = 8192;
constexpr int kCtrlBit = 16384;
constexpr int kAltBit = 32768;

// The property's name in quotes, as every message below begins.
std::string quoted(std::string_view property) {
    std::string s;
    s.reserve(property.size() + 2);
    s += '\'';
    s += property;
    s += '\'';
    return s;
}

}  // namespace

LoadError value_error(const Value& v, std::string message) {
    return LoadError{"", v.place.line, v.place.column, std::move(message)};
}

LoadError wrong_type(const Value& v, std::string_view property, std::string_view expected) {
    return value_error(v, quoted(property) + " expects " + std::string(expected) + ", found " + value_text(v));
}

Result<int> to_int(const Value& v, std::string_view property) {
    if (v.type != Value::Type::Integer) return wrong_type(v, property, "a whole number");
    // Compared before the cast, because narrowing first would turn a too large number into a
    // different valid-looking one.
    if (v.integer < INT_MIN || v.integer > INT_MAX)
        return value_error(v, quoted(property) + " expects a whole number within the range of int, found " + value_text(v));
    return static_cast<int>(v.integer);
}

Result<int> to_int_in(const Value& v, std::string_view property, int low, int high) {
    if (v.type != Value::Type::Integer) return wrong_type(v, property, "a whole number");
    if (v.integer < low || v.integer > high)
        return value_error(v, quoted(property) + " expects a whole number from " + std::to_string(low) + " to " +
                                  std::to_string(high) + ", found " + value_text(v));
    return static_cast<int>(v.integer);
}

Result<bool> to_bool(const Value& v, std::string_view property) {
    // Only the bare lower-case words count: a quoted "true" or the number 1 is a wrong type.
    if (v.type == Value::Type::Identifier && v.text == "true") return true;
    if (v.type == Value::Type::Identifier && v.text == "false") return false;
    return wrong_type(v, property, "true or false");
}

Result<std::string> to_string(const Value& v, std::string_view property) {
    if (v.type != Value::Type::String) return wrong_type(v, property, "a string");
    return v.text;
}

Result<std::vector<std::string>> to_string_list(const Value& v, std::string_view property) {
    if (v.type != Value::Type::StringList) return wrong_type(v, property, "a list of strings");
    return v.items;
}

Result<std::vector<int>> to_int_list(const Value& v, std::string_view property) {
    // An empty list has no item to show its kind and carries the StringList tag, so it is let
    // through here; a list that holds strings is still refused.
    const bool empty_list = v.type == Value::Type::StringList && v.items.empty();
    if (v.type != Value::Type::IntegerList && !empty_list) return wrong_type(v, property, "a list of whole numbers");
    std::vector<int> out;
    out.reserve(v.numbers.size());
    for (long long n : v.numbers) {
        // One number out of range fails the whole list; no shortened list is returned.
        if (n < INT_MIN || n > INT_MAX)
            return value_error(v, quoted(property) + " holds a whole number beyond the range of int: " + std::to_string(n));
        out.push_back(static_cast<int>(n));
    }
    return out;
}

Result<Color> to_color(const Value& v, std::string_view property) {
    if (v.type == Value::Type::Identifier) {
        if (auto c = color_from_name(v.text)) return *c;
        return value_error(v, quoted(property) + " has no colour " + value_text(v));
    }
    // A number outside the range, negative ones included, falls through to the wrong_type message
    // below, which states the range.
    if (v.type == Value::Type::Integer && v.integer >= 0 && v.integer <= 0xFFFFFF) {
        const auto n = static_cast<std::uint32_t>(v.integer);  // 0x00BBGGRR
        // The lowest byte is red: 255 gives {255, 0, 0} and 16711680 (0xFF0000) gives {0, 0, 255}.
        return Color::fixed({std::uint8_t(n & 0xFF), std::uint8_t((n >> 8) & 0xFF), std::uint8_t((n >> 16) & 0xFF)});
    }
    return wrong_type(v, property, "a colour name or a whole number 0 .. 16777215");
}

Result<int> to_enum(const Value& v, std::string_view property, std::span<const std::string_view> names) {
    if (v.type != Value::Type::Identifier) return wrong_type(v, property, "one of " + names_list(names));
    // The index itself is the result, so reordering `names` changes what existing descriptions
    // mean to the caller.
    const int i = index_of(names, v.text);
    if (i < 0)
        return value_error(v, quoted(property) + " has no value '" + v.text + "' (expected one of " +
                                  names_list(names) + ")");
    return i;
}

Result<std::uint32_t> to_set(const Value& v, std::string_view property, std::span<const std::string_view> names) {
    if (v.type != Value::Type::Set) return wrong_type(v, property, "a set [" + names_list(names) + "]");
    std::uint32_t bits = 0;
    for (const std::string& item : v.items) {
        const int i = index_of(names, item);
        if (i < 0)
            return value_error(v, quoted(property) + " has no member '" + item + "' (expected some of " +
                                      names_list(names) + ")");
        // Names 0 and 2 give 1 | 4 = 5; a repeated name changes nothing and an empty set gives 0.
        // `names` may hold at most 32 entries, as a shift by 32 or more is undefined.
        bits |= std::uint32_t{1} << i;
    }
    return bits;
}

Result<Picture> load_picture(std::string_view file_name) {
    if (const PreparedPicture* prepared = find_prepared_picture(file_name)) return picture_from(*prepared);
    const std::optional<std::span<const std::uint8_t>> bytes = find_embedded(file_name);
    // There is no value here to point at, so the error carries the picture's name and a zero
    // place.
    if (!bytes) return LoadError{std::string(file_name), 0, 0, "not found among the embedded pictures"};
    return decode_picture(file_name, *bytes);
}

Result<Picture> to_picture(const Value& v, std::string_view property) {
    if (v.type != Value::Type::Picture) return wrong_type(v, property, "a picture(\"file\")");
    Result<Picture> p = load_picture(v.text);
    // The loader's error becomes part of the message text, so that the place reported is the
    // value's in the description.
    if (!p) return value_error(v, quoted(property) + " cannot load the picture: " + p.error().to_string());
    return std::move(*p);
}

// Strips modifiers from the front one at a time, then reads what is left as a single key.
int shortcut_from_text(std::string_view text) {
    int mods = 0;
    while (true) {
        const std::size_t plus = text.find('+');
        // A '+' at the very end is no separator. "Ctrl+" therefore stays whole, matches no key and
        // gives 0.
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        const std::string_view mod = text.substr(0, plus);
        // Modifiers may come in any order or repeat; an unknown or empty word before a '+' rejects
        // the whole text.
        if (iequals(mod, "Shift")) mods |= kShiftBit;
        else if (iequals(mod, "Ctrl")) mods |= kCtrlBit;
        else if (iequals(mod, "Alt")) mods |= kAltBit;
        else return 0;
        text.remove_prefix(plus + 1);
    }
    int key = 0;
    if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9'))) {
        key = text[0];
    } else if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z') {
        // Lower-case letters take the upper-case code, so "Ctrl+s" and "Ctrl+S" are equal.
        key = text[0] - 'a' + 'A';
    } else if ((text.size() == 2 || text.size() == 3) && (text[0] == 'F' || text[0] == 'f')) {
        // Two or three characters starting with F are read only as a function key and never reach
        // kNamedKeys. At most two digits follow, so n cannot overflow.
        int n = 0;
        for (char c : text.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 12) return 0;
        // F1 becomes 112 and F12 becomes 123.
        key = 111 + n;
    } else {
        for (const NamedKey& k : kNamedKeys)
            if (iequals(k.name, text)) key = k.code;
    }
    // Modifiers without a key must not pass as a result: "Shift+Alt+Del" gives 8192 + 32768 + 46 =
    // 41006, but "Ctrl+Plus" gives 0, not 16384.
    return key == 0 ? 0 : key | mods;
}

Result<int> to_shortcut(const Value& v, std::string_view property) {
    if (v.type == Value::Type::Integer) {
        // The number 0 is accepted as no shortcut, whereas a text that yields 0 is an error below.
        if (v.integer < 0 || v.integer > 0xFFFF)
            return value_error(v, quoted(property) + " expects a shortcut 0 .. 65535, found " + value_text(v));
        return static_cast<int>(v.integer);
    }
    if (v.type == Value::Type::String) {
        const int s = shortcut_from_text(v.text);
        if (s == 0) return value_error(v, quoted(property) + " names no key: " + value_text(v));
        return s;
    }
    return wrong_type(v, property, "a shortcut (a whole number or a text such as \"Ctrl+S\")");
}

// 12 points at 96 dpi give -(12 * 96 / 72) = -16.
int font_height_for_points(int points, int dpi) { return -mul_div(points, dpi, 72); }

// The sign is dropped first, so -16 and 16 at 96 dpi both give 12 points.
int font_points_for_height(int height, int dpi) { return mul_div(height < 0 ? -height : height, 72, dpi); }

}  // namespace vesk
