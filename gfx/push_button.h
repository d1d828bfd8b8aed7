// The classic push button face: raised when up, a flat shadow ring inside the
// black outline when held down, the black outline also when it is the default
// or focused button, and the dotted focus rectangle inside.
#pragma once

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "base/geometry.h"

namespace vesk {

struct ButtonLook {
    bool pressed = false;
    bool focused = false;
    bool is_default = false;  // drawn with the outline of the button that Enter presses
    bool enabled = true;
};

// Where the button's content goes once the face is drawn.
struct ButtonFace {
    Rect face;            // inside the rings, filled with the face colour
    Point content_shift;  // {1, 1} while pressed: the caption and glyph move right and down
    Rect focus;           // where the focus rectangle was drawn (empty when not focused)
};

// The focus rectangle stands this far inside the button's outer edge.
inline constexpr int kButtonFocusInset = 4;

ButtonFace draw_push_button(Canvas& canvas, Rect r, const ButtonLook& look, const SystemColors& colors);

}  // namespace vesk
