// The drag cursor's picture, which every backend turns into its window system's
// cursor: the arrow with a small sheet below it, on a square of kDragCursorSize.
// B black, W white, blank transparent; the hot spot is the arrow's tip (0, 0).
#pragma once

namespace vesk {

inline constexpr int kDragCursorSize = 32;

inline constexpr const char* kDragCursorPicture[] = {
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB  BWWB",
    "BB   BWWB",
    "B     BWWB",
    "      BWWB",
    "       BB",
    "",
    "      BBBBBBBBBBB",
    "      BWWWWWWWWWB",
    "      BWBBBBBBBWB",
    "      BWWWWWWWWWB",
    "      BWBBBBBWWWB",
    "      BWWWWWWWWWB",
    "      BWWWWWWWWWB",
    "      BBBBBBBBBBB",
};

}  // namespace vesk
