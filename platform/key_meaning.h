// The key a press stands for when shortcuts and access keys are matched, whatever
// layout groups the keyboard map holds: the meaning of the key in the group in use
// when it names a key code, else its meaning in another group of the map (a Cyrillic
// group active beside a Latin one), else the key of the standard PC layout at the
// key's place (a map with no Latin group at all). So Ctrl+C, Ctrl+Z and Alt plus an
// access key work with any layout, on the keys that carry those letters in Latin.
#pragma once

#include <span>
#include <string_view>

#include "platform/keys.h"

namespace vesk {

// by_group[g]: the key that the first-level symbol of the pressed key in group g
// names, Key::None for a symbol without a key code (a Cyrillic letter) or a group the
// key does not have. Returns the active group's key, else the first other group's
// that is not None, else None.
Key key_meaning(std::span<const Key> by_group, int active_group);

// The key of the standard PC layout at a place named as keyboard maps name their
// keys after ISO 9995 ("AC01": the first key of the home row, A; "AE01": 1;
// "AB03": C); None for any other name.
Key key_at_position(std::string_view name);

}  // namespace vesk
