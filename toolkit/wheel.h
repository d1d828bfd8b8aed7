// The mouse wheel: each click of it scrolls this many lines, whatever a line is to
// the control that scrolls (a list's row, a window's scroll-bar step).
#pragma once

namespace vesk {

inline constexpr int kWheelLines = 3;

}  // namespace vesk
