// The key a press stands for with any keyboard map: the group in use, another group,
// or the key's place.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_meaning.h"

namespace vesk {
namespace {

constexpr Key N = Key::None;

TEST(KeyMeaning, GroupInUseThenAnotherGroup) {
    struct Case {
        const char* name;
        std::vector<Key> by_group;
        int active;
        Key want;
    } const cases[] = {
        {"Latin map", {key_for('A')}, 0, key_for('A')},
        {"Latin group in use beside a Cyrillic one", {key_for('C'), N}, 0, key_for('C')},
        {"Cyrillic group in use, Latin first", {key_for('C'), N}, 1, key_for('C')},
        {"Cyrillic first and in use, Latin second", {N, key_for('Z')}, 0, key_for('Z')},
        {"Cyrillic first and in use, Latin third", {N, N, key_for('V')}, 0, key_for('V')},
        // Two Latin groups: the letter printed in the group in use wins (the Z key of a
        // German group is Y).
        {"second Latin group in use", {key_for('Z'), key_for('Y')}, 1, key_for('Y')},
        {"first Latin group in use", {key_for('Z'), key_for('Y')}, 0, key_for('Z')},
        {"keys that are alike in every group", {Key::F4, Key::F4}, 1, Key::F4},
        {"a key only the first group has", {Key::Home, N}, 1, Key::Home},
        {"no group names a key", {N, N}, 1, N},
        {"a group past the map's", {N, key_for('X')}, 3, key_for('X')},
        {"a negative group", {key_for('X')}, -1, key_for('X')},
        {"no groups", {}, 0, N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_meaning(c.by_group, c.active), c.want);
    }
}

TEST(KeyMeaning, KeyAtItsPlace) {
    struct Case {
        const char* name;
        Key want;
    } const cases[] = {
        {"AC01", key_for('A')}, {"AB03", key_for('C')}, {"AB04", key_for('V')}, {"AB02", key_for('X')},
        {"AB01", key_for('Z')}, {"AD04", key_for('R')}, {"AD10", key_for('P')}, {"AC09", key_for('L')},
        {"AB07", key_for('M')}, {"AE01", key_for('1')}, {"AE09", key_for('9')}, {"AE10", key_for('0')},
        {"AE11", Key(189)},     {"AE12", Key(187)},     {"AD11", Key(219)},     {"AD12", Key(221)},
        {"AC10", Key(186)},     {"AC11", Key(222)},     {"AB08", Key(188)},     {"AB09", Key(190)},
        {"AB10", Key(191)},     {"TLDE", Key(192)},     {"BKSL", Key(220)},     {"LSGT", Key(226)},
        // Past the end of a row, not a key of the main block, not a name at all.
        {"AC12", Key(220)},     {"AB11", N},            {"AD13", N},            {"AE00", N},
        {"AE13", N},            {"AF01", N},            {"RTRN", N},            {"FK01", N},
        {"I008", N},            {"", N},                {"AC1", N},             {"AC011", N},
        {"ac01", N},            {"ACx1", N},
    };
    for (const Case& c : cases) EXPECT_EQ(key_at_position(c.name), c.want) << c.name;
}

}  // namespace
}  // namespace vesk
