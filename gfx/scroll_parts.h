// The parts of a classic scroll bar, also used by the combo box's drop-down button:
// arrow buttons with their arrow glyph, the thumb and the dithered track.
#pragma once

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "base/geometry.h"

namespace vesk {

enum class ArrowDirection : std::uint8_t { Up, Down, Left, Right };

struct ArrowButtonLook {
    ArrowDirection direction = ArrowDirection::Down;
    bool pressed = false;  // flat shadow ring, arrow moved one pixel right and down
    bool enabled = true;   // disabled: the arrow is embossed in shadow over highlight
};

// The filled triangle centred in r, in colour c: for a 16-pixel button it is 7 pixels
// across its base and 4 deep; it grows and shrinks with the smaller side of r.
void draw_arrow_glyph(Canvas& canvas, Rect r, ArrowDirection direction, Rgb c);

void draw_scroll_arrow_button(Canvas& canvas, Rect r, const ArrowButtonLook& look, const SystemColors& colors);
void draw_scroll_thumb(Canvas& canvas, Rect r, const SystemColors& colors);
// The track between the arrows: the highlight and face checkerboard; the part held
// down for paging is drawn inverted.
void draw_scroll_track(Canvas& canvas, Rect r, const SystemColors& colors, bool pressed = false);

struct DropDownButtonLook {
    bool pressed = false;
    bool enabled = true;
};

// The drop-down button at the right of a combo box: a scroll arrow button pointing down.
void draw_combo_button(Canvas& canvas, Rect r, const DropDownButtonLook& look, const SystemColors& colors);

}  // namespace vesk
