// The classic three-dimensional look as data: an edge is a list of one-pixel rings,
// drawn from the outside in, each with the colour of its top and left sides and the
// colour of its bottom and right sides. Painters return the rectangle inside what
// they drew, so no control hard-codes a border width.
#pragma once

#include <span>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "base/geometry.h"

namespace vesk {

// One ring. The top row and left column take top_left; the bottom row and right
// column take bottom_right, which also owns the top-right and bottom-left corners.
struct Ring {
    SysColor top_left, bottom_right;
};

// Push buttons: white outside at the top and left, dark shadow outside at the bottom
// and right, then the light and shadow tones.
inline constexpr Ring kRaisedEdge[] = {{SysColor::BtnHighlight, SysColor::DkShadow3D},
                                       {SysColor::Light3D, SysColor::BtnShadow}};
// Window frames, scroll bar thumbs and arrow buttons: the light tone outside and the
// white one inside.
inline constexpr Ring kRaisedFrameEdge[] = {{SysColor::Light3D, SysColor::DkShadow3D},
                                            {SysColor::BtnHighlight, SysColor::BtnShadow}};
// A push button held down: the window-frame outline, then a flat shadow ring.
inline constexpr Ring kPushedButtonEdge[] = {{SysColor::WindowFrame, SysColor::WindowFrame},
                                             {SysColor::BtnShadow, SysColor::BtnShadow}};
// The outline a default or focused push button gets around its raised edge.
inline constexpr Ring kDefaultButtonOutline[] = {{SysColor::WindowFrame, SysColor::WindowFrame}};
// The client edge of edit boxes, list boxes, combo boxes and grids; check boxes and
// radio buttons; a speed button held down.
inline constexpr Ring kSunkenEdge[] = {{SysColor::BtnShadow, SysColor::BtnHighlight},
                                       {SysColor::DkShadow3D, SysColor::Light3D}};
// A single sunken ring: status panels, gauges, the flat look of a speed button held down.
inline constexpr Ring kThinSunkenEdge[] = {{SysColor::BtnShadow, SysColor::BtnHighlight}};
// A single raised ring.
inline constexpr Ring kThinRaisedEdge[] = {{SysColor::BtnHighlight, SysColor::BtnShadow}};
// The groove of group boxes and separators.
inline constexpr Ring kEtchedEdge[] = {{SysColor::BtnShadow, SysColor::BtnHighlight},
                                       {SysColor::BtnHighlight, SysColor::BtnShadow}};
// A one-pixel black frame (bsSingle borders without the three-dimensional look).
inline constexpr Ring kSingleFrame[] = {{SysColor::WindowFrame, SysColor::WindowFrame}};
// A flat ring in the shadow colour: flat check boxes, a scroll arrow held down.
inline constexpr Ring kFlatShadowFrame[] = {{SysColor::BtnShadow, SysColor::BtnShadow}};

// Draws the rings from the outside in and returns the rectangle inside the last one.
// An edge thicker than the rectangle draws what fits and returns an empty rectangle.
Rect draw_edge(Canvas& canvas, Rect outer, std::span<const Ring> rings, const SystemColors& colors);

// The rectangle inside an edge, without drawing it.
Rect inner_rect_of(Rect outer, std::span<const Ring> rings);

// The dotted focus outline: every other pixel of the rectangle's outline is inverted,
// starting with its top-left corner, so drawing it twice removes it.
void draw_focus_rect(Canvas& canvas, Rect r);

// A checkerboard of two colours, aligned to the surface so that neighbouring areas
// continue the same pattern: colour a where the surface x + y is even.
void fill_dither(Canvas& canvas, Rect r, Rgb a, Rgb b);

}  // namespace vesk
