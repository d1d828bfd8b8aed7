#include "toolkit/menu/menu_look.h"

#include <algorithm>
#include <vector>

#include "toolkit/ui_context.h"

namespace vesk {

FontSpec menu_font(int dpi) {
    FontSpec f;
    // 11 pixels at 96, rounded as the window font's height is scaled.
    f.height = -((11 * std::max(1, dpi) + 48) / 96);
    return f;
}

FontSpec menu_font(const UiContext& ui) { return menu_font(ui.backend.logical_dpi()); }

int menu_bar_row_height(FontEngine& fonts, const FontSpec& menu_font) {
    return fonts.metrics(menu_font).cell_height + kMenuBarRowSpace;
}

int popup_item_height(FontEngine& fonts, const FontSpec& menu_font) {
    return fonts.metrics(menu_font).cell_height + kPopupItemSpace;
}

void draw_menu_caption(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font, std::string_view text,
                       int underline, Rgb color) {
    fonts.draw_text(canvas, p, font, text, color);
    if (underline < 0) return;
    const std::vector<int> offsets = fonts.caret_offsets(font, text);
    if (underline + 1 >= static_cast<int>(offsets.size())) return;
    // One row of space under the baseline, as the classic menus underline.
    const int y = p.y + fonts.metrics(font).ascent + 1;
    // Under the glyph's advance less the column of space that ends it.
    const int x1 = p.x + offsets[underline];
    const int x2 = std::max(x1, p.x + offsets[underline + 1] - 2);
    canvas.draw_hline(x1, x2, y, color);
}

void draw_menu_caption_disabled(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font,
                                std::string_view text, int underline, const SystemColors& colors) {
    draw_menu_caption(canvas, fonts, p + Point{1, 1}, font, text, underline, colors[SysColor::BtnHighlight]);
    draw_menu_caption(canvas, fonts, p, font, text, underline, colors[SysColor::BtnShadow]);
}

}  // namespace vesk
