// The menu bar of a window: where its captions lie and how it is drawn.
//
// Access keys are always underlined, on the bar and in the pop-ups, as the classic
// desktop shows them before it learnt to hide them until Alt is pressed.
//
// A caption that is selected from the keyboard (F10, or Alt pressed and released)
// while no menu is open stands out with a thin raised edge; the caption whose menu
// is open is drawn pressed in: a thin sunken edge, the text one pixel right and down.
#pragma once

#include <vector>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/font.h"
#include "toolkit/menu/menu_level.h"

namespace vesk {

// The rectangle of each entry's caption in `font` (the menu font), from the bar's
// left edge at `origin`; the rectangles are a bar row high and follow each other
// without a gap.
std::vector<Rect> bar_item_rects(const std::vector<MenuEntry>& level, FontEngine& fonts, const FontSpec& font,
                                 Point origin = {});

// The bar filling `bar` (its row of captions and the line under it).
void paint_menu_bar(Canvas& canvas, Rect bar, const std::vector<MenuEntry>& level, const BarLook& look,
                    FontEngine& fonts, const FontSpec& font, const SystemColors& colors);

}  // namespace vesk
