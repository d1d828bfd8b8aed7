// Conversions from a description's values to what the setters take. Each names the
// property in its error and puts the error at the value's place (the caller adds
// the file): "'Left' expects a whole number, found \"12px\"".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/color.h"
#include "gfx/picture.h"
#include "description/description.h"
#include "base/result.h"

namespace vesk {

// An error at the value's place.
LoadError value_error(const Value& v, std::string message);
// "'Left' expects a whole number, found \"12px\"".
LoadError wrong_type(const Value& v, std::string_view property, std::string_view expected);

Result<int> to_int(const Value& v, std::string_view property);  // within the range of int
Result<int> to_int_in(const Value& v, std::string_view property, int low, int high);
Result<bool> to_bool(const Value& v, std::string_view property);  // true or false
Result<std::string> to_string(const Value& v, std::string_view property);
Result<std::vector<std::string>> to_string_list(const Value& v, std::string_view property);
Result<std::vector<int>> to_int_list(const Value& v, std::string_view property);  // "()" is empty too
// A colour by name (clBtnFace, clRed), or a whole number 0x00BBGGRR as the classic
// desktop stores fixed colours.
Result<Color> to_color(const Value& v, std::string_view property);

// An enumeration value by name: the index of the name in `names`.
Result<int> to_enum(const Value& v, std::string_view property, std::span<const std::string_view> names);
// A set of names: bit i stands for names[i].
Result<std::uint32_t> to_set(const Value& v, std::string_view property, std::span<const std::string_view> names);

// picture("banner.bmp"), loaded from the built-in files.
Result<Picture> to_picture(const Value& v, std::string_view property);
// A built-in picture by its file name: the pixels the build prepared, else the
// embedded file decoded; the error names the file ("magnifier.ico: not found among
// the embedded pictures").
Result<Picture> load_picture(std::string_view file_name);

// A menu shortcut: the stored whole number (virtual key + 8192 Shift + 16384 Ctrl +
// 32768 Alt, 0 for none), or its text: "F1", "Ctrl+S", "Shift+Alt+Del".
Result<int> to_shortcut(const Value& v, std::string_view property);
// "Ctrl+S" -> 16384 + 83; 0 for text that names no key.
int shortcut_from_text(std::string_view text);

// A font's size in points as the pixel height the font takes (negative: em height)
// on a screen of `dpi` pixels per inch, and back.
int font_height_for_points(int points, int dpi);
int font_points_for_height(int height, int dpi);

}  // namespace vesk
