// How menus look in the classic, unthemed style: the sizes of the bar and of
// pop-up menus, and captions with their access key underlined.
#pragma once

#include <string_view>

#include "gfx/canvas.h"
#include "gfx/color.h"
#include "gfx/font.h"

namespace vesk {

struct UiContext;

// The bar: a row of captions, 6 pixels higher than the menu font's cell (19 at 96
// pixels per inch), and a 1-pixel line under it, between the bar and the client
// area. Each caption has 6 pixels of space on either side.
inline constexpr int kMenuBarRowSpace = 6;
inline constexpr int kMenuBarLine = 1;
inline constexpr int kMenuBarItemPadding = 6;

// Pop-ups: a raised frame and one pixel of menu colour around the items; items 4
// pixels higher than the menu font's cell (17 at 96 pixels per inch), separators 8;
// the caption starts after the check-mark column, the shortcut ends before the
// column of the sub-menu arrow.
inline constexpr int kPopupBorder = 3;
inline constexpr int kPopupItemSpace = 4;
inline constexpr int kPopupLineHeight = 8;
inline constexpr int kPopupTextLeft = 17;
inline constexpr int kPopupTextRight = 17;
inline constexpr int kPopupShortcutGap = 14;
// Between two columns: 4 pixels, with the etched vertical line in the middle for a bar break.
inline constexpr int kPopupColumnGap = 4;

// The menu font: the desktop's menu font of the classic look, 8 points on a screen
// of `dpi` pixels per inch as the system font is (11 pixels at 96).
FontSpec menu_font(int dpi);
// The menu font on the screen of the live windows.
FontSpec menu_font(const UiContext& ui);
// The heights that follow the menu font: a row of the bar, and an item of a pop-up.
int menu_bar_row_height(FontEngine& fonts, const FontSpec& menu_font);
int popup_item_height(FontEngine& fonts, const FontSpec& menu_font);

// One line of caption text with its cell's top-left corner at p and the character at
// code-point index `underline` underlined (none for -1).
void draw_menu_caption(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font, std::string_view text,
                       int underline, Rgb color);
// The same, embossed as disabled items are: highlight one pixel right and down, then shadow.
void draw_menu_caption_disabled(Canvas& canvas, FontEngine& fonts, Point p, const FontSpec& font,
                                std::string_view text, int underline, const SystemColors& colors);

}  // namespace vesk
