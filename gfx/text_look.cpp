/*
 * Builds the relief look out of plain text and edge drawing. Disabled text is two passes, the
 * shadow one last so that it lies on top; a group box draws its frame first, because the caption
 * has to clear a gap in it.
 */
#include "gfx/text_look.h"

#include "gfx/edges.h"

namespace vesk {

void draw_text_disabled(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font,
                        std::string_view utf8, const SystemColors& colors) {
    fonts.draw_text(canvas, p + Point{1, 1}, font, utf8, colors[SysColor::BtnHighlight]);
    fonts.draw_text(canvas, p, font, utf8, colors[SysColor::BtnShadow]);
}

Rect draw_group_frame(Canvas& canvas, Rect r, const GroupFrameLook& look, FontEngine& fonts,
                      const SystemColors& colors) {
    const int line = fonts.metrics(look.font).cell_height;
    // Puts the frame's top edge behind the middle of the caption: a 13-pixel line moves it down by
    // 6.
    Rect frame = Rect::from_edges(r.left(), r.top() + line / 2, r.right(), r.bottom());
    Rect inside = draw_edge(canvas, frame, kEtchedEdge, colors);
    if (!look.caption.empty()) {
        const Point at{r.left() + kGroupCaptionX, r.top()};
        canvas.fill_rect({at.x, at.y, fonts.text_width(look.font, look.caption), line}, look.face);
        if (look.enabled)
            fonts.draw_text(canvas, at, look.font, look.caption, look.text);
        else
            draw_text_disabled(canvas, fonts, at, look.font, look.caption, colors);
    }
    return inside;
}

}  // namespace vesk
