/*
 * Resizes a freshly built window for the current screen. The window font is corrected for
 * resolution first, because its measured height then gives the ratio that is applied recursively
 * to the controls and to the recorded client size.
 */
#include "builder/scaling.h"

#include "description/values.h"

namespace vesk {

void scale_control(TControl& control, ScaleRatio ratio, int screen_dpi) {
    // Scales edges rather than sizes, so neighbours keep touching: at 16/13 an edge at 15 becomes
    // 18 for both controls that share it.
    const Rect b = control.bounds();
    const int left = mul_div(b.left(), ratio.numerator, ratio.denominator);
    const int top = mul_div(b.top(), ratio.numerator, ratio.denominator);
    const int right = mul_div(b.right(), ratio.numerator, ratio.denominator);
    const int bottom = mul_div(b.bottom(), ratio.numerator, ratio.denominator);
    control.set_bounds(Rect::from_edges(left, top, right, bottom));

    // A control that uses its parent's font is left alone here, as it has no font of its own to
    // scale.
    if (!control.parent_font()) {
        FontSpec f = control.font();
        if (f.height < 0) {
            // The point size is what scales: a negative height is the em height at the screen's resolution.
            const int points = mul_div(font_points_for_height(f.height, screen_dpi), ratio.numerator, ratio.denominator);
            f.height = font_height_for_points(points, screen_dpi);
        } else {
            f.height = mul_div(f.height, ratio.numerator, ratio.denominator);
        }
        control.set_font(f);
    }

    if (control.is_windowed()) {
        for (const auto& child : static_cast<TWinControl&>(control).children()) scale_control(*child, ratio, screen_dpi);
    }
}

ScaleRatio scale_window(TForm& form, const ScaleInputs& in, FontEngine& fonts) {
    if (!form.scaled()) return {};
    // A height of -12 designed at 96 becomes -15 at 120. Recording the new resolution keeps a
    // second call from applying the change again.
    if (in.screen_dpi != form.pixels_per_inch() && form.pixels_per_inch() > 0) {
        FontSpec f = form.font();
        f.height = mul_div(f.height, in.screen_dpi, form.pixels_per_inch());
        form.set_font(f);
        form.set_pixels_per_inch(in.screen_dpi);
    }
    const int measured = fonts.text_extent(form.font(), "0").height;
    // The stored height becomes the denominator, so zero or less must stop here. The empty result
    // means a ratio of 1/1.
    if (!in.text_height_stored || form.text_height() <= 0 || measured == form.text_height()) return {};

    const ScaleRatio ratio{measured, form.text_height()};
    for (const auto& child : form.children()) scale_control(*child, ratio, in.screen_dpi);
    if (auto w = form.recorded_client_width()) form.set_client_width(mul_div(*w, ratio.numerator, ratio.denominator));
    if (auto h = form.recorded_client_height()) form.set_client_height(mul_div(*h, ratio.numerator, ratio.denominator));
    return ratio;
}

}  // namespace vesk
