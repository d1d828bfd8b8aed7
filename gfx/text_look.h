// Text in the classic three-dimensional look: disabled text embossed in the
// highlight and shadow tones, and the caption set into a group box's frame.
#pragma once

#include <string_view>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "base/geometry.h"

namespace vesk {

// One line drawn twice with its cell's top-left corner at p: in the highlight colour
// one pixel right and down, then in the shadow colour.
void draw_text_disabled(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font,
                        std::string_view utf8, const SystemColors& colors);

struct GroupFrameLook {
    std::string_view caption;
    const FontSpec& font;
    Rgb face;  // the group's own colour, behind the caption
    Rgb text;  // the caption's colour when enabled
    bool enabled = true;
};

// The caption's left edge, from the group's left edge.
inline constexpr int kGroupCaptionX = 8;

// Draws the etched frame and the caption of a group box filling r; returns the
// rectangle inside the frame. The frame starts half a text line down, and the
// caption's background is cleared with the face colour before the text is drawn.
Rect draw_group_frame(Canvas& canvas, Rect r, const GroupFrameLook& look, FontEngine& fonts,
                      const SystemColors& colors);

}  // namespace vesk
