// The application icon's drawing, at any size: the picture program reduces it to
// the 16-colour palette for the icon file, the icon writer keeps its soft edges
// for the larger desktop sizes.
#pragma once

#include "gfx/font.h"
#include "tools/pictures/picture_raster.h"

namespace vesk::pictures {

// A white "E" on a green disc in a black outline, with a light green gleam along
// the disc's upper left edge; designed on a 32-pixel grid. The letter's edge is
// soft when `soft_letter`, else every pixel is in or out of it (as a 16-colour icon
// needs).
Layer draw_app_icon_layer(FontEngine& engine, int size, bool soft_letter);

}  // namespace vesk::pictures
