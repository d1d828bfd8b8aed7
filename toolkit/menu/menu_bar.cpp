/*
 * Measures a window's row of menu captions and paints it. The painter calls the layout function
 * itself with the bar's top-left corner, so a caption's edge and text follow the rectangles that
 * function gives for the same level, font and origin. Nothing is kept between calls.
 */
#include "toolkit/menu/menu_bar.h"

#include "gfx/edges.h"
#include "toolkit/menu/menu_look.h"

namespace vesk {

std::vector<Rect> bar_item_rects(const std::vector<MenuEntry>& level, FontEngine& fonts, const FontSpec& font,
                                 Point origin) {
    const int row = menu_bar_row_height(fonts, font);
    std::vector<Rect> rects;
    rects.reserve(level.size());
    int x = origin.x;
    for (const MenuEntry& e : level) {
        // A text 30 pixels wide takes 6 + 30 + 6 = 42, so the next caption starts 42 further
        // right.
        const int w = kMenuBarItemPadding + fonts.text_width(font, e.text) + kMenuBarItemPadding;
        rects.push_back({x, origin.y, w, row});
        x += w;
    }
    return rects;
}

void paint_menu_bar(Canvas& canvas, Rect bar, const std::vector<MenuEntry>& level, const BarLook& look,
                    FontEngine& fonts, const FontSpec& font, const SystemColors& colors) {
    canvas.fill_rect({bar.x, bar.y, bar.width, bar.height - kMenuBarLine}, colors[SysColor::Menu]);
    canvas.fill_rect({bar.x, bar.bottom() - kMenuBarLine, bar.width, kMenuBarLine}, colors[SysColor::BtnFace]);
    // A 13-pixel cell makes a 19-pixel row, so the text starts (19 - 13) / 2 = 3 below the top.
    const int text_top = (menu_bar_row_height(fonts, font) - fonts.metrics(font).cell_height) / 2;
    const std::vector<Rect> rects = bar_item_rects(level, fonts, font, bar.top_left());
    for (std::size_t i = 0; i < level.size(); ++i) {
        const MenuEntry& e = level[i];
        const Rect r = rects[i];
        Point text{r.x + kMenuBarItemPadding, r.y + text_top};
        // Matched by item pointer, not by index, so hidden items don't shift it.
        if (e.item == look.hot && look.hot_look == BarHot::Sunken) {
            draw_edge(canvas, r, kThinSunkenEdge, colors);
            text = text + Point{1, 1};
        } else if (e.item == look.hot && look.hot_look == BarHot::Raised) {
            draw_edge(canvas, r, kThinRaisedEdge, colors);
        }
        if (e.enabled)
            draw_menu_caption(canvas, fonts, text, font, e.text, e.access.position, colors[SysColor::MenuText]);
        else
            draw_menu_caption_disabled(canvas, fonts, text, font, e.text, e.access.position, colors);
    }
}

}  // namespace vesk
