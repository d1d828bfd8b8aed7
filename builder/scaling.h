// Adapting a built window to a screen whose resolution differs from the one its
// description was made at. First the window font follows the ratio of the two
// resolutions; then the height of "0" in that font is measured, and if it differs
// from the stored text height every control, at every depth, has its four edges
// multiplied by measured / stored, and a control with a font of its own has the
// font's point size scaled likewise. A stored client size scales with the
// controls; a stored outer size does not.
#pragma once

#include "base/mul_div.h"
#include "gfx/font.h"
#include "toolkit/form.h"

namespace vesk {

struct ScaleRatio {
    int numerator = 1;
    int denominator = 1;
};

struct ScaleInputs {
    int screen_dpi = 96;
    bool text_height_stored = true;  // without one, the measured height is the design's
};

// Scales the window, which is building, when it is Scaled and the screen differs;
// returns the ratio applied to the controls. The client size recorded while
// building is recorded again, scaled.
ScaleRatio scale_window(TForm& form, const ScaleInputs& in, FontEngine& fonts);

// One control and, for a windowed one, every control inside it.
void scale_control(TControl& control, ScaleRatio ratio, int screen_dpi);

}  // namespace vesk
