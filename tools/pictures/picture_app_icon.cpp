/*
 * Builds the icon by sampling shapes at the requested size and painting them back to front: the
 * black disc, the green face that leaves a black ring, the gleam, then the letter.
 */
#include "tools/pictures/picture_app_icon.h"

#include <algorithm>
#include <cmath>

namespace vesk::pictures {

Layer draw_app_icon_layer(FontEngine& engine, int size, bool soft_letter) {
    const double k = size / 32.0;
    // The outline never gets thinner than one pixel: at size 16, k is 0.5 and 1.3 * k would be
    // 0.65, so 1.0 is used.
    const double c = size / 2.0, r = 15.2 * k, outline = std::max(1.0, 1.3 * k);
    const auto radius = [&](double x, double y) { return std::hypot(x - c, y - c); };
    const Coverage disc = sample(size, size, [&](double x, double y) { return radius(x, y) <= r; });
    const Coverage face_area = sample(size, size, [&](double x, double y) { return radius(x, y) <= r - outline; });
    const Coverage gleam = sample(size, size, [&](double x, double y) {
        const double d = radius(x, y);
        // Cosine of the angle from the upper-left diagonal; the exact centre has no direction and
        // would divide by zero.
        const double towards_light = d > 0 ? -((x - c) + (y - c)) / (d * 1.4142) : 0;
        return d <= r - outline && d >= r - outline - 2.2 * k && towards_light > 0.45;
    });
    Layer l(size, size, Rgba{0, 0, 0, 0});
    l.paint(disc, rgb(0, 0, 0));
    l.paint(face_area, rgb(0, 128, 0));
    l.paint(gleam, rgb(0, 255, 0));
    // Edges are inclusive: size 32 gives columns 10 to 21, a box 12 wide.
    const int left = int(std::lround(10 * k)), top = int(std::lround(8 * k));
    const int right = int(std::lround(21 * k)), bottom = int(std::lround(23 * k));
    TextFit fit;
    fit.font.name = "Arial";
    fit.font.style = static_cast<std::uint8_t>(FontStyle::Bold);
    fit.text = "E";
    fit.box_width = right - left + 1;
    fit.box_height = bottom - top + 1;
    Coverage letter = placed(fit_text(engine, fit), size, size, left, top);
    if (!soft_letter)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) letter(x, y) = letter(x, y) >= 0.5 ? 1 : 0;
    l.paint(letter, rgb(255, 255, 255));
    return l;
}

}  // namespace vesk::pictures
