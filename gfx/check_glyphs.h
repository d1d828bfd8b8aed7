// The classic check box and radio button glyphs, drawn at their fixed sizes with
// the top-left corner at a given point. Pixels outside the radio button's circle
// are left as they are.
#pragma once

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "base/geometry.h"

namespace vesk {

inline constexpr int kCheckBoxSize = 13;
inline constexpr int kRadioButtonSize = 12;

enum class CheckState : std::uint8_t { Unchecked, Checked, Grayed };

struct CheckBoxLook {
    CheckState state = CheckState::Unchecked;
    bool enabled = true;
    bool pressed = false;  // the mouse is held down on it: the inside turns face-coloured
    bool flat = false;     // check list boxes: one shadow ring instead of the sunken edge
};

struct RadioLook {
    bool checked = false;
    bool enabled = true;
    bool pressed = false;
};

// A 13 x 13 box: sunken edge (or the flat ring), white inside, the check mark.
void draw_check_box(Canvas& canvas, Point top_left, const CheckBoxLook& look, const SystemColors& colors);

// A 12 x 12 round button: two sunken arcs, white inside, the dot when checked.
void draw_radio_button(Canvas& canvas, Point top_left, const RadioLook& look, const SystemColors& colors);

}  // namespace vesk
