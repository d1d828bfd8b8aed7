// Finding a list's items by how they begin, letter case ignored: the list box's
// jump to an item by its first letter and the combo box's completion of typed text.
// Case is folded by the program's one case rule (base/case_mapping.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Whether text begins with prefix, letter case ignored. Returns the number of bytes
// of text that the prefix covers (the prefix's length measured in text, which may
// differ from the prefix's own byte length), or -1 when it does not begin so.
int prefix_length_ignoring_case(std::string_view text, std::string_view prefix);

// The first item after index `after` (wrapping round, `after` itself last) that
// begins with prefix, letter case ignored; -1 if none. after = -1 starts at the first.
int find_item_starting_with(const std::vector<std::string>& items, std::string_view prefix, int after = -1);

}  // namespace vesk
