#include "gfx/edges.h"

namespace vesk {

Rect draw_edge(Canvas& canvas, Rect outer, std::span<const Ring> rings, const SystemColors& colors) {
    Rect r = outer;
    for (const Ring& ring : rings) {
        if (r.is_empty()) return {r.x, r.y, 0, 0};
        Rgb tl = colors[ring.top_left];
        Rgb br = colors[ring.bottom_right];
        const int last_x = r.right() - 1, last_y = r.bottom() - 1;
        // Top row and left column stop one short of the far corners, which belong
        // to the bottom and right sides (drawn second, so they win on a thin ring).
        if (last_x > r.left()) canvas.draw_hline(r.left(), last_x - 1, r.top(), tl);
        if (last_y > r.top()) canvas.draw_vline(r.left(), r.top(), last_y - 1, tl);
        canvas.draw_hline(r.left(), last_x, last_y, br);
        canvas.draw_vline(last_x, r.top(), last_y, br);
        r = r.shrunk(1);
    }
    if (r.is_empty()) return {r.x, r.y, 0, 0};
    return r;
}

Rect inner_rect_of(Rect outer, std::span<const Ring> rings) {
    Rect r = outer.shrunk(static_cast<int>(rings.size()));
    if (r.is_empty()) return {r.x, r.y, 0, 0};
    return r;
}

void draw_focus_rect(Canvas& canvas, Rect r) {
    if (r.is_empty()) return;
    const int l = r.left(), t = r.top(), rr = r.right() - 1, b = r.bottom() - 1;
    // The dots follow a checkerboard anchored at the top-left corner; every outline
    // pixel is visited once, so the corners are not inverted twice.
    auto dot = [&](int x, int y) {
        if (((x - l) + (y - t)) % 2 == 0) canvas.invert_pixel(x, y);
    };
    for (int x = l; x <= rr; ++x) dot(x, t);
    if (b > t)
        for (int x = l; x <= rr; ++x) dot(x, b);
    for (int y = t + 1; y < b; ++y) {
        dot(l, y);
        if (rr > l) dot(rr, y);
    }
}

void fill_dither(Canvas& canvas, Rect r, Rgb a, Rgb b) {
    const Point o = canvas.origin();
    Rect visible = r.intersected(canvas.clip().translated(-o.x, -o.y));
    for (int y = visible.top(); y < visible.bottom(); ++y)
        for (int x = visible.left(); x < visible.right(); ++x)
            canvas.set_pixel(x, y, ((x + o.x + y + o.y) & 1) == 0 ? a : b);
}

}  // namespace vesk
