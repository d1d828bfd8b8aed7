#include "platform/key_meaning.h"

#include <cstddef>
#include <cstdint>

namespace vesk {

Key key_meaning(std::span<const Key> by_group, int active_group) {
    if (active_group >= 0 && static_cast<std::size_t>(active_group) < by_group.size() &&
        by_group[static_cast<std::size_t>(active_group)] != Key::None)
        return by_group[static_cast<std::size_t>(active_group)];
    for (const Key k : by_group)
        if (k != Key::None) return k;
    return Key::None;
}

Key key_at_position(std::string_view name) {
    // The rows of the main block, left to right, as the standard PC layout labels them:
    // the digit row (E), the top letter row (D), the home row (C) and the bottom row (B),
    // each counted from 01. The punctuation keys carry their classic key codes.
    struct Row {
        char row;
        std::string_view keys;
    };
    static constexpr Row kRows[] = {
        {'E', "1234567890\xBD\xBB"},
        {'D', "QWERTYUIOP\xDB\xDD"},
        {'C', "ASDFGHJKL\xBA\xDE"},
        {'B', "ZXCVBNM\xBC\xBE\xBF"},
    };
    struct Named {
        std::string_view name;
        std::uint16_t key;
    };
    static constexpr Named kNamed[] = {{"TLDE", 192}, {"BKSL", 220}, {"AC12", 220}, {"LSGT", 226}};
    for (const Named& n : kNamed)
        if (name == n.name) return static_cast<Key>(n.key);
    if (name.size() != 4 || name[0] != 'A' || name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9') return Key::None;
    const int column = (name[2] - '0') * 10 + (name[3] - '0');
    for (const Row& r : kRows)
        if (name[1] == r.row && column >= 1 && static_cast<std::size_t>(column) <= r.keys.size())
            return static_cast<Key>(static_cast<unsigned char>(r.keys[static_cast<std::size_t>(column - 1)]));
    return Key::None;
}

}  // namespace vesk
