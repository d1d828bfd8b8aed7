// The reader: the text form of a window description (see description/description.h)
// into records, in stored order, each record, setting and value with its place.
// It knows no kinds; the builder gives the records meaning.
//
// Beyond the examples in description.h the text form keeps these rules:
// - one setting per line; a record opens with "Name: Kind {" at the end of its line
//   ("Name: Kind {}" is an empty record) and closes with "}" on a line of its own;
// - sets and lists may run over several lines, without a trailing comma;
// - "()" is an empty list; a list holds strings or whole numbers, never both;
// - names are identifiers (a letter or "_", then letters, digits, "_"); setting
//   names may be dotted ("Font.Height");
// - records nest at most kMaxDepth levels, the window counted as the first;
// - a UTF-8 byte-order mark at the start is skipped; "\r" counts as a space.
// Columns count code points from 1. The reader never crashes, never loops and
// takes time linear in the text's length, whatever the text holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "description/description.h"
#include "base/result.h"

namespace vesk {

inline constexpr int kMaxDepth = 64;

// A whole description: one record, the window, with its settings and entries.
Result<Description> read_description(std::string_view text, std::string file_name);

// Only the window's name, class and place, reading no further than its '{': for
// finding a window's description among several without reading them all.
Result<Record> read_header(std::string_view text, std::string file_name);

// A bare list of settings, one a line, with no record around them (the kinds
// table writes each kind's defaults so).
Result<std::vector<Setting>> read_settings(std::string_view text, std::string file_name);

// How a value is quoted in messages: 12, "text", bsNone, [akLeft, akTop],
// ("a", "b"), (203, 192), picture("banner.bmp"); long values are cut short.
std::string value_text(const Value& v);

}  // namespace vesk
