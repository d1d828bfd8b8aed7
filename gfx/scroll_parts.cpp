/*
 * Paints scroll bar parts from ring edges, face fills and a triangle made of one-pixel lines. The
 * arrow button draws its frame, fills what is left inside and puts the glyph on top; the combo
 * box's button is the same one pointing down.
 */
#include "gfx/scroll_parts.h"

#include <algorithm>

#include "gfx/edges.h"

namespace vesk {

void draw_arrow_glyph(Canvas& canvas, Rect r, ArrowDirection direction, Rgb c) {
    if (r.is_empty()) return;
    // A 16-pixel side gives (16 - 4) / 3 = 4 rows; below 10 pixels the depth is 1 and the arrow a
    // single dot.
    const int depth = std::max(1, (std::min(r.width, r.height) - 4) / 3);
    // Odd, so that losing a pixel at both ends per row closes on a one-pixel tip: 7, 5, 3, 1.
    const int base = 2 * depth - 1;
    const bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const int across = vertical ? base : depth;
    const int down = vertical ? depth : base;
    const int x0 = r.x + (r.width - across) / 2;
    const int y0 = r.y + (r.height - down) / 2;
    // Row i of the triangle counts from its base: base - 2 i pixels wide.
    for (int i = 0; i < depth; ++i) {
        // Both ends are drawn: with base 7, row 1 runs from 1 to 5. Up and Left count rows back
        // from the far side, which turns the tip round.
        const int from = i, to = base - 1 - i;
        switch (direction) {
        case ArrowDirection::Down: canvas.draw_hline(x0 + from, x0 + to, y0 + i, c); break;
        case ArrowDirection::Up: canvas.draw_hline(x0 + from, x0 + to, y0 + depth - 1 - i, c); break;
        case ArrowDirection::Right: canvas.draw_vline(x0 + i, y0 + from, y0 + to, c); break;
        case ArrowDirection::Left: canvas.draw_vline(x0 + depth - 1 - i, y0 + from, y0 + to, c); break;
        }
    }
}

void draw_scroll_arrow_button(Canvas& canvas, Rect r, const ArrowButtonLook& look, const SystemColors& colors) {
    // A disabled button is drawn raised even when pressed is set.
    const bool pressed = look.pressed && look.enabled;
    Rect face = draw_edge(canvas, r, pressed ? std::span<const Ring>(kFlatShadowFrame)
                                             : std::span<const Ring>(kRaisedFrameEdge), colors);
    canvas.fill_rect(face, colors[SysColor::BtnFace]);
    // The glyph is centred on the whole button, so the rings do not push it off-centre.
    if (!look.enabled) {
        // Highlight first, since the shadow copy must cover it where the two overlap.
        draw_arrow_glyph(canvas, r.translated(1, 1), look.direction, colors[SysColor::BtnHighlight]);
        draw_arrow_glyph(canvas, r, look.direction, colors[SysColor::BtnShadow]);
    } else {
        draw_arrow_glyph(canvas, pressed ? r.translated(1, 1) : r, look.direction, colors[SysColor::BtnText]);
    }
}

void draw_scroll_thumb(Canvas& canvas, Rect r, const SystemColors& colors) {
    canvas.fill_rect(draw_edge(canvas, r, kRaisedFrameEdge, colors), colors[SysColor::BtnFace]);
}

void draw_scroll_track(Canvas& canvas, Rect r, const SystemColors& colors, bool pressed) {
    Rgb a = colors[SysColor::BtnHighlight], b = colors[SysColor::BtnFace];
    if (pressed) {
        // The mask drops the bits that ~ sets above the 24 of the colour: 0xC0C0C0 becomes
        // 0x3F3F3F.
        a = Rgb::from_packed(~a.packed() & 0xFFFFFF);
        b = Rgb::from_packed(~b.packed() & 0xFFFFFF);
    }
    fill_dither(canvas, r, a, b);
}

void draw_combo_button(Canvas& canvas, Rect r, const DropDownButtonLook& look, const SystemColors& colors) {
    draw_scroll_arrow_button(canvas, r, {ArrowDirection::Down, look.pressed, look.enabled}, colors);
}

}  // namespace vesk
