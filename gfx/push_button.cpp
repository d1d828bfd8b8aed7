/*
 * Draws a button from the outside in: each draw_edge call returns the rectangle within its rings,
 * which the next edge or the face fill then uses.
 */
#include "gfx/push_button.h"

#include "gfx/edges.h"

namespace vesk {

ButtonFace draw_push_button(Canvas& canvas, Rect r, const ButtonLook& look, const SystemColors& colors) {
    Rect inner = r;
    if (look.pressed) {
        inner = draw_edge(canvas, inner, kPushedButtonEdge, colors);
    } else {
        if (look.is_default || look.focused) inner = draw_edge(canvas, inner, kDefaultButtonOutline, colors);
        inner = draw_edge(canvas, inner, kRaisedEdge, colors);
    }
    canvas.fill_rect(inner, colors[SysColor::BtnFace]);

    ButtonFace result{inner, look.pressed ? Point{1, 1} : Point{0, 0}, {}};
    if (look.focused && look.enabled) {
        // Measured from r, not inner, so the focus rectangle stays put whichever rings are drawn.
        Rect focus = r.shrunk(kButtonFocusInset);
        if (!focus.is_empty()) {
            draw_focus_rect(canvas, focus);
            result.focus = focus;
        }
    }
    return result;
}

}  // namespace vesk
